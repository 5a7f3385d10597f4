// Drawing of every screen in a real GL context: GL state left as found, pixels where the
// picture is the behaviour.
#include <functional>

#include "Clock.h"
#include "CreditsScreen.h"
#include "GameMenu.h"
#include "HighScoreScreen.h"
#include "Hud.h"
#include "LoadSaveScreen.h"
#include "OptionsScreen.h"
#include "ScreenTestSupport.h"
#include "StartMenu.h"

namespace {

// Fixture for drawing checks in a real GL context; each case reads the overlay pixels the drawing
// leaves.
class ScreenDrawTest : public ScreenTest {};

// A named case whose callable draws one screen with the given texture manager, which may be null.
struct DrawCase {
    const char* name;
    std::function<void(CTextureManager*)> draw;
};

// Every screen is drawn twice, with and without a texture manager, and must leave the GL state it
// found, an identity modelview matrix and no GL error.
TEST_F(ScreenDrawTest, EveryScreenRestoresStateAndLeavesIdentityModelview) {
    int white = solidTexture("white.tga", 255, 255, 255);
    // One save file exists so the load list has an entry to draw.
    folder->write("saves/one.sav", "x");
    CStartMenu start(white, white, white, white, white, white, white, white);
    // Forced active so the start menu draws its entries and not only the intro.
    start.fadingIn = false;
    start.menuActive = true;
    CGameMenu gameMenu(white, white, white, white, white, white, white);
    COptionsScreen options(white, white, white, white, white, white, white, white);
    CLoadSaveScreen loadSave(white, white, white, white);
    CHighScoreScreen highScores(white, white, white);
    CHud hud(white, white, white, white, white, white, white, white, white, white, white, white,
             white, white, white, white, white);
    CCreditsScreen credits(white, white);

    const DrawCase cases[] = {
        {"start menu", [&](CTextureManager* t) { start.draw(nullptr, t, nullptr); }},
        {"game menu", [&](CTextureManager* t) { gameMenu.draw(nullptr, t, nullptr); }},
        {"options", [&](CTextureManager* t) { options.draw(nullptr, t, nullptr); }},
        {"load", [&](CTextureManager* t) {
             loadSave.loadMode = true;
             // The list is read again in load mode so the save file written above is part of the
             // drawing.
             loadSave.refreshList();
             loadSave.draw(nullptr, t, nullptr);
         }},
        {"save", [&](CTextureManager* t) {
             loadSave.loadMode = false;
             loadSave.draw(nullptr, t, nullptr);
         }},
        {"high-score list", [&](CTextureManager* t) { highScores.draw(nullptr, t, nullptr); }},
        {"name entry", [&](CTextureManager* t) {
             // A failed ASSERT here leaves only this lambda, so the case is not drawn and the loop
             // goes on.
             ASSERT_TRUE(highScores.qualifies(2, 10, 10));
             highScores.nameEntry = true;
             highScores.draw(nullptr, t, nullptr);
             // Cleared after drawing so the screen goes back to its list view.
             highScores.nameEntry = false;
         }},
        {"HUD with tech panel", [&](CTextureManager* t) {
             // The two HUD cases differ only in the second argument, which turns the tech panel on
             // or off.
             hud.drawHud(t, true, gameTimeNow(), 12, 3, true, false, true, false, 45.0f);
         }},
        {"HUD without tech panel", [&](CTextureManager* t) {
             hud.drawHud(t, false, gameTimeNow(), 12, 3, true, false, true, false, 45.0f);
         }},
        {"credits", [&](CTextureManager* t) { credits.drawCredits(t); }},
    };
    for (const DrawCase& c : cases) {
        for (bool withTextures : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withTextures ? "" : " without texture manager"));
            // Each pass starts from a black window and the scene's GL state, captured before
            // drawing so any change made by the screen shows up.
            clearTo(0, 0, 0);
            sceneState();
            GLStateSnapshot before = GLStateSnapshot::capture();
            c.draw(withTextures ? textures.get() : nullptr);
            EXPECT_TRUE(sameState(before, GLStateSnapshot::capture()));
            EXPECT_TRUE(modelviewIsIdentity());
            EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        }
    }
}

