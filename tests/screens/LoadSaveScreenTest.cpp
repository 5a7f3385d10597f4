// Load and save screen: the save list, focus moves, Enter, typed names and the chosen path.
#include <string>
#include <vector>

#include "LoadSaveScreen.h"
#include "ScreenTestSupport.h"

namespace {

class LoadSaveScreenTest : public ScreenTest {
protected:
    // Three save files (listed sorted by name) and one file that is not a save.
    void writeSaves() {
        folder->write("saves/beta.sav", "b");
        folder->write("saves/alpha.sav", "a");
        folder->write("saves/gamma.sav", "g");
        folder->write("saves/notes.txt", "n");
    }
    std::unique_ptr<CLoadSaveScreen> makeScreen(bool loadMode) {
        std::unique_ptr<CLoadSaveScreen> screen(new CLoadSaveScreen(-1, -1, -1, -1));
        screen->refreshList();
        screen->loadMode = loadMode;
        return screen;
    }
    static void type(CLoadSaveScreen& screen, const std::string& text) {
        for (char c : text) screen.handleKey(static_cast<unsigned char>(c), true);
    }
};

TEST_F(LoadSaveScreenTest, ListsSaveFilesSortedAndStartsOnTheList) {
    writeSaves();
    auto screen = makeScreen(true);
    EXPECT_EQ((std::vector<std::string>{"alpha.sav", "beta.sav", "gamma.sav"}), screen->fileNames);
    EXPECT_EQ(FOCUS_LIST, screen->focus);
    EXPECT_EQ(0, screen->listIndex);
    EXPECT_FALSE(screen->confirmed);
}

TEST_F(LoadSaveScreenTest, MissingFolderGivesEmptyListWithFocusOnCancel) {
    auto screen = makeScreen(true);
    EXPECT_TRUE(screen->fileNames.empty());
    EXPECT_EQ(FOCUS_CANCEL, screen->focus);
    EXPECT_EQ(-1, screen->listIndex);
    EXPECT_EQ(LOADSAVE_LEAVE, screen->handleKey(13, true));
}

struct MoveCase {
    bool loadMode;
    bool confirmed;
    int focus;
    int listIndex;
    unsigned char key;
    int focusAfter;
    int listIndexAfter;
};

TEST_F(LoadSaveScreenTest, ArrowKeysMoveTheFocus) {
    writeSaves();
    const int L = FOCUS_LIST, O = FOCUS_OK, C = FOCUS_CANCEL, N = FOCUS_NAME;
    const MoveCase cases[] = {
        // load mode, back (left/up)
        {true, false, L, 2, 101, L, 1},
        {true, false, L, 0, 100, C, 0},
        {true, true, C, 0, 101, O, 0},
        {true, false, C, 0, 101, L, 2},
        {true, true, O, 0, 100, L, 2},
        // load mode, forward (right/down)
        {true, false, O, 1, 102, C, 1},
        {true, false, L, 0, 103, L, 1},
        {true, true, L, 2, 103, O, 2},
        {true, false, L, 2, 103, C, 2},
        {true, false, C, 2, 102, L, 0},
        // save mode, back
        {false, false, O, 0, 101, N, 0},
        {false, true, C, 0, 101, O, 0},
        {false, false, C, 0, 100, N, 0},
        {false, false, N, 0, 101, L, 2},
        {false, false, L, 1, 101, L, 0},
        {false, false, L, 0, 101, C, 0},
        // save mode, forward
        {false, false, O, 0, 103, C, 0},
        {false, false, C, 1, 103, L, 0},
        {false, true, N, 0, 102, O, 0},
        {false, false, N, 0, 102, C, 0},
        {false, false, L, 1, 103, L, 2},
        {false, false, L, 2, 103, N, 2},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.loadMode ? "load" : "save") << " focus " << c.focus
                                          << " index " << c.listIndex << " key " << int(c.key)
                                          << (c.confirmed ? " confirmed" : ""));
        auto screen = makeScreen(c.loadMode);
        screen->confirmed = c.confirmed;
        screen->focus = c.focus;
        screen->listIndex = c.listIndex;
        EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(c.key, false));
        EXPECT_EQ(c.focusAfter, screen->focus);
        EXPECT_EQ(c.listIndexAfter, screen->listIndex);
        EXPECT_TRUE(screen->selectionMoved);
    }
}

TEST_F(LoadSaveScreenTest, EmptyListMovesNeverLandOnTheList) {
    auto screen = makeScreen(false);
    const int C = FOCUS_CANCEL, N = FOCUS_NAME;
    struct {
        int focus;
        unsigned char key;
        int after;
    } cases[] = {{N, 101, C}, {C, 103, C}, {C, 101, N}};
    for (const auto& c : cases) {
        screen->focus = c.focus;
        screen->handleKey(c.key, false);
        EXPECT_EQ(c.after, screen->focus);
    }
}

