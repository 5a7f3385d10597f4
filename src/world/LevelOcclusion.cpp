// The wall occluders of a frame. Only a wall that nothing shows through hides what is behind
// it: a wall with a see-through texture (an image with alpha) is drawn blended, so it is no
// occluder. A wall without a texture, or whose texture could not be loaded, is drawn solid.
#include "Level.h"
#include "Object.h"
#include "ObjectKind.h"
#include "Player.h"
#include "TextureManager.h"

void CLevel::addWallOccluders(CPlayer* player) {
    for (CObject* o : objects) {
        if (o->kind != KIND_WALL)
            continue;
        if (o->texture >= 0 && textureManager->entry(o->texture).hasAlpha)
            continue;
        player->addOccluder(o->pts, o->normal, o->radius, &o->center);
    }
    player->pruneOccluders();
}
