// Key dispatch: state, keys and screen results -> next state, noGameStarted and sound commands.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <ctime>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Clock.h"
#include "GameFixture.h"
#include "GameMenu.h"
#include "HighScoreScreen.h"
#include "Level.h"
#include "LoadSaveScreen.h"
#include "MixerSoundService.h"
#include "Multitexture.h"
#include "OptionsScreen.h"
#include "Player.h"
#include "SoundFiles.h"
#include "StartMenu.h"
#include "Window.h"

namespace {
// A game key: a character or a named key (GAME_KEY_*).
struct Key {
    // Either a character code or one of the GAME_KEY_* constants; both are passed unchanged to the
    // frame driver.
    int code;
};
// Lets the tables write key(13) or key(GAME_KEY_F5) in their brace lists.
Key key(int code) { return Key{code}; }

// One dispatch scenario: the starting state and noGameStarted flag, optional setup, the keys to
// press, and the expected state, flag and sound commands after the keys, plus optional further
// checks.
struct DispatchCase {
    const char* name;
    int state;
    bool noGameStarted;
    std::function<void(CGame&)> prepare;  // screen fields before the keys; may be empty
    std::vector<Key> keys;
    int nextState;
    bool nextNoGameStarted;
    // Compared as a whole and in order, and holding only the commands the keys caused, because run
    // clears the recording after prepare.
    std::vector<std::string> commands;
    std::function<void(CGame&)> check;    // further expectations; may be empty
};

// An empty list, for cases where the keys must send no sound command at all.
const std::vector<std::string> NONE;
// Resuming or starting play sends exactly this one command, and leaving play for the game menu
// sends the pause command below.
const std::vector<std::string> MUSIC_ON = {"play mynin repeat"};
const std::vector<std::string> MUSIC_PAUSED = {"pause mynin"};

// The path is relative, so it is looked up from the current working folder.
bool fileExists(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0;
}

class InputDispatchTest : public GameTest {
protected:
    void press(const Key& k) { driver->key(k.code); }

    // Each case starts from a new game, so no case sees what an earlier one changed.
    void run(const DispatchCase& c)
    {
        // Failures inside this call are labelled with the case name, because every case runs
        // through the same lines.
        SCOPED_TRACE(c.name);
        startGame();
        game().state = c.state;
        game().noGameStarted = c.noGameStarted;
        game().level->startMenu->menuActive = true;  // the title animation has finished
        if (c.prepare)
            c.prepare(game());
        // Cleared after startGame and prepare, so the five open commands and anything prepare
        // triggered do not count against the case.
        sound.clear();
        for (const Key& k : c.keys)
            press(k);
        EXPECT_EQ(game().state, c.nextState);
        EXPECT_EQ(game().noGameStarted, c.nextNoGameStarted);
        EXPECT_EQ(sound.commands, c.commands);
        if (c.check)
            c.check(game());
    }
};
}

