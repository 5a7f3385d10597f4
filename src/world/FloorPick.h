// Which floor cell lies under a point of the window: the point is unprojected through the
// matrices the scene was drawn with onto the floor's plane. Used by click to walk.
#pragma once

class CLevel;

// The camera of the last drawn scene, as GL had it when the world was drawn.
struct SSceneCamera {
    double modelview[16] = {};
    double projection[16] = {};
    int viewport[4] = {0, 0, 0, 0};
    bool valid = false;

    // Reads the current GL modelview, projection and viewport.
    static SSceneCamera fromGL();
};

// The point (x, z) where the ray through window pixel (winX, winY), counted from the window's
// top-left corner, meets the plane at height floorY in front of the eye. False when the ray
// runs level or upwards, or the camera was never captured.
bool pointOnFloor(const SSceneCamera& camera, int winX, int winY, float floorY, float& x, float& z);

// The height of the floor tile under (x, z), or fallback when no tile lies there.
float floorHeightAt(const CLevel& level, float x, float z, float fallback);
