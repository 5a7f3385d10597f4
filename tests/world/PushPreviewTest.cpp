// The push preview shows exactly for the push a forward walk would make, and drawing it leaves
// no colour behind for the models drawn after it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DoriZor.h"
#include "Fridge.h"
#include "GLTestContext.h"
#include "Player.h"
#include "PushPreview.h"
#include "Wall.h"
#include "WorldTestCamera.h"

namespace {

// A crate centred at (0.5, 0.6, 0.5) and a player 1.2 south of it (+z), facing north (-z).
struct PreviewWorld {
    // Sets up a small world of one crate and one player for previewedPush and drawPushPreview,
    // which both take the player and the object list. PreviewWorld owns every object added through
    // add, so each case gets a fresh world and tears it down after the check. Each case changes
    // one thing from the base layout, which shows the preview. The case then expects either the
    // crate with a one-tenth step north, or not the crate.
    std::vector<CObject*> objects;
    // Also held in objects; this is only a handle for the cases that change the crate.
    CDoriZor* crate;
    CPlayer player{0.5f, 1.1f, 1.7f, 0.5f, 1.1f, -8.3f, 0.0f, 1.0f, 0.0f};
    PreviewWorld() { crate = add(new CDoriZor(0.0f, 0.0f, 0.0f, -1, 1)); }
    // Deletes the crate and any walls a case added, because the world owns them all.
    ~PreviewWorld() {
        for (CObject* o : objects) delete o;
    }
    // Returns the typed pointer, so a case can keep a handle to what it adds.
    template <class T>
    T* add(T* o) {
        objects.push_back(o);
        return o;
    }
};

struct PreviewCase {
    const char* name;
    std::function<void(PreviewWorld&)> arrange;
    bool shown;
};

// In the cases that move the eye, the look-at point moves with it, so the view stays 10 units
// straight down -z. The eye is 1.2 from the crate centre at the start, 0.95 in "touching it" and
// 1.7 in "too far away".
TEST(PushPreview, ShowsOnlyWhileAForwardWalkWouldPush) {
    const PreviewCase cases[] = {
        {"lined up a step away", [](PreviewWorld&) {}, true},
        {"touching it", [](PreviewWorld& w) { w.player.eye->z = 1.45f; w.player.centre->z = -8.55f; }, true},
        {"too far away", [](PreviewWorld& w) { w.player.eye->z = 2.2f; w.player.centre->z = -7.8f; }, false},
        {"facing 40 degrees off", [](PreviewWorld& w) { w.player.centre->x = 0.5f - 8.39f; }, false},
        {"beside its column", [](PreviewWorld& w) { w.player.eye->x = 1.1f; w.player.centre->x = 1.1f; }, false},
        {"a wall beyond it",
         [](PreviewWorld& w) {
             // The wall spans x 0 to 1 and y 0 to 2 in the plane z = 0, across the crate's column
             // on the side away from the player.
             const float corners[3][4] = {{0, 1, 1, 0}, {0, 0, 2, 2}, {0.0f, 0.0f, 0.0f, 0.0f}};
             w.add(new CWall(corners, -1, 1, -1));
         },
         false},
        {"the crate already moving", [](PreviewWorld& w) { w.crate->moving = true; }, false},
        {"in the bird's-eye view", [](PreviewWorld& w) { w.player.overview = true; }, false},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewWorld world;
        c.arrange(world);
        float step[3] = {0, 0, 0};
        // Returns the object the preview would show and writes its step into step. A null or other
        // object means no preview.
        CObject* shown = previewedPush(world.player, world.objects, step);
        EXPECT_EQ(c.shown, shown == world.crate);
        if (c.shown) {
            // A step of -0.1 in z is north here, matching the way the player faces.
            EXPECT_FLOAT_EQ(-0.1f, step[2]) << "pointing north";
            EXPECT_FLOAT_EQ(0.0f, step[0]);
        }
    }
}

class PushPreviewDraw : public GLContextTest {};

TEST_F(PushPreviewDraw, LeavesTheMaterialAndColourAsTheyWere) {
    PreviewWorld world;
    placeCamera(world.player);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    // Makes glColor write the front and back ambient and diffuse material, so any colour the
    // preview set and did not restore would show up in diffuseAfter.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    GLfloat diffuseBefore[4];
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuseBefore);

    drawPushPreview(world.player, world.objects);

    GLfloat diffuseAfter[4], colour[4];
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuseAfter);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(diffuseBefore[i], diffuseAfter[i]) << i;
        EXPECT_FLOAT_EQ(1.0f, colour[i]) << i;
    }
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    // Any GL call made while drawing the preview that raised an error is caught here.
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

}  // namespace
