// The map (M held) read back from the frame buffer on a small room: it shows the whole room
// flat from straight above in the very first frame and stays so, centred in the window
// above the HUD and scaled to fit it, north up, its cells told apart, at several window
// shapes; full and empty fridges are marked apart; letting go of M gives back the view
// before, pixel for pixel.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KeyState.h"
#include "MapView.h"
#include "OverviewMap.h"
#include "ScenarioFixture.h"
#include "Screen.h"

namespace {

// A closed room x 0..6, z 0..4; fridges on (1, 0) and (4, 0), both open south; a crate on
// (2, 2); the player on (3, 3) looking north, nearly level.
const std::string ROOM =
    "floor:0:1\n0 0 0 0 0 4 6 0 4 6 0 0\n"
    "wall:0:4\n0 0 0 6 0 0 6 2 0 0 2 0\n6 0 4 0 0 4 0 2 4 6 2 4\n"
    "0 0 4 0 0 0 0 2 0 0 2 4\n6 0 0 6 0 4 6 2 4 6 2 0\n"
    "box:0:1\n2 0 2\n"
    "fridge:0:2\n1.5 0.79 0.5 0\n4.5 0.79 0.5 0\n"
    "player:0:1\n3.5 1.1 3.5 3.5 0.5 0.5 0 1 0\n";

const unsigned char STONE[3] = {178, 164, 140};
const unsigned char ARROW[3] = {255, 214, 64};

// One frame's picture, top row first, of a viewport of the given size.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    bool is(int x, int y, const unsigned char* colour) const {
        const unsigned char* p = at(x, y);
        return p[0] == colour[0] && p[1] == colour[1] && p[2] == colour[2];
    }
};

// Where the pixels of one colour lie, in the rows above a limit.
struct Spread {
    int count = 0;
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    double sumX = 0, sumY = 0;
    double centreX() const { return sumX / count; }
    double centreY() const { return sumY / count; }
};

Spread spreadOf(const Picture& picture, const unsigned char* colour, int belowRow) {
    Spread s;
    for (int y = 0; y < belowRow; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.is(x, y, colour)) {
                ++s.count;
                s.minX = std::min(s.minX, x), s.maxX = std::max(s.maxX, x);
                s.minY = std::min(s.minY, y), s.maxY = std::max(s.maxY, y);
                s.sumX += x, s.sumY += y;
            }
    return s;
}

// Mean brightness of the middle half of a square of the picture.
double meanBrightness(const Picture& picture, double left, double top, double side) {
    double sum = 0;
    int count = 0;
    for (int y = (int)(top + side / 4); y < (int)(top + 3 * side / 4); ++y)
        for (int x = (int)(left + side / 4); x < (int)(left + 3 * side / 4); ++x, ++count) {
            const unsigned char* p = picture.at(x, y);
            sum += p[0] + p[1] + p[2];
        }
    return count ? sum / (3.0 * count) : 0.0;
}

int rowsDiffering(const Picture& a, const Picture& b, int rows) {
    int count = 0;
    for (int y = 0; y < rows; ++y)
        if (!std::equal(a.at(0, y), a.at(0, y) + a.width * 3, b.at(0, y))) ++count;
    return count;
}

class MapViewTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        writeLevel(1, ROOM);
        startGame();
    }
    void TearDown() override {
        releaseAllKeys();
        ScenarioTest::TearDown();
    }

    // The game's frame as display draws it, read back before any buffer swap.
    Picture drawnFrame(int width, int height) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        CPlayer& p = player();
        gluLookAt(p.eye->x, p.eye->y, p.eye->z, p.centre->x, p.centre->y, p.centre->z, p.up->x, p.up->y, p.up->z);
        glColor3ub(255, 255, 255);
        p.extractFrustum();
        float light[4] = {0.0f, 10.0f, 0.0f, 1.0f};
        level().render(&p, light, STATE_PLAYING, false, 50.0f, false, false);
        glFinish();
        Picture picture;
        picture.width = width;
        picture.height = height;
        std::vector<unsigned char> upsideDown(static_cast<size_t>(width) * height * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, upsideDown.data());
        picture.rgb.resize(upsideDown.size());
        for (int y = 0; y < height; ++y)
            std::copy_n(&upsideDown[static_cast<size_t>(height - 1 - y) * width * 3], width * 3,
                        &picture.rgb[static_cast<size_t>(y) * width * 3]);
        return picture;
    }
};

struct WindowCase {
    const char* name;
    int width, height;
};

