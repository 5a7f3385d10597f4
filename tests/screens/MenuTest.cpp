// Start menu and in-game menu: fade, title drop, key tables.
#include <vector>

#include "Clock.h"
#include "GameMenu.h"
#include "ScreenTestSupport.h"
#include "StartMenu.h"

namespace {

// Fixture whose clock is a plain counter that moves only when advance is called, so drawing any
// number of frames takes no time and every timed step of the start menu can be reached exactly.
class StartMenuTest : public ScreenTest {
protected:
    // The override lambda reads counter on each call, so the value set here is what the menu sees
    // when it is constructed in each test body.
    void SetUp() override {
        ScreenTest::SetUp();
        counter = 1000000;
        setClockOverride([this] { return counter; });
    }
    // The override is removed before the base teardown so tests that follow read the real clock
    // again.
    void TearDown() override {
        setClockOverride(nullptr);
        ScreenTest::TearDown();
    }
    // Seconds become counter ticks at the performance-counter rate, truncated toward zero; at a
    // rate of 1,000,000 ticks a second, advance(1.39) adds 1,390,000.
    void advance(double seconds) {
        counter += static_cast<int64_t>(seconds * static_cast<double>(queryPerformanceFrequency()));
    }
    // One frame is one draw call, with nulls for the first and third arguments and the fixture's
    // texture manager.
    void frame(CStartMenu& menu) { menu.draw(nullptr, textures.get(), nullptr); }

    int64_t counter;
};

// Walks the whole intro: fade-in of 3 a frame, a hold until 1.4 s, then dimming of 6 a frame while
// the title falls, bounces and sounds once, and finally a still menu.
TEST_F(StartMenuTest, FadesInHoldsDimsAndDropsTheTitleWithOneSound) {
    CStartMenu menu(-1, -1, -1, -1, -1, -1, -1, -1);
    // Fade-in is counted in frames, not time: 85 frames at 3 each reach exactly 255 with the clock
    // never advanced.
    for (int i = 1; i <= 85; ++i) {
        frame(menu);
        ASSERT_EQ(3 * i, menu.fadeLevel[0]);
    }
    EXPECT_EQ(255, menu.fadeLevel[1]);
    EXPECT_EQ(255, menu.fadeLevel[2]);

    // Hold at 255 until 1.4 s after construction.
    advance(1.39);
    // At 1.39 s the hold is not over: still fading in, and the title waits off screen at -100.
    frame(menu);
    EXPECT_TRUE(menu.fadingIn);
    EXPECT_EQ(-100, menu.titleY);
    // The last 0.01 s reaches the 1.4 s mark; this frame only switches to fading out, so the level
    // is still 255.
    advance(0.01);
    frame(menu);
    EXPECT_TRUE(menu.fadingOut);
    EXPECT_EQ(255, menu.fadeLevel[0]);

    // The title starts dropping in the frame the dimming starts.
    std::vector<int> titles = {menu.titleY};
    // The emptiness check runs before each frame, so the one sound arrives in the fourth frame,
    // the one that settles the title at 5 after it overshoots to 9.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(sound->files.empty());
        frame(menu);
        titles.push_back(menu.titleY);
    }
    // Four dimming frames at 6 each: 255 - 24 = 231.
    EXPECT_EQ(255 - 4 * 6, menu.fadeLevel[0]);
    // The first value, -19, is the title after the switching frame; it then reaches 0, overshoots
    // to 3 and 9, and settles at 5.
    EXPECT_EQ((std::vector<int>{-19, 0, 3, 9, 5}), titles);
    EXPECT_EQ((std::vector<std::string>{"sounds/title.wav"}), sound->files);

    // The frame cap stops the loop if the menu never turns active; at 6 a frame, 231 comes down to
    // 39 in 32 more frames.
    int frames = 0;
    while (!menu.menuActive && frames < 100) frame(menu), ++frames;
    EXPECT_EQ(39, menu.fadeLevel[0]);
    EXPECT_FALSE(menu.fadingOut);

    // Shown again later: no fade, no second title sound.
    for (int i = 0; i < 20; ++i) frame(menu);
    EXPECT_EQ(39, menu.fadeLevel[0]);
    EXPECT_EQ(5, menu.titleY);
    EXPECT_EQ(1u, sound->files.size());
}

// A first frame 2 s late has already passed the hold, so the frame after fade-in ends starts
// dimming, and the next one takes off 6 to reach 249.
TEST_F(StartMenuTest, LateFirstFullFrameStartsDimmingAtOnce) {
    CStartMenu menu(-1, -1, -1, -1, -1, -1, -1, -1);
    advance(2.0);
    for (int i = 0; i < 85; ++i) frame(menu);
    EXPECT_EQ(255, menu.fadeLevel[0]);
    frame(menu);
    EXPECT_TRUE(menu.fadingOut);
    frame(menu);
    EXPECT_EQ(249, menu.fadeLevel[0]);
}

