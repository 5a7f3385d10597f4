// The per-frame CPU work of the world without drawing: the update, and the culling that the
// frame runs (frustum, occluder pass, and the visibility question every object's draw asks).
#pragma once

class CLevel;
class CPlayer;
class CObject;

// CLevel::update in play.
void updatePass(CLevel& level, CPlayer& player);

// extractFrustum (from the GL matrices in place), the occluder pass of the renderer when the
// player's occlusion is on, then the frame's draw order (isVisible for every object that asks,
// the visible ones sorted nearest first) and isVisible again for each of those, as its draw
// asks (answered at once, as in the frame). Returns how many objects are visible, so the work
// cannot be left out.
int cullingPass(CLevel& level, CPlayer& player);

// Places the camera for the player as the frame does (identity, then gluLookAt).
void placeCamera(const CPlayer& player);