TEST_F(MapViewTest, ShowsTheWholeRoomFlatAtOnceCentredAboveTheHud) {
    const WindowCase windows[] = {{"4:3", 1024, 768}, {"wide", 1024, 400}, {"tall", 600, 768}};
    for (const WindowCase& window : windows) {
        SCOPED_TRACE(window.name);
        theGame->reshape(window.width, window.height);
        const OverlayArea area = overlayArea(window.width, window.height);
        const int mapBottom = area.top + MAP_BOTTOM_OVERLAY_Y * area.height / 600;

        driver->hold(HELD_KEY_M, true);
        driver->frame();  // the idle of this frame opens the map
        ASSERT_TRUE(player().overview);
        const Picture first = drawnFrame(window.width, window.height);
        driver->frames(40);
        const Picture later = drawnFrame(window.width, window.height);
        EXPECT_EQ(0, rowsDiffering(first, later, mapBottom)) << "the map neither rises nor zooms";

        // The wall tops frame the room in stone colour: the whole frame is in the map area,
        // centred in it, and as large as the area allows (the room is 6 by 4 cells).
        const Spread walls = spreadOf(first, STONE, window.height);
        ASSERT_GT(walls.count, 100) << "no wall tops in view";
        EXPECT_GT(walls.minX, 0);
        EXPECT_LT(walls.maxX, window.width - 1);
        EXPECT_GT(walls.minY, 0);
        EXPECT_LT(walls.maxY, mapBottom) << "the HUD covers part of the room";
        EXPECT_NEAR(window.width / 2.0, (walls.minX + walls.maxX) / 2.0, 3.0) << "centred across";
        EXPECT_NEAR(mapBottom / 2.0, (walls.minY + walls.maxY) / 2.0, 3.0) << "centred in the map area";
        const double fillAcross = (walls.maxX - walls.minX) / static_cast<double>(window.width);
        const double fillDown = (walls.maxY - walls.minY) / static_cast<double>(mapBottom);
        EXPECT_GT(std::max(fillAcross, fillDown), 0.85) << "scaled to fit the area";
        // Flat and square: the 6 by 4 room with the wall tops around it, 7 by 5 cells, keeps
        // its shape, as only a view from straight above shows it.
        const double shape = (walls.maxX - walls.minX) / static_cast<double>(walls.maxY - walls.minY);
        EXPECT_NEAR(1.4, shape, 0.04) << "a 7 by 5 frame";

        // North up: the fridges by the north wall lie in the upper half, the left one (west)
        // left; the player's arrow stands on (3, 3), right of the middle and low.
        const Spread fridges = spreadOf(first, MAP_EMPTY_FRIDGE_COLOUR, mapBottom);
        ASSERT_GT(fridges.count, 20);
        EXPECT_LT(fridges.maxY, mapBottom / 2);
        const Spread arrow = spreadOf(first, ARROW, mapBottom);
        ASSERT_GT(arrow.count, 20) << "no arrow for the player";
        EXPECT_GT(arrow.centreX(), window.width / 2.0);
        EXPECT_GT(arrow.centreY(), mapBottom / 2.0);
        EXPECT_LT(arrow.maxY, walls.maxY);

        // Cells stand apart on a floor of one colour: neighbours are shaded differently and
        // a line of a third colour runs between them (cells (0, 3) and (1, 3) of the room).
        const double cellSize = (walls.maxX - walls.minX + 1) / 7.0;
        const double rowTop = walls.minY + 3.5 * cellSize;
        const double west = meanBrightness(first, walls.minX + 0.5 * cellSize, rowTop, cellSize);
        const double next = meanBrightness(first, walls.minX + 1.5 * cellSize, rowTop, cellSize);
        EXPECT_GT(std::fabs(west - next), 15.0) << "neighbouring cells look alike";
        const int borderX = (int)std::lround(walls.minX + 1.5 * cellSize);
        const int borderY = (int)(rowTop + cellSize / 2);
        int lineColumns = 0;
        for (int x = borderX - 3; x <= borderX + 3; ++x) {
            const unsigned char* p = first.at(x, borderY);
            const double brightness = (p[0] + p[1] + p[2]) / 3.0;
            if (std::fabs(brightness - west) > 20.0 && std::fabs(brightness - next) > 20.0) ++lineColumns;
        }
        EXPECT_GE(lineColumns, 1) << "no cell line between the cells";

        driver->hold(HELD_KEY_M, false);
        driver->frame();
        ASSERT_FALSE(player().overview);
    }
}

TEST_F(MapViewTest, FullAndEmptyFridgesAreMarkedApart) {
    theGame->reshape(1024, 768);
    const int mapBottom = MAP_BOTTOM_OVERLAY_Y * 768 / 600;
    CObject* east = objectOfKind<CObject>(KIND_FRIDGE, 1, 1);
    ASSERT_NE(east, nullptr);
    east->satisfied = true;  // the east fridge holds a crate
    driver->hold(HELD_KEY_M, true);
    driver->frame();
    const Picture map = drawnFrame(1024, 768);

    const Spread empty = spreadOf(map, MAP_EMPTY_FRIDGE_COLOUR, mapBottom);
    const Spread full = spreadOf(map, MAP_FULL_FRIDGE_COLOUR, mapBottom);
    ASSERT_GT(empty.count, 20) << "no mark of the empty fridge";
    ASSERT_GT(full.count, 20) << "no mark of the full fridge";
    EXPECT_LT(empty.maxX, 512) << "the empty mark is on the west fridge only";
    EXPECT_GT(full.minX, 512) << "the full mark is on the east fridge only";
    EXPECT_GT(full.count, 2 * empty.count) << "a full fridge is filled, not only marked on its side";
}

TEST_F(MapViewTest, LettingGoOfMGivesBackTheViewBefore) {
    theGame->reshape(1024, 768);
    driver->motion(430, 280);  // some heading and pitch of the player's own
    driver->frames(2);
    const CVector eye = *player().eye, centre = *player().centre;
    const Picture before = drawnFrame(1024, 768);

    driver->hold(HELD_KEY_M, true);
    driver->frames(5);
    driver->motion(100, 500);  // mouse look is off under the map
    driver->hold(HELD_KEY_M, false);
    driver->frame();
    ASSERT_FALSE(player().overview);
    EXPECT_EQ(eye.x, player().eye->x);
    EXPECT_EQ(eye.y, player().eye->y);
    EXPECT_EQ(eye.z, player().eye->z);
    EXPECT_EQ(centre.x, player().centre->x);
    EXPECT_EQ(centre.y, player().centre->y);
    EXPECT_EQ(centre.z, player().centre->z);
    const Picture after = drawnFrame(1024, 768);
    EXPECT_EQ(0, rowsDiffering(before, after, 560)) << "the scene as it was before the map";
}

}  // namespace
