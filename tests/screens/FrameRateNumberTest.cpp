// The technical panel's tacho tells the frame rate as a number too, in the lower part of the
// dial that the needle leaves free.
#include <cmath>
#include <limits>

#include "FrameRateNumber.h"
#include "ScreenTestSupport.h"

namespace {

TEST(FrameRateNumberText, WholeFramesNeverNegativeNorEndless) {
    const struct {
        float fps;
        const char* text;
    } cases[] = {
        {59.6f, "60"},
        {30.0f, "30"},
        {0.4f, "0"},
        {-5.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
        {123456.0f, "9999"},
    };
    for (const auto& c : cases) EXPECT_EQ(CFrameRateNumber::text(c.fps), c.text) << c.fps;
}

class FrameRateNumberDrawTest : public ScreenTest {};

// Drawn over the dial: white lettering on a black box under the dial's centre, different for
// another rate, and the GL state as it was.
TEST_F(FrameRateNumberDrawTest, TheNumberStandsUnderTheDialsCentre) {
    CFrameRateNumber number;
    auto drawAt = [&](float fps) {
        clearTo(64, 0, 0);
        sceneState();
        GLStateSnapshot before = GLStateSnapshot::capture();
        number.drawNumber(fps);
        EXPECT_TRUE(sameState(before, GLStateSnapshot::capture()));
        std::vector<Rgb> pixels;
        for (int y = 566; y <= 579; ++y)
            for (int x = 740; x <= 780; ++x) pixels.push_back(overlayPixel(x, y));
        return pixels;
    };
    const std::vector<Rgb> thirty = drawAt(30.0f);
    const std::vector<Rgb> sixty = drawAt(60.0f);
    int white = 0, black = 0, differing = 0;
    for (size_t i = 0; i < thirty.size(); ++i) {
        if (thirty[i].r > 240 && thirty[i].g > 240 && thirty[i].b > 240) ++white;
        if (thirty[i].r < 10 && thirty[i].g < 10 && thirty[i].b < 10) ++black;
        if (thirty[i].r != sixty[i].r || thirty[i].g != sixty[i].g) ++differing;
    }
    EXPECT_GT(white, 8) << "the digits in white";
    EXPECT_GT(black, 30) << "on black";
    EXPECT_GT(differing, 5) << "another rate, another number";
}

}  // namespace
