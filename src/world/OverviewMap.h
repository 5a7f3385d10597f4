// What the map (M held) adds to the scene seen from above so that it reads at a glance:
// every cell of floor outlined, alternate cells shaded, the wall tops in stone colour, each
// fridge's open side, full fridges filled apart from empty ones, and an arrow for the player.
#pragma once

#include <vector>

class CObject;
class CPlayer;

// The colours of the fridge marks: an empty fridge shows its open side in light blue, a full
// one a green square over its top.
const unsigned char MAP_EMPTY_FRIDGE_COLOUR[3] = {90, 190, 255};
const unsigned char MAP_FULL_FRIDGE_COLOUR[3] = {64, 220, 96};

// Drawn with the map's camera in place; pixelsPerUnit sets the width of the cell lines.
void drawOverviewMap(const CPlayer& player, const std::vector<CObject*>& objects, double pixelsPerUnit);
