// The player and the camera: eye, look-at point and up vector, mouse look, walking,
// the map key, and the per-frame culling state (frustum planes and wall occluders).
#pragma once

#include <vector>

#include "Occluder.h"
#include "Vector.h"

class CPlayer {
public:
    CVector* eye;                      // eye position, owned
    CVector* centre;                   // look-at point, owned; centre - eye is the view direction
    CVector* up;                       // up vector, owned, never changed
    float frustum[6][4];               // right, left, top, bottom, near, far; inside is positive
    std::vector<Occluder*> occluders;  // wall occlusion volumes of this frame, owned
    float savedCentre[3];              // look-at point when the map was opened
    float savedEyeY;                   // eye height when the map was opened
    bool overview;                     // the map is shown in place of the view (M held)
    bool wireframeWanted;              // toggled by F4
    bool wireframeOn;                  // wireframe drawing is in force
    bool occlusionOn;                  // toggled by F3; off means no occluders are built
    bool visibilityDecided = false;    // while the frame draws the objects it found in view: every
                                       // isVisible asked by their draws is answered yes at once
    float keepDistance[6];             // distance kept from objects of kinds 1..6
    std::vector<Occluder*> spareOccluders;  // records of earlier frames kept for reuse, owned
    bool walkedForward;                // the last move walked forward (W or Up, not cancelled by back)
    bool keyTurning;                   // a quarter turn started by Q or E is under way
    float keyTurnTarget;               // heading it ends on, radians of atan2(view z, view x)
    float lookSensitivity;             // mouse look: multiplies the turn per pixel moved
    bool invertLook;                   // mouse look: moving the mouse up looks down
    bool onGrid = false;               // step movement: the body stays on cell centres, held there by
                                       // the step mover rather than by collision

    // Eye x, y, z, look-at x, y, z, up x, y, z.
    CPlayer(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ,
            float upX, float upY, float upZ);
    ~CPlayer();
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // Turns the view from a mouse position and warps the cursor back to (400, 300).
    void mouseLook(int x, int y);
    // Walks and strafes from the held keys, unless the map key takes the call; stepLength
    // is frame time times the speed factor. Without walk (step movement) only the map key and
    // the wireframe switch are handled.
    void move(float stepLength, bool walk = true);
    // Opens the map while M is held and closes it when M is let go (PlayerMap.cpp). True
    // when the map is up or was closed in this call: then nothing else moves this call.
    // The eye and look-at point are never touched, so closing the map gives back the view
    // exactly as it was.
    bool followMapKey();
    // Rotates the look-at point about the eye (radians about x, y, z).
    void turn(float angleX, float angleY, float angleZ);
    // Starts a smooth turn to the next grid axis to the right (+1, E) or left (-1, Q); a
    // second press during a turn goes on to the axis after the one being turned to.
    void startQuarterTurn(int direction);
    // Advances a key turn by the given seconds; it ends exactly on its axis.
    void turnByKeys(float seconds);

    // Heading of the view in the ground plane: atan2(view z, view x), radians.
    float heading() const;

    // Reads the frustum planes from the current GL projection and modelview matrices and
    // empties the occluder list.
    void extractFrustum();
    // Adds the occlusion volume of a wall (corners pts[axis][corner], its normal, bounding
    // radius and centre) if the wall faces the eye and is visible.
    void addOccluder(const float pts[3][4], const float* wallNormal, float radius, CVector* wallCentre);
    // Drops occluders whose walls are hidden by other occluders.
    void pruneOccluders();
    // A sphere is visible when it is inside the frustum and not hidden behind a wall.
    bool isVisible(float x, float y, float z, float r) const;
};
