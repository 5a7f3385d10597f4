// The world update: keeps the player out of solid objects, lets the player push crates,
// counts moves, and solves the current level once all its crates stand in fridges.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "GameState.h"
#include "DeadEndWatch.h"
#include "Level.h"
#include "Object.h"
#include "Player.h"
#include "SolvedNotice.h"
#include "Sound.h"

void CLevel::update(CPlayer* player, int state) {
    if (!player)
        return;

    followLevel();
    bool allSolved = true;
    float eyeCopy[3] = {player->eye->x, player->eye->y, player->eye->z};

    // Objects are tested in list order; each hit corrects the eye before the next test.
    for (size_t i = 0; i < objects.size(); ++i) {
        CObject* o = objects[i];
        bool hit = false;
        // A player on the grid walks only where the grid lets it: nothing to correct.
        if (o->kind >= KIND_FLOOR && o->kind <= KIND_STATIC && !player->onGrid)
            hit = o->collide(eyeCopy, player->keepDistance[o->kind - 1]);

        if (o->kind == KIND_BOX) {
            if (hit && pushRecorded(o, player))
                moveCount += 1;
            if (o->stage == currentLevel && !o->satisfied)
                allSolved = false;
        }

        if (hit) {
            player->eye->x += o->pushBack[0];
            player->eye->y += o->pushBack[1];
            player->eye->z += o->pushBack[2];
            player->centre->x += o->pushBack[0];
            player->centre->y += o->pushBack[1];
            player->centre->z += o->pushBack[2];
            eyeCopy[0] = player->eye->x;
            eyeCopy[1] = player->eye->y;
            eyeCopy[2] = player->eye->z;
        }
    }

    // Walking freely, each cell entered from a neighbour counts as a move; a jump (a start,
    // an undo, a load) counts nothing, and neither does the first frame of free play after the
    // menus or after step movement (the cell kept from before then is stale).
    if (!player->onGrid && state == STATE_PLAYING) {
        const int cellX = static_cast<int>(std::floor(player->eye->x));
        const int cellZ = static_cast<int>(std::floor(player->eye->z));
        const int acrossX = std::abs(cellX - freeWalkCell[0]), acrossZ = std::abs(cellZ - freeWalkCell[1]);
        if (freeWalkTracked && acrossX <= 1 && acrossZ <= 1) stepCount += acrossX + acrossZ;
        freeWalkCell[0] = cellX;
        freeWalkCell[1] = cellZ;
        freeWalkTracked = true;
    } else {
        freeWalkTracked = false;
    }

    // A push needs a forward step in the same frame; a redraw without one pushes nothing.
    player->walkedForward = false;
    if (state == STATE_PLAYING)
        solvedNotice->follow(player->eye->x, player->eye->z);
    deadEndWatch->followPlayer(player->eye->x, player->eye->z);

    // Past the last level there is nothing left to solve: the banner and its autosave ran once.
    if (state != STATE_PLAYING || !allSolved || currentLevel > levelCount)
        return;

    // The current level is solved: say so, unlock its doors and go on to the next one.
    announceSolvedLevel(player);
    for (CObject* o : objects)
        if (o->kind == KIND_DOOR && o->stage == currentLevel)
            o->satisfied = true;
    currentLevel += 1;
    levelDone = true;
    if (currentLevel <= levelCount)
        soundCommand("play levelDone from 0");
}