// Enter on each entry of the start menu and the game menu, and Escape or Enter on the sub-screens,
// each leading to its next state; the exit entries only set exitChosen and leave the state as it
// was.
TEST_F(InputDispatchTest, MenusAndSubScreens)
{
    // The save cases write into saves/, and the load screen lists that folder.
    folder.makeFolder("saves");
    const DispatchCase cases[] = {
        {"start menu: new game", STATE_START_MENU, true, nullptr, {key(13)},
         STATE_PLAYING, false, MUSIC_ON,
         [](CGame&) { EXPECT_TRUE(glIsEnabled(GL_LIGHTING)); }},
        {"start menu: load", STATE_START_MENU, true,
         [](CGame& g) { g.level->startMenu->highlight = 1; }, {key(13)},
         STATE_LOAD, true, NONE,
         [](CGame& g) { EXPECT_TRUE(g.level->loadSaveScreen->loadMode); }},
        {"start menu: high scores", STATE_START_MENU, true,
         [](CGame& g) { g.level->startMenu->highlight = 2; }, {key(13)},
         STATE_HIGHSCORES, true, NONE, nullptr},
        {"start menu: options", STATE_START_MENU, true,
         [](CGame& g) { g.level->startMenu->highlight = 3; }, {key(13)},
         STATE_OPTIONS, true, NONE, nullptr},
        {"start menu: exit keeps the state", STATE_START_MENU, true,
         [](CGame& g) { g.level->startMenu->highlight = 5; }, {key(13)},
         STATE_START_MENU, true, NONE,
         [](CGame& g) { EXPECT_TRUE(g.level->startMenu->exitChosen); }},
        {"start menu: the letter g moves down like the arrow", STATE_START_MENU, true, nullptr,
         {key('g')}, STATE_START_MENU, true, NONE,
         [](CGame& g) { EXPECT_EQ(g.level->startMenu->highlight, 1); }},
        {"start menu: named keys move but never switch, whatever the screen returns",
         STATE_START_MENU, true, nullptr, {key(GAME_KEY_DOWN), key(GAME_KEY_INSERT)},
         STATE_START_MENU, true, NONE,
         [](CGame& g) { EXPECT_TRUE(g.level->objects.empty()); }},

        {"game menu: opens on Resume", STATE_GAME_MENU, false, nullptr, {key(13)},
         STATE_PLAYING, false, MUSIC_ON, nullptr},
        {"game menu: new game", STATE_GAME_MENU, false,
         [](CGame& g) { g.level->gameMenu->highlight = GAME_ENTRY_NEW_GAME; }, {key(13)},
         STATE_PLAYING, false, MUSIC_ON, nullptr},
        {"game menu: load", STATE_GAME_MENU, false,
         [](CGame& g) { g.level->gameMenu->highlight = GAME_ENTRY_LOAD; }, {key(13)},
         STATE_LOAD, false, NONE,
         [](CGame& g) { EXPECT_TRUE(g.level->loadSaveScreen->loadMode); }},
        {"game menu: save", STATE_GAME_MENU, false,
         [](CGame& g) {
             // The game menu starts on Resume, so the save entry has to be highlighted first.
             g.level->gameMenu->highlight = GAME_ENTRY_SAVE;
             // loadMode is set to true first, so the check shows that the save entry turned it
             // off.
             g.level->loadSaveScreen->loadMode = true;
         },
         {key(13)}, STATE_SAVE, false, NONE,
         [](CGame& g) { EXPECT_FALSE(g.level->loadSaveScreen->loadMode); }},
        {"game menu: high scores", STATE_GAME_MENU, false,
         [](CGame& g) { g.level->gameMenu->highlight = GAME_ENTRY_HIGH_SCORE; }, {key(13)},
         STATE_HIGHSCORES, false, NONE, nullptr},
        {"game menu: options", STATE_GAME_MENU, false,
         [](CGame& g) { g.level->gameMenu->highlight = GAME_ENTRY_OPTIONS; }, {key(13)},
         STATE_OPTIONS, false, NONE, nullptr},
        {"game menu: exit keeps the state", STATE_GAME_MENU, false,
         [](CGame& g) { g.level->gameMenu->highlight = GAME_ENTRY_EXIT; }, {key(13)},
         STATE_GAME_MENU, false, NONE,
         [](CGame& g) { EXPECT_TRUE(g.level->gameMenu->exitChosen); }},
        {"game menu: Escape resumes play with the music", STATE_GAME_MENU, false,
         [](CGame&) { glDisable(GL_LIGHTING); }, {key(27)},
         STATE_PLAYING, false, MUSIC_ON,
         [](CGame&) { EXPECT_TRUE(glIsEnabled(GL_LIGHTING)); }},
        {"game menu: the letter e moves up like the arrow", STATE_GAME_MENU, false, nullptr,
         {key('e')}, STATE_GAME_MENU, false, NONE,
         [](CGame& g) { EXPECT_EQ(g.level->gameMenu->highlight, GAME_ENTRY_EXIT); }},
        {"game menu: named keys never switch", STATE_GAME_MENU, false, nullptr,
         {key(GAME_KEY_DOWN), key(GAME_KEY_F8)}, STATE_GAME_MENU, false, NONE, nullptr},

        {"options: Escape back to the start menu", STATE_OPTIONS, true, nullptr, {key(27)},
         STATE_START_MENU, true, NONE, nullptr},
        {"options: Escape back to the game menu", STATE_OPTIONS, false, nullptr, {key(27)},
         STATE_GAME_MENU, false, NONE, nullptr},
        {"options: the letters g and f act as down and right", STATE_OPTIONS, true,
         [](CGame& g) {
             // With 'g' acting as Down, the row goes from 2 to 3; with 'f' acting as Right, the
             // choice goes from 1 to 2, as the check expects.
             g.level->optionsScreen->optionRow = 2;
             g.level->optionsScreen->musicChoice = 1;
         },
         {key('g'), key('f')}, STATE_OPTIONS, true, NONE,
         [](CGame& g) {
             EXPECT_EQ(g.level->optionsScreen->optionRow, 3);
             EXPECT_EQ(g.level->optionsScreen->musicChoice, 2);
         }},
        {"options: Enter on a row stays", STATE_OPTIONS, false, nullptr, {key(13)},
         STATE_OPTIONS, false, NONE, nullptr},

        {"high scores: leave to the start menu", STATE_HIGHSCORES, true, nullptr, {key(27)},
         STATE_START_MENU, true, NONE, nullptr},
        {"high scores: leave to the game menu", STATE_HIGHSCORES, false, nullptr, {key(13)},
         STATE_GAME_MENU, false, NONE, nullptr},
        {"load: Escape to the menu of origin", STATE_LOAD, false, nullptr, {key(27)},
         STATE_GAME_MENU, false, NONE, nullptr},
        {"load: Escape to the start menu", STATE_LOAD, true, nullptr, {key(27)},
         STATE_START_MENU, true, NONE, nullptr},
        {"save: Escape to the game menu, nothing saved", STATE_SAVE, false, nullptr, {key(27)},
         STATE_GAME_MENU, false, NONE, nullptr},
        {"save: typed name, confirm, OK", STATE_SAVE, true,
         [](CGame& g) {
             // The screen is put into save mode with its list refreshed and the focus on the name
             // field, so the letters are typed into the name.
             g.level->loadSaveScreen->loadMode = false;
             g.level->loadSaveScreen->refreshList();
             g.level->loadSaveScreen->focus = FOCUS_NAME;
             // Lighting is turned off so that the check shows play being resumed after the save,
             // which turns it back on.
             glDisable(GL_LIGHTING);
         },
         {key('m'), key('e'), key(13), key(13)}, STATE_PLAYING, false, MUSIC_ON,
         [](CGame&) {
             // The typed name "me" becomes saves/me.sav; the first Enter confirms the name and the
             // second is OK, and noGameStarted goes from true to false.
             EXPECT_TRUE(fileExists("saves/me.sav"));
             EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
         }},
        {"save: the letters typed do not switch", STATE_SAVE, false,
         [](CGame& g) {
             // The focus is on the name field, so 'd' and 'g' are typed into it and are not taken
             // as menu movement.
             g.level->loadSaveScreen->loadMode = false;
             g.level->loadSaveScreen->focus = FOCUS_NAME;
         },
         {key('d'), key('g')}, STATE_SAVE, false, NONE,
         [](CGame& g) { EXPECT_EQ(g.level->loadSaveScreen->typedName, "dg"); }},
    };
    for (const DispatchCase& c : cases)
        run(c);
}

