// The map's camera: the room's rectangle, fitted into the window above the HUD.
#include "MapView.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "Door.h"
#include "Object.h"
#include "Player.h"
#include "Screen.h"

namespace {

// The map camera's height and depth range: every level stands well within y -40 to 40.
const double CAMERA_HEIGHT = 40.0;
const double DEPTH_RANGE = 80.0;
// Air between the room and the edges of the map area, as a share of the area's shorter side.
const double MARGIN_SHARE = 0.04;

void widen(SMapRoom& room, bool& any, float x, float z) {
    if (!any) {
        room = SMapRoom{x, x, z, z};
        any = true;
        return;
    }
    room.minX = std::min(room.minX, x), room.maxX = std::max(room.maxX, x);
    room.minZ = std::min(room.minZ, z), room.maxZ = std::max(room.maxZ, z);
}

}  // namespace

SMapRoom mapRoomOf(const std::vector<CObject*>& objects, int levelNumber, float playerX, float playerZ) {
    SMapRoom room{0.0f, 0.0f, 0.0f, 0.0f};
    bool any = false;
    for (const CObject* o : objects)
        if (o->kind == KIND_WALL && o->stage == levelNumber)
            for (int k = 0; k < 4; ++k) widen(room, any, o->pts[0][k], o->pts[2][k]);
    // Levels whose walls carry no level number: the whole world.
    for (const CObject* o : objects)
        if (!any && (o->kind == KIND_WALL || o->kind == KIND_FLOOR))
            for (int k = 0; k < 4; ++k) widen(room, any, o->pts[0][k], o->pts[2][k]);

    // The corridor to the next level leaves through the door in the room's south wall: the
    // room ends at the door's line when every fridge of the level lies north of it.
    for (const CObject* o : objects) {
        if (!any || o->kind != KIND_DOOR || o->stage != levelNumber) continue;
        const CDoor* door = static_cast<const CDoor*>(o);
        const float doorZ = door->pts[2][0];
        if (door->orientation != 0.0f || doorZ <= room.minZ || doorZ >= room.maxZ) continue;
        bool fridgesNorth = true;
        for (const CObject* f : objects)
            if (f->kind == KIND_FRIDGE && f->stage == levelNumber && f->pos[2] >= doorZ) fridgesNorth = false;
        if (fridgesNorth) room.maxZ = doorZ;
    }

    if (any) {
        room.minX -= MAP_WALL_TOP_WIDTH, room.maxX += MAP_WALL_TOP_WIDTH;
        room.minZ -= MAP_WALL_TOP_WIDTH, room.maxZ += MAP_WALL_TOP_WIDTH;
    }
    const float cellX = std::floor(playerX), cellZ = std::floor(playerZ);
    widen(room, any, cellX, cellZ);
    widen(room, any, cellX + 1.0f, cellZ + 1.0f);
    return room;
}

SMapFrame mapFrameFor(const SMapRoom& room, int width, int height, int mapHeight) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    mapHeight = std::min(std::max(mapHeight, 1), height);
    const double margin = MARGIN_SHARE * std::min(width, mapHeight);
    const double roomWidth = std::max(room.maxX - room.minX, 1.0f);
    const double roomDepth = std::max(room.maxZ - room.minZ, 1.0f);
    const double fitWidth = std::max(width - 2.0 * margin, 1.0);
    const double fitHeight = std::max(mapHeight - 2.0 * margin, 1.0);
    SMapFrame frame;
    frame.pixelsPerUnit = std::min(fitWidth / roomWidth, fitHeight / roomDepth);
    const double s = frame.pixelsPerUnit;
    const double centreX = 0.5 * (room.minX + room.maxX);
    const double centreZ = 0.5 * (room.minZ + room.maxZ);
    // The room's centre lands in the middle of the map area: width / 2 from the left,
    // mapHeight / 2 from the top of the window.
    frame.left = centreX - 0.5 * width / s;
    frame.right = centreX + 0.5 * width / s;
    frame.top = -(centreZ - 0.5 * mapHeight / s);
    frame.bottom = -(centreZ + (height - 0.5 * mapHeight) / s);
    return frame;
}

SMapFrame beginMapView(CPlayer& player, const std::vector<CObject*>& objects, int levelNumber) {
    GLint view[4];
    glGetIntegerv(GL_VIEWPORT, view);
    // The HUD is laid out in the window's largest 4:3 area; the map keeps above its top edge.
    const OverlayArea area = overlayArea(view[2], view[3]);
    const int mapHeight = area.top + MAP_BOTTOM_OVERLAY_Y * area.height / 600;
    const SMapRoom room = mapRoomOf(objects, levelNumber, player.eye->x, player.eye->z);
    const SMapFrame frame = mapFrameFor(room, view[2], view[3], mapHeight);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(frame.left, frame.right, frame.bottom, frame.top, 0.0, DEPTH_RANGE);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // From above, looking down; the camera's up is north (-z), so its right is east (+x).
    gluLookAt(0.0, CAMERA_HEIGHT, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0);
    player.extractFrustum();
    return frame;
}

void endMapView(CPlayer& player) {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    player.extractFrustum();
}
