// The world moves only in the update step: drawing, however often and however late, changes
// nothing in it, and the same sequence of step lengths from the same start gives the same world,
// drawn or not.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "Door.h"
#include "DoriZor.h"
#include "Hud.h"
#include "OptionsScreen.h"
#include "ScenarioFixture.h"
#include "SolvedNotice.h"
#include "StartMenu.h"

namespace {

// A closed room x 0..4, z 0..6, the player at (1.5, 5.5) looking north. Crate on (1, 3), the
// fridge on (1, 1) open south: two pushes north solve the level. The door of level 1 stands
// in the room's east half; level 2 keeps the game going.
const std::string ROOM =
    "floor:0:1\n0 0 0 0 0 6 4 0 6 4 0 0\n"
    "wall:0:4\n0 0 0 4 0 0 4 2 0 0 2 0\n4 0 6 0 0 6 0 2 6 4 2 6\n"
    "0 0 6 0 0 0 0 2 0 0 2 6\n4 0 0 4 0 6 4 2 6 4 2 0\n"
    "player:0:1\n1.5 1.1 5.5 1.5 -1.4 2.5 0 1 0\n"
    "box:0:1\n1 0 3\nfridge:0:1\n1.5 0.79 1.5 0\ndoor:0:1\n3 0 3 0 90\n";
const std::string FAR_LEVEL = "box:0:1\n19.5 0 19.5\n";

class UpdateApartFromDrawTest : public ScenarioTest {
protected:
    // Everything that moves or counts: the player, every object, the counters, the banner,
    // the animations of the screens. The played-time clock is left out (it is calendar time).
    std::vector<double> world() {
        CGame& game = *theGame;
        std::vector<double> v = {player().eye->x, player().eye->y, player().eye->z,
                                 player().centre->x, player().centre->y, player().centre->z,
                                 static_cast<double>(level().moveCount), static_cast<double>(level().stepCount),
                                 static_cast<double>(level().currentLevel), static_cast<double>(level().levelDone),
                                 static_cast<double>(level().doneCountdown), game.frameTime, game.fps,
                                 static_cast<double>(level().startMenu->fadeLevel[0]),
                                 static_cast<double>(level().startMenu->titleY),
                                 static_cast<double>(level().startMenu->menuActive), level().hud->needleAngle,
                                 static_cast<double>(level().solvedNotice->showing())};
        for (CObject* o : level().objects) {
            v.insert(v.end(), {static_cast<double>(o->kind), o->pts[0][0], o->pts[1][0], o->pts[2][0],
                               static_cast<double>(o->satisfied)});
            // Only crates and the objects built on them have a centre.
            if (o->kind < KIND_BOX || o->kind > KIND_STATIC) continue;
            v.insert(v.end(), {o->pos[0], o->pos[1], o->pos[2]});
            if (o->kind == KIND_BOX || o->kind == KIND_DOOR) {
                const CDoriZor* crate = static_cast<const CDoriZor*>(o);
                v.insert(v.end(), {static_cast<double>(crate->moving), static_cast<double>(crate->frame),
                                   static_cast<double>(crate->lifted), static_cast<double>(crate->target)});
            }
            if (o->kind == KIND_DOOR) {
                const CDoor* door = static_cast<const CDoor*>(o);
                v.insert(v.end(), {door->leafAngle, static_cast<double>(door->opening),
                                   static_cast<double>(door->closing)});
            }
        }
        return v;
    }

    // Two draws, the clock running on before each, and no update.
    void drawTwiceWithoutUpdate() {
        for (int i = 0; i < 2; ++i) {
            driver->advanceSeconds(0.3);
            theGame->display();
        }
    }

    CDoriZor* crate() { return objectOfKind<CDoriZor>(KIND_BOX, 1); }

    bool fileExistsInFolder(const std::string& name) {
        struct stat info;
        return stat(folder.file(name).c_str(), &info) == 0;
    }
};

TEST_F(UpdateApartFromDrawTest, DrawingTwiceWithoutAnUpdateChangesNothingInTheWorld) {
    writeLevel(1, ROOM);
    writeLevel(2, FAR_LEVEL);

    // The start menu fading in.
    driver.reset(new FrameDriver());
    driver->frames(3);
    ASSERT_TRUE(level().startMenu->fadingIn);
    std::vector<double> before = world();
    drawTwiceWithoutUpdate();
    EXPECT_EQ(world(), before) << "start menu";

    driver.reset();
    startGame();
    level().optionsScreen->showTechInfo = true;  // the HUD's needle moves too
    driver->hold(HELD_KEY_W, true);
    ASSERT_TRUE(framesUntil([&] { return level().moveCount == 1; }, 400));
    ASSERT_TRUE(crate()->moving);
    before = world();
    drawTwiceWithoutUpdate();
    EXPECT_EQ(world(), before) << "a crate half-way through its push";

    // The second push puts the crate into the fridge and solves the level: the banner runs.
    ASSERT_TRUE(framesUntil([&] { return level().levelDone; }, 400));
    driver->hold(HELD_KEY_W, false);
    before = world();
    drawTwiceWithoutUpdate();
    EXPECT_EQ(world(), before) << "the level-done banner";
    EXPECT_FALSE(fileExistsInFolder("saves/autosave.sav")) << "the autosave waits for the update";
}

TEST_F(UpdateApartFromDrawTest, TheSameStepsGiveTheSameWorldDrawnOrNot) {
    writeLevel(1, ROOM);
    writeLevel(2, FAR_LEVEL);
    // Uneven steps, one of them empty and one a stall, as a real frame loop gives.
    const double lengths[] = {0.016, 0.004, 0.033, 0.0, 0.021, 0.0071, 0.25, 0.012};
    const int stepCount = 600;

    std::vector<std::vector<double>> runs[2];
    std::vector<std::string> sounds[2];
    for (int drawn = 0; drawn < 2; ++drawn) {
        SCOPED_TRACE(drawn ? "drawn between steps" : "never drawn");
        startGame();
        for (int i = 0; i < stepCount; ++i) {
            // Forward to both pushes and the solve, then about the room.
            driver->hold(HELD_KEY_W, i < 300);
            driver->hold(HELD_KEY_D, i >= 300 && i < 420);
            driver->hold(HELD_KEY_S, i >= 420 && i < 520);
            theGame->update(lengths[i % 8]);
            if (drawn) {
                theGame->display();
                if (i % 3 == 0) theGame->display();
            }
            runs[drawn].push_back(world());
        }
        releaseAllKeys();
        sounds[drawn] = worldSounds();
        EXPECT_GE(level().currentLevel, 2) << "the run solved the level";
        driver.reset();
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i)
        ASSERT_EQ(runs[0][i], runs[1][i]) << "step " << i;
    EXPECT_EQ(sounds[0], sounds[1]);
}

}  // namespace
