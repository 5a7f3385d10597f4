// Start-up, the frame timing, the once-per-second refresh, reshape, mouse and the exit handler.
#include <gtest/gtest.h>

#include <GL/glu.h>

#include <cmath>
#include <string>
#include <vector>

#include "Callbacks.h"
#include "GameFixture.h"
#include "Level.h"
#include "Multitexture.h"
#include "Player.h"

TEST_F(GameTest, StartsInTheStartMenuWithThePlayerAtTheOriginAndTheFiveAliasesOpen)
{
    EXPECT_EQ(game().state, STATE_START_MENU);
    EXPECT_TRUE(game().noGameStarted);
    EXPECT_FLOAT_EQ(game().timeScale, 100.0f);
    EXPECT_FLOAT_EQ(game().fps, 0.0f);
    EXPECT_FLOAT_EQ(game().moveSpeed, 0.0085f);
    const float light[4] = {2.0f, 2.0f, 2.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(game().lightPosition[i], light[i]) << i;
    const CVector* vectors[] = {game().player->eye, game().player->centre, game().player->up};
    for (const CVector* v : vectors) {
        EXPECT_EQ(v->x, 0.0f);
        EXPECT_EQ(v->y, 0.0f);
        EXPECT_EQ(v->z, 0.0f);
    }
    EXPECT_TRUE(game().level->objects.empty()) << "no level file is read before a game starts";

    std::vector<std::string> opens = {
        "open sounds/gaga.mp3 alias mynin",   "open sounds/door.wav alias mydoor",
        "open sounds/done.wav alias levelDone", "open sounds/push.wav alias PushBox",
        "open sounds/fridge.wav alias inFridge",
    };
    EXPECT_EQ(sound.commands, opens);

    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(GameTest, FrameTimeIsTheLastFrameInHundredthsAndNeverZeroOrNegative)
{
    struct Case {
        double seconds;
        float frameTime;
    } cases[] = {
        {0.02, 2.0f},
        {0.01, 1.0f},
        {0.5, 50.0f},
        {0.0, 1.0f},     // zero length counts as one unit
        {-0.03, 1.0f},   // a counter that stepped back as well
        {0.001, 0.1f},
    };
    for (const Case& c : cases) {
        driver->setFrameSeconds(c.seconds);
        driver->frame();
        EXPECT_NEAR(game().frameTime, c.frameTime, 1e-4) << c.seconds;
        EXPECT_EQ(game().lastFrameCount, driver->now()) << c.seconds;
    }
}

TEST_F(GameTest, FrameRateIsZeroUntilTheFirstSecondThenOneFrameOnceASecond)
{
    driver->setFrameSeconds(0.25);
    driver->frames(4);  // exactly one second: not more than one yet
    EXPECT_EQ(game().fps, 0.0f);
    driver->frame();
    EXPECT_FLOAT_EQ(game().fps, 4.0f);  // 100 / 25

    // The rate of a single frame, not an average, and held until the next second has passed.
    driver->setFrameSeconds(0.02);
    driver->frames(10);
    EXPECT_FLOAT_EQ(game().fps, 4.0f);
    driver->setFrameSeconds(0.5);
    driver->frames(2);  // 0.2 + 1.0 seconds since the refresh
    EXPECT_FLOAT_EQ(game().fps, 2.0f);
}

TEST_F(GameTest, PlayedTimeDoesNotGrowOutsidePlay)
{
    struct Case {
        int state;
        long moved;
    } cases[] = {
        {STATE_START_MENU, 3}, {STATE_GAME_MENU, 3}, {STATE_OPTIONS, 3},
        {STATE_HIGHSCORES, 3}, {STATE_PLAYING, 0},
    };
    for (const Case& c : cases) {
        startGame();
        game().state = c.state;
        game().level->levelStartTime = 1000;
        driver->setFrameSeconds(0.6);
        driver->frames(7);  // 4.2 s: refreshes after 1.2, 2.4 and 3.6 s
        EXPECT_EQ(game().level->levelStartTime, 1000 + c.moved) << "state " << c.state;
    }
}

TEST_F(GameTest, ReshapeSetsViewportAndPerspective)
{
    game().reshape(800, 600);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    float f = 1.0f / std::tan(30.0f * static_cast<float>(M_PI) / 180.0f);
    EXPECT_NEAR(projection[0], f / (800.0f / 600.0f), 1e-4);
    EXPECT_NEAR(projection[5], f, 1e-4);
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    game().reshape(640, 0);  // a window with no height must not divide by zero
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (float value : projection)
        EXPECT_TRUE(std::isfinite(value));
}

TEST_F(GameTest, MouseTurnsTheViewOnlyInPlay)
{
    // A player looking along -z, as a started game has.
    delete game().player;
    game().player = new CPlayer(0, 1.1f, 5, 0, 1.1f, 4, 0, 1, 0);
    for (int state : {STATE_START_MENU, STATE_PLAYING, STATE_GAME_MENU, STATE_OPTIONS}) {
        game().state = state;
        float before = game().player->centre->x;
        driver->click(10, 10);  // a click where no entry is
        EXPECT_EQ(game().player->centre->x, before) << state;
        EXPECT_EQ(game().state, state);
        driver->motion(250, 300);  // to the left of the centre (400, 300)
        if (state == STATE_PLAYING)
            EXPECT_NE(game().player->centre->x, before) << "state " << state;
        else
            EXPECT_EQ(game().player->centre->x, before) << "state " << state;
    }
}

TEST(ExitHandler, ToleratesNoGame)
{
    theGame = nullptr;
    deleteGameAtExit();
    EXPECT_EQ(theGame, nullptr);
}

TEST_F(GameTest, ExitHandlerDeletesTheGameAndLeavesNull)
{
    ASSERT_NE(theGame, nullptr);
    deleteGameAtExit();
    EXPECT_EQ(theGame, nullptr);
    deleteGameAtExit();  // a second run finds nothing to delete
    EXPECT_EQ(theGame, nullptr);
}

TEST_F(GameTest, MultitextureProbeOnMesaFindsTheEntryPoints)
{
    // llvmpipe offers both extensions; the probe must find them and fetch the two entry points
    // the floor and wall draws call.
    EXPECT_TRUE(multitextureSupported);
    EXPECT_NE(arb::glActiveTextureARB, nullptr);
    EXPECT_NE(arb::glMultiTexCoord2fARB, nullptr);
    EXPECT_TRUE(multitextureEnabled);
    EXPECT_TRUE(lightmapsEnabled);
}

TEST(ExtensionList, OnlyAWholeLineMatches)
{
    struct Case {
        const char* list;
        const char* name;
        bool found;
    } cases[] = {
        {"GL_ARB_multitexture", "GL_ARB_multitexture", true},
        {"GL_A\nGL_ARB_multitexture\nGL_B", "GL_ARB_multitexture", true},
        {"GL_ARB_multitexture\nGL_B", "GL_ARB_multitexture", true},
        {"GL_A\nGL_ARB_multitexture", "GL_ARB_multitexture", true},
        {"GL_A\nGL_ARB_multitexture\n", "GL_ARB_multitexture", true},
        {"GL_ARB_multitexture_extra\nGL_B", "GL_ARB_multitexture", false},  // listed name longer
        {"GL_A\nGL_ARB_multi\nGL_B", "GL_ARB_multitexture", false},        // listed name a prefix
        {"XGL_ARB_multitexture", "GL_ARB_multitexture", false},
        {"GL_EXT_texture_env_combine GL_ARB_multitexture", "GL_ARB_multitexture", false},
        {"", "GL_ARB_multitexture", false},
        {"\n\n", "GL_ARB_multitexture", false},
        {"GL_A\n\nGL_B", "", true},  // an empty line equals an empty name
    };
    for (const Case& c : cases) {
        std::string copy = c.list;
        EXPECT_EQ(CGame::isExtensionSupported(&copy[0], c.name), c.found)
            << "list \"" << c.list << "\" name \"" << c.name << "\"";
    }
    EXPECT_FALSE(CGame::isExtensionSupported(nullptr, "GL_ARB_multitexture"));
    char list[] = "GL_ARB_multitexture";
    EXPECT_FALSE(CGame::isExtensionSupported(list, nullptr));
}

TEST_F(GameTest, IdleWalksByFrameTimeTimesSpeedOnlyInPlay)
{
    struct Case {
        int state;
        double frameSeconds;
        float distance;  // after ten frames with W held
    } cases[] = {
        {STATE_PLAYING, 0.02, 10 * 2.0f * 0.0085f},
        {STATE_PLAYING, 0.05, 10 * 5.0f * 0.0085f},  // slower frames, longer steps
        {STATE_GAME_MENU, 0.02, 0.0f},
        {STATE_START_MENU, 0.02, 0.0f},
        {STATE_OPTIONS, 0.02, 0.0f},
    };
    for (const Case& c : cases) {
        startGame();
        delete game().player;
        game().player = new CPlayer(0, 1.1f, 5, 0, 1.1f, 4, 0, 1, 0);  // looking along -z
        game().state = c.state;
        driver->setFrameSeconds(c.frameSeconds);
        driver->hold(HELD_KEY_W, true);
        driver->frames(10);
        driver->hold(HELD_KEY_W, false);
        EXPECT_NEAR(5.0f - game().player->eye->z, c.distance, 1e-4)
            << "state " << c.state << ", frame " << c.frameSeconds << " s";
        EXPECT_FLOAT_EQ(game().player->eye->x, 0.0f);
        driver->frames(3);  // released: no further movement
        EXPECT_NEAR(5.0f - game().player->eye->z, c.distance, 1e-4);
    }
}
