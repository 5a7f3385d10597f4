// The judge of culling: the same camera drawn with culling and without. Whatever culling skips
// must be hidden anyway, so both pictures agree pixel for pixel; the depth buffer decides what
// is visible, not a second copy of the culling rules.
#pragma once

#include <string>
#include <vector>

class CLevel;
class CPlayer;

struct Camera {
    float eye[3];
    float centre[3];
};

std::string describe(const Camera& camera);

// A frustum that lets every sphere through, so that nothing is skipped outside the screen.
void openFrustum(CPlayer& player);

// The game's projection (60 degrees, 0.01 to 30) on a viewport of width x height at the
// window's lower left corner, and the camera's look-at matrix on the modelview stack.
void placeCamera(const Camera& camera, int width, int height);

// One picture of the level's world (no screen, no HUD) from the camera, with the game's culling
// (frustum and, when culled, wall occlusion) or with every object drawn. The player is moved to
// the camera.
std::vector<unsigned char> worldPicture(CLevel& level, CPlayer& player, const Camera& camera, bool culled,
                                        int width, int height);

// The back buffer's lower left width x height pixels, RGB.
std::vector<unsigned char> readPicture(int width, int height);

// Number of pixels whose colour differs between two pictures of the same size.
int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);
