// The push rule shared by the push test and the push preview: a player pushes a crate by
// walking into it from the neighbouring cell while facing it within PUSH_FACING_LIMIT_DEGREES
// of a grid axis; the crate then moves one unit along that axis if its way is clear.
#pragma once

#include <vector>

class CObject;
class CPlayer;

// How far the view may turn away from a grid axis and still push along it.
const float PUSH_FACING_LIMIT_DEGREES = 30.0f;

// The step of 0.1 along one horizontal axis that a player facing this way and standing at
// the eye's place would push a crate centred at cratePos; false when the player faces a
// diagonal, stands beside the crate rather than behind it, or is further than reach from
// the crate's centre along the axis.
bool squarePushStep(const CPlayer& player, const float* cratePos, float reach, float* step);

// Whether the crate's way one unit along step is clear of walls and crates and, if a fridge
// is there, enters it empty through its open side. fridgeIndex is that fridge's index in
// objects, or -1 when the destination holds no fridge.
bool pushPathClear(const float* cratePos, const float* step, const std::vector<CObject*>& objects,
                   int& fridgeIndex);
