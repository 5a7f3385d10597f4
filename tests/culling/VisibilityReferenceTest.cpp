// The visibility test judged by the depth buffer: walls are drawn as the game draws them,
// then every sphere the culling calls hidden is drawn in red behind them. Not one red pixel
// may show. Rooms of walls with many seams, thousands of spheres, and the single wall whose
// side plane runs exactly through a sphere's centre.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "CullingOracle.h"
#include "GLTestContext.h"
#include "Player.h"
#include "Vector.h"
#include "Wall.h"

namespace {

struct Sphere {
    float x, y, z, r;
};

const int WIDTH = 200, HEIGHT = 150;

// Draws the walls (front faces only, as the game does) and the spheres in red, and counts the
// red pixels.
int redPixels(const Camera& camera, const std::vector<std::unique_ptr<CWall>>& walls,
              const std::vector<Sphere>& spheres) {
    CPlayer everything(0, 0, 0, 0, 0, -1, 0, 1, 0);
    openFrustum(everything);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    placeCamera(camera, WIDTH, HEIGHT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glColor3ub(255, 255, 255);
    for (const auto& w : walls) w->draw(&everything, nullptr, nullptr);
    glColor3ub(255, 0, 0);
    for (const Sphere& s : spheres) {
        glPushMatrix();
        glTranslatef(s.x, s.y, s.z);
        glutSolidSphere(s.r, 12, 8);  // its facets lie inside the sphere
        glPopMatrix();
    }
    glColor3ub(255, 255, 255);
    const auto picture = readPicture(WIDTH, HEIGHT);
    int red = 0;
    for (size_t i = 0; i < picture.size(); i += 3)
        if (picture[i] == 255 && picture[i + 1] == 0 && picture[i + 2] == 0) ++red;
    return red;
}

// The camera's frustum and the occluders of the walls, in list order, then pruned, as the
// scene renderer builds them.
void cull(CPlayer& player, const Camera& camera, const std::vector<std::unique_ptr<CWall>>& walls) {
    placeCamera(camera, WIDTH, HEIGHT);
    player.extractFrustum();
    for (const auto& w : walls) player.addOccluder(w->pts, w->normal, w->radius, &w->center);
    player.pruneOccluders();
}

class VisibilityReferenceTest : public GLContextTest {};

// Rows of unit walls side by side (so every joint is a seam), facing the eye at positive z,
// some rows broken by gaps, and short walls across them facing +x and -x.
std::vector<std::unique_ptr<CWall>> wallMaze() {
    std::vector<std::unique_ptr<CWall>> walls;
    auto add = [&](float c[4][3]) {
        float pts[3][4];
        for (int k = 0; k < 4; ++k)
            for (int a = 0; a < 3; ++a) pts[a][k] = c[k][a];
        walls.emplace_back(new CWall(pts, -1, 1, -1));
    };
    const float zs[] = {-1.0f, -3.0f, -6.0f};
    for (int row = 0; row < 3; ++row)
        for (int x = -6; x < 6; ++x) {
            if ((x + row) % 5 == 0) continue;  // a gap to look through
            const float z = zs[row], h = 1.0f + row;
            float c[4][3] = {{(float)x, 0, z}, {x + 1.0f, 0, z}, {x + 1.0f, h, z}, {(float)x, h, z}};
            add(c);
        }
    for (int z = -6; z < -1; ++z) {
        float east[4][3] = {{2, 0, z + 1.0f}, {2, 0, (float)z}, {2, 2, (float)z}, {2, 2, z + 1.0f}};
        float west[4][3] = {{-2, 0, (float)z}, {-2, 0, z + 1.0f}, {-2, 2, z + 1.0f}, {-2, 2, (float)z}};
        add(east);
        add(west);
    }
    return walls;
}

TEST_F(VisibilityReferenceTest, ASphereHalfPastAWallsEdgeIsVisible) {
    // The side plane through the eye and the wall's left edge is the plane x = 0, exactly; the
    // sphere's centre lies on it, behind the wall, its left half in plain view.
    std::vector<std::unique_ptr<CWall>> walls;
    float pts[3][4] = {{0, 2, 2, 0}, {0, 0, 2, 2}, {0, 0, 0, 0}};
    walls.emplace_back(new CWall(pts, -1, 1, -1));
    const Camera camera = {{0.0f, 1.0f, 5.0f}, {0.5f, 1.0f, 0.0f}};
    CPlayer player(0, 1, 5, 0.5f, 1, 0, 0, 1, 0);
    cull(player, camera, walls);
    ASSERT_EQ(player.occluders.size(), 1u);
    const Sphere sphere = {0.0f, 1.0f, -3.0f, 0.5f};
    EXPECT_TRUE(player.isVisible(sphere.x, sphere.y, sphere.z, sphere.r));
    EXPECT_GT(redPixels(camera, walls, {sphere}), 0) << "the sphere does show beside the wall";
    // Moved right by its radius and a little more, it is wholly behind the wall.
    EXPECT_FALSE(player.isVisible(0.6f, 1.0f, -3.0f, 0.5f));
}

TEST_F(VisibilityReferenceTest, NoSphereCalledHiddenShowsInAMazeOfWalls) {
    const auto walls = wallMaze();
    std::vector<Camera> cameras = {{{0.3f, 1.1f, 3.0f}, {0.0f, 0.5f, -10.0f}},
                                   {{-2.7f, 0.6f, 1.5f}, {0.0f, 0.5f, -10.0f}},
                                   {{4.1f, 2.5f, 0.2f}, {0.0f, 0.0f, -10.0f}},
                                   {{0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, -10.0f}}};
    std::mt19937 random(20261212);
    std::uniform_real_distribution<float> ux(-8, 8), uy(-1, 4), uz(-10, 1), ur(0, 1.5f);
    // More eyes in front of the maze, on whole and half units now and then, where side planes
    // of neighbouring walls meet the spheres exactly.
    for (int n = 0; n < 8; ++n) {
        const float ex = n % 2 ? std::round(ux(random)) / 2.0f : ux(random) / 2.0f;
        cameras.push_back({{ex, n % 3 ? 1.0f : uy(random), 1.5f + std::fabs(uz(random)) / 3.0f},
                           {ux(random) / 2.0f, 0.5f, -10.0f}});
    }
    int hidden = 0, hiddenOnlyBySeams = 0;
    for (const Camera& camera : cameras) {
        CPlayer player(camera.eye[0], camera.eye[1], camera.eye[2], camera.centre[0], camera.centre[1],
                       camera.centre[2], 0, 1, 0);
        cull(player, camera, walls);
        std::vector<Sphere> culled;
        for (int n = 0; n < 2500; ++n) {
            // On whole and half units now and then, and of radius 0 now and then.
            Sphere s = {ux(random), uy(random), uz(random), n % 50 == 0 ? 0.0f : ur(random)};
            if (n % 7 == 0) s.x = std::round(s.x * 2.0f) / 2.0f;
            if (player.isVisible(s.x, s.y, s.z, s.r)) continue;
            culled.push_back(s);
            bool wholly = false;
            for (const Occluder* o : player.occluders) {
                bool all = true;
                for (int k = 0; k < 5; ++k)
                    all = all && o->planes[k][0] * s.x + o->planes[k][1] * s.y + o->planes[k][2] * s.z +
                                         o->planes[k][3] > s.r;
                wholly = wholly || all;
            }
            hiddenOnlyBySeams += wholly ? 0 : 1;
        }
        hidden += static_cast<int>(culled.size());
        // Spheres outside the frustum are not drawn in view anyway; those behind walls are.
        culled.erase(std::remove_if(culled.begin(), culled.end(), [](const Sphere& s) { return s.r == 0.0f; }),
                     culled.end());
        EXPECT_EQ(redPixels(camera, walls, culled), 0) << describe(camera);
    }
    // The spheres reached the cases that matter: hidden by one wall, and hidden only by a seam.
    EXPECT_GT(hidden, 5000);
    EXPECT_GT(hiddenOnlyBySeams, 50);
}

class OccluderReuseTest : public GLContextTest {};

TEST_F(OccluderReuseTest, LaterFramesReuseTheRecordsAndAnswerAlike) {
    const auto walls = wallMaze();
    CPlayer player(0.3f, 1.1f, 3.0f, 0, 0.5f, -10, 0, 1, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.3, 1.1, 3.0, 0, 0.5, -10, 0, 1, 0);
    std::vector<bool> first;
    size_t records = 0;
    for (int frame = 0; frame < 4; ++frame) {
        player.extractFrustum();
        EXPECT_TRUE(player.occluders.empty());
        for (const auto& w : walls) player.addOccluder(w->pts, w->normal, w->radius, &w->center);
        player.pruneOccluders();
        std::vector<bool> answers;
        for (int x = -6; x <= 6; ++x)
            for (int z = -9; z <= 0; ++z) answers.push_back(player.isVisible((float)x, 0.5f, (float)z, 0.3f));
        const size_t total = player.occluders.size() + player.spareOccluders.size();
        if (frame == 0) {
            first = answers;
            records = total;
            EXPECT_GT(player.occluders.size(), 3u);
            EXPECT_NE(std::find(first.begin(), first.end(), false), first.end());
        } else {
            EXPECT_EQ(answers, first) << "frame " << frame;
            EXPECT_EQ(total, records) << "frame " << frame << " made records instead of reusing them";
        }
    }
}

}  // namespace
