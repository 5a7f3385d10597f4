// High-score list: ranking, "hs.lst" reading and writing, name entry.
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "HighScoreScreen.h"
#include "ScreenTestSupport.h"

namespace {

// Each test builds its screens through makeScreen, which reads hs.lst from the fixture's folder,
// so a test writes the file first whenever it needs entries in the list.
class HighScoreScreenTest : public ScreenTest {
protected:
    // Returns the file's bytes exactly as written, so a test can compare the whole text, line
    // feeds included, with one expected string.
    std::string listFile() const {
        std::ifstream in(folder->file("hs.lst"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Constructing the screen reads hs.lst at once, so every call sees the file as it stands then;
    // the rereading in TenthPlaceIsTheLastThatQualifies relies on that.
    std::unique_ptr<CHighScoreScreen> makeScreen() {
        return std::unique_ptr<CHighScoreScreen>(new CHighScoreScreen(-1, -1, -1));
    }
    // Types a name and confirms it with Enter, then OK, as the player does.
    static int enterName(CHighScoreScreen& screen, const std::string& name) {
        // The cast through unsigned char keeps bytes above 127 from becoming negative key codes.
        for (char c : name) screen.handleKey(static_cast<GameKey>(static_cast<unsigned char>(c)));
        // The first Enter confirms a non-empty name and moves the focus to OK; the second presses
        // OK, and its return value is what the tests compare.
        screen.handleKey(GAME_KEY_ENTER);
        return screen.handleKey(GAME_KEY_ENTER);
    }
};

// With no hs.lst present, constructing the screen creates the file with size 0 and starts with no
// entries.
TEST_F(HighScoreScreenTest, MissingListIsCreatedEmpty) {
    auto screen = makeScreen();
    EXPECT_TRUE(screen->entries.empty());
    struct stat info;
    ASSERT_EQ(0, stat(folder->file("hs.lst").c_str(), &info));
    EXPECT_EQ(0, info.st_size);
}

TEST_F(HighScoreScreenTest, ReadsEntriesAndSkipsLinesItCannotUse) {
    folder->write("hs.lst",
                  "anna:3:120:400\n"
                  "\n"
                  "x\n"
                  "::bob::4:500:900\n"   // leading and repeated separators count as one
                  ":::\n"                // no name at all
                  "carl:2\n"             // missing fields read as 0
                  "dora:1x:abc:-5\n"     // leading digits only
                  "eve:2:3:4");          // last line without a line feed
    auto screen = makeScreen();
    struct Expected {
        const char* name;
        int level, moves, seconds;
    } expected[] = {{"anna", 3, 120, 400}, {"bob", 4, 500, 900}, {"carl", 2, 0, 0},
                    {"dora", 1, 0, -5},    {"eve", 2, 3, 4}};
    // Five of the eight lines yield entries: the empty line, a line with only a name ("x") and a
    // line with no name (":::") give none.
    ASSERT_EQ(5u, screen->entries.size());
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // For dora, "1x" reads as 1, "abc" as 0 and "-5" keeps its sign.
        EXPECT_EQ(expected[i].name, screen->entries[i].name);
        EXPECT_EQ(expected[i].level, screen->entries[i].level);
        EXPECT_EQ(expected[i].moves, screen->entries[i].moves);
        EXPECT_EQ(expected[i].seconds, screen->entries[i].seconds);
    }
}

TEST_F(HighScoreScreenTest, OverlongLineDoesNotBecomeASecondEntry) {
    std::string longName(150, 'n');
    folder->write("hs.lst", longName + ":1:2:3\nok:4:5:6\n");
    auto screen = makeScreen();
    // The 150-character line yields a single entry, and "ok" is read as the next entry, so the
    // rest of the long line is not taken for a line of its own.
    ASSERT_EQ(2u, screen->entries.size());
    EXPECT_EQ("ok", screen->entries[1].name);
}

// qualifies is the expected return of qualifies, and position is the insertPosition it should
// leave behind.
struct RankCase {
    const char* description;
    int level, moves, seconds;
    bool qualifies;
    int position;
};

TEST_F(HighScoreScreenTest, RanksByLevelsThenMovesThenTime) {
    folder->write("hs.lst",
                  "a:4:500:900\n"
                  "b:3:120:300\n"
                  "c:3:120:400\n"
                  "d:2:50:10\n");
    auto screen = makeScreen();
    // The list orders by more levels first, then fewer moves, then less time, and a tie goes after
    // the entry it ties with; for (3, 120, 350), a and b rank above it and c below, so its
    // position is 2.
    const RankCase cases[] = {
        {"more levels wins", 5, 9999, 9999, true, 0},
        {"equal to the first goes after it", 4, 500, 900, true, 1},
        {"fewer moves at equal levels", 3, 119, 9999, true, 1},
        {"less time at equal levels and moves", 3, 120, 350, true, 2},
        {"equal to an entry goes after it", 3, 120, 400, true, 3},
        {"worse than all goes last", 1, 1, 1, true, 4},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.description);
        // Each call recomputes insertPosition and puts the focus on the name, so the cases can
        // share one screen without inserting anything.
        EXPECT_EQ(c.qualifies, screen->qualifies(c.level, c.moves, c.seconds));
        EXPECT_EQ(c.position, screen->insertPosition);
        EXPECT_EQ(HS_FOCUS_NAME, screen->focus);
    }
}

TEST_F(HighScoreScreenTest, TenthPlaceIsTheLastThatQualifies) {
    std::string list;
    for (int i = 0; i < 10; ++i) list += "p" + std::to_string(i) + ":5:" + std::to_string(100 + i) + ":60\n";
    folder->write("hs.lst", list);
    auto screen = makeScreen();
    // 200 moves at 5 levels ranks after all ten entries, which would make it eleventh.
    EXPECT_FALSE(screen->qualifies(5, 200, 60));
    EXPECT_FALSE(screen->qualifies(5, 109, 60));  // equal to the tenth: eleventh place
    // One second less than p9 beats it, so the new result takes index 9.
    ASSERT_TRUE(screen->qualifies(5, 109, 59));
    EXPECT_EQ(9, screen->insertPosition);

    // qualifies only prepares the pending entry; the tests set nameEntry themselves to open the
    // name panel before typing.
    screen->nameEntry = true;
    EXPECT_EQ(HIGHSCORE_TO_GAME_MENU, enterName(*screen, "new"));
    // The list keeps ten results of each level count: the former tenth, which no longer
    // counts, is dropped, so the file cannot grow without end.
    ASSERT_EQ(10u, screen->entries.size());
    EXPECT_EQ("new", screen->entries[9].name);

    // A fresh screen rereads the file and finds the same ten entries, so the former tenth entry
    // was also dropped on disk.
    auto reread = makeScreen();
    ASSERT_EQ(10u, reread->entries.size());
    EXPECT_EQ("new", reread->entries[9].name);
    EXPECT_FALSE(reread->qualifies(5, 109, 60));
}

TEST_F(HighScoreScreenTest, NonQualifyingResultLeavesAWaitingEntryAlone) {
    std::string list;
    for (int i = 0; i < 10; ++i) list += "p:5:10:60\n";
    folder->write("hs.lst", list);
    auto screen = makeScreen();
    // Six levels beats every entry at five levels, so the result would go first.
    ASSERT_TRUE(screen->qualifies(6, 1, 1));
    screen->nameEntry = true;
    // A failed check while an entry waits keeps that entry's pending data and its position of 0.
    EXPECT_FALSE(screen->qualifies(1, 1, 1));
    EXPECT_EQ(6, screen->pendingEntry.level);
    EXPECT_EQ(0, screen->insertPosition);
}

TEST_F(HighScoreScreenTest, InsertedEntryIsWrittenInListOrder) {
    folder->write("hs.lst", "anna:3:120:400\nbob:1:10:10\n");
    auto screen = makeScreen();
    ASSERT_TRUE(screen->qualifies(3, 120, 300));
    screen->nameEntry = true;
    EXPECT_EQ(HIGHSCORE_TO_GAME_MENU, enterName(*screen, "Zed 2"));
    EXPECT_FALSE(screen->nameEntry);
    // The name keeps its space, and the new entry is written before anna because it has less time
    // at equal levels and moves.
    EXPECT_EQ("Zed 2:3:120:300\nanna:3:120:400\nbob:1:10:10\n", listFile());
    struct stat info;
    // A failing stat shows that no hs.lst.tmp is left in the folder after the write.
    EXPECT_NE(0, stat(folder->file("hs.lst.tmp").c_str(), &info));
}

TEST_F(HighScoreScreenTest, UnwritableListKeepsTheEntryInMemoryAndTheOldFile) {
    folder->write("hs.lst", "anna:3:120:400\n");
    auto screen = makeScreen();
    // A read-only list is left alone.
    ASSERT_EQ(0, chmod(folder->file("hs.lst").c_str(), 0444));
    ASSERT_TRUE(screen->qualifies(5, 1, 1));
    screen->nameEntry = true;
    EXPECT_EQ(HIGHSCORE_TO_GAME_MENU, enterName(*screen, "bo"));
    // The entry is still inserted in memory next to anna, even though the file keeps its old text.
    EXPECT_EQ(2u, screen->entries.size());
    EXPECT_EQ("anna:3:120:400\n", listFile());
}

// Typed keys (character keys) in the name panel: what the name and focus become.
struct NameTypingCase {
    const char* what;
    std::string before;
    int focus;
    bool confirmed;
    std::vector<int> keys;
    std::string after;
};

TEST_F(HighScoreScreenTest, NameRules) {
    // The one-letter aliases keep the case table short.
    const int O = HS_FOCUS_OK, Y = HS_FOCUS_NOT_YET, N = HS_FOCUS_NAME;
    const std::string twenty = "abcdefghijklmnopqrst";
    const NameTypingCase cases[] = {
        // ':' would split the name in the file; control characters and non-ASCII are not typed.
        {"printable only", "", N, false, {'a', ':', 'b', 200, ' ', 'c', 9}, "ab c"},
        {"Backspace takes the last character", "", N, false, {'a', 'b', 8, 'c'}, "ac"},
        {"Delete does the same", "abc", N, false, {127, 127}, "a"},
        {"Backspace on an empty name", "", N, false, {8, 'x'}, "x"},
        {"twenty characters at most", twenty, N, false, {'u', 'v'}, twenty},
        {"room again after Backspace", twenty, N, false, {8, 'z'}, "abcdefghijklmnopqrsz"},
        {"d to g are letters", "", O, false, {'d', 'e', 'f', 'g'}, "defg"},
        {"typing with the focus on Not yet", "", Y, false, {'h', 'i'}, "hi"},
        {"typing after Enter confirmed", "kim", O, true, {'x'}, "kimx"},
        {"Backspace after Enter confirmed", "kim", Y, true, {8}, "ki"},
    };
    for (const NameTypingCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = makeScreen();
        ASSERT_TRUE(screen->qualifies(2, 1, 1));
        screen->nameEntry = true;
        screen->pendingEntry.name = c.before;
        screen->focus = c.focus;
        screen->nameConfirmed = c.confirmed;
        // Every key, whether it types, deletes or is dropped, keeps the screen in the name panel.
        for (int key : c.keys) EXPECT_EQ(HIGHSCORE_STAY_NAME, screen->handleKey(static_cast<GameKey>(key)));
        EXPECT_EQ(c.after, screen->pendingEntry.name);
        // Whatever had the focus, typing moves it to the name, which is then unconfirmed.
        EXPECT_EQ(HS_FOCUS_NAME, screen->focus);
        EXPECT_FALSE(screen->nameConfirmed);
    }
}

TEST_F(HighScoreScreenTest, SpecialKeysNeverType) {
    auto screen = makeScreen();
    ASSERT_TRUE(screen->qualifies(2, 1, 1));
    screen->nameEntry = true;
    // GLUT gives Page Up the code of 'h' and F8 that of Backspace: as game keys they are named
    // keys, which never type.
    for (GameKey key : {GAME_KEY_PAGE_UP, GAME_KEY_PAGE_DOWN, GAME_KEY_HOME, GAME_KEY_END, GAME_KEY_F8, GAME_KEY_F1,
                        GAME_KEY_F12})
        EXPECT_EQ(HIGHSCORE_STAY_NAME, screen->handleKey(key));
    // None of the named keys altered the empty name.
    EXPECT_EQ("", screen->pendingEntry.name);
}

// One result goes into the list once: after its name is entered it is not offered again,
// a result with more levels is; a new game starts afresh.
TEST_F(HighScoreScreenTest, AResultIsOfferedUntilItIsEnteredOnce) {
    auto screen = makeScreen();
    // A result that qualifies is offered while no name has yet been entered for it.
    ASSERT_TRUE(screen->offersNameEntry(2, 10, 100));
    screen->nameEntry = true;
    EXPECT_EQ(HIGHSCORE_TO_GAME_MENU, enterName(*screen, "ann"));
    // After the name is entered, neither a worse time at the same two levels nor fewer levels is
    // offered again.
    EXPECT_FALSE(screen->offersNameEntry(2, 10, 120));
    EXPECT_FALSE(screen->offersNameEntry(1, 10, 120));
    EXPECT_TRUE(screen->offersNameEntry(3, 20, 200));
    screen->nameEntry = true;
    EXPECT_EQ(HIGHSCORE_TO_GAME_MENU, enterName(*screen, "ann"));
    // The second entry is added as a new row; it does not replace the first.
    EXPECT_EQ(2u, screen->entries.size());
    screen->forgetEnteredResult();
    // After forgetEnteredResult, two levels are offered again.
    EXPECT_TRUE(screen->offersNameEntry(2, 5, 50));

    // "Not yet" before confirming drops the result without entering it: it is offered again.
    auto other = makeScreen();
    ASSERT_TRUE(other->offersNameEntry(1, 1, 1));
    other->nameEntry = true;
    other->handleKey(GAME_KEY_LEFT);
    EXPECT_EQ(HIGHSCORE_TO_GAME_MENU, other->handleKey(GAME_KEY_ENTER));
    EXPECT_TRUE(other->offersNameEntry(1, 1, 2));
}

// result is the raw value handleKey returns, and focusAfter is where the focus must end up.
struct NameKeyCase {
    bool confirmed;
    int focus;
    GameKey key;
    int result;
    int focusAfter;
};

TEST_F(HighScoreScreenTest, ArrowsMoveTheFocusOfTheNamePanel) {
    const int O = HS_FOCUS_OK, Y = HS_FOCUS_NOT_YET, N = HS_FOCUS_NAME;
    // Before the name is confirmed, the arrows move among the name, Not yet and OK as listed; once
    // it is confirmed they only swap OK and Not yet.
    const NameKeyCase cases[] = {
        {false, O, GAME_KEY_LEFT, 6, N}, {false, Y, GAME_KEY_DOWN, 6, N}, {false, N, GAME_KEY_LEFT, 6, Y},
        {false, O, GAME_KEY_UP, 6, Y}, {false, Y, GAME_KEY_RIGHT, 6, N}, {false, N, GAME_KEY_UP, 6, Y},
        {true, O, GAME_KEY_LEFT, 6, Y},  {true, Y, GAME_KEY_DOWN, 6, O},  {true, O, GAME_KEY_RIGHT, 6, Y},
        {true, Y, GAME_KEY_UP, 6, O},
    };
    for (const NameKeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "focus " << c.focus << " key " << int(c.key)
                                          << (c.confirmed ? " confirmed" : ""));
        auto screen = makeScreen();
        ASSERT_TRUE(screen->qualifies(1, 1, 1));
        screen->nameEntry = true;
        screen->nameConfirmed = c.confirmed;
        screen->focus = c.focus;
        EXPECT_EQ(c.result, screen->handleKey(c.key));
        EXPECT_EQ(c.focusAfter, screen->focus);
        // Every arrow press in the name panel sets selectionMoved.
        EXPECT_TRUE(screen->selectionMoved);
    }
}

// Without name entry the screen shows the list: Enter and Escape return 0, any other key returns
// 2, and the focus stays on OK.
TEST_F(HighScoreScreenTest, ListViewKeys) {
    auto screen = makeScreen();
    const struct {
        int key;  // a GameKey
        int result;
    } cases[] = {{GAME_KEY_ENTER, 0}, {GAME_KEY_ESCAPE, 0}, {GAME_KEY_UP, 2}, {'d', 2}, {'a', 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, screen->handleKey(static_cast<GameKey>(c.key))) << c.key;
        EXPECT_EQ(HS_FOCUS_OK, screen->focus);
    }
}

TEST_F(HighScoreScreenTest, EnterNeedsANameBeforeConfirming) {
    auto screen = makeScreen();
    ASSERT_TRUE(screen->qualifies(1, 1, 1));
    screen->nameEntry = true;
    // Enter on an empty name leaves it unconfirmed, and the focus stays on the name field.
    EXPECT_EQ(6, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_FALSE(screen->nameConfirmed);
    EXPECT_EQ(HS_FOCUS_NAME, screen->focus);
}

TEST_F(HighScoreScreenTest, NotYetBeforeConfirmingDropsTheResult) {
    auto screen = makeScreen();
    ASSERT_TRUE(screen->qualifies(1, 1, 1));
    screen->nameEntry = true;
    screen->handleKey(static_cast<GameKey>('a'));
    screen->handleKey(GAME_KEY_LEFT);  // name field -> not yet
    EXPECT_EQ(HIGHSCORE_TO_GAME_MENU, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_FALSE(screen->nameEntry);
    EXPECT_TRUE(screen->entries.empty());
    // Nothing was inserted, so the file that was created empty stays empty.
    EXPECT_EQ("", listFile());
}

TEST_F(HighScoreScreenTest, NotYetAfterConfirmingKeepsTheResultWaiting) {
    auto screen = makeScreen();
    ASSERT_TRUE(screen->qualifies(1, 1, 1));
    screen->nameEntry = true;
    for (char c : std::string("kim")) screen->handleKey(static_cast<GameKey>(c));
    EXPECT_EQ(6, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_TRUE(screen->nameConfirmed);
    EXPECT_EQ(HS_FOCUS_OK, screen->focus);
    screen->handleKey(GAME_KEY_RIGHT);  // OK -> not yet
    EXPECT_EQ(HIGHSCORE_TO_GAME_MENU, screen->handleKey(GAME_KEY_ENTER));
    // Not yet after confirming leaves to the menu but keeps the name entry open with the typed
    // name; only the confirmation is cleared.
    EXPECT_FALSE(screen->nameConfirmed);
    EXPECT_TRUE(screen->nameEntry);
    EXPECT_EQ("kim", screen->pendingEntry.name);
    EXPECT_TRUE(screen->entries.empty());

    // The next visit resumes the name panel with the typed name: back to the field,
    // confirm, and OK inserts it.
    EXPECT_EQ(6, screen->handleKey(GAME_KEY_DOWN));
    EXPECT_EQ(HS_FOCUS_NAME, screen->focus);
    EXPECT_EQ(6, screen->handleKey(GAME_KEY_ENTER));
    EXPECT_EQ(HIGHSCORE_TO_GAME_MENU, screen->handleKey(GAME_KEY_ENTER));
    ASSERT_EQ(1u, screen->entries.size());
    EXPECT_EQ("kim:1:1:1\n", listFile());
}

TEST_F(HighScoreScreenTest, EscapeLeavesNameEntry) {
    auto screen = makeScreen();
    ASSERT_TRUE(screen->qualifies(1, 1, 1));
    screen->nameEntry = true;
    // Escape closes the name panel without inserting the pending entry.
    EXPECT_EQ(HIGHSCORE_LEAVE, screen->handleKey(GAME_KEY_ESCAPE));
    EXPECT_FALSE(screen->nameEntry);
    EXPECT_TRUE(screen->entries.empty());
}

TEST(HighScoreTime, FormatsHoursMinutesSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{3725, "01:02:05"}, {5, "00:00:05"}, {0, "00:00:00"}, {36000 + 600 + 10, "10:10:10"},
                 {360000, "100:00:00"}, {-5, "00:00:00"}};
    // Hours take at least two digits and have no upper limit (360000 s gives 100:00:00); a
    // negative time shows as zero, and 3725 s is 1 h 2 min 5 s.
    for (const auto& c : cases) EXPECT_EQ(c.text, CHighScoreScreen::formatTime(c.seconds)) << c.seconds;
}

}  // namespace
