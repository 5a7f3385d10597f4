// The F1 panel of keys: it names every key of play, and its rows stay legible and inside the
// panel at small, middle and large window sizes.
#include <GL/freeglut.h>

#include <set>
#include <string>
#include <vector>

#include "OverlayText.h"
#include "PlayNotes.h"
#include "ScreenTestSupport.h"

namespace {

// The keys named in the key column: each piece between " / " and ", " up to its first space
// ("M (held)" names M, "click a floor cell" names the click).
std::set<std::string> keysNamed() {
    std::set<std::string> keys;
    for (int i = 0; i < CPlayNotes::KEY_LINE_COUNT; ++i) {
        std::string column = CPlayNotes::KEY_LINES[i][0];
        size_t start = 0;
        while (start <= column.size()) {
            size_t end = std::min(column.find(" / ", start), column.find(", ", start));
            if (end == std::string::npos) end = column.size();
            const std::string piece = column.substr(start, end - start);
            keys.insert(piece.substr(0, piece.find(' ')));
            start = end + (end < column.size() && column[end] == ',' ? 2 : 3);
        }
    }
    return keys;
}

TEST(KeysPanel, NamesEveryKeyOfPlay) {
    const char* const keysOfPlay[] = {"W",  "Up", "S",  "Down", "A",  "D",  "Q",  "E",  "Left",
                                      "Right", "mouse", "click", "U", "Backspace", "Y", "Shift+U", "R",
                                      "M",  "H",  "F1", "F2", "F3", "F4", "F5", "F6", "F7",
                                      "F8", "F9", "F11", "F12", "Escape"};
    const std::set<std::string> named = keysNamed();
    for (const char* key : keysOfPlay) EXPECT_EQ(1u, named.count(key)) << key << " is missing from the F1 panel";
    for (int i = 0; i < CPlayNotes::KEY_LINE_COUNT; ++i)
        EXPECT_STRNE("", CPlayNotes::KEY_LINES[i][1]) << "no action for " << CPlayNotes::KEY_LINES[i][0];
}

struct WindowSize {
    int width, height;
};
const WindowSize SIZES[] = {{640, 480}, {1024, 768}, {1920, 1080}};

class KeysPanelTest : public ScreenTest {
protected:
    void TearDown() override {
        glViewport(0, 0, GLContextTest::WIDTH, GLContextTest::HEIGHT);
        ScreenTest::TearDown();
    }
};

// Laid out for the font of each window size: inside the 800x600 layout, no key running into
// its action, no action cut or past the panel's edge, the rows below the title and above
// the closing line, and a font at least 13 pixels high.
TEST_F(KeysPanelTest, RowsFitTheirColumnsAtEveryWindowSize) {
    for (const WindowSize& size : SIZES) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        glViewport(0, 0, size.width, size.height);
        const OverlayFont font = overlayFont();
        const CPlayNotes::SKeysLayout layout = CPlayNotes::keysLayout();
        EXPECT_GE(font.pixelHeight, 13);
        EXPECT_GE(layout.left, 0);
        EXPECT_LE(layout.right, 800);
        EXPECT_GE(layout.top, 0);
        EXPECT_LE(layout.bottom, 600);
        EXPECT_GE(layout.rowHeight, overlayLineHeight(font));
        for (int i = 0; i < CPlayNotes::KEY_LINE_COUNT; ++i) {
            SCOPED_TRACE(CPlayNotes::KEY_LINES[i][0]);
            EXPECT_LE(layout.keyX + overlayTextWidth(font, CPlayNotes::KEY_LINES[i][0]) + 8, layout.textX);
            EXPECT_LE(layout.textX + overlayTextWidth(font, CPlayNotes::KEY_LINES[i][1]), layout.right - 8);
        }
        const int lastRow = layout.firstRowY + (CPlayNotes::KEY_LINE_COUNT - 1) * layout.rowHeight;
        EXPECT_GE(layout.titleY - overlayLineHeight(font), layout.top);
        EXPECT_GE(layout.firstRowY - layout.titleY, layout.rowHeight);
        EXPECT_GE(layout.closeY - lastRow, layout.rowHeight);
        EXPECT_LE(layout.closeY + overlayDescent(font), layout.bottom - 4);
    }
}

// Read back where the window is large enough: every row shows its key and its action in
// their colours, and no key colour lies outside the panel.
TEST_F(KeysPanelTest, EveryRowIsDrawnInsideThePanel) {
    const unsigned char keyColour[3] = {255, 210, 120};
    const unsigned char textColour[3] = {235, 235, 235};
    for (const WindowSize& size : SIZES) {
        if (size.width > GLContextTest::WIDTH || size.height > GLContextTest::HEIGHT) continue;
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        glViewport(0, 0, size.width, size.height);
        clearTo(0, 0, 0);
        CPlayNotes notes;
        notes.keysShown = true;
        const int movesByLevel[1] = {0};
        notes.drawNotes(CPlayNotes::SInPlay{0, false, false, false, 0, 0, movesByLevel, 0});
        glFinish();
        std::vector<unsigned char> rgb(static_cast<size_t>(size.width) * size.height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        auto is = [&](int x, int yFromTop, const unsigned char* colour) {
            const unsigned char* p = &rgb[(static_cast<size_t>(size.height - 1 - yFromTop) * size.width + x) * 3];
            return p[0] == colour[0] && p[1] == colour[1] && p[2] == colour[2];
        };
        const CPlayNotes::SKeysLayout layout = CPlayNotes::keysLayout();
        auto toX = [&](int overlayX) { return overlayX * size.width / 800; };
        auto toY = [&](int overlayY) { return overlayY * size.height / 600; };
        for (int i = 0; i < CPlayNotes::KEY_LINE_COUNT; ++i) {
            SCOPED_TRACE(CPlayNotes::KEY_LINES[i][0]);
            const int baseline = layout.firstRowY + i * layout.rowHeight;
            int keyPixels = 0, textPixels = 0;
            for (int y = toY(baseline - layout.rowHeight + 2); y <= toY(baseline + 2) && y < size.height; ++y)
                for (int x = toX(layout.left); x < toX(layout.right) && x < size.width; ++x) {
                    if (is(x, y, keyColour) && x < toX(layout.textX)) ++keyPixels;
                    if (is(x, y, textColour) && x >= toX(layout.textX)) ++textPixels;
                }
            EXPECT_GT(keyPixels, 5);
            EXPECT_GT(textPixels, 5);
        }
        int outside = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                if (is(x, y, keyColour) &&
                    (x < toX(layout.left) || x > toX(layout.right) || y < toY(layout.top) || y > toY(layout.bottom) + 1))
                    ++outside;
        EXPECT_EQ(0, outside);
    }
}

}  // namespace
