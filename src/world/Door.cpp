// Door: construction, the swing animation with its sound, and drawing about the hinge.
// Collision (which starts opening and closing) lives in the objects code.
#include "Door.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdio>

#include "ModelColour.h"
#include "Player.h"
#include "Sound.h"

namespace {

const float DOOR_SWING_SPEED = 4.0f;  // degrees per animation step (a fiftieth of a second)
const float DOOR_PI = 3.1415927f;

// Angle, in degrees about y, under which the leaf lies when it is shut. The leaf model runs
// along +x from the hinge; a turn by this angle lays it along the side on which the door's
// zone and solid box are built (+x for 0, +z for 90, -x for 180, -z for 270).
float restAngle(float orientation) {
    return -orientation;
}

// Trigger zone and solid box of a shut door, as offsets from the hinge, by the direction
// the door is built in.
struct DoorLayout {
    float orientation, zoneX, zoneZ, zoneWidth, zoneDepth, halfX, halfZ, posX, posZ;
};

const DoorLayout DOOR_LAYOUTS[] = {
    {0.0f, -1.0f, -3.0f, 3.0f, 6.0f, 1.1f, 0.6f, 0.5f, 0.0f},
    {90.0f, -3.0f, -1.0f, 6.0f, 3.0f, 0.6f, 1.1f, 0.0f, 0.5f},
    {180.0f, -2.0f, -3.0f, 3.0f, 6.0f, 1.1f, 0.6f, -0.5f, 0.0f},
    {270.0f, -3.0f, -2.0f, 6.0f, 3.0f, 0.6f, 1.1f, 0.0f, -0.5f},
};

const DoorLayout* findLayout(float orientation) {
    for (const DoorLayout& layout : DOOR_LAYOUTS)
        if (layout.orientation == orientation)
            return &layout;
    return nullptr;
}

}  // namespace

CDoor::CDoor()
    : CDoriZor(), orientation(0.0f), openAngle(0.0f), texCoordS{0.0f, 4.0f, 4.0f, 0.0f},
      texCoordT{0.0f, 0.0f, 1.0f, 1.0f}, opening(false), closing(false), leafAngle(0.0f), zoneX(0.0f),
      zoneZ(0.0f), zoneWidth(0.0f), zoneDepth(0.0f), halfX(0.0f), halfZ(0.0f),
      swingSpeed(DOOR_SWING_SPEED) {
    kind = KIND_DOOR;
}

CDoor::CDoor(float x, float y, float z, float orientation, float openAngle, int texture, int stage)
    : CDoor() {
    this->texture = texture;
    this->stage = stage;
    pts[0][0] = x;
    pts[1][0] = y;
    pts[2][0] = z;
    normal[0] = normal[1] = normal[2] = 0.0f;
    this->orientation = orientation;
    this->openAngle = openAngle;
    opening = closing = false;
    leafAngle = 0.0f;
    satisfied = false;
    radius = 2.0f;
    radiusSq = 4.0f;
    swingSpeed = openAngle >= 0.0f ? DOOR_SWING_SPEED : -DOOR_SWING_SPEED;

    placeShutBox();
    if (!findLayout(orientation))
        fprintf(stderr, "door at (%g, %g, %g): orientation %g is not 0, 90, 180 or 270; it has no zone and never opens\n",
                x, y, z, orientation);
}

CDoor::~CDoor() {}

// A door built in a direction it does not know gets an empty zone and box at the origin.
void CDoor::placeShutBox() {
    const DoorLayout* layout = findLayout(orientation);
    if (!layout) {
        zoneX = zoneZ = zoneWidth = zoneDepth = halfX = halfZ = 0.0f;
        pos[0] = pos[1] = pos[2] = 0.0f;
        return;
    }
    const float x = pts[0][0], y = pts[1][0], z = pts[2][0];
    zoneX = x + layout->zoneX;
    zoneZ = z + layout->zoneZ;
    zoneWidth = layout->zoneWidth;
    zoneDepth = layout->zoneDepth;
    halfX = layout->halfX;
    halfZ = layout->halfZ;
    pos[0] = x + layout->posX;
    pos[1] = y + 1.1f;
    pos[2] = z + layout->posZ;
}

// The swing's steps; the solid box follows the leaf.
void CDoor::advanceSwingSteps(int steps) {
    bool swung = false;
    for (int i = steps; i > 0; --i)
        swung = advanceSwing() || swung;

    if (swung) {
        if (leafAngle == 0.0f)
            placeShutBox();
        else
            placeLeafBox();
    }
}

// Draws the leaf at its present angle; the swing itself runs in the world's update.
void CDoor::draw(CPlayer* viewer, CTextureManager* /*textures*/, float* /*lightPosition*/) {
    if (viewer && viewer->isVisible(pos[0], pos[1], pos[2], DOOR_CULL_RADIUS)) {
        glPushMatrix();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glTranslatef(pts[0][0], pts[1][0], pts[2][0]);
        glRotatef(restAngle(orientation) + leafAngle, 0.0f, 1.0f, 0.0f);
        glCallList(kind);
        glPopAttrib();
        refreshColourMaterial();
        glPopMatrix();
    }
}

// One step of the swing; true when the leaf moved. The door sound plays when the leaf starts
// to open from shut and when it starts to close from fully open. A door whose open angle is 0
// cannot swing: it stays shut and silent instead of replaying its sound every step.
bool CDoor::advanceSwing() {
    bool swung = false;
    if (openAngle == 0.0f) {
        opening = closing = false;
    } else if (opening) {
        if (leafAngle == 0.0f)
            soundCommand("play mydoor from 0");
        leafAngle += swingSpeed;
        if (std::fabs(leafAngle) > std::fabs(openAngle)) {
            opening = false;
            leafAngle = openAngle;
        }
        swung = true;
    } else if (closing) {
        if (leafAngle == openAngle)
            soundCommand("play mydoor from 0");
        leafAngle -= swingSpeed;
        if ((leafAngle < 0.0f && openAngle > 0.0f) || (leafAngle > 0.0f && openAngle < 0.0f)) {
            closing = false;
            leafAngle = 0.0f;
        }
        swung = true;
    }
    return swung;
}

// Moves the leaf's solid box with the drawn leaf: its centre lies half a door's width from
// the hinge in the direction the leaf points, and the box spans from the hinge to beyond it.
void CDoor::placeLeafBox() {
    if (!findLayout(orientation))
        return;
    float radians = (restAngle(orientation) + leafAngle) * DOOR_PI / 180.0f;
    // glRotatef about +y turns the model's +x axis to (cos a, 0, -sin a).
    pos[0] = pts[0][0] + 0.5f * std::cos(radians);
    pos[2] = pts[2][0] - 0.5f * std::sin(radians);
    halfX = std::fabs(pts[0][0] - pos[0]) + 0.3f;
    halfZ = std::fabs(pts[2][0] - pos[2]) + 0.3f;
}

void CDoor::shut() {
    opening = closing = false;
    leafAngle = 0.0f;
    placeShutBox();
}

void CDoor::print() {
    printf("CDoor: (%f, %f, %f)\n", pts[0][0], pts[1][0], pts[2][0]);
}
