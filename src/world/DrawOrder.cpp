// Front-to-back order of the frame's opaque objects.
#include "DrawOrder.h"

#include <algorithm>
#include <cmath>

#include "Door.h"
#include "Fridge.h"
#include "Object.h"
#include "ObjectKind.h"
#include "Player.h"
#include "TextureManager.h"

bool objectDrawSphere(const CObject& o, float sphere[4]) {
    switch (o.kind) {
    case KIND_BOX:
        sphere[0] = o.pos[0], sphere[1] = o.pos[1], sphere[2] = o.pos[2], sphere[3] = o.radius;
        return true;
    case KIND_FRIDGE:
        sphere[0] = o.pos[0], sphere[1] = o.pos[1], sphere[2] = o.pos[2], sphere[3] = FRIDGE_CULL_RADIUS;
        return true;
    case KIND_DOOR:
        sphere[0] = o.pos[0], sphere[1] = o.pos[1], sphere[2] = o.pos[2], sphere[3] = DOOR_CULL_RADIUS;
        return true;
    case KIND_FLOOR:
    case KIND_WALL:
    case KIND_BULB:
        sphere[0] = o.center.x, sphere[1] = o.center.y, sphere[2] = o.center.z, sphere[3] = o.radius;
        return true;
    default:
        return false;  // static decoration draws nothing
    }
}

namespace {

// A quad with a texture that has an alpha channel is blended over what lies behind it, so it
// has to come after everything opaque.
bool isBlended(const CObject& o, const CTextureManager* textures) {
    if (o.kind != KIND_FLOOR && o.kind != KIND_WALL) return false;
    return textures != nullptr && o.texture >= 0 && textures->entry(o.texture).hasAlpha;
}

}  // namespace

const std::vector<CObject*>& CDrawOrder::arrange(const std::vector<CObject*>& objects, const CPlayer& viewer,
                                                 const CTextureManager* textures, bool mapView) {
    order.clear();
    nearby.clear();
    blended.clear();
    // The storage grows once to the world's size; later frames reuse it.
    if (order.capacity() < objects.size()) {
        order.reserve(objects.size());
        nearby.reserve(objects.size());
        blended.reserve(objects.size());
    }
    const bool sorting = sorts(mapView);
    const float ex = viewer.eye->x, ey = viewer.eye->y, ez = viewer.eye->z;
    float sphere[4];
    for (size_t i = 0; i < objects.size(); ++i) {
        CObject* o = objects[i];
        if (mapView && o->kind == KIND_BULB) continue;
        if (!objectDrawSphere(*o, sphere)) continue;
        if (!sorting) {
            order.push_back(o);
            continue;
        }
        // The draw asks the same question again; what it cannot see needs no place here.
        if (!viewer.isVisible(sphere[0], sphere[1], sphere[2], sphere[3])) continue;
        if (isBlended(*o, textures)) {
            blended.push_back(o);
            continue;
        }
        const float dx = sphere[0] - ex, dy = sphere[1] - ey, dz = sphere[2] - ez;
        nearby.push_back(SNearby{std::sqrt(dx * dx + dy * dy + dz * dz) - sphere[3], i, o});
    }
    if (!sorting) return order;
    std::sort(nearby.begin(), nearby.end(), [](const SNearby& a, const SNearby& b) {
        return a.key < b.key || (a.key == b.key && a.index < b.index);
    });
    for (const SNearby& n : nearby) order.push_back(n.object);
    order.insert(order.end(), blended.begin(), blended.end());
    return order;
}
