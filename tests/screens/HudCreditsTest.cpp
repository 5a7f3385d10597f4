// HUD digits and tacho needle; the credits roll.
#include "Clock.h"
#include "CreditsScreen.h"
#include "Hud.h"
#include "ScreenTestSupport.h"

namespace {

// A value too large for the display shows the largest that fits, not its lower digits.
TEST(HudDigits, LevelTimeAndMoves) {
    const struct {
        int level;
        int expected[2];
    } levels[] = {{7, {0, 7}}, {12, {1, 2}}, {99, {9, 9}}, {100, {9, 9}}, {250, {9, 9}}, {-3, {0, 0}}};
    for (const auto& c : levels) {
        int digits[2];
        CHud::levelDigits(c.level, digits);
        EXPECT_EQ(c.expected[0], digits[0]) << c.level;
        EXPECT_EQ(c.expected[1], digits[1]) << c.level;
    }

    const struct {
        long seconds;
        int expected[6];
    } times[] = {{3725, {0, 1, 0, 2, 0, 5}},
                 {5, {0, 0, 0, 0, 0, 5}},
                 {99 * 3600 + 59 * 60 + 59, {9, 9, 5, 9, 5, 9}},
                 {100 * 3600 + 61, {9, 9, 5, 9, 5, 9}},
                 {100 * 3600 + 59 * 60 + 59, {9, 9, 5, 9, 5, 9}},
                 {-1, {0, 0, 0, 0, 0, 0}}};
    for (const auto& c : times) {
        int digits[6];
        CHud::timeDigits(c.seconds, digits);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(c.expected[i], digits[i]) << c.seconds << " place " << i;
    }

    const struct {
        int moves;
        int expected[5];
    } moves[] = {{125, {0, 0, 1, 2, 5}}, {0, {0, 0, 0, 0, 0}}, {99999, {9, 9, 9, 9, 9}},
                 {100000, {9, 9, 9, 9, 9}}, {123456, {9, 9, 9, 9, 9}}, {-42, {0, 0, 0, 0, 0}}};
    for (const auto& c : moves) {
        int digits[5];
        CHud::moveDigits(c.moves, digits);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(c.expected[i], digits[i]) << c.moves << " place " << i;
    }
}

TEST(HudNeedle, StepsTwoDegreesThenSnaps) {
    CHud hud(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    // The cases fit a target of 4.5 degrees per frame per second starting at -135: 30 fps gives 0,
    // so the needle does not move, and 60 fps gives 135.
    hud.stepNeedle(30.0f);
    EXPECT_FLOAT_EQ(0.0f, hud.needleAngle);
    for (int i = 1; i <= 67; ++i) {
        hud.stepNeedle(60.0f);
        ASSERT_FLOAT_EQ(2.0f * i, hud.needleAngle);
    }
    // From 134 degrees the last degree is covered in one step, and once at its target the needle
    // stays there.
    hud.stepNeedle(60.0f);
    EXPECT_FLOAT_EQ(135.0f, hud.needleAngle);
    hud.stepNeedle(60.0f);
    EXPECT_FLOAT_EQ(135.0f, hud.needleAngle);

    // Far above 90 fps the target stops at 270; below 0 fps there is no limit.
    hud.needleAngle = 269.0f;
    hud.stepNeedle(500.0f);
    EXPECT_FLOAT_EQ(270.0f, hud.needleAngle);
    hud.needleAngle = -134.0f;
    hud.stepNeedle(0.0f);
    EXPECT_FLOAT_EQ(-135.0f, hud.needleAngle);
    // At -10 fps the target is -180, so the needle steps a full 2 degrees past -135.
    hud.stepNeedle(-10.0f);
    EXPECT_FLOAT_EQ(-137.0f, hud.needleAngle);
}

class HudDrawTest : public ScreenTest {};

TEST_F(HudDrawTest, NeedleMovesOnlyWhileTheTechPanelIsShown) {
    CHud hud(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    hud.needleAngle = 10.0f;
    // With the panel hidden (the second argument false), the angle keeps its value.
    hud.drawHud(textures.get(), false, gameTimeNow(), 0, 1, true, true, true, true, 60.0f);
    EXPECT_FLOAT_EQ(10.0f, hud.needleAngle);
    hud.drawHud(textures.get(), true, gameTimeNow(), 0, 1, true, true, true, true, 60.0f);
    EXPECT_FLOAT_EQ(12.0f, hud.needleAngle);
}

class CreditsTest : public ScreenTest {};

TEST_F(CreditsTest, RollTakesSevenHundredEightyTwoFrames) {
    CCreditsScreen credits(-1, -1);
    int frames = 0;
    int nameFrames = 0, webFrames = 0, fadeFrames = 0;
    unsigned char alphaOfLastFrame = 0;
    // The cap of 2000 frames stops the loop if the roll never finishes; the flags are read before
    // drawing, so each frame counts toward the phase it started in.
    while (!credits.finished && frames < 2000) {
        bool nameDone = credits.nameDone, webArrived = credits.webArrived;
        alphaOfLastFrame = credits.fadeAlpha;
        credits.drawCredits(textures.get());
        ++frames;
        if (!nameDone) ++nameFrames;
        else if (!webArrived) ++webFrames;
        else ++fadeFrames;
    }
    // 351 + 176 + 255 makes 782, and the fade takes one frame for each alpha step from 255 down to
    // 1.
    EXPECT_EQ(782, frames);
    EXPECT_EQ(351, nameFrames);
    EXPECT_EQ(176, webFrames);
    EXPECT_EQ(255, fadeFrames);
    EXPECT_EQ(1, alphaOfLastFrame);  // the last frame draws the picture with alpha 1
    EXPECT_EQ(0, credits.fadeAlpha);
    EXPECT_FLOAT_EQ(352.0f, credits.scrollOffset);  // the web picture's top rests at y 248
}

TEST_F(CreditsTest, WebPictureFadesOverBlack) {
    int red = solidTexture("web.tga", 200, 0, 0, 255);
    CCreditsScreen credits(-1, red);
    credits.nameDone = true;
    credits.webArrived = true;
    credits.scrollOffset = 352.0f;
    credits.fadeAlpha = 128;
    clearTo(0, 0, 0);
    sceneState();
    credits.drawCredits(textures.get());
    // Texture environment add with black keeps the picture's colour; alpha 128/255 blends it.
    EXPECT_TRUE(pixelNear(overlayPixel(400, 300), 100, 0, 0, 4));
    // At x = 50, outside the picture, the cleared black stays.
    EXPECT_TRUE(pixelNear(overlayPixel(50, 300), 0, 0, 0));
}

}  // namespace