// Escape from play always goes to the game menu with the music paused and no name entry; other
// keys in play change nothing; on the name-entry screen letters are typed and two Enters show the
// list.
TEST_F(InputDispatchTest, LeavingPlay)
{
    const DispatchCase cases[] = {
        {"Escape at level 1 never asks for a name", STATE_PLAYING, false,
         [](CGame& g) {
             // At level 1 with the clock just started.
             g.level->currentLevel = 1;
             g.level->levelStartTime = gameTimeNow();
         },
         {key(27)}, STATE_GAME_MENU, false, MUSIC_PAUSED,
         [](CGame& g) {
             EXPECT_FALSE(g.level->highScoreScreen->nameEntry);
             EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
         }},
        {"Escape after a solved level with a result for the list pauses: no name entry", STATE_PLAYING, true,
         [](CGame& g) {
             // Moves and time are set as after a solved level, and noGameStarted starts true;
             // Escape still only pauses, and clears that flag.
             g.level->currentLevel = 2;
             g.level->moveCount = 12;
             g.level->levelStartTime = gameTimeNow() - 30;
         },
         {key(27)}, STATE_GAME_MENU, false, MUSIC_PAUSED,
         [](CGame& g) { EXPECT_FALSE(g.level->highScoreScreen->nameEntry); }},
        {"Escape turns wireframe drawing off but keeps the wish", STATE_PLAYING, false,
         [](CGame& g) {
             // Both wireframe flags are on and GL line mode is active, so the check can show that
             // Escape restores fill mode and the polygon offset while keeping the wish.
             g.player->wireframeWanted = true;
             g.player->wireframeOn = true;
             glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
             glEnable(GL_POLYGON_OFFSET_LINE);
         },
         {key(27)}, STATE_GAME_MENU, false, MUSIC_PAUSED,
         [](CGame& g) {
             EXPECT_FALSE(g.player->wireframeOn);
             EXPECT_TRUE(g.player->wireframeWanted);
             GLint modes[2];
             glGetIntegerv(GL_POLYGON_MODE, modes);
             EXPECT_EQ(modes[0], GL_FILL);
             EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_LINE));
         }},
        {"other keys in play do nothing", STATE_PLAYING, false, nullptr,
         {key('x'), key(13), key(GAME_KEY_F1), key(GAME_KEY_UP)},
         STATE_PLAYING, false, NONE, nullptr},
        {"name entry: typing stays", STATE_ENTER_NAME, false,
         [](CGame& g) {
             // The screen is given a qualifying result and is switched into name entry, as in the
             // two cases below.
             g.level->highScoreScreen->qualifies(1, 5, 60);
             g.level->highScoreScreen->nameEntry = true;
         },
         {key('a'), key('d')}, STATE_ENTER_NAME, false, NONE,
         [](CGame& g) { EXPECT_EQ(g.level->highScoreScreen->pendingEntry.name, "ad"); }},
        {"name entry: the letter e is typed and Up moves the focus, though GLUT gives both one code",
         STATE_ENTER_NAME, false,
         [](CGame& g) {
             // Per the case name, 'e' and Up share one code from GLUT, yet the check expects the
             // letter typed and the focus moved to HS_FOCUS_NOT_YET.
             g.level->highScoreScreen->qualifies(1, 5, 60);
             g.level->highScoreScreen->nameEntry = true;
         },
         {key('e'), key(GAME_KEY_UP)}, STATE_ENTER_NAME, false, NONE,
         [](CGame& g) {
             EXPECT_EQ(g.level->highScoreScreen->pendingEntry.name, "e");
             EXPECT_EQ(g.level->highScoreScreen->focus, HS_FOCUS_NOT_YET);
         }},
        {"name entry: a confirmed name shows the list", STATE_ENTER_NAME, false,
         [](CGame& g) {
             g.level->highScoreScreen->qualifies(1, 5, 60);
             g.level->highScoreScreen->nameEntry = true;
         },
         {key('a'), key(13), key(13)}, STATE_HIGHSCORES, false, NONE,
         [](CGame& g) {
             // Typing 'a' and pressing Enter twice stores exactly one entry and clears
             // nameConfirmed again.
             EXPECT_FALSE(g.level->highScoreScreen->nameConfirmed);
             ASSERT_EQ(g.level->highScoreScreen->entries.size(), 1u);
         }},
    };
    for (const DispatchCase& c : cases)
        run(c);
}

