// Layout read back from the frame buffer at the resolutions the options screen offers: the
// save list keeps its entries inside its frame, high-score names of the longest allowed
// length stay clear of the Level column, every options row is lettered alike, titles stand
// bright in the middle, and unselected menu entries keep a contrast of 4.5 : 1 with what is
// behind them (with the game's own pictures).
#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "GameMenu.h"
#include "HighScoreScreen.h"
#include "LoadSaveScreen.h"
#include "OptionsScreen.h"
#include "OverlayText.h"
#include "ScreenTestSupport.h"
#include "StartMenu.h"

namespace {

struct Viewport {
    int width, height;
};
const Viewport SIZES[] = {{640, 480}, {800, 600}, {1024, 768}};

class LegibleLayoutTest : public ScreenTest {
protected:
    void TearDown() override {
        glViewport(0, 0, GLContextTest::WIDTH, GLContextTest::HEIGHT);
        ScreenTest::TearDown();
    }
    // The frame drawn into a viewport of the given size at the lower left of the window.
    std::vector<unsigned char> render(const Viewport& size, const std::function<void()>& draw) {
        glViewport(0, 0, size.width, size.height);
        clearTo(0, 0, 0);
        draw();
        glFinish();
        std::vector<unsigned char> pixels(static_cast<size_t>(size.width) * size.height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    static bool differs(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                        size_t pixel) {
        for (int c = 0; c < 3; ++c)
            if (a[pixel * 4 + c] != b[pixel * 4 + c]) return true;
        return false;
    }
    // A picture the game draws, from the build's content.
    int gamePicture(const char* name) {
        const std::string path = std::string(COLDCRATES_GAME_DIR) + "/textures/" + name;
        const int index = textures->count();
        EXPECT_TRUE(textures->load(path.c_str())) << path;
        return index;
    }
};

// Relative luminance of an sRGB pixel, as contrast ratios are defined on.
double luminance(const std::vector<unsigned char>& pixels, size_t pixel) {
    double channel[3];
    for (int c = 0; c < 3; ++c) {
        const double v = pixels[pixel * 4 + c] / 255.0;
        channel[c] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * channel[0] + 0.7152 * channel[1] + 0.0722 * channel[2];
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// An area of the overlay in the pixels of a viewport (rows counted from the top).
struct PixelBox {
    int left, top, right, bottom;
    PixelBox(const Viewport& size, int l, int t, int r, int b)
        : left(l * size.width / 800), top(t * size.height / 600), right(r * size.width / 800),
          bottom(b * size.height / 600) {}
};

// The luminance of the lettering in an area: of the pixels brighter than halfway between the
// darkest and the brightest, the level that four in five of them reach (the strokes' core,
// not the smoothed edges).
double letteringLuminance(const std::vector<unsigned char>& pixels, const Viewport& size, const PixelBox& box) {
    std::vector<double> values;
    for (int row = box.top; row < box.bottom; ++row)
        for (int x = box.left; x < box.right; ++x)
            values.push_back(luminance(pixels, static_cast<size_t>(size.height - 1 - row) * size.width + x));
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end(), std::greater<double>());
    const double half = (values.front() + values.back()) / 2.0;
    const size_t bright = std::count_if(values.begin(), values.end(), [half](double v) { return v > half; });
    return values[bright * 4 / 5];
}

double pixelLuminance(const std::vector<unsigned char>& pixels, const Viewport& size, int overlayX, int overlayY) {
    const int x = overlayX * size.width / 800, row = overlayY * size.height / 600;
    return luminance(pixels, static_cast<size_t>(size.height - 1 - row) * size.width + x);
}

// Columns and rows of an area where the frame differs from a reference frame.
struct InkExtent {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    bool any() const { return right >= 0; }
};
InkExtent inkBetween(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                     const Viewport& size, const PixelBox& box) {
    InkExtent ink;
    for (int row = box.top; row < box.bottom; ++row)
        for (int x = box.left; x < box.right; ++x) {
            const size_t pixel = static_cast<size_t>(size.height - 1 - row) * size.width + x;
            bool changed = false;
            for (int c = 0; c < 3; ++c) changed = changed || a[pixel * 4 + c] != b[pixel * 4 + c];
            if (!changed) continue;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, row), ink.bottom = std::max(ink.bottom, row);
        }
    return ink;
}

// Differences between a list of 30 long-named saves and an empty one, in three scroll positions:
// none outside the list's frame, and some inside it.
TEST_F(LegibleLayoutTest, SaveListEntriesStayInsideTheirFrame) {
    for (int i = 0; i < 30; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "saves/WWWWWWWWWWWWWWWWWWWWWW%03d.sav", i);
        folder->write(name, "// t\n1.00 1\n// p\n0 0 0 0 0 0 0 1 0\n// l\n12\n");
    }
    for (const Viewport& size : SIZES) {
        for (int highlighted : {0, 14, 29}) {
            SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height << ", entry " << highlighted);
            CLoadSaveScreen full(-1, -1, -1, -1);
            full.open(true);
            ASSERT_EQ(30u, full.fileNames.size());
            full.draw(nullptr, textures.get(), nullptr);  // learns how many rows fit
            full.listIndex = highlighted;
            full.handleKey(GAME_KEY_DOWN);
            full.handleKey(GAME_KEY_UP);
            ASSERT_EQ(highlighted, full.listIndex);
            ASSERT_GE(full.visibleRows, 6) << "rows of a legible height";
            CLoadSaveScreen empty(-1, -1, -1, -1);
            empty.open(true);
            empty.fileNames.clear();
            empty.summaries.clear();
            empty.focus = FOCUS_LIST;  // same button colours as the full list

            auto withEntries = render(size, [&] { full.draw(nullptr, textures.get(), nullptr); });
            auto without = render(size, [&] { empty.draw(nullptr, textures.get(), nullptr); });

            // The frame in pixels, one pixel of rounding on every side.
            int frameLeft = SAVE_LIST_LEFT * size.width / 800 - 1;
            int frameRight = (SAVE_LIST_RIGHT * size.width + 799) / 800 + 1;
            int frameTop = SAVE_LIST_TOP * size.height / 600 - 1;
            int frameBottom = (SAVE_LIST_BOTTOM * size.height + 599) / 600 + 1;
            int outside = 0, inside = 0;
            for (int y = 0; y < size.height; ++y) {
                int overlayRow = size.height - 1 - y;  // read back from the bottom
                for (int x = 0; x < size.width; ++x) {
                    if (!differs(withEntries, without, static_cast<size_t>(y) * size.width + x)) continue;
                    bool inFrame = x >= frameLeft && x <= frameRight && overlayRow >= frameTop &&
                                   overlayRow <= frameBottom;
                    ++(inFrame ? inside : outside);
                }
            }
            EXPECT_EQ(0, outside) << "pixels of list entries outside the list's frame";
            EXPECT_GT(inside, 1000) << "the entries are drawn";
        }
    }
}

// Pixels that change with the names, and pixels that change with the level numbers: at every
// resolution, all of the first lie left of all of the second.
TEST_F(LegibleLayoutTest, LongestHighScoreNamesStayLeftOfTheLevelColumn) {
    auto listWith = [](const std::string& name, int level) {
        std::unique_ptr<CHighScoreScreen> screen(new CHighScoreScreen(-1, -1, -1));
        screen->entries.clear();
        for (int i = 0; i < HIGHSCORE_SHOWN; ++i)
            screen->entries.push_back(HighScoreEntry{name, level, 999999, 359999});
        return screen;
    };
    const std::string longest(HIGHSCORE_NAME_MAX, 'W');
    for (const Viewport& size : SIZES) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        auto named = listWith(longest, 11);
        auto unnamed = listWith("", 11);
        auto otherLevel = listWith(longest, 88);
        auto a = render(size, [&] { named->draw(nullptr, textures.get(), nullptr); });
        auto b = render(size, [&] { unnamed->draw(nullptr, textures.get(), nullptr); });
        auto c = render(size, [&] { otherLevel->draw(nullptr, textures.get(), nullptr); });
        int nameLeft = size.width, nameRight = -1, levelLeft = size.width;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                size_t pixel = static_cast<size_t>(y) * size.width + x;
                if (differs(a, b, pixel)) {
                    nameLeft = std::min(nameLeft, x);
                    nameRight = std::max(nameRight, x);
                }
                if (differs(a, c, pixel)) levelLeft = std::min(levelLeft, x);
            }
        ASSERT_GE(nameRight, 0) << "names are drawn";
        ASSERT_LT(levelLeft, size.width) << "levels are drawn";
        EXPECT_LT(nameRight, levelLeft);
        // The whole name is shown, not cut short: as wide as the font draws it.
        glViewport(0, 0, size.width, size.height);
        OverlayFont font = overlayFont();
        int fullWidth = glutBitmapLength(font.glutFont, reinterpret_cast<const unsigned char*>(longest.c_str()));
        EXPECT_GE(nameRight - nameLeft + 4, fullWidth);
    }
}

