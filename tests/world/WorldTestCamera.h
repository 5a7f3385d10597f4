// Places the GL camera as the game's frame does and refreshes the player's culling state,
// so that draw and push see the same visibility as in play.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include "Player.h"

inline void placeCamera(CPlayer& player) {
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 1024.0 / 768.0, 0.01, 30.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(player.eye->x, player.eye->y, player.eye->z, player.centre->x, player.centre->y,
              player.centre->z, player.up->x, player.up->y, player.up->z);
    player.extractFrustum();
}