TEST_F(InputDispatchTest, FunctionKeysInPlayToggleTheSwitches)
{
    // multitextureEnabled and lightmapsEnabled are globals that outlive each case's game, so the
    // cases set them to true in prepare and set them back in check.
    const DispatchCase cases[] = {
        {"F3 occlusion", STATE_PLAYING, false, nullptr, {key(GAME_KEY_F3)}, STATE_PLAYING,
         false, NONE, [](CGame& g) { EXPECT_FALSE(g.player->occlusionOn); }},
        {"F4 wireframe", STATE_PLAYING, false, nullptr, {key(GAME_KEY_F4)}, STATE_PLAYING,
         false, NONE, [](CGame& g) { EXPECT_TRUE(g.player->wireframeWanted); }},
        {"F5 multitexturing", STATE_PLAYING, false, [](CGame&) { multitextureEnabled = true; },
         {key(GAME_KEY_F5)}, STATE_PLAYING, false, NONE,
         [](CGame&) { EXPECT_FALSE(multitextureEnabled); multitextureEnabled = true; }},
        {"F6 light maps", STATE_PLAYING, false, [](CGame&) { lightmapsEnabled = true; },
         {key(GAME_KEY_F6)}, STATE_PLAYING, false, NONE,
         [](CGame&) { EXPECT_FALSE(lightmapsEnabled); lightmapsEnabled = true; }},
        {"F7 technical display", STATE_PLAYING, false,
         [](CGame& g) { g.level->optionsScreen->showTechInfo = false; },
         {key(GAME_KEY_F7)}, STATE_PLAYING, false, NONE,
         [](CGame& g) { EXPECT_TRUE(g.level->optionsScreen->showTechInfo); }},
        {"F5 twice is back on", STATE_PLAYING, false, [](CGame&) { multitextureEnabled = true; },
         {key(GAME_KEY_F5), key(GAME_KEY_F5)}, STATE_PLAYING, false, NONE,
         [](CGame&) { EXPECT_TRUE(multitextureEnabled); }},
        {"function keys outside play are not switches", STATE_GAME_MENU, false,
         [](CGame&) { multitextureEnabled = true; },
         {key(GAME_KEY_F5), key(GAME_KEY_F3)}, STATE_GAME_MENU, false, NONE,
         [](CGame& g) {
             // In the game menu, F5 and F3 leave both switches as they were.
             EXPECT_TRUE(multitextureEnabled);
             EXPECT_TRUE(g.player->occlusionOn);
         }},
    };
    for (const DispatchCase& c : cases)
        run(c);
}

