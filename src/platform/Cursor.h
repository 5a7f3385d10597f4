// Moves the mouse cursor to a point in window coordinates.
#pragma once

void warpCursor(int x, int y);
