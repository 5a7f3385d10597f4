// Load and save screen: the save list, focus moves, Enter, typed names and the chosen path.
#include <cstdio>
#include <string>
#include <vector>

#include "LoadSaveScreen.h"
#include "ScreenTestSupport.h"

namespace {

// Each test writes its files into folder before it builds a screen, because the list is read only
// when refreshList or open runs. Whether the list has entries decides where the focus starts: on
// the list when it has entries, on Cancel when it is empty.
class LoadSaveScreenTest : public ScreenTest {
protected:
    // Three save files (listed sorted by name) and one file that is not a save.
    void writeSaves() {
        // The files are written out of order so the listing test can show that the screen sorts
        // them. notes.txt lacks the .sav ending and must not appear.
        folder->write("saves/beta.sav", "b");
        folder->write("saves/alpha.sav", "a");
        folder->write("saves/gamma.sav", "g");
        folder->write("saves/notes.txt", "n");
    }
    // The texture ids are -1 because these tests never draw. refreshList reads the folder and sets
    // the starting focus, and loadMode is set after it, so the mode has no part in that focus.
    std::unique_ptr<CLoadSaveScreen> makeScreen(bool loadMode) {
        std::unique_ptr<CLoadSaveScreen> screen(new CLoadSaveScreen(-1, -1, -1, -1));
        screen->refreshList();
        screen->loadMode = loadMode;
        return screen;
    }
    // Each character goes through unsigned char so codes above 127 become keys 128 to 255, not
    // negative numbers. Printable letters share their codes with the GameKey values the screen
    // treats as typed text.
    static void type(CLoadSaveScreen& screen, const std::string& text) {
        for (char c : text) screen.handleKey(static_cast<GameKey>(static_cast<unsigned char>(c)));
    }
};

// After sorting, alpha.sav is first, so a non-empty list starts with index 0 highlighted and
// nothing confirmed.
TEST_F(LoadSaveScreenTest, ListsSaveFilesSortedAndStartsOnTheList) {
    writeSaves();
    auto screen = makeScreen(true);
    EXPECT_EQ((std::vector<std::string>{"alpha.sav", "beta.sav", "gamma.sav"}), screen->fileNames);
    EXPECT_EQ(FOCUS_LIST, screen->focus);
    EXPECT_EQ(0, screen->listIndex);
    EXPECT_FALSE(screen->confirmed);
}

// No files are written, so the list is empty, the focus starts on Cancel with no index, and Enter
// there leaves the screen.
TEST_F(LoadSaveScreenTest, MissingFolderGivesEmptyListWithFocusOnCancel) {
    auto screen = makeScreen(true);
    EXPECT_TRUE(screen->fileNames.empty());
    EXPECT_EQ(FOCUS_CANCEL, screen->focus);
    EXPECT_EQ(-1, screen->listIndex);
    EXPECT_EQ(LOADSAVE_LEAVE, screen->handleKey(GAME_KEY_ENTER));
}

// One arrow key pressed from a set screen state, with the focus and index expected afterwards.
struct MoveCase {
    bool loadMode;
    bool confirmed;
    int focus;
    int listIndex;
    GameKey key;
    int focusAfter;
    int listIndexAfter;
};

TEST_F(LoadSaveScreenTest, ArrowKeysMoveTheFocus) {
    writeSaves();
    const int L = FOCUS_LIST, O = FOCUS_OK, C = FOCUS_CANCEL, N = FOCUS_NAME;
    // Read forward, the cycle runs list, then OK (only once something is confirmed), then Cancel,
    // then back to the list; save mode puts the name field between the list and OK. Entering the
    // list forward lands on entry 0, and entering it backward lands on the last entry (2). Up and
    // down inside the list only move the index until it passes either end.
    const MoveCase cases[] = {
        // load mode, back (left/up)
        {true, false, L, 2, GAME_KEY_UP, L, 1},
        {true, false, L, 0, GAME_KEY_LEFT, C, 0},
        {true, true, C, 0, GAME_KEY_UP, O, 0},
        {true, false, C, 0, GAME_KEY_UP, L, 2},
        {true, true, O, 0, GAME_KEY_LEFT, L, 2},
        // load mode, forward (right/down)
        {true, false, O, 1, GAME_KEY_RIGHT, C, 1},
        {true, false, L, 0, GAME_KEY_DOWN, L, 1},
        {true, true, L, 2, GAME_KEY_DOWN, O, 2},
        {true, false, L, 2, GAME_KEY_DOWN, C, 2},
        {true, false, C, 2, GAME_KEY_RIGHT, L, 0},
        // save mode, back
        {false, false, O, 0, GAME_KEY_UP, N, 0},
        {false, true, C, 0, GAME_KEY_UP, O, 0},
        {false, false, C, 0, GAME_KEY_LEFT, N, 0},
        {false, false, N, 0, GAME_KEY_UP, L, 2},
        {false, false, L, 1, GAME_KEY_UP, L, 0},
        {false, false, L, 0, GAME_KEY_UP, C, 0},
        // save mode, forward
        {false, false, O, 0, GAME_KEY_DOWN, C, 0},
        {false, false, C, 1, GAME_KEY_DOWN, L, 0},
        {false, true, N, 0, GAME_KEY_RIGHT, O, 0},
        {false, false, N, 0, GAME_KEY_RIGHT, C, 0},
        {false, false, L, 1, GAME_KEY_DOWN, L, 2},
        {false, false, L, 2, GAME_KEY_DOWN, N, 2},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.loadMode ? "load" : "save") << " focus " << c.focus
                                          << " index " << c.listIndex << " key " << int(c.key)
                                          << (c.confirmed ? " confirmed" : ""));
        // Each case gets a fresh screen, so no focus or confirmation carries over from the case
        // before.
        auto screen = makeScreen(c.loadMode);
        screen->confirmed = c.confirmed;
        screen->focus = c.focus;
        screen->listIndex = c.listIndex;
        EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(c.key));
        EXPECT_EQ(c.focusAfter, screen->focus);
        EXPECT_EQ(c.listIndexAfter, screen->listIndex);
        // Every move, even one that wraps, marks the selection as moved.
        EXPECT_TRUE(screen->selectionMoved);
    }
}

