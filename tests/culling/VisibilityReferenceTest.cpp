// The visibility test and the occluder records against a plain, unhurried reading of the rules
// (every plane of every occluder evaluated, the side planes built with CVector's own cross
// product and normalisation), over rooms of walls with many seams and thousands of spheres.
// The game's versions take short cuts for speed; they must never answer differently.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "GLTestContext.h"
#include "Player.h"
#include "Vector.h"
#include "Wall.h"

namespace {

float value(const float plane[4], float x, float y, float z) {
    return plane[0] * x + plane[1] * y + plane[2] * z + plane[3];
}

struct ReferenceOccluder {
    float planes[5][4];
    float radius;
    const CVector* centre;
};

// A frustum that lets everything through, so that only the occluders decide.
void openFrustum(CPlayer& player) {
    for (auto& plane : player.frustum) {
        plane[0] = plane[1] = plane[2] = 0.0f;
        plane[3] = 1.0e6f;
    }
}

bool referenceVisible(const CPlayer& player, const std::vector<ReferenceOccluder>& occluders, float x, float y,
                      float z, float r) {
    for (const auto& plane : player.frustum)
        if (value(plane, x, y, z) <= -r) return false;
    float inside[4] = {0, 0, 0, 0};
    float outside[4] = {0, 0, r, r};
    bool seamSeen = false;
    for (const ReferenceOccluder& o : occluders) {
        float v[5];
        int outCount = 0, outPlane = -1;
        for (int k = 0; k < 5; ++k) {
            v[k] = value(o.planes[k], x, y, z);
            if (!(v[k] > r)) {
                ++outCount;
                outPlane = k;
            }
        }
        if (outCount == 0) return false;
        if (outCount == 1 && (outPlane == 2 || outPlane == 3)) {
            const int i = outPlane;
            if (v[i] >= 0 && v[i] <= r && v[i] > inside[i]) inside[i] = v[i], seamSeen = true;
            if (v[i] <= 0 && -v[i] <= r && -v[i] < outside[i]) outside[i] = -v[i], seamSeen = true;
        }
        if (seamSeen && (inside[3] >= outside[2] || inside[2] >= outside[3])) return false;
    }
    return true;
}

void referenceAdd(const CPlayer& player, std::vector<ReferenceOccluder>& occluders, const CWall& wall) {
    const CVector& eye = *player.eye;
    const float* n = wall.normal;
    const auto& pts = wall.pts;
    if ((pts[0][0] - eye.x) * n[0] + (pts[1][0] - eye.y) * n[1] + (pts[2][0] - eye.z) * n[2] > 0) return;
    if (!referenceVisible(player, occluders, wall.center.x, wall.center.y, wall.center.z, wall.radius)) return;
    float side[4][4];
    CVector edge[4];
    for (int k = 0; k < 4; ++k) {
        const int next = (k + 1) % 4;
        CVector corner(pts[0][k], pts[1][k], pts[2][k]);
        CVector cornerNext(pts[0][next], pts[1][next], pts[2][next]);
        edge[k] = CVector(cornerNext, corner);
        CVector toEye(cornerNext, eye);
        CVector* normal = edge[k].cross(toEye);
        normal->normalize();
        side[k][0] = normal->x;
        side[k][1] = normal->y;
        side[k][2] = normal->z;
        side[k][3] = -(normal->x * cornerNext.x + normal->y * cornerNext.y + normal->z * cornerNext.z);
        delete normal;
    }
    auto dot = [](const CVector& a, const CVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const float l = dot(edge[0], edge[0]);
    int order[4];
    if (-dot(edge[0], edge[1]) == l) {
        order[0] = 0, order[1] = 1, order[2] = 2, order[3] = 3;
    } else if (-dot(edge[0], edge[2]) == l) {
        order[0] = 0, order[1] = 2, order[2] = 1, order[3] = 3;
    } else if (-dot(edge[0], edge[3]) == l) {
        order[0] = 0, order[1] = 3, order[2] = 1, order[3] = 2;
    } else {
        return;
    }
    ReferenceOccluder o;
    o.radius = wall.radius;
    o.centre = &wall.center;
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 4; ++c) o.planes[k][c] = side[order[k]][c];
    o.planes[4][0] = -n[0], o.planes[4][1] = -n[1], o.planes[4][2] = -n[2];
    o.planes[4][3] = n[0] * pts[0][0] + n[1] * pts[1][0] + n[2] * pts[2][0];
    occluders.push_back(o);
}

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

TEST(VisibilityReferenceTest, OccludersAndAnswersMatchThePlainRulesEverywhere) {
    const auto walls = wallMaze();
    const float eyes[][3] = {{0.3f, 1.1f, 3.0f}, {-2.7f, 0.6f, 1.5f}, {4.1f, 2.5f, 0.2f}};
    std::mt19937 random(20261212);
    std::uniform_real_distribution<float> ux(-8, 8), uy(-1, 4), uz(-10, 1), ur(0, 1.5f);
    int hidden = 0, hiddenOnlyBySeams = 0;
    for (const auto& e : eyes) {
        CPlayer player(e[0], e[1], e[2], 0, 0, -10, 0, 1, 0);
        openFrustum(player);
        std::vector<ReferenceOccluder> reference;
        for (const auto& w : walls) {
            player.addOccluder(w->pts, w->normal, w->radius, &w->center);
            referenceAdd(player, reference, *w);
        }
        ASSERT_EQ(player.occluders.size(), reference.size());
        ASSERT_GT(reference.size(), 10u);
        for (size_t i = 0; i < reference.size(); ++i) {
            EXPECT_EQ(player.occluders[i]->centre, reference[i].centre);
            EXPECT_EQ(player.occluders[i]->radius, reference[i].radius);
            for (int k = 0; k < 5; ++k)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(player.occluders[i]->planes[k][c], reference[i].planes[k][c])
                        << "occluder " << i << " plane " << k;
        }

        for (int n = 0; n < 20000; ++n) {
            // Radius 0 now and then: the seam bounds start out equal for such a sphere.
            const float x = ux(random), y = uy(random), z = uz(random), r = n % 50 == 0 ? 0.0f : ur(random);
            const bool expected = referenceVisible(player, reference, x, y, z, r);
            ASSERT_EQ(player.isVisible(x, y, z, r), expected) << "sphere (" << x << ", " << y << ", " << z
                                                               << ") r " << r;
            if (!expected) {
                ++hidden;
                bool wholly = false;
                for (const ReferenceOccluder& o : reference) {
                    bool all = true;
                    for (int k = 0; k < 5; ++k) all = all && value(o.planes[k], x, y, z) > r;
                    wholly = wholly || all;
                }
                hiddenOnlyBySeams += wholly ? 0 : 1;
            }
        }

        // Pruning keeps the same records, in the same order, as the rule does.
        std::vector<ReferenceOccluder> pruned = reference;
        for (size_t i = 0; i < pruned.size();) {
            const CVector& c = *pruned[i].centre;
            if (referenceVisible(player, pruned, c.x, c.y, c.z, pruned[i].radius)) {
                ++i;
            } else {
                pruned[i] = pruned.back();
                pruned.pop_back();
            }
        }
        player.pruneOccluders();
        ASSERT_EQ(player.occluders.size(), pruned.size());
        for (size_t i = 0; i < pruned.size(); ++i) EXPECT_EQ(player.occluders[i]->centre, pruned[i].centre);
    }
    // The spheres reached the cases that matter: hidden by one wall, and hidden only by a seam.
    EXPECT_GT(hidden, 1000);
    EXPECT_GT(hiddenOnlyBySeams, 20);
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
