// Options screen: choices, Escape, OK with display mode and music.
#include <GL/freeglut.h>

#include "OptionsScreen.h"
#include "ScreenTestSupport.h"

namespace {

// Fixture for the options screen; screens are built through makeScreen so every test starts from
// the same choices.
class OptionsScreenTest : public ScreenTest {
protected:
    // A screen with known starting choices, whatever mode GLUT was left in.
    std::unique_ptr<COptionsScreen> makeScreen() {
        std::unique_ptr<COptionsScreen> screen(new COptionsScreen(-1, -1, -1, -1, -1, -1, -1, -1));
        // Resolution 3, depth 1 and refresh 50 are fixed so no test depends on the display mode in
        // use when it runs.
        screen->resolutionChoice = 3;
        screen->depthChoice = 1;
        screen->refreshChoice = 50;
        // The committed set matches the choices, in the same row order as the pointer list below,
        // so Escape and OK compare against these exact values.
        screen->committed = {3, 1, 50, 1, 1, 1, screen->musicVolumeChoice, screen->effectsVolumeChoice,
                             screen->mouseSpeedChoice, screen->invertMouseChoice, screen->movementChoice};
        return screen;
    }
};

// A new screen starts on row 0 with a refresh between 50 and 99, music choice 1, autosave and tech
// info on, and a committed resolution equal to the current choice.
TEST_F(OptionsScreenTest, ConstructionStartsFromDefaults) {
    COptionsScreen screen(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(0, screen.optionRow);
    EXPECT_GE(screen.refreshChoice, 50);
    EXPECT_LE(screen.refreshChoice, 99);
    EXPECT_EQ(1, screen.musicChoice);
    EXPECT_TRUE(screen.autosave);
    EXPECT_TRUE(screen.showTechInfo);
    // Row 4 is the autosave row.
    EXPECT_EQ("<on>", screen.rowText(4));
    EXPECT_EQ(screen.resolutionChoice, screen.committed.resolution);
}

struct ChoiceCase {
    int row;
    int start;
    int key;  // a GameKey
    const char* shown;
};

// Resolution, depth, refresh, music and the two-way rows wrap at both ends, while mouse speed
// steps by 25 and stops at 25 and 300; e.g. resolution 4 with Right wraps to 640x480.
TEST_F(OptionsScreenTest, LeftAndRightChangeTheRowsChoiceWithWrapping) {
    const ChoiceCase cases[] = {
        {0, 1, GAME_KEY_LEFT, "<1152x864>"}, {0, 4, GAME_KEY_RIGHT, "<640x480>"}, {0, 2, GAME_KEY_RIGHT, "<1024x768>"},
        {1, 1, GAME_KEY_LEFT, "<32bpp>"},    {1, 2, GAME_KEY_RIGHT, "<16bpp>"},   {2, 99, GAME_KEY_RIGHT, "<50Hz>"},
        {2, 50, GAME_KEY_LEFT, "<99Hz>"},    {2, 60, GAME_KEY_RIGHT, "<61Hz>"},   {3, 1, GAME_KEY_LEFT, "<off>"},
        {3, 5, GAME_KEY_RIGHT, "<neon kittens>"}, {3, 3, GAME_KEY_RIGHT, "<iron tundra>"},
        {4, 0, GAME_KEY_LEFT, "<on>"},       {4, 1, GAME_KEY_RIGHT, "<off>"},     {5, 1, GAME_KEY_LEFT, "<off>"},
        {5, 0, GAME_KEY_RIGHT, "<on>"},
        {8, 100, GAME_KEY_RIGHT, "<125%>"},   {8, 100, GAME_KEY_LEFT, "<75%>"},   {8, 25, GAME_KEY_LEFT, "<25%>"},
        {8, 300, GAME_KEY_RIGHT, "<300%>"},   {9, 0, GAME_KEY_RIGHT, "<on>"},      {9, 1, GAME_KEY_LEFT, "<off>"},
        {10, 1, GAME_KEY_RIGHT, "<free>"},    {10, 0, GAME_KEY_RIGHT, "<steps>"},  {10, 1, GAME_KEY_LEFT, "<free>"},
        {10, 0, GAME_KEY_LEFT, "<steps>"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " from " << c.start);
        auto screen = makeScreen();
        // Indexed by row number, so rows 0 to 10 line up with these pointers and row 11 is OK.
        int* choices[11] = {&screen->resolutionChoice,  &screen->depthChoice,
                            &screen->refreshChoice,     &screen->musicChoice,
                            &screen->autosaveChoice,    &screen->techInfoChoice,
                            &screen->musicVolumeChoice, &screen->effectsVolumeChoice,
                            &screen->mouseSpeedChoice,  &screen->invertMouseChoice,
                            &screen->movementChoice};
        screen->optionRow = c.row;
        *choices[c.row] = c.start;
        // A choice change returns 1: the screen stays open.
        EXPECT_EQ(1, screen->handleKey(static_cast<GameKey>(c.key)));
        EXPECT_EQ(c.shown, screen->rowText(c.row));
        EXPECT_TRUE(screen->selectionMoved);
    }
}

// Up from row 0 wraps to OK on row 11 and Down wraps back to 0; Left and Right on OK, Enter off OK
// and unknown keys leave every choice as it was and send no sound.
TEST_F(OptionsScreenTest, RowsWrapAndOtherKeysStay) {
    auto screen = makeScreen();
    EXPECT_EQ(1, screen->handleKey(GAME_KEY_UP));
    EXPECT_EQ(11, screen->optionRow);
    EXPECT_EQ(1, screen->handleKey(GAME_KEY_DOWN));
    EXPECT_EQ(0, screen->optionRow);
    // Left and right on the OK row change nothing; Enter on another row does nothing.
    screen->optionRow = 11;
    screen->handleKey(GAME_KEY_LEFT);
    screen->handleKey(GAME_KEY_RIGHT);
    screen->optionRow = 2;
    EXPECT_EQ(1, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_EQ(1, screen->handleKey(static_cast<GameKey>('z')));
    EXPECT_EQ(3, screen->resolutionChoice);
    EXPECT_EQ(50, screen->refreshChoice);
    EXPECT_TRUE(sound->commands.empty());
}

// Escape returns -1 and copies every committed value back into the choices and into the values
// built from them, such as look sensitivity 1.0 and no inverted look.
TEST_F(OptionsScreenTest, EscapeRestoresTheCommittedChoices) {
    auto screen = makeScreen();
    screen->resolutionChoice = 1;
    screen->depthChoice = 2;
    screen->refreshChoice = 85;
    screen->musicChoice = 4;
    screen->autosaveChoice = 0;
    screen->techInfoChoice = 0;
    screen->mouseSpeedChoice = 250;
    screen->invertMouseChoice = 1;
    EXPECT_EQ(-1, screen->handleKey(GAME_KEY_ESCAPE));
    EXPECT_EQ("<100%>", screen->rowText(8));
    EXPECT_EQ("<off>", screen->rowText(9));
    EXPECT_EQ(1.0f, screen->lookSensitivity);
    EXPECT_FALSE(screen->invertLook);
    EXPECT_EQ(3, screen->resolutionChoice);
    EXPECT_EQ(1, screen->depthChoice);
    EXPECT_EQ(50, screen->refreshChoice);
    EXPECT_EQ(1, screen->musicChoice);
    EXPECT_EQ(1, screen->autosaveChoice);
    EXPECT_EQ(1, screen->techInfoChoice);
    EXPECT_TRUE(screen->autosave);
    EXPECT_TRUE(screen->showTechInfo);
    EXPECT_TRUE(sound->commands.empty());
}

struct MusicCase {
    int choice;
    std::vector<std::string> commands;
};

// OK returns 0 and applies the choices; a new track closes the mynin alias and opens the file
// under it, choice 5 only closes it, and choice 1, already committed, sends nothing.
TEST_F(OptionsScreenTest, OkWithAnotherTrackClosesAndReopensTheMusic) {
    const MusicCase cases[] = {
        {1, {}},
        {2, {"close mynin", "open sounds/sofarockers.mp3 alias mynin"}},
        {3, {"close mynin", "open sounds/praiseyou.mp3 alias mynin"}},
        {4, {"close mynin", "open sounds/harvesterofsorrow.mp3 alias mynin"}},
        {5, {"close mynin"}},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.choice);
        // The fake sound keeps its records across cases, so it is cleared before each new screen.
        sound->clear();
        auto screen = makeScreen();
        screen->musicChoice = c.choice;
        screen->autosaveChoice = 0;
        screen->techInfoChoice = 0;
        screen->optionRow = 11;
        EXPECT_EQ(0, screen->handleKey(GAME_KEY_ENTER));
        EXPECT_EQ(c.commands, sound->commands);
        EXPECT_EQ(c.choice, screen->committed.music);
        EXPECT_FALSE(screen->autosave);
        EXPECT_FALSE(screen->showTechInfo);
        // Confirming again without a change sends nothing.
        sound->clear();
        // After OK the committed music equals the choice, so a second OK has nothing to send.
        EXPECT_EQ(0, screen->handleKey(GAME_KEY_ENTER));
        EXPECT_TRUE(sound->commands.empty());
    }
}

// Mouse rows change nothing until OK; OK turns 50% into a look sensitivity of 0.5, and open()
// reloads the rows from the committed values.
TEST_F(OptionsScreenTest, MouseRowsApplyWithOkAndReopenShowingTheLookInForce) {
    auto screen = makeScreen();
    EXPECT_EQ("<100%>", screen->rowText(8));
    EXPECT_EQ("<off>", screen->rowText(9));
    screen->optionRow = 8;
    screen->handleKey(GAME_KEY_LEFT);  // 100% -> 75%
    screen->handleKey(GAME_KEY_LEFT);  // -> 50%
    screen->optionRow = 9;
    screen->handleKey(GAME_KEY_RIGHT);  // on
    EXPECT_EQ(1.0f, screen->lookSensitivity) << "nothing changes before OK";
    screen->optionRow = 11;
    EXPECT_EQ(0, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_FLOAT_EQ(0.5f, screen->lookSensitivity);
    EXPECT_TRUE(screen->invertLook);
    EXPECT_EQ(50, screen->committed.mouseSpeed);
    EXPECT_EQ(1, screen->committed.invertMouse);
    EXPECT_TRUE(sound->commands.empty()) << "the mouse rows send nothing to the sound";

    // A later visit opens on the look in force, and Escape keeps it.
    screen->open();
    EXPECT_EQ("<50%>", screen->rowText(8));
    EXPECT_EQ("<on>", screen->rowText(9));
    screen->optionRow = 8;
    screen->handleKey(GAME_KEY_RIGHT);
    // Escape drops the uncommitted step back to 75% and keeps the 50% committed earlier.
    EXPECT_EQ(-1, screen->handleKey(GAME_KEY_ESCAPE));
    EXPECT_FLOAT_EQ(0.5f, screen->lookSensitivity);
    EXPECT_EQ("<50%>", screen->rowText(8));
}

// pointAt returns 2 over a row's label and moves optionRow to it, 1 over OK, and 0 elsewhere,
// including the gap at y 453 and x 600 beside the labels, where the row stays 3.
TEST_F(OptionsScreenTest, ThePointerFindsEveryRowAndOk) {
    // Overlay points a little inside each row's label, from the top row to OK below the last.
    struct Case { int x, y, row, result; } cases[] = {
        {200, 185, 0, 2}, {200, 335, 6, 2}, {200, 360, 7, 2}, {200, 385, 8, 2},
        {200, 410, 9, 2}, {200, 465, 11, 1}, {200, 440, 10, 2}, {200, 453, -1, 0}, {600, 410, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.x << "," << c.y);
        auto screen = makeScreen();
        screen->optionRow = 3;
        EXPECT_EQ(c.result, screen->pointAt(c.x, c.y));
        EXPECT_EQ(c.row < 0 ? 3 : c.row, screen->optionRow);
    }
}

// The string is width x height, then depth (choice 1 gives 16 bits, 2 gives 32) and refresh;
// resolution 2 is 800x600 and 4 is 1152x864.
TEST_F(OptionsScreenTest, OkWithANewDisplayModeSetsTheGameModeString) {
    auto screen = makeScreen();
    screen->resolutionChoice = 2;
    screen->depthChoice = 1;
    screen->refreshChoice = 60;
    EXPECT_EQ("800x600:16@60", screen->gameModeString());
    screen->resolutionChoice = 4;
    screen->depthChoice = 2;
    screen->refreshChoice = 99;
    EXPECT_EQ("1152x864:32@99", screen->gameModeString());

    // Under the test's X server no game mode is possible: the choice is not committed, the
    // rows go back to the mode in use, and nothing is re-created.
    glutGameModeString("800x600:16@60");
    // The rest needs a display that refuses this mode, so it is skipped wherever the mode could be
    // shown.
    if (glutGameModeGet(GLUT_GAME_MODE_POSSIBLE)) GTEST_SKIP() << "800x600 is possible here";
    const OptionChoices inUse = screen->committed;
    screen->resolutionChoice = 2;
    screen->depthChoice = 1;
    screen->refreshChoice = 60;
    screen->optionRow = 11;
    // Standard error is captured to find the message OK prints when it cannot show the mode.
    testing::internal::CaptureStderr();
    // OK still returns 0 after the refusal; the committed mode and the resolution row go back to
    // what is in use.
    ASSERT_EQ(0, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot show 800x600:16@60"), std::string::npos);
    EXPECT_EQ(inUse.resolution, screen->committed.resolution);
    EXPECT_EQ(inUse.refresh, screen->committed.refresh);
    EXPECT_EQ(inUse.resolution, screen->resolutionChoice);
    EXPECT_TRUE(sound->commands.empty());

    // A screen built now shows the mode in use: the test's 1024x768 window, not the string
    // last given to GLUT.
    COptionsScreen next(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ("<1024x768>", next.rowText(0));
}

}  // namespace

// Volumes step by 10 and stop at 0 and 100; OK sends one volume command for each volume that
// changed and nothing for the rest.
TEST_F(OptionsScreenTest, VolumeRowsStepByTenWithinTheRangeAndOkSendsOnlyChanges) {
    auto screen = makeScreen();
    EXPECT_LT(screen->musicVolumeChoice, 100) << "the music leaves headroom for the effects";
    EXPECT_GT(screen->effectsVolumeChoice, screen->musicVolumeChoice);
    struct Case { int row, start, key; const char* shown; } cases[] = {
        {6, 60, GAME_KEY_RIGHT, "<70%>"}, {6, 100, GAME_KEY_RIGHT, "<100%>"}, {6, 0, GAME_KEY_LEFT, "<0%>"},
        {7, 80, GAME_KEY_LEFT, "<70%>"}, {7, 10, GAME_KEY_LEFT, "<0%>"},    {7, 90, GAME_KEY_RIGHT, "<100%>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " from " << c.start);
        auto other = makeScreen();
        other->optionRow = c.row;
        (c.row == 6 ? other->musicVolumeChoice : other->effectsVolumeChoice) = c.start;
        EXPECT_EQ(1, other->handleKey(static_cast<GameKey>(c.key)));
        EXPECT_EQ(c.shown, other->rowText(c.row));
    }

    // Cleared so the only command left is the one OK sends.
    sound->clear();
    screen->optionRow = 6;
    screen->handleKey(GAME_KEY_LEFT);  // music 60 -> 50
    screen->optionRow = 11;
    EXPECT_EQ(0, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_EQ(std::vector<std::string>{"volume music 50"}, sound->commands);
    EXPECT_EQ(50, screen->committed.musicVolume);

    // Escape forgets an uncommitted change.
    screen->optionRow = 7;
    screen->handleKey(GAME_KEY_LEFT);
    EXPECT_EQ(-1, screen->handleKey(GAME_KEY_ESCAPE));
    EXPECT_EQ(screen->committed.effectsVolume, screen->effectsVolumeChoice);
}
