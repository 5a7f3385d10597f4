// The camera of the map (M held): straight down, orthographic, north up, the current level's
// room centred in the part of the window above the HUD and scaled to fit it.
#pragma once

#include <vector>

class CObject;
class CPlayer;

// World rectangle the map shows, in x and z.
struct SMapRoom {
    float minX, maxX, minZ, maxZ;
};

// Walls are drawn on the map as bands this wide on the top of each wall, on its back side.
const float MAP_WALL_TOP_WIDTH = 0.5f;

// The room of a level: its walls (the corridor beyond its door left out) with the bands on
// their tops, widened to take in the player's cell, so that the player is on the map
// wherever they stand.
SMapRoom mapRoomOf(const std::vector<CObject*>& objects, int levelNumber, float playerX, float playerZ);

// Where the room lands in a window of width x height pixels whose top mapHeight pixels are
// free for the map: the orthographic box (left, right, bottom, top, in view units where the
// view's x is world x and its y is world -z) and the pixels per world unit.
struct SMapFrame {
    double left, right, bottom, top;
    double pixelsPerUnit;
};
SMapFrame mapFrameFor(const SMapRoom& room, int width, int height, int mapHeight);

// Overlay y (of the 800 x 600 layout) of the top edge of the HUD and the notes just above it;
// the map keeps above it.
const int MAP_BOTTOM_OVERLAY_Y = 490;

// Sets the map's projection and camera for the window's current viewport, keeping the
// player's on the matrix stacks, and reads the map's frustum into the player for culling.
// Returns the frame in use. endMapView gives the player's camera back.
SMapFrame beginMapView(CPlayer& player, const std::vector<CObject*>& objects, int levelNumber);
void endMapView(CPlayer& player);
