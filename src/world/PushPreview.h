// The push preview: while walking forward would push a crate, an arrow over it points the
// way it would go and a frame marks the floor of the cell it would move into.
#pragma once

#include <vector>

class CObject;
class CPlayer;

// The crate that a forward walk would push now, with the step of its push; nullptr if none.
// A crate counts from a little before the player touches it, so the arrow shows while the
// player lines up.
CObject* previewedPush(const CPlayer& player, const std::vector<CObject*>& objects, float* step);

// Draws the arrow for the previewed push, if any (not in the bird's-eye view).
void drawPushPreview(const CPlayer& player, const std::vector<CObject*>& objects);
