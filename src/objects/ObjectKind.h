// Object kinds: which class an object is, and the display list that draws that class.
#pragma once

enum ObjectKind {
    KIND_FLOOR = 1,
    KIND_WALL = 2,
    KIND_BOX = 3,
    KIND_FRIDGE = 4,
    KIND_DOOR = 5,
    KIND_STATIC = 6,
    KIND_SCREEN = 7,
    KIND_BULB = 8,
};