// Until the intro ends, every key, letters included, returns 0 and leaves highlight and both flags
// untouched.
TEST_F(StartMenuTest, KeysDoNothingBeforeTheMenuIsActive) {
    CStartMenu menu(-1, -1, -1, -1, -1, -1, -1, -1);
    menu.highlight = 4;
    for (int key : std::initializer_list<int>{GAME_KEY_ENTER, GAME_KEY_ESCAPE, GAME_KEY_UP, GAME_KEY_DOWN, 'a'}) {
        EXPECT_EQ(0, menu.handleKey(static_cast<GameKey>(key)));
        EXPECT_EQ(4, menu.highlight);
        EXPECT_FALSE(menu.exitChosen);
        EXPECT_FALSE(menu.selectionMoved);
    }
}

// One row of a key table: highlight before, key, expected return, highlight after and the two
// expected flags.
struct MenuKeyCase {
    int highlight;
    int key;  // a GameKey
    int result;
    int highlightAfter;
    bool exitChosen;
    bool moved;
};

// The six entries give 4, 3, 2, 1, 8 and 0; exit and Escape both return 0, so exitChosen is the
// only thing that tells them apart.
TEST(StartMenuKeys, ActiveMenuTable) {
    const MenuKeyCase cases[] = {
        // Choosing keeps the highlight, so coming back shows the entry that was chosen.
        {0, GAME_KEY_ENTER, 4, 0, false, false},  // new game
        {1, GAME_KEY_ENTER, 3, 1, false, false},  // load
        {2, GAME_KEY_ENTER, 2, 2, false, false},  // high scores
        {3, GAME_KEY_ENTER, 1, 3, false, false},  // options
        {4, GAME_KEY_ENTER, 8, 4, false, false},  // the level list
        {5, GAME_KEY_ENTER, 0, 5, true, false},   // exit
        {2, GAME_KEY_ESCAPE, 0, 2, false, false},
        {0, GAME_KEY_UP, 0, 5, false, true},  // up wraps to exit
        {5, GAME_KEY_DOWN, 0, 0, false, true},  // down wraps to new game
        {2, GAME_KEY_UP, 0, 1, false, true},
        {2, GAME_KEY_DOWN, 0, 3, false, true},
        {2, 'e', 0, 1, false, true},  // the menus take the letter e as Up
        {2, GAME_KEY_LEFT, 0, 2, false, false},
        {2, 'x', 0, 2, false, false},
    };
    for (const MenuKeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "highlight " << c.highlight << " key " << int(c.key));
        CStartMenu menu(-1, -1, -1, -1, -1, -1, -1, -1);
        // Both flags are forced so that keys are handled without playing the timed intro first.
        menu.fadingIn = false;
        menu.menuActive = true;
        menu.highlight = c.highlight;
        EXPECT_EQ(c.result, menu.handleKey(static_cast<GameKey>(c.key)));
        EXPECT_EQ(c.highlightAfter, menu.highlight);
        EXPECT_EQ(c.exitChosen, menu.exitChosen);
        EXPECT_EQ(c.moved, menu.selectionMoved);
    }
}

// Unlike the start menu, every choice but exit sends the highlight back to Resume, and moves and
// unknown keys return 5, the same code as exit, so again only exitChosen marks a real exit.
TEST(GameMenuKeys, Table) {
    const int R = GAME_ENTRY_RESUME, N = GAME_ENTRY_NEW_GAME, X = GAME_ENTRY_EXIT;
    const MenuKeyCase cases[] = {
        {R, GAME_KEY_ENTER, GAME_MENU_RESUME, R, false, false},
        {N, GAME_KEY_ENTER, 0, R, false, false},
        {GAME_ENTRY_LOAD, GAME_KEY_ENTER, 1, R, false, false},
        {GAME_ENTRY_SAVE, GAME_KEY_ENTER, 2, R, false, false},
        {GAME_ENTRY_HIGH_SCORE, GAME_KEY_ENTER, 3, R, false, false},
        {GAME_ENTRY_OPTIONS, GAME_KEY_ENTER, 4, R, false, false},
        {X, GAME_KEY_ENTER, 5, X, true, false},  // exit keeps the menu as the state
        {3, GAME_KEY_ESCAPE, 6, R, false, false},  // Escape resumes and the next opening starts on Resume
        {R, GAME_KEY_UP, 5, X, false, true},
        {X, GAME_KEY_DOWN, 5, R, false, true},
        {3, 'g', 5, 4, false, true},  // the menus take the letter g as Down
        {3, GAME_KEY_RIGHT, 5, 3, false, false},
        {3, 'q', 5, 3, false, false},
    };
    for (const MenuKeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "highlight " << c.highlight << " key " << int(c.key));
        CGameMenu menu(-1, -1, -1, -1, -1, -1, -1);
        // Cleared first so the expected flag shows only what this one key did.
        menu.selectionMoved = false;
        menu.highlight = c.highlight;
        EXPECT_EQ(c.result, menu.handleKey(static_cast<GameKey>(c.key)));
        EXPECT_EQ(c.highlightAfter, menu.highlight);
        EXPECT_EQ(c.exitChosen, menu.exitChosen);
        EXPECT_EQ(c.moved, menu.selectionMoved);
    }
}

