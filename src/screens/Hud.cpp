// Head-up display along the bottom edge: level, time and moves, and the technical panel.
#include "Hud.h"

#include "AnimationSteps.h"
#include "BitmapFont.h"
#include "Clock.h"

#include <GL/gl.h>
#include <GL/gl.h>

#include <cmath>

namespace {
// Every digit picture is drawn in the band 550 to 570 and 10 wide, so the digits of a number
// touch.
const int DIGIT_TOP = 550;
const int DIGIT_BOTTOM = 570;
const int DIGIT_WIDTH = 10;
const int PUSHES_LEFT = 372;  // left edge of the pushes' digits, right of the info panel
// The needle moves at most 2 degrees per step and is never aimed past 270.
const float NEEDLE_STEP = 2.0f;
const float NEEDLE_MAX = 270.0f;
}  // namespace

CHud::CHud(int info, int no0, int no1, int no2, int no3, int no4, int no5, int no6, int no7,
           int no8, int no9, int colon, int techDisplay, int trueTex, int falseTex, int tacho,
           int arrow)
    : infoTexture(info), digitTextures{no0, no1, no2, no3, no4, no5, no6, no7, no8, no9},
      colonTexture(colon), techDisplayTexture(techDisplay), trueTexture(trueTex),
      falseTexture(falseTex), tachoTexture(tacho), arrowTexture(arrow), needleAngle(0.0f),
      hudTop(500.0f) {}

// 12 gives 9 and -3 gives 0, so digitTextures is never indexed outside 0 to 9.
int CHud::clampDigit(int value) {
    if (value > 9) return 9;
    if (value < 0) return 0;
    return value;
}

// A value too large for its places shows the largest value that fits (99, 99:59:59, 99999)
// rather than its lower digits; a negative one shows zero.
void CHud::levelDigits(int level, int out[2]) {
    level = level < 0 ? 0 : level > 99 ? 99 : level;
    out[0] = level / 10;
    out[1] = level % 10;
}

void CHud::timeDigits(long seconds, int out[6]) {
    // 99:59:59 is 359999 seconds; 3725 gives 0,1,0,2,0,5 and 400000 gives 9,9,5,9,5,9.
    const long most = 99L * 3600 + 59 * 60 + 59;
    seconds = seconds < 0 ? 0 : seconds > most ? most : seconds;
    const long hours = seconds / 3600;
    const long minutes = (seconds % 3600) / 60;
    const long secs = seconds % 60;
    const long parts[6] = {hours / 10, hours % 10, minutes / 10, minutes % 10, secs / 10, secs % 10};
    for (int i = 0; i < 6; ++i) out[i] = static_cast<int>(parts[i]);
}

void CHud::moveDigits(int moves, int out[5]) {
    // 1234 gives 0,1,2,3,4; 123456 gives 9,9,9,9,9.
    moves = moves < 0 ? 0 : moves > 99999 ? 99999 : moves;
    out[0] = moves / 10000;
    out[1] = (moves % 10000) / 1000;
    out[2] = (moves % 1000) / 100;
    out[3] = (moves % 100) / 10;
    out[4] = moves % 10;
}

void CHud::stepNeedle(float fps) {
    // 30 fps aims at 0 degrees, 60 at 135 and 90 at 270; higher rates are held at 270, while 0 fps
    // aims at -135 since there is no lower bound.
    float target = 4.5f * fps - 135.0f;
    if (target > NEEDLE_MAX) target = NEEDLE_MAX;
    // Far from the target it moves 2 degrees; within 2 it snaps onto it, so it does not swing back
    // and forth.
    if (std::fabs(needleAngle - target) > NEEDLE_STEP) {
        if (needleAngle < target)
            needleAngle += NEEDLE_STEP;
        else
            needleAngle -= NEEDLE_STEP;
    } else {
        needleAngle = target;
    }
}

void CHud::drawDigit(CTextureManager* textures, int digit, int left) {
    drawPicture(textures, digitTextures[clampDigit(digit)], left, DIGIT_TOP, left + DIGIT_WIDTH,
                DIGIT_BOTTOM);
}