// Every options row, the first six as much as the last four, is lettered in one font size and
// one colour: the lettering of each label is as tall as the others' and, unselected, as bright.
TEST_F(LegibleLayoutTest, EveryOptionsRowIsLetteredAlike) {
    const int rows = 11;
    const int rowTops[rows] = {176, 201, 226, 251, 276, 301, 326, 351, 376, 401, 426};
    for (const Viewport& size : SIZES) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        COptionsScreen options(gamePicture("options.tga"), gamePicture("resolution.tga"), gamePicture("color.tga"),
                               gamePicture("refresh.tga"), gamePicture("music.tga"), gamePicture("autosave.tga"),
                               gamePicture("tech_info.tga"), gamePicture("ok.tga"));
        options.optionRow = rows;  // OK: every row unselected
        auto frame = render(size, [&] { options.draw(nullptr, textures.get(), nullptr); });
        auto empty = render(size, [&] {
            CScreen plain;
            plain.beginOverlay();
            glColor4ub(PANEL_GREY, PANEL_GREY, PANEL_GREY + 4, 255);
            glBegin(GL_QUADS);
            glVertex2i(0, 0), glVertex2i(0, 600), glVertex2i(800, 600), glVertex2i(800, 0);
            glEnd();
            plain.endOverlay();
        });
        std::vector<int> heights;
        std::vector<double> brightness;
        for (int row = 0; row < rows; ++row) {
            // The label column of the row, left of the values.
            PixelBox label(size, 165, rowTops[row], 330, rowTops[row] + 24);
            InkExtent ink = inkBetween(frame, empty, size, label);
            ASSERT_TRUE(ink.any()) << "row " << row << " has a label";
            heights.push_back(ink.bottom - ink.top + 1);
            brightness.push_back(letteringLuminance(frame, size, label));
        }
        for (int row = 1; row < rows; ++row) {
            EXPECT_NEAR(heights[row], heights[0], 3 + size.height / 300) << "row " << row << " against row 0";
            EXPECT_NEAR(brightness[row], brightness[0], 0.05) << "row " << row << " against row 0";
        }
    }
}