// Moving down twice and then calling open() puts the highlight back on Resume, so Enter resumes at
// once.
TEST(GameMenuKeys, OpensOnResume) {
    CGameMenu menu(-1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(GAME_ENTRY_RESUME, menu.highlight);
    menu.handleKey(GAME_KEY_DOWN);
    menu.handleKey(GAME_KEY_DOWN);
    menu.open();
    EXPECT_EQ(GAME_ENTRY_RESUME, menu.highlight);
    EXPECT_EQ(GAME_MENU_RESUME, menu.handleKey(GAME_KEY_ENTER));
}

// With moves that no save holds, the entries that would lose them ask first; Cancel is the
// answer offered, so one or two stray Enters lose nothing.
struct ConfirmCase {
    const char* name;
    bool unsaved;
    int highlight;
    std::vector<int> keys;
    std::vector<int> results;
    bool exitChosen;
    // -1 when no question is open, otherwise the entry whose question is showing, as the first
    // case shows with New game.
    int confirmingAfter;
};

// While progress is unsaved, the first Enter on new game, load or exit only opens the question and
// returns STAY; Left, Right, Up or e switch to the other answer, a second Enter on Cancel closes
// it, and Escape closes it too.
TEST(GameMenuKeys, ConfirmationBeforeLosingProgress) {
    const int N = GAME_ENTRY_NEW_GAME, L = GAME_ENTRY_LOAD, S = GAME_ENTRY_SAVE, X = GAME_ENTRY_EXIT;
    const int STAY = GAME_MENU_STAY;
    const ConfirmCase cases[] = {
        {"new game asks", true, N, {GAME_KEY_ENTER}, {STAY}, false, N},
        {"a second Enter cancels", true, N, {GAME_KEY_ENTER, GAME_KEY_ENTER}, {STAY, STAY}, false, -1},
        {"left then Enter starts it", true, N, {GAME_KEY_ENTER, GAME_KEY_LEFT, GAME_KEY_ENTER}, {STAY, STAY, 0}, false, -1},
        {"load: right then Enter loads", true, L, {GAME_KEY_ENTER, GAME_KEY_RIGHT, GAME_KEY_ENTER}, {STAY, STAY, 1}, false, -1},
        {"the letter e moves like up", true, L, {GAME_KEY_ENTER, 'e', GAME_KEY_ENTER}, {STAY, STAY, 1}, false, -1},
        {"exit: up then Enter exits", true, X, {GAME_KEY_ENTER, GAME_KEY_UP, GAME_KEY_ENTER}, {STAY, STAY, STAY}, true, -1},
        {"exit: Escape closes the question", true, X, {GAME_KEY_ENTER, GAME_KEY_ESCAPE}, {STAY, STAY}, false, -1},
        {"save loses nothing", true, S, {GAME_KEY_ENTER}, {2}, false, -1},
        {"resume loses nothing", true, GAME_ENTRY_RESUME, {GAME_KEY_ENTER}, {GAME_MENU_RESUME}, false, -1},
        {"nothing unsaved: new game at once", false, N, {GAME_KEY_ENTER}, {0}, false, -1},
        {"nothing unsaved: exit at once", false, X, {GAME_KEY_ENTER}, {STAY}, true, -1},
    };
    for (const ConfirmCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGameMenu menu(-1, -1, -1, -1, -1, -1, -1);
        // Set directly so each case chooses whether the entries ask before acting.
        menu.unsavedProgress = c.unsaved;
        menu.highlight = c.highlight;
        std::vector<int> results;
        // Keys go in order to one menu, and each return value is kept so the whole sequence can be
        // compared at once.
        for (int key : c.keys) results.push_back(menu.handleKey(static_cast<GameKey>(key)));
        EXPECT_EQ(c.results, results);
        EXPECT_EQ(c.exitChosen, menu.exitChosen);
        EXPECT_EQ(c.confirmingAfter, menu.confirming);
    }
}

class MenuClickTest : public ScreenTest {};

// A click sounds only in a frame that shows a changed highlight: the first frame of a new menu
// clicks, repeated frames do not, and two moves before one frame give one click.
TEST_F(MenuClickTest, ClickSoundsOncePerFrameThatShowsANewHighlight) {
    CGameMenu menu(-1, -1, -1, -1, -1, -1, -1);
    // The first showing clicks.
    menu.draw(nullptr, textures.get(), nullptr);
    menu.draw(nullptr, textures.get(), nullptr);
    EXPECT_EQ(1u, sound->files.size());
    // Two moves before the next frame: one click.
    menu.handleKey(GAME_KEY_DOWN);
    menu.handleKey(GAME_KEY_DOWN);
    menu.draw(nullptr, textures.get(), nullptr);
    menu.draw(nullptr, textures.get(), nullptr);
    EXPECT_EQ((std::vector<std::string>{CLICK_SOUND, CLICK_SOUND}), sound->files);
    EXPECT_EQ(2, menu.highlight);
}

}  // namespace
