// CPlayer: construction, mouse look, turning and walking.
#include "Player.h"

#include <GL/gl.h>

#include <cmath>

#include "Cursor.h"
#include "KeyState.h"
#include "Sound.h"

namespace {

// The cursor is held at this window point; mouse motion is measured from it.
const int LOOK_CENTRE_X = 400;
const int LOOK_CENTRE_Y = 300;
// Window pixels per radian of turn.
const float LOOK_PIXELS_PER_RADIAN = 1500.0f;
// How far one radian of pitch moves the look-at point up or down.
const float PITCH_SCALE = 7.0f;
// The look-at point stays within this height of the eye.
const float PITCH_LIMIT = 10.0f;
// A quarter turn by Q or E takes this long.
const float QUARTER_TURN_SECONDS = 0.2f;
const float QUARTER_TURN = 1.57079633f;
// A heading within this of a grid axis counts as on it: Q or E then turn a full quarter.
const float ON_AXIS = 0.01f;

float wrapAngle(float angle) {
    while (angle > 3.14159265f) angle -= 6.28318531f;
    while (angle < -3.14159265f) angle += 6.28318531f;
    return angle;
}
// Longest way the eye moves in one call, all held keys together. Collision runs once per frame
// and lets an eye through that gets more than 0.5 behind a wall plane, or past the middle of a
// door's 1.2 deep box, in one go; from the wall's keep distance (0.45) a move of this length
// stays short of both. Only a stalled frame (about a sixth of a second or more) is shortened.
const float MAX_STEP = 0.45f;

const char* const STEP_SOUND = "sounds/step.wav";

}  // namespace

CPlayer::CPlayer(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ,
                 float upX, float upY, float upZ)
    : eye(new CVector(eyeX, eyeY, eyeZ)),
      centre(new CVector(centreX, centreY, centreZ)),
      up(new CVector(upX, upY, upZ)),
      savedEyeY(eyeY),
      overview(false),
      wireframeWanted(false),
      wireframeOn(false),
      occlusionOn(true),
      keepDistance{1.1f, 0.45f, 0.3f, 0.3f, 0.3f, 0.3f},
      walkedForward(false),
      keyTurning(false),
      keyTurnTarget(0.0f),
      lookSensitivity(1.0f),
      invertLook(false) {
    // Give the culling state and the saved view defined values: the frustum admits
    // everything until the first extractFrustum, the saved view is the start view.
    for (int plane = 0; plane < 6; ++plane) {
        frustum[plane][0] = frustum[plane][1] = frustum[plane][2] = 0.0f;
        frustum[plane][3] = 1.0f;
    }
    savedCentre[0] = centreX;
    savedCentre[1] = centreY;
    savedCentre[2] = centreZ;
}

CPlayer::~CPlayer() {
    delete eye;
    delete centre;
    delete up;
    for (Occluder* record : occluders) delete record;
    for (Occluder* record : spareOccluders) delete record;
}

void CPlayer::mouseLook(int x, int y) {
    if (overview) return;
    if (x == LOOK_CENTRE_X && y == LOOK_CENTRE_Y) return;
    warpCursor(LOOK_CENTRE_X, LOOK_CENTRE_Y);

    // Moving the mouse to the right turns the view to the right (towards forward x up).
    const float radiansPerPixel = lookSensitivity / LOOK_PIXELS_PER_RADIAN;
    float yaw = (float)(x - LOOK_CENTRE_X) * radiansPerPixel;
    float pitch = (float)(LOOK_CENTRE_Y - y) * radiansPerPixel;
    if (invertLook) pitch = -pitch;

    centre->y += pitch * PITCH_SCALE;
    if (centre->y - eye->y > PITCH_LIMIT) centre->y = eye->y + PITCH_LIMIT;
    if (centre->y - eye->y < -PITCH_LIMIT) centre->y = eye->y - PITCH_LIMIT;

    turn(0.0f, yaw, 0.0f);
}