// A Targa stored bottom row first must still show its top half at the top of the screen: red near
// y 30 and blue near y 70.
TEST_F(ScreenDrawTest, PictureShowsTheImageTopAtTheTop) {
    // A Targa stored bottom row first: its top half is red, bottom half blue.
    int picture = twoRowTexture("rows.tga", Rgb{255, 0, 0}, Rgb{0, 0, 255});
    CGameMenu menu(picture, -1, -1, -1, -1, -1, -1);
    clearTo(0, 0, 0);
    sceneState();
    menu.draw(nullptr, textures.get(), nullptr);
    // Title at (0, 5)-(800, 95), tinted a bright grey 235.
    EXPECT_TRUE(pixelNear(overlayPixel(400, 30), 235, 0, 0, 6));
    EXPECT_TRUE(pixelNear(overlayPixel(400, 70), 0, 0, 235, 6));
}

// Only the highlighted entry is drawn at HIGHLIGHT grey, the rest DIMMED; outside the panel, black
// at alpha 170 keeps 85/255 of the scene, 200 * 85 / 255 = 66.7, about 67.
TEST_F(ScreenDrawTest, GameMenuDarkensSceneAndHighlightsOneEntry) {
    int white = solidTexture("white.tga", 255, 255, 255);
    CGameMenu menu(-1, white, white, white, white, white, white);
    menu.highlight = 2;
    clearTo(200, 200, 200);
    sceneState();
    menu.draw(nullptr, textures.get(), nullptr);
    // The first five entries are 40 apart; the sixth, exit, sits lower at 482.
    const int entryMiddles[6] = {162, 202, 242, 282, 322, 482};
    for (int i = 0; i < 6; ++i) {
        int grey = i == 2 ? HIGHLIGHT : DIMMED;
        EXPECT_TRUE(pixelNear(overlayPixel(245, entryMiddles[i]), grey, grey, grey)) << "entry " << i;
    }
    // Outside the entries' panel the scene is dimmed by black at alpha 170: 200 * 85 / 255.
    EXPECT_TRUE(pixelNear(overlayPixel(600, 300), 67, 67, 67));
    // The panel behind the entries is opaque.
    EXPECT_TRUE(pixelNear(overlayPixel(375, 300), PANEL_GREY, PANEL_GREY, PANEL_GREY + 4));
}

