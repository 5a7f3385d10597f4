// What the bird's-eye view adds to the scene to read as a map: the wall tops in stone colour,
// a green mark on the open side of every fridge, and an arrow for the way the player faces.
#pragma once

#include <vector>

class CObject;
class CPlayer;

void drawOverviewMap(const CPlayer& player, const std::vector<CObject*>& objects);