// The titles of the options and the high-score list: lettering centred on the screen and bright.
TEST_F(LegibleLayoutTest, TitlesAreCentredAndBright) {
    for (const Viewport& size : SIZES) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        COptionsScreen options(gamePicture("options.tga"), -1, -1, -1, -1, -1, -1, -1);
        COptionsScreen untitled(-1, -1, -1, -1, -1, -1, -1, -1);
        CHighScoreScreen scores(gamePicture("highscore.tga"), -1, -1);
        CHighScoreScreen unscored(-1, -1, -1);
        struct Title {
            const char* name;
            std::function<void()> with, without;
            int top, bottom;
        } titles[] = {
            {"Options", [&] { options.draw(nullptr, textures.get(), nullptr); },
             [&] { untitled.draw(nullptr, textures.get(), nullptr); }, 135, 170},
            {"High Scores", [&] { scores.draw(nullptr, textures.get(), nullptr); },
             [&] { unscored.draw(nullptr, textures.get(), nullptr); }, 115, 150},
        };
        for (const Title& title : titles) {
            SCOPED_TRACE(title.name);
            auto a = render(size, title.with);
            auto b = render(size, title.without);
            PixelBox area(size, 110, title.top, 690, title.bottom);
            InkExtent ink = inkBetween(a, b, size, area);
            ASSERT_TRUE(ink.any());
            const double centre = (ink.left + ink.right) / 2.0;
            EXPECT_NEAR(centre, size.width / 2.0, size.width / 100.0) << "lettering from " << ink.left << " to " << ink.right;
            EXPECT_GT(letteringLuminance(a, size, area), 0.6) << "bright lettering";
        }
    }
}