// Once an exit entry has been chosen, Enter, Escape, letters and named keys are all ignored: the
// highlight stays at 0 and no sound is sent.
TEST_F(InputDispatchTest, AfterExitIsChosenNoKeyDoesAnything)
{
    const DispatchCase cases[] = {
        {"start menu", STATE_START_MENU, true,
         [](CGame& g) { g.level->startMenu->exitChosen = true; },
         {key(13), key('g'), key(GAME_KEY_DOWN)}, STATE_START_MENU, true, NONE,
         [](CGame& g) { EXPECT_EQ(g.level->startMenu->highlight, 0); }},
        {"game menu", STATE_GAME_MENU, false,
         [](CGame& g) { g.level->gameMenu->exitChosen = true; },
         {key(27), key(13), key(GAME_KEY_UP)}, STATE_GAME_MENU, false, NONE,
         [](CGame& g) { EXPECT_EQ(g.level->gameMenu->highlight, 0); }},
    };
    for (const DispatchCase& c : cases)
        run(c);
}

// Each of these states, given each listed named key, keeps its state and sends no sound command.
TEST_F(InputDispatchTest, SpecialKeysNeverChangeTheState)
{
    const int states[] = {STATE_START_MENU, STATE_OPTIONS, STATE_HIGHSCORES, STATE_LOAD,
                          STATE_GAME_MENU, STATE_ENTER_NAME, STATE_SAVE};
    const int keys[] = {GAME_KEY_UP,   GAME_KEY_DOWN, GAME_KEY_LEFT, GAME_KEY_RIGHT,
                        GAME_KEY_F1,   GAME_KEY_F12,  GAME_KEY_HOME, GAME_KEY_PAGE_DOWN};
    for (int state : states) {
        // Each state gets a new game, and the recording is cleared after that, so the open
        // commands do not count.
        startGame();
        game().state = state;
        game().noGameStarted = false;
        sound.clear();
        for (int k : keys)
            driver->key(k);
        EXPECT_EQ(game().state, state);
        EXPECT_TRUE(sound.commands.empty()) << "state " << state;
    }
}

TEST_F(InputDispatchTest, QuickSaveThenQuickLoadRestoresThePlayerAndTheCounters)
{
    folder.makeFolder("saves");
    // With the menu active, Enter takes the first entry, which starts a new game.
    game().level->startMenu->menuActive = true;
    driver->key(13);  // new game
    ASSERT_EQ(game().state, STATE_PLAYING);
    game().level->moveCount = 7;
    game().player->eye->x = 3.0f;
    game().player->centre->x = 3.0f;
    // F8 writes saves/autosave.sav.
    driver->key(GAME_KEY_F8);
    ASSERT_TRUE(fileExists("saves/autosave.sav"));

    // Both counters and positions are changed, so that the restore after F12 can be seen.
    game().level->moveCount = 20;
    game().player->eye->x = 9.0f;
    game().player->centre->x = 8.0f;
    // The pointer is kept to show that F12 fills in the existing player and does not replace it.
    CPlayer* samePlayer = game().player;
    driver->key(GAME_KEY_F12);
    EXPECT_EQ(game().level->moveCount, 7);
    EXPECT_FLOAT_EQ(game().player->eye->x, 3.0f);
    EXPECT_FLOAT_EQ(game().player->centre->x, 3.0f);
    EXPECT_EQ(game().player, samePlayer) << "F12 loads into the running game";
    EXPECT_EQ(game().state, STATE_PLAYING);
}