TEST_F(LoadSaveScreenTest, EmptyListMovesNeverLandOnTheList) {
    auto screen = makeScreen(false);
    const int C = FOCUS_CANCEL, N = FOCUS_NAME;
    struct {
        int focus;
        GameKey key;
        int after;
    } cases[] = {{N, GAME_KEY_UP, C}, {C, GAME_KEY_DOWN, C}, {C, GAME_KEY_UP, N}};
    for (const auto& c : cases) {
        screen->focus = c.focus;
        screen->handleKey(c.key);
        EXPECT_EQ(c.after, screen->focus);
    }
}

TEST_F(LoadSaveScreenTest, LoadingPicksAnEntryThenOkReturnsItsPath) {
    writeSaves();
    auto screen = makeScreen(true);
    // Down takes the highlight from alpha.sav (0) to beta.sav (1). The first Enter only confirms
    // that entry and moves to OK, and the second Enter returns PERFORM.
    screen->handleKey(GAME_KEY_DOWN);
    EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_TRUE(screen->confirmed);
    EXPECT_EQ(1, screen->chosenIndex);
    EXPECT_EQ(FOCUS_OK, screen->focus);
    EXPECT_EQ(LOADSAVE_PERFORM, screen->handleKey(GAME_KEY_ENTER));
    // Paths join the saves folder and the name with a backslash.
    EXPECT_EQ("saves\\beta.sav", screen->chosenPath);
    // Back in its reset state for the next visit.
    EXPECT_EQ(FOCUS_LIST, screen->focus);
    EXPECT_EQ(0, screen->listIndex);
    EXPECT_EQ(-1, screen->chosenIndex);
    EXPECT_FALSE(screen->confirmed);
}

// Without a confirmed entry or name, OK is inert in both modes and keeps the focus.
TEST_F(LoadSaveScreenTest, OkBeforeConfirmingDoesNothing) {
    writeSaves();
    for (bool loadMode : {true, false}) {
        auto screen = makeScreen(loadMode);
        screen->focus = FOCUS_OK;
        EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(GAME_KEY_ENTER));
        EXPECT_EQ(FOCUS_OK, screen->focus);
    }
}

// The focus goes back to the list for every case because saves exist here. The typed text and the
// confirmation are dropped however far the user had got.
TEST_F(LoadSaveScreenTest, EscapeLeavesFromAnyFocusAndResets) {
    writeSaves();
    for (int focus : {FOCUS_OK, FOCUS_CANCEL, FOCUS_NAME, FOCUS_LIST}) {
        auto screen = makeScreen(false);
        type(*screen, "abc");
        screen->confirmed = true;
        screen->focus = focus;
        EXPECT_EQ(LOADSAVE_LEAVE, screen->handleKey(GAME_KEY_ESCAPE));
        EXPECT_EQ("", screen->typedName);
        EXPECT_FALSE(screen->confirmed);
        EXPECT_EQ(FOCUS_LIST, screen->focus);
    }
}