// Unselected entries of the start menu (over its dimmed picture) and of the in-game menu (over
// a bright scene) read at a contrast of at least 4.5 : 1 against what surrounds their lettering.
TEST_F(LegibleLayoutTest, UnselectedMenuEntriesKeepAContrastOfFourAndAHalf) {
    const int loading = gamePicture("mainLoading.bmp"), title = gamePicture("mainTitle.tga");
    const int exitPicture = gamePicture("exit.tga"), newGame = gamePicture("newgame.tga");
    const int load = gamePicture("loadgame.tga"), save = gamePicture("savegame.tga");
    const int scores = gamePicture("highscore.tga"), optionsPicture = gamePicture("options.tga");
    const int resume = gamePicture("resume.tga"), levels = gamePicture("levels.tga");
    for (const Viewport& size : SIZES) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        CStartMenu start(loading, title, exitPicture, newGame, load, save, scores, optionsPicture);
        start.levelsTexture = levels;
        start.fadingIn = false;
        start.menuActive = true;
        start.titleSoundPending = false;
        start.titleY = 5;
        start.fadeLevel[0] = start.fadeLevel[1] = start.fadeLevel[2] = 39;
        start.highlight = 5;  // Exit: the five entries on the board unselected
        auto startFrame = render(size, [&] {
            sceneState();
            start.draw(nullptr, textures.get(), nullptr);
        });
        const int startTops[5] = {150, 181, 212, 243, 274};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(::testing::Message() << "start menu entry " << i);
            const double ink = letteringLuminance(startFrame, size, PixelBox(size, 120, startTops[i], 370, startTops[i] + 25));
            const double behind = pixelLuminance(startFrame, size, 365, startTops[i] + 12);
            EXPECT_GE(contrast(ink, behind), 4.5);
        }

        CGameMenu menu(title, exitPicture, newGame, load, save, scores, optionsPicture, resume);
        menu.levelsTexture = levels;
        menu.highlight = GAME_ENTRY_RESUME;
        auto menuFrame = render(size, [&] {
            clearTo(230, 230, 220);  // a bright wall behind the menu
            sceneState();
            menu.draw(nullptr, textures.get(), nullptr);
        });
        const int menuTops[GAME_ENTRY_COUNT] = {150, 190, 230, 270, 310, 350, 390, 470};
        for (int i = GAME_ENTRY_NEW_GAME; i < GAME_ENTRY_COUNT; ++i) {
            SCOPED_TRACE(::testing::Message() << "in-game menu entry " << i);
            const double ink = letteringLuminance(menuFrame, size, PixelBox(size, 120, menuTops[i], 370, menuTops[i] + 25));
            const double behind = pixelLuminance(menuFrame, size, 365, menuTops[i] + 12);
            EXPECT_GE(contrast(ink, behind), 4.5);
        }

        // The empty rows of the high-score list, on its panel.
        CHighScoreScreen list(-1, -1, -1);
        list.entries.clear();
        auto listFrame = render(size, [&] { list.draw(nullptr, textures.get(), nullptr); });
        const double rows = letteringLuminance(listFrame, size, PixelBox(size, 110, 190, 690, 420));
        EXPECT_GE(contrast(rows, pixelLuminance(listFrame, size, 650, 470)), 4.5) << "high-score rows";
    }
}

}  // namespace