void CHud::drawHud(CTextureManager* textures, bool showTechInfo, time_t levelStartTime,
                   int moveCount, int currentLevel, bool multitextureEnabled,
                   bool lightmapsEnabled, bool occlusionOn, bool autosave, float fps, int pushCount) {
    beginOverlay();
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);

    glColor4ub(64, 0, 0, 180);
    // A translucent dark red backing under the level, time and moves, drawn with texturing off.
    drawFilledRect(18, 518, 340, 580);

    glColor3ub(255, 255, 255);
    glEnable(GL_TEXTURE_2D);

    int level[2];
    levelDigits(currentLevel, level);
    drawDigit(textures, level[0], 60);
    drawDigit(textures, level[1], 70);

    int time[6];
    // Whole seconds since the level started, cut to long.
    timeDigits(static_cast<long>(std::difftime(gameTimeNow(), levelStartTime)), time);
    // The gaps at 160 and 190 are left for the two colons.
    const int timeLefts[6] = {140, 150, 170, 180, 200, 210};
    for (int i = 0; i < 6; ++i) drawDigit(textures, time[i], timeLefts[i]);
    drawPicture(textures, colonTexture, 160, DIGIT_TOP, 170, DIGIT_BOTTOM);
    drawPicture(textures, colonTexture, 190, DIGIT_TOP, 200, DIGIT_BOTTOM);

    int moves[5];
    moveDigits(moveCount, moves);
    for (int i = 0; i < 5; ++i) drawDigit(textures, moves[i], 260 + DIGIT_WIDTH * i);

    // The info picture is drawn after the digits with depth testing off, so it lies over them
    // where it is opaque.
    drawPicture(textures, infoTexture, 10, 510, 350, 590);

    // The pushes beside the moves, in the same digits under the same backing.
    if (pushCount >= 0) {
        // The backing spans 360 to 434, around the five push digits from 372.
        glDisable(GL_TEXTURE_2D);
        glColor4ub(64, 0, 0, 180);
        drawFilledRect(PUSHES_LEFT - 12, 518, PUSHES_LEFT + 5 * DIGIT_WIDTH + 12, 580);
        glColor3ub(255, 255, 255);
        glEnable(GL_TEXTURE_2D);
        int pushes[5];
        moveDigits(pushCount, pushes);
        for (int i = 0; i < 5; ++i) drawDigit(textures, pushes[i], PUSHES_LEFT + DIGIT_WIDTH * i);
        glDisable(GL_TEXTURE_2D);
        glColor3ub(150, 200, 240);
        // The label is drawn in light blue with texturing off; white and texturing are then
        // restored for the pictures that follow.
        drawText(bitmapFontHelvetica10(), PUSHES_LEFT + 5, 540, "PUSHES");
        glColor3ub(255, 255, 255);
        glEnable(GL_TEXTURE_2D);
    }

    if (showTechInfo) {
        glDisable(GL_TEXTURE_2D);
        glColor4ub(64, 0, 0, 180);
        drawFilledRect(508, 518, 792, 582);
        glColor3ub(255, 255, 255);
        glEnable(GL_TEXTURE_2D);

        const bool switches[4] = {multitextureEnabled, lightmapsEnabled, occlusionOn, autosave};
        for (int i = 0; i < 4; ++i) {
            // Switches are stacked 15 apart at 520, 535, 550 and 565: multitexture, lightmaps,
            // occlusion, autosave.
            int top = 520 + 15 * i;
            drawPicture(textures, switches[i] ? trueTexture : falseTexture, 670, top, 685, top + 10);
        }

        drawPicture(textures, tachoTexture, 730, 520, 790, 580);

        // The needle steps once per animation step of this frame; with zero steps it stays where
        // it is.
        for (int i = animationStepsThisFrame(); i > 0; --i)
            stepNeedle(fps);
        glPushMatrix();
        // It turns about 760,550, the tacho picture's centre; the arrow reaches 20 above the pivot
        // and 5 below.
        glTranslatef(760.0f, 550.0f, 0.0f);
        glRotatef(needleAngle, 0.0f, 0.0f, 1.0f);
        drawPicture(textures, arrowTexture, -5, -20, 5, 5);
        glPopMatrix();

        drawPicture(textures, techDisplayTexture, 500, 510, 800, 590);
    }

    glDisable(GL_TEXTURE_2D);
    // The message is drawn last, on top, with texturing off as its draw requires.
    message.draw();

    // Restores the states changed at the start.
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    endOverlay();
}