struct SaveNameCase {
    std::string typed;
    int result;
    std::string path;
};

TEST_F(LoadSaveScreenTest, TypedSaveNamesBecomePathsInsideTheSaveFolder) {
    // A lowercase .sav ending after other text is kept as it is, but any other name gets .sav
    // added: ".sav" alone becomes ".sav.sav", and "x.SAV" keeps its ending and gains another.
    // Slashes and backslashes are dropped as they are typed, so "../x" becomes "..x". A 26-letter
    // name is cut to 25 letters.
    const SaveNameCase cases[] = {
        {"game1", LOADSAVE_PERFORM, "saves\\game1.sav"},
        {"game1.sav", LOADSAVE_PERFORM, "saves\\game1.sav"},
        {".sav", LOADSAVE_PERFORM, "saves\\.sav.sav"},
        {"x.SAV", LOADSAVE_PERFORM, "saves\\x.SAV.sav"},
        {"my game", LOADSAVE_PERFORM, "saves\\my game.sav"},
        {"../x", LOADSAVE_PERFORM, "saves\\..x.sav"},
        {"a\\b/c", LOADSAVE_PERFORM, "saves\\abc.sav"},
        {"abcdefghijklmnopqrstuvwxyz", LOADSAVE_PERFORM, "saves\\abcdefghijklmnopqrstuvwxy.sav"},
    };
    for (const SaveNameCase& c : cases) {
        SCOPED_TRACE(c.typed);
        auto screen = makeScreen(false);
        screen->focus = FOCUS_NAME;
        type(*screen, c.typed);
        EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(GAME_KEY_ENTER));
        EXPECT_TRUE(screen->confirmed);
        EXPECT_EQ(FOCUS_OK, screen->focus);
        EXPECT_EQ(c.result, screen->handleKey(GAME_KEY_ENTER));
        EXPECT_EQ(c.path, screen->chosenPath);
    }
}

TEST_F(LoadSaveScreenTest, EnterOnAnEmptyNameFieldDoesNotConfirm) {
    auto screen = makeScreen(false);
    screen->focus = FOCUS_NAME;
    // An empty name cannot be confirmed, so the focus stays on the field instead of moving to OK.
    EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_FALSE(screen->confirmed);
    EXPECT_EQ(FOCUS_NAME, screen->focus);
}

// Keys from the keyboard (text entry on) in save mode, from a given focus: the name and the
// focus that result.
struct TypingCase {
    const char* what;
    int focus;
    std::string before;
    std::vector<int> keys;
    std::string after;
    int focusAfter;
};

// Typing from any focus moves the focus to the name field. Only printable ASCII other than path
// separators is kept. Keys 8 and 127 delete the last character and do nothing on an empty name,
// and at 25 characters further letters are ignored.
TEST_F(LoadSaveScreenTest, TypingRules) {
    writeSaves();
    const int L = FOCUS_LIST, O = FOCUS_OK, C = FOCUS_CANCEL, N = FOCUS_NAME;
    const std::string full = "abcdefghijklmnopqrstuvwxy";
    const TypingCase cases[] = {
        {"on the list every letter is typed, d to g too", L, "", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'}, "abcdefghij", N},
        {"on the name field", N, "", {'d', 'e', 'f', 'g'}, "defg", N},
        {"on OK", O, "ab", {'c'}, "abc", N},
        {"on Cancel", C, "", {'x'}, "x", N},
        {"control characters and non-ASCII are not typed", N, "", {'a', 200, 9, ' ', 'b'}, "a b", N},
        {"path separators are not typed", N, "", {'a', '/', '\\', 'b'}, "ab", N},
        {"Backspace deletes the last character", N, "abc", {8}, "ab", N},
        {"Backspace from the list", L, "abc", {8, 8}, "a", N},
        {"Delete does the same", O, "abc", {127}, "ab", N},
        {"Backspace on an empty name", N, "", {8, 'z'}, "z", N},
        {"twenty-five characters at most", N, full, {'z'}, full, N},
        {"room again after Backspace", N, full, {8, 'z'}, "abcdefghijklmnopqrstuvwxz", N},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = makeScreen(false);
        screen->focus = c.focus;
        screen->typedName = c.before;
        // Typing never leaves the screen or performs the save.
        for (int key : c.keys) EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(static_cast<GameKey>(key)));
        EXPECT_EQ(c.after, screen->typedName);
        EXPECT_EQ(c.focusAfter, screen->focus);
    }
}

