// Scene rendering: the credits at the end, the map's camera and marker, wall occluders, every
// object, the screens of the current state, the level-done banner, and the HUD. Drawing shows
// the world as the update step left it and changes nothing in it.
#include <GL/gl.h>
#include <cmath>
#include <cstdlib>

#include "Crosshair.h"
#include "CreditsScreen.h"
#include "FrameRateNumber.h"
#include "SolvedNotice.h"
#include "GameMenu.h"
#include "GameState.h"
#include "HighScoreScreen.h"
#include "Hud.h"
#include "Level.h"
#include "LevelSelectScreen.h"
#include "ModelColour.h"
#include "LoadSaveScreen.h"
#include "MapView.h"
#include "Object.h"
#include "OverviewMap.h"
#include "OptionsScreen.h"
#include "Player.h"
#include "PushPreview.h"
#include "ScreenTable.h"
#include "StartMenu.h"
#include "TextureManager.h"

namespace {

// A red cross on the ground under the player, seen from the bird's-eye view.
void drawOverviewMarker(const CPlayer* player) {
    const float ex = player->eye->x;
    const float ez = player->eye->z;
    const float h = player->savedEyeY + 0.1f;
    glDisable(GL_TEXTURE_2D);
    glColor3ub(255, 0, 0);
    glBegin(GL_QUADS);
    glVertex3f(ex + 0.4f, h, ez + 0.2f);
    glVertex3f(ex - 0.2f, h, ez - 0.4f);
    glVertex3f(ex - 0.4f, h, ez - 0.2f);
    glVertex3f(ex + 0.2f, h, ez + 0.4f);
    glVertex3f(ex + 0.2f, h, ez - 0.4f);
    glVertex3f(ex - 0.4f, h, ez + 0.2f);
    glVertex3f(ex - 0.2f, h, ez + 0.4f);
    glVertex3f(ex + 0.4f, h, ez - 0.2f);
    glEnd();
    glColor3ub(255, 255, 255);
    glEnable(GL_TEXTURE_2D);
}

}  // namespace

void CLevel::render(CPlayer* player, float* lightPosition, int state, bool noGameStarted, float fps,
                    bool multitextureEnabled, bool lightmapsEnabled) {
    if (!player)
        return;

    // Once the exit entry is chosen only the credits are drawn (the update ends the program
    // when they have run out).
    if (creditsRolling()) {
        creditsScreen->drawCredits(textureManager);
        return;
    }

    // The map (M held) has its own camera, straight down over the current level's room, for
    // the world and its marks; the screens, the banner and the HUD keep the player's.
    const bool mapShown = player->overview;
    SMapFrame mapFrame{};
    if (mapShown) {
        mapFrame = beginMapView(*player, objects, currentLevel);
        drawOverviewMarker(player);
    }

    // Seen from above no wall hides another part of the room.
    if (player->occlusionOn && !mapShown)
        addWallOccluders(player);

    // Models that colour their parts may leave the tracked material behind (see ModelColour.h);
    // refreshing it after each of them keeps every later object in its own colour. The first
    // object is followed by a refresh too, for whatever the screens of the last frame left.
    // Floor tiles and walls set no colour, so a refresh after them would change nothing; it
    // would only break Mesa's batching of their quads into one draw.
    // Behind the start menu and its screens no game is shown, also not a finished one; the
    // name entry at the end of a game still stands over it.
    // The objects in view go nearest first; the map, seen from straight above, keeps load order
    // and leaves out the ceiling lights, which would hang over its cells.
    const bool showWorld = !noGameStarted || screenRow(state).worldBeforeAGame;
    if (showWorld) {
        const std::vector<CObject*>& drawn = drawOrder.arrange(objects, *player, textureManager, mapShown);
        // Sorted, the list holds only objects found in view; their draws need not ask again.
        player->visibilityDecided = drawOrder.sorts(mapShown);
        for (size_t i = 0; i < drawn.size(); ++i) {
            CObject* o = drawn[i];
            o->draw(player, textureManager, lightPosition);
            if (i == 0 || (o->kind != KIND_FLOOR && o->kind != KIND_WALL))
                refreshColourMaterial();
        }
        player->visibilityDecided = false;
    }

    if (mapShown) {
        drawOverviewMap(*player, objects, mapFrame.pixelsPerUnit);
        endMapView(*player);
    }
    if (state == STATE_PLAYING)
        drawPushPreview(*player, objects);
    if (state == STATE_PLAYING && player->onGrid && !player->overview)
        drawCrosshair();

    // A screen leaves the modelview matrix at the identity; the banner after it still needs
    // the camera, so the camera matrix is kept across the screens.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    drawScreens(player, lightPosition, state, noGameStarted);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    drawLevelDone(player);

    if (state == STATE_PLAYING)
        hud->drawHud(textureManager, optionsScreen->showTechInfo, levelStartTime, stepCount,
                     levelShownOnHud(),
                     multitextureEnabled, lightmapsEnabled, player->occlusionOn, optionsScreen->autosave,
                     fps, moveCount);
    if (state == STATE_PLAYING && optionsScreen->showTechInfo)
        frameRateNumber->drawNumber(fps);
    if (state == STATE_PLAYING)
        drawPlayNotes();
    if (state == STATE_PLAYING)
        solvedNotice->drawNotice();
}

// The screen of the current state, as the screen table names it; dialogues opened from a menu
// are drawn over that menu.
void CLevel::drawScreens(CPlayer* player, float* lightPosition, int state, bool noGameStarted) {
    const SScreenRow& row = screenRow(state);
    if (row.overMenuOfOrigin) {
        CObject* menuOfOrigin = noGameStarted ? static_cast<CObject*>(startMenu) : static_cast<CObject*>(gameMenu);
        menuOfOrigin->draw(player, textureManager, lightPosition);
    }
    if (CObject* screen = row.screen ? row.screen(*this) : nullptr)
        screen->draw(player, textureManager, lightPosition);
}

// The level-done banner comes from the look-at point towards the eye over ten animation steps
// (a fifth of a second); the update counts them down and writes the autosave at the end.
void CLevel::drawLevelDone(const CPlayer* player) const {
    if (!levelDone || doneCountdown <= 0)
        return;

    float d[3] = {player->centre->x - player->eye->x, player->centre->y - player->eye->y,
                  player->centre->z - player->eye->z};
    const float k = doneCountdown / 10.0f;
    const float p[3] = {player->eye->x + k * d[0], player->eye->y + k * d[1], player->eye->z + k * d[2]};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length > 0.0f)
        for (float& c : d)
            c /= length;
    const float a[3] = {p[0] - 2.0f * d[2], p[1], p[2] + 2.0f * d[0]};
    const float b[3] = {p[0] + 2.0f * d[2], p[1], p[2] - 2.0f * d[0]};

    glDepthFunc(GL_ALWAYS);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, textureManager->ready(levelDoneTexture).glName);
    glNormal3f(d[0], d[1], d[2]);
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(a[0], a[1] - 0.8f, a[2]);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(b[0], b[1] - 0.8f, b[2]);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(b[0], b[1] + 0.8f, b[2]);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(a[0], a[1] + 0.8f, a[2]);
    glEnd();
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}