namespace {
// Notes the world's move counter at the moment the music is started.
class MusicMoment : public RecordingSoundService {
public:
    // Stays -1 until the play command is seen.
    int movesWhenMusicStarted = -1;
    // Records every command as the base class does, and also notes the game's move counter when
    // the music play command arrives, if a game exists.
    void command(const char* commandString) override
    {
        RecordingSoundService::command(commandString);
        if (std::string(commandString) == "play mynin repeat" && theGame)
            movesWhenMusicStarted = theGame->level->moveCount;
    }
};
}

// Loading from the load screen must empty the world as a new game does, restore the saved
// counters, and only then start the music.
TEST_F(InputDispatchTest, LoadFromTheLoadScreenStartsANewGameThenLoadsThenStartsTheMusic)
{
    folder.makeFolder("saves");
    game().level->moveCount = 5;
    // The file is saved with moveCount 5; the counter is then reset and an object is added, so the
    // checks can tell that a new game ran (objects empty) and that the load ran (count back to 5).
    ASSERT_TRUE(game().level->save(game().player, "saves\\first.sav"));
    game().level->moveCount = 0;
    game().level->objects.push_back(new CObject());  // a new game empties the world

    game().state = STATE_LOAD;
    CLoadSaveScreen* screen = game().level->loadSaveScreen;
    screen->loadMode = true;
    screen->refreshList();
    screen->focus = FOCUS_LIST;
    screen->listIndex = 0;
    // Its recording and its note of the move counter are checked below; 5 there shows that the
    // play command came after the load.
    MusicMoment music;
    driver->key(13);  // take the file
    driver->key(13);  // OK
    EXPECT_EQ(game().state, STATE_PLAYING);
    EXPECT_FALSE(game().noGameStarted);
    EXPECT_TRUE(game().level->objects.empty());
    EXPECT_EQ(game().level->moveCount, 5);
    EXPECT_EQ(music.commands, MUSIC_ON);
    EXPECT_EQ(music.movesWhenMusicStarted, 5) << "the music must start after the load";
}

// Switching the music off in the options closes the track's alias, and resuming play afterwards
// must neither play it nor print any error.
TEST_F(InputDispatchTest, SilentTrackThenResumePlaysNothingAndReportsNothing)
{
    // An overwrite argument of 0 keeps any audio driver that is already set.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A silent mp3 is written at the path the open command below uses.
    folder.write("sounds/gaga.mp3", makeSilentMp3(2.0));
    CMixerSoundService mixer;
    ASSERT_TRUE(mixer.deviceOpen());
    // The game's sound commands now go to the real mixer, so the alias can be queried.
    setSoundService(&mixer);
    mixer.command("open sounds/gaga.mp3 alias mynin");
    ASSERT_TRUE(mixer.isAliasOpen("mynin"));

    game().state = STATE_OPTIONS;
    game().noGameStarted = false;
    COptionsScreen* options = game().level->optionsScreen;
    options->optionRow = 3;  // music
    options->musicChoice = 4;
    // Standard error is captured from here until after the resume, so the check at the end sees
    // any message either step prints.
    testing::internal::CaptureStderr();
    driver->key(102);          // right: 4 -> 5, off
    options->optionRow = 11;   // OK
    driver->key(13);
    // OK with a game started returns to the game menu, and the music choice that was made closes
    // the alias.
    EXPECT_EQ(game().state, STATE_GAME_MENU);
    EXPECT_FALSE(mixer.isAliasOpen("mynin"));
    driver->key(27);           // resume
    std::string errors = testing::internal::GetCapturedStderr();
    // mixer is destroyed when the test ends, so the game is pointed back to the fixture's recorder
    // before that.
    setSoundService(&sound);

    EXPECT_EQ(game().state, STATE_PLAYING);
    EXPECT_FALSE(mixer.isAliasPlaying("mynin"));
    // Resuming sends its play command for an alias that is closed, and nothing may be reported on
    // standard error.
    EXPECT_EQ(errors, "");
}