TEST_F(LoadSaveScreenTest, TypedNameIsSavedWithTwoEnters) {
    // "abcdefghij" typed on the list, then Enter twice: the name is confirmed, then saved,
    // and no list entry replaces it.
    writeSaves();
    auto screen = makeScreen(false);
    ASSERT_EQ(FOCUS_LIST, screen->focus);
    // The letters are typed while the list has the focus, which moves the focus to the name field.
    // The first Enter then confirms the typed name, not the highlighted alpha.sav.
    type(*screen, "abcdefghij");
    EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_EQ(FOCUS_OK, screen->focus);
    EXPECT_EQ(LOADSAVE_PERFORM, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_EQ("saves\\abcdefghij.sav", screen->chosenPath);
}

TEST_F(LoadSaveScreenTest, SpecialKeysNeverTypeAndLoadModeTypesNothing) {
    writeSaves();
    auto screen = makeScreen(false);
    screen->focus = FOCUS_NAME;
    screen->typedName = "ab";
    screen->handleKey(GAME_KEY_INSERT);
    screen->handleKey(GAME_KEY_F8);  // GLUT gives F8 the code of Backspace
    EXPECT_EQ("ab", screen->typedName);
    // Not being confirmed, the focus moves from the name field straight to Cancel.
    screen->handleKey(GAME_KEY_DOWN);
    EXPECT_EQ(FOCUS_CANCEL, screen->focus);

    auto loader = makeScreen(true);
    // In load mode letters and Backspace change neither the name nor the focus.
    type(*loader, "abc");
    loader->handleKey(GAME_KEY_BACKSPACE);
    EXPECT_EQ("", loader->typedName);
    EXPECT_EQ(FOCUS_LIST, loader->focus);
}

TEST_F(LoadSaveScreenTest, PickingAFileInSaveModeCopiesItsName) {
    writeSaves();
    auto screen = makeScreen(false);
    // Two downs from entry 0 highlight gamma.sav. Enter copies the whole file name into the field,
    // and because it already ends in .sav the path does not double the ending.
    screen->handleKey(GAME_KEY_DOWN);
    screen->handleKey(GAME_KEY_DOWN);
    EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_EQ("gamma.sav", screen->typedName);
    EXPECT_EQ(FOCUS_OK, screen->focus);
    EXPECT_EQ(LOADSAVE_PERFORM, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_EQ("saves\\gamma.sav", screen->chosenPath);
}

TEST_F(LoadSaveScreenTest, EnterOnAListThatLostItsFilesMovesToCancel) {
    writeSaves();
    for (bool loadMode : {true, false}) {
        SCOPED_TRACE(loadMode ? "load" : "save");
        auto screen = makeScreen(loadMode);
        ASSERT_EQ(FOCUS_LIST, screen->focus);
        // The focus is still on the list with index 0, which now points at nothing. Enter has to
        // fall back to Cancel rather than pick an entry.
        screen->fileNames.clear();  // as after a refresh of a folder emptied meanwhile
        EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(GAME_KEY_ENTER));
        EXPECT_EQ(FOCUS_CANCEL, screen->focus);
        EXPECT_FALSE(screen->confirmed);
        EXPECT_EQ(LOADSAVE_LEAVE, screen->handleKey(GAME_KEY_ENTER));
    }
}

TEST_F(LoadSaveScreenTest, OpeningPutsTheFocusOnTheListWhenItHasEntries) {
    auto screen = makeScreen(false);
    EXPECT_EQ(FOCUS_CANCEL, screen->focus);
    // A game saved into the empty folder: the next visit starts on the list.
    folder->write("saves/first.sav", "f");
    // open re-reads the folder and sets the mode, then picks the focus: the list at index 0 when
    // there are entries, Cancel with index -1 when there are none.
    screen->open(false);
    EXPECT_EQ(FOCUS_LIST, screen->focus);
    EXPECT_EQ(0, screen->listIndex);
    screen->open(true);
    EXPECT_TRUE(screen->loadMode);
    EXPECT_EQ(FOCUS_LIST, screen->focus);
    // Removing the only save makes the next open find an empty folder again.
    std::remove(folder->file("saves/first.sav").c_str());
    screen->open(true);
    EXPECT_EQ(FOCUS_CANCEL, screen->focus);
    EXPECT_EQ(-1, screen->listIndex);
}

// Named keys over a list of 30 saves shown 8 at a time: the highlighted entry and the
// first one in view.
struct ScrollCase {
    const char* what;
    int listIndex;
    int firstVisible;
    std::vector<int> keys;
    int listIndexAfter;
    int firstVisibleAfter;
};

// With 8 rows in view, the first visible entry shifts only as far as needed to keep the highlight
// in view. For example, down from 7 at first 0 gives 8 at first 1, since 1 + 8 - 1 = 8. A page
// moves by 7, so two pages from 0 reach 14 at first 7. End reaches 29 at first 30 - 8 = 22, and a
// page past either end stops at 0 or 29.
TEST_F(LoadSaveScreenTest, TheListScrollsToKeepTheHighlightInView) {
    for (int i = 0; i < 30; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "saves/game%02d.sav", i);
        folder->write(name, "x");
    }
    const ScrollCase cases[] = {
        {"down inside the view", 0, 0, {GAME_KEY_DOWN, GAME_KEY_DOWN}, 2, 0},
        {"down past the last row", 7, 0, {GAME_KEY_DOWN}, 8, 1},
        {"up past the first row", 10, 10, {GAME_KEY_UP}, 9, 9},
        {"page down", 0, 0, {GAME_KEY_PAGE_DOWN}, 7, 0},
        {"page down twice", 0, 0, {GAME_KEY_PAGE_DOWN, GAME_KEY_PAGE_DOWN}, 14, 7},
        {"page up", 20, 13, {GAME_KEY_PAGE_UP}, 13, 13},
        {"page up at the top", 3, 0, {GAME_KEY_PAGE_UP}, 0, 0},
        {"page down at the bottom", 27, 22, {GAME_KEY_PAGE_DOWN}, 29, 22},
        {"end", 0, 0, {GAME_KEY_END}, 29, 22},
        {"home", 29, 22, {GAME_KEY_HOME}, 0, 0},
        {"down to the last", 0, 0, std::vector<int>(29, GAME_KEY_DOWN), 29, 22},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = makeScreen(true);
        ASSERT_EQ(30u, screen->fileNames.size());
        // No draw runs here, so the row count that drawing would learn is set by hand.
        screen->visibleRows = 8;
        screen->listIndex = c.listIndex;
        screen->firstVisible = c.firstVisible;
        for (int key : c.keys) screen->handleKey(static_cast<GameKey>(key));
        EXPECT_EQ(FOCUS_LIST, screen->focus);
        EXPECT_EQ(c.listIndexAfter, screen->listIndex);
        EXPECT_EQ(c.firstVisibleAfter, screen->firstVisible);
    }
}