// In a 640x480 viewport the 800x600 layout is scaled: the point (245, 162) becomes x 196 and y 480
// - 129 = 351 from the bottom.
TEST_F(ScreenDrawTest, OverlayStretchesToAnyViewport) {
    int white = solidTexture("white.tga", 255, 255, 255);
    CGameMenu menu(-1, white, white, white, white, white, white);
    clearTo(0, 0, 0);
    sceneState();
    glViewport(0, 0, 640, 480);
    menu.draw(nullptr, textures.get(), nullptr);
    glFinish();
    // The new-game entry (120, 150)-(370, 175) at 640/800 of its size; y counted from the bottom.
    unsigned char inside[4], outside[4];
    glReadPixels(245 * 640 / 800, 480 - 162 * 480 / 600, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
    glReadPixels(400 * 640 / 800, 480 - 162 * 480 / 600, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, outside);
    // The viewport goes back to the fixture's window size before the checks, so it is restored
    // even when one of them fails.
    glViewport(0, 0, WIDTH, HEIGHT);
    EXPECT_EQ(255, inside[0]);
    EXPECT_EQ(0, outside[0]);
}

// With the intro over, the entries draw in front of the loading picture: the highlighted one
// white, the others DIMMED, the picture at brightness 39, and black below it.
TEST_F(ScreenDrawTest, StartMenuEntriesStayInFrontOfTheLoadingPicture) {
    int white = solidTexture("white.tga", 255, 255, 255);
    CStartMenu menu(white, -1, white, white, white, white, white, white);
    menu.fadingIn = false;
    menu.menuActive = true;
    // These values are the state the intro ends in, with the title sound already played, so this
    // frame neither animates nor plays a sound.
    menu.fadeLevel[0] = menu.fadeLevel[1] = menu.fadeLevel[2] = 39;
    menu.titleY = 5;
    menu.titleSoundPending = false;
    menu.highlight = 3;
    clearTo(0, 0, 0);
    sceneState();
    menu.draw(nullptr, textures.get(), nullptr);
    EXPECT_TRUE(pixelNear(overlayPixel(245, 255), 255, 255, 255));  // options, highlighted
    EXPECT_TRUE(pixelNear(overlayPixel(245, 162), DIMMED, DIMMED, DIMMED));  // new game
    EXPECT_TRUE(pixelNear(overlayPixel(600, 300), 39, 39, 39));      // loading picture
    EXPECT_TRUE(pixelNear(overlayPixel(400, 550), 0, 0, 0));         // below the picture
}

// The options, load/save and high-score panels are opaque over a white scene, and the white stays
// outside them.
TEST_F(ScreenDrawTest, PanelsHideWhatIsBehindThem) {
    COptionsScreen options(-1, -1, -1, -1, -1, -1, -1, -1);
    CLoadSaveScreen loadSave(-1, -1, -1, -1);
    CHighScoreScreen highScores(-1, -1, -1);
    const DrawCase cases[] = {
        {"options", [&](CTextureManager* t) { options.draw(nullptr, t, nullptr); }},
        {"load/save", [&](CTextureManager* t) { loadSave.draw(nullptr, t, nullptr); }},
        {"high scores", [&](CTextureManager* t) { highScores.draw(nullptr, t, nullptr); }},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearTo(255, 255, 255);
        sceneState();
        c.draw(textures.get());
        // Nothing of the white behind shows through; outside the panel the white stays.
        EXPECT_TRUE(pixelNear(overlayPixel(640, 360), PANEL_GREY, PANEL_GREY, PANEL_GREY + 4));
        EXPECT_TRUE(pixelNear(overlayPixel(100, 100), 255, 255, 255));
    }
}

// Each digit picture has its own colour, 20 * d, 250 - 20 * d, 100, so the digit drawn at each
// place can be read from one pixel.
TEST_F(ScreenDrawTest, HudShowsDigitPictures) {
    int digits[10];
    for (int d = 0; d < 10; ++d)
        digits[d] = solidTexture("no" + std::to_string(d) + ".tga", 20 * d, 250 - 20 * d, 100);
    int colon = solidTexture("colon.tga", 255, 255, 0);
    int clear = solidTexture("clear.tga", 0, 0, 0, 0);
    int on = solidTexture("true.tga", 0, 255, 0);
    int off = solidTexture("false.tga", 255, 0, 0);
    CHud hud(clear, digits[0], digits[1], digits[2], digits[3], digits[4], digits[5], digits[6],
             digits[7], digits[8], digits[9], colon, clear, on, off, clear, clear);
    auto digitColour = [](int d) { return Rgb{20 * d, 250 - 20 * d, 100}; };
    auto expectDigit = [&](int d, int left) {
        Rgb c = digitColour(d);
        EXPECT_TRUE(pixelNear(overlayPixel(left + 5, 560), c.r, c.g, c.b)) << "digit " << d << " at x " << left;
    };

    clearTo(0, 0, 0);
    sceneState();
    // Starting 3725 s ago gives 1 h 2 min 5 s; the moves, 125, are shown as 00125 from x 260.
    hud.drawHud(textures.get(), true, gameTimeNow() - 3725, 125, 7, true, false, true, false, 30.0f);

    expectDigit(0, 60);
    expectDigit(7, 70);
    expectDigit(0, 140);  // 01:02:0x (the seconds may tick during the test)
    expectDigit(1, 150);
    expectDigit(0, 170);
    expectDigit(2, 180);
    expectDigit(0, 200);
    EXPECT_TRUE(pixelNear(overlayPixel(165, 560), 255, 255, 0));
    expectDigit(0, 260);
    expectDigit(0, 270);
    expectDigit(1, 280);
    expectDigit(2, 290);
    expectDigit(5, 300);
    // Switches: multitexture on, light maps off, occlusion on, autosave off.
    EXPECT_TRUE(pixelNear(overlayPixel(677, 525), 0, 255, 0));
    EXPECT_TRUE(pixelNear(overlayPixel(677, 540), 255, 0, 0));
    EXPECT_TRUE(pixelNear(overlayPixel(677, 555), 0, 255, 0));
    EXPECT_TRUE(pixelNear(overlayPixel(677, 570), 255, 0, 0));

    // The pushes beside the moves: none without a count, their digits with one.
    EXPECT_FALSE(pixelNear(overlayPixel(377, 560), 20 * 0, 250, 100)) << "no pushes box without a count";
    clearTo(0, 0, 0);
    sceneState();
    // The extra last argument is the push count, 408, shown as 00408 in five places 10 px apart
    // from x 372.
    hud.drawHud(textures.get(), false, gameTimeNow(), 31, 7, true, false, true, false, 30.0f, 408);
    expectDigit(3, 290);  // moves 00031
    expectDigit(1, 300);
    for (int i = 0; i < 5; ++i) expectDigit("00408"[i] - '0', 372 + 10 * i);

    // Without the tech panel its place shows only what was behind it.
    clearTo(0, 0, 0);
    sceneState();
    // With the tech panel off, its place stays black, and the main backing of (64, 0, 0) at alpha
    // 180 over black gives 64 * 180 / 255 = 45.
    hud.drawHud(textures.get(), false, gameTimeNow(), 0, 1, true, true, true, true, 30.0f);
    EXPECT_TRUE(pixelNear(overlayPixel(677, 525), 0, 0, 0));
    // The main backing: (64, 0, 0) at alpha 180 over black.
    EXPECT_TRUE(pixelNear(overlayPixel(30, 530), 45, 0, 0));
}

// At 30 fps the needle points straight up from its pivot at (760, 550); beside it only the red
// backing shows.
TEST_F(ScreenDrawTest, TachoNeedlePointsUpAtThirtyFramesPerSecond) {
    int clear = solidTexture("clear.tga", 0, 0, 0, 0);
    int white = solidTexture("white.tga", 255, 255, 255);
    CHud hud(clear, clear, clear, clear, clear, clear, clear, clear, clear, clear, clear, clear,
             clear, clear, clear, clear, white);
    clearTo(0, 0, 0);
    sceneState();
    hud.drawHud(textures.get(), true, gameTimeNow(), 0, 1, true, true, true, true, 30.0f);
    // Needle from (755, 530) to (765, 555) around the pivot (760, 550).
    EXPECT_TRUE(pixelNear(overlayPixel(760, 535), 255, 255, 255));
    EXPECT_TRUE(pixelNear(overlayPixel(775, 550), 64 * 180 / 255, 0, 0, 6));

    // At 90 fps and more the needle turns towards +270 degrees: pointing left.
    hud.needleAngle = 270.0f;
    clearTo(0, 0, 0);
    sceneState();
    hud.drawHud(textures.get(), true, gameTimeNow(), 0, 1, true, true, true, true, 100.0f);
    EXPECT_TRUE(pixelNear(overlayPixel(745, 550), 255, 255, 255));
    EXPECT_FALSE(pixelNear(overlayPixel(760, 535), 255, 255, 255));
}

}  // namespace
