// Update and culling passes, each as the game's frame runs them.
#include "WorldPass.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "GameState.h"
#include "Level.h"
#include "Object.h"
#include "ObjectKind.h"
#include "Player.h"

bool drawSphere(const CObject* o, float sphere[4])
{
    switch (o->kind) {
    case KIND_BOX:
        sphere[0] = o->pos[0], sphere[1] = o->pos[1], sphere[2] = o->pos[2], sphere[3] = o->radius;
        return true;
    case KIND_FRIDGE:
        sphere[0] = o->pos[0], sphere[1] = o->pos[1], sphere[2] = o->pos[2], sphere[3] = 1.0f;
        return true;
    case KIND_DOOR:
        sphere[0] = o->pos[0], sphere[1] = o->pos[1], sphere[2] = o->pos[2], sphere[3] = 1.1f;
        return true;
    case KIND_FLOOR:
    case KIND_WALL:
    case KIND_BULB:
        sphere[0] = o->center.x, sphere[1] = o->center.y, sphere[2] = o->center.z, sphere[3] = o->radius;
        return true;
    default:
        return false;
    }
}

void updatePass(CLevel& level, CPlayer& player)
{
    level.update(&player, STATE_PLAYING);
}

int cullingPass(CLevel& level, CPlayer& player)
{
    player.extractFrustum();
    if (player.occlusionOn)
        level.addWallOccluders(&player);
    int visible = 0;
    float s[4];
    for (const CObject* o : level.objects)
        if (drawSphere(o, s) && player.isVisible(s[0], s[1], s[2], s[3]))
            ++visible;
    return visible;
}

void placeCamera(const CPlayer& player)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(player.eye->x, player.eye->y, player.eye->z, player.centre->x, player.centre->y,
              player.centre->z, player.up->x, player.up->y, player.up->z);
}
