// Layout read back from the frame buffer at the resolutions the options screen offers: the
// save list keeps its entries inside its frame, and high-score names of the longest allowed
// length stay clear of the Level column.
#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "HighScoreScreen.h"
#include "LoadSaveScreen.h"
#include "OverlayText.h"
#include "ScreenTestSupport.h"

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
};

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
            full.handleKey(103, false);
            full.handleKey(101, false);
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

}  // namespace