TEST_F(LoadSaveScreenTest, EntriesShowTheirLevelAndDate) {
    // The number under the "player is in level" line becomes the entry's level. A file that gives
    // no level still lists, with an empty level text.
    folder->write("saves/deep.sav",
                  "// played time and done moves\n12.00 7\n// position of the player\n"
                  "1 1 1 2 2 2 0 1 0 \n\n// player is in level\n4\n\n// save boxes\n");
    folder->write("saves/broken.sav", "nothing useful");
    auto screen = makeScreen(true);
    ASSERT_EQ(2u, screen->summaries.size());
    // Summaries follow the sorted file names, so broken.sav comes before deep.sav.
    const SaveSummary& broken = screen->summaries[0];
    const SaveSummary& deep = screen->summaries[1];
    EXPECT_EQ("deep", deep.shownName());
    EXPECT_EQ("Level 4", deep.levelText());
    EXPECT_EQ(16u, deep.dateText().size()) << deep.dateText();
    EXPECT_EQ("", broken.levelText());
    EXPECT_TRUE(broken.dated);
}

TEST_F(LoadSaveScreenTest, ASavedGameIsListedAtTheNextRefresh) {
    auto screen = makeScreen(false);
    EXPECT_TRUE(screen->fileNames.empty());
    folder->write("saves/new.sav", "n");
    // Writing a file does not change the list that is already shown; only refreshList picks it up.
    EXPECT_TRUE(screen->fileNames.empty());
    screen->refreshList();
    EXPECT_EQ((std::vector<std::string>{"new.sav"}), screen->fileNames);
}

}  // namespace
