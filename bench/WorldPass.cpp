// Update and culling passes, each as the game's frame runs them.
#include "WorldPass.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "DrawOrder.h"
#include "GameState.h"
#include "Level.h"
#include "Object.h"
#include "ObjectKind.h"
#include "Player.h"

void updatePass(CLevel& level, CPlayer& player)
{
    level.update(&player, STATE_PLAYING);
}

int cullingPass(CLevel& level, CPlayer& player)
{
    player.extractFrustum();
    if (player.occlusionOn)
        level.addWallOccluders(&player);
    // As the frame does it: the draw order asks about every object and sorts those in view
    // nearest first; their draws ask again, and are answered at once.
    const std::vector<CObject*>& drawn = level.drawOrder.arrange(level.objects, player, level.textureManager, false);
    player.visibilityDecided = level.drawOrder.sorts(false);
    int visible = 0;
    float s[4];
    for (const CObject* o : drawn)
        if (objectDrawSphere(*o, s) && player.isVisible(s[0], s[1], s[2], s[3]))
            ++visible;
    player.visibilityDecided = false;
    return visible;
}

void placeCamera(const CPlayer& player)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(player.eye->x, player.eye->y, player.eye->z, player.centre->x, player.centre->y,
              player.centre->z, player.up->x, player.up->y, player.up->z);
}