TEST_F(LoadSaveScreenTest, LoadingPicksAnEntryThenOkReturnsItsPath) {
    writeSaves();
    auto screen = makeScreen(true);
    screen->handleKey(103, false);
    EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(13, true));
    EXPECT_TRUE(screen->confirmed);
    EXPECT_EQ(1, screen->chosenIndex);
    EXPECT_EQ(FOCUS_OK, screen->focus);
    EXPECT_EQ(LOADSAVE_PERFORM, screen->handleKey(13, true));
    EXPECT_EQ("saves\\beta.sav", screen->chosenPath);
    // Back in its reset state for the next visit.
    EXPECT_EQ(FOCUS_LIST, screen->focus);
    EXPECT_EQ(0, screen->listIndex);
    EXPECT_EQ(-1, screen->chosenIndex);
    EXPECT_FALSE(screen->confirmed);
}

TEST_F(LoadSaveScreenTest, OkBeforeConfirmingDoesNothing) {
    writeSaves();
    for (bool loadMode : {true, false}) {
        auto screen = makeScreen(loadMode);
        screen->focus = FOCUS_OK;
        EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(13, true));
        EXPECT_EQ(FOCUS_OK, screen->focus);
    }
}

TEST_F(LoadSaveScreenTest, EscapeLeavesFromAnyFocusAndResets) {
    writeSaves();
    for (int focus : {FOCUS_OK, FOCUS_CANCEL, FOCUS_NAME, FOCUS_LIST}) {
        auto screen = makeScreen(false);
        type(*screen, "abc");
        screen->confirmed = true;
        screen->focus = focus;
        EXPECT_EQ(LOADSAVE_LEAVE, screen->handleKey(27, true));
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
        EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(13, true));
        EXPECT_TRUE(screen->confirmed);
        EXPECT_EQ(FOCUS_OK, screen->focus);
        EXPECT_EQ(c.result, screen->handleKey(13, true));
        EXPECT_EQ(c.path, screen->chosenPath);
    }
}

TEST_F(LoadSaveScreenTest, EnterOnAnEmptyNameFieldDoesNotConfirm) {
    auto screen = makeScreen(false);
    screen->focus = FOCUS_NAME;
    EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(13, true));
    EXPECT_FALSE(screen->confirmed);
    EXPECT_EQ(FOCUS_NAME, screen->focus);
}

TEST_F(LoadSaveScreenTest, TypingRules) {
    writeSaves();
    auto screen = makeScreen(false);
    // On the list: ordinary characters are typed, d to g and control characters are not.
    screen->focus = FOCUS_LIST;
    for (int key : std::initializer_list<int>{'a', 'd', 'e', 'f', 'g', 'b', 8, 127, 200, ' '})
        EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(key, true));
    EXPECT_EQ("ab ", screen->typedName);
    EXPECT_EQ(FOCUS_LIST, screen->focus);
    EXPECT_EQ(0, screen->listIndex);
    // On the name field d to g are letters; the same codes as special keys move the focus.
    screen->focus = FOCUS_NAME;
    type(*screen, "defg");
    EXPECT_EQ("ab defg", screen->typedName);
    screen->handleKey(103, false);
    EXPECT_EQ(FOCUS_CANCEL, screen->focus);
    EXPECT_EQ("ab defg", screen->typedName);
    // Special keys never type.
    screen->handleKey('x', false);
    EXPECT_EQ("ab defg", screen->typedName);

    // Load mode types nothing.
    auto loader = makeScreen(true);
    type(*loader, "abc");
    EXPECT_EQ("", loader->typedName);
}

TEST_F(LoadSaveScreenTest, PickingAFileInSaveModeCopiesItsName) {
    writeSaves();
    auto screen = makeScreen(false);
    screen->handleKey(103, false);
    screen->handleKey(103, false);
    EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(13, true));
    EXPECT_EQ("gamma.sav", screen->typedName);
    EXPECT_EQ(FOCUS_OK, screen->focus);
    EXPECT_EQ(LOADSAVE_PERFORM, screen->handleKey(13, true));
    EXPECT_EQ("saves\\gamma.sav", screen->chosenPath);
}

TEST_F(LoadSaveScreenTest, EnterOnAListThatLostItsFilesMovesToCancel) {
    writeSaves();
    for (bool loadMode : {true, false}) {
        SCOPED_TRACE(loadMode ? "load" : "save");
        auto screen = makeScreen(loadMode);
        ASSERT_EQ(FOCUS_LIST, screen->focus);
        screen->fileNames.clear();  // as after a refresh of a folder emptied meanwhile
        EXPECT_EQ(LOADSAVE_STAY, screen->handleKey(13, true));
        EXPECT_EQ(FOCUS_CANCEL, screen->focus);
        EXPECT_FALSE(screen->confirmed);
        EXPECT_EQ(LOADSAVE_LEAVE, screen->handleKey(13, true));
    }
}

TEST_F(LoadSaveScreenTest, ASavedGameIsListedAtTheNextRefresh) {
    auto screen = makeScreen(false);
    EXPECT_TRUE(screen->fileNames.empty());
    folder->write("saves/new.sav", "n");
    EXPECT_TRUE(screen->fileNames.empty());
    screen->refreshList();
    EXPECT_EQ((std::vector<std::string>{"new.sav"}), screen->fileNames);
}

}  // namespace