void CPlayer::turn(float angleX, float angleY, float angleZ) {
    // Every rotation starts from the view direction as it was before the call.
    const float dx = centre->x - eye->x;
    const float dy = centre->y - eye->y;
    const float dz = centre->z - eye->z;

    if (angleX != 0.0f) {
        centre->z = eye->z + std::sin(angleX) * dy + std::cos(angleX) * dz;
        centre->y = eye->y + std::cos(angleX) * dy - std::sin(angleX) * dz;
    }
    if (angleY != 0.0f) {
        centre->z = eye->z + std::sin(angleY) * dx + std::cos(angleY) * dz;
        centre->x = eye->x + std::cos(angleY) * dx - std::sin(angleY) * dz;
    }
    if (angleZ != 0.0f) {
        centre->x = eye->x + std::sin(angleZ) * dy + std::cos(angleZ) * dx;
        centre->y = eye->y + std::cos(angleZ) * dy - std::sin(angleZ) * dx;
    }
}

void CPlayer::move(float stepLength, bool walk) {
    walkedForward = false;
    if (followMapKey()) return;

    if (wireframeWanted && !wireframeOn) {
        glDisable(GL_LIGHTING);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glEnable(GL_POLYGON_OFFSET_LINE);
        wireframeOn = true;
    } else if (!wireframeWanted && wireframeOn) {
        glDisable(GL_POLYGON_OFFSET_LINE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_LIGHTING);
        wireframeOn = false;
    }
    if (!walk) return;

    // Neither vector is normalized: speed follows the horizontal eye-to-look-at distance.
    CVector forward(*eye, *centre);
    CVector* side = forward.cross(*up);

    struct Walk {
        HeldKey arrow, letter;
        const CVector* direction;
        float sign;
    };
    const Walk walks[4] = {
        {HELD_KEY_LEFT, HELD_KEY_A, side, -1.0f},
        {HELD_KEY_RIGHT, HELD_KEY_D, side, 1.0f},
        {HELD_KEY_UP, HELD_KEY_W, &forward, 1.0f},
        {HELD_KEY_DOWN, HELD_KEY_S, &forward, -1.0f},
    };
    const bool forwardHeld = isKeyHeld(HELD_KEY_UP) || isKeyHeld(HELD_KEY_W);
    const bool backHeld = isKeyHeld(HELD_KEY_DOWN) || isKeyHeld(HELD_KEY_S);
    walkedForward = forwardHeld && !backHeld;
    float dx = 0.0f, dz = 0.0f;
    for (const Walk& walk : walks) {
        if (!isKeyHeld(walk.arrow) && !isKeyHeld(walk.letter)) continue;
        playFileSound(STEP_SOUND);
        dx += walk.sign * stepLength * walk.direction->x;
        dz += walk.sign * stepLength * walk.direction->z;
    }
    delete side;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length > MAX_STEP) {
        dx *= MAX_STEP / length;
        dz *= MAX_STEP / length;
    }
    eye->x += dx;
    eye->z += dz;
    centre->x += dx;
    centre->z += dz;
}

float CPlayer::heading() const {
    return std::atan2(centre->z - eye->z, centre->x - eye->x);
}

void CPlayer::startQuarterTurn(int direction) {
    if (overview || direction == 0) return;
    const float from = keyTurning ? keyTurnTarget : heading();
    // The next axis beyond the current heading in the turn's direction; a heading (almost) on
    // an axis turns a full quarter.
    const float quarters = from / QUARTER_TURN;
    const float next = direction > 0 ? std::floor(quarters + ON_AXIS) + 1.0f : std::ceil(quarters - ON_AXIS) - 1.0f;
    keyTurnTarget = wrapAngle(next * QUARTER_TURN);
    keyTurning = true;
}

void CPlayer::turnByKeys(float seconds) {
    if (!keyTurning || overview) return;
    const float remaining = wrapAngle(keyTurnTarget - heading());
    const float most = QUARTER_TURN / QUARTER_TURN_SECONDS * seconds;
    if (std::fabs(remaining) > most) {
        turn(0.0f, remaining > 0.0f ? most : -most, 0.0f);
        return;
    }
    // The last part of the turn lands exactly on the axis, keeping the view's length.
    const float dx = centre->x - eye->x;
    const float dz = centre->z - eye->z;
    const float length = std::sqrt(dx * dx + dz * dz);
    const int quadrant = ((int)std::lround(keyTurnTarget / QUARTER_TURN) % 4 + 4) % 4;
    const float axisX[4] = {1.0f, 0.0f, -1.0f, 0.0f};
    const float axisZ[4] = {0.0f, 1.0f, 0.0f, -1.0f};
    centre->x = eye->x + axisX[quadrant] * length;
    centre->z = eye->z + axisZ[quadrant] * length;
    keyTurning = false;
}
