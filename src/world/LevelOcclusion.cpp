// The wall occluders of a frame. Only a wall that nothing shows through hides what is behind
// it: a wall with a see-through texture (an image with alpha) is drawn blended, so it is no
// occluder. A wall without a texture, or whose texture could not be loaded, is drawn solid.
// Walls side by side in one plane are offered as the one rectangle they make (WallOccluders.h).
#include "Level.h"
#include "Player.h"
#include "WallOccluders.h"

void CLevel::addWallOccluders(CPlayer* player) {
    for (SWallOccluder& w : wallOccluders->of(objects, *textureManager))
        player->addOccluder(w.pts, w.normal, w.radius, &w.centre);
    player->pruneOccluders();
}
