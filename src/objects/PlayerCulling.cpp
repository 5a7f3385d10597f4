// CPlayer's visibility culling: frustum planes from the GL matrices, wall occluders and the
// sphere test that every draw and the push test ask.
#include "Player.h"

#include <GL/gl.h>

#include <cmath>

namespace {

float planeValue(const float plane[4], float x, float y, float z) {
    return plane[0] * x + plane[1] * y + plane[2] * z + plane[3];
}

void normalizePlane(float plane[4]) {
    float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
    if (length == 0.0f) return;  // degenerate matrix: leave the plane as it is
    for (int i = 0; i < 4; ++i) plane[i] /= length;
}

// Side planes all pass through the eye, so two of them are one plane, seen from opposite
// sides, when their unit normals are opposite. The tolerance is far below a pixel's width and
// far above the rounding of two walls' planes built from the same edge.
bool isSharedSide(const float a[4], const float b[4]) {
    const float tolerance = 1.0e-5f;
    return std::fabs(a[0] + b[0]) <= tolerance && std::fabs(a[1] + b[1]) <= tolerance &&
           std::fabs(a[2] + b[2]) <= tolerance;
}

// More walls than this covering a sphere all but one side each is rare; a sphere whose
// covering pairs lie past the limit is drawn, which is never wrong.
const int MAX_OPEN_SIDES = 16;

// A wall closer to the eye than this may be cut by the near plane (0.01) where the eye looks
// past it at a slant; what lies behind the cut part shows, so such a wall hides nothing.
const float NEAR_WALL_DISTANCE = 0.05f;

void copyPlane(float destination[4], const float source[4]) {
    for (int i = 0; i < 4; ++i) destination[i] = source[i];
}

}  // namespace

void CPlayer::extractFrustum() {
    float projection[16];
    float modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);

    // clip = projection * modelview, both column-major.
    float clip[16];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            clip[4 * i + j] = modelview[4 * i] * projection[j] + modelview[4 * i + 1] * projection[4 + j] +
                              modelview[4 * i + 2] * projection[8 + j] +
                              modelview[4 * i + 3] * projection[12 + j];
        }
    }

    // Row k of the combined matrix.
    float row[4][4];
    for (int k = 0; k < 4; ++k) {
        for (int c = 0; c < 4; ++c) row[k][c] = clip[4 * c + k];
    }
    for (int c = 0; c < 4; ++c) {
        frustum[0][c] = row[3][c] - row[0][c];  // right
        frustum[1][c] = row[3][c] + row[0][c];  // left
        frustum[2][c] = row[3][c] - row[1][c];  // top
        frustum[3][c] = row[3][c] + row[1][c];  // bottom
        frustum[4][c] = row[3][c] + row[2][c];  // near
        frustum[5][c] = row[3][c] - row[2][c];  // far
    }
    for (int plane = 0; plane < 6; ++plane) normalizePlane(frustum[plane]);

    // The records are kept for the next frame's walls rather than freed and made again.
    spareOccluders.insert(spareOccluders.end(), occluders.begin(), occluders.end());
    occluders.clear();
}

bool CPlayer::isVisible(float x, float y, float z, float r) const {
    // The frame's draw order asked this same question about each object it hands to draw.
    if (visibilityDecided) return true;
    for (int plane = 0; plane < 6; ++plane) {
        if (planeValue(frustum[plane], x, y, z) <= -r) return false;
    }

    // Side planes through which the sphere pokes out of a wall that covers it everywhere else.
    // Two walls that meet at an edge share that edge's side plane, turned opposite ways: a
    // sphere poking out of each through the shared plane is covered by the pair, since every
    // point of it lies behind one wall or the other. Planes of walls that do not meet prove
    // nothing, however the depths compare.
    const float* openSides[MAX_OPEN_SIDES];
    int openSideCount = 0;

    for (const Occluder* record : occluders) {
        // The sphere matters to this wall only when it is wholly inside planes 4, 0 and 1;
        // most spheres lie in front of most walls, so the wall plane is asked first.
        if (!(planeValue(record->planes[4], x, y, z) > r)) continue;
        if (!(planeValue(record->planes[0], x, y, z) > r)) continue;
        if (!(planeValue(record->planes[1], x, y, z) > r)) continue;
        const bool in2 = planeValue(record->planes[2], x, y, z) > r;
        const bool in3 = planeValue(record->planes[3], x, y, z) > r;
        if (in2 && in3) return false;
        if (!in2 && !in3) continue;

        const float* side = in2 ? record->planes[3] : record->planes[2];
        for (int i = 0; i < openSideCount; ++i)
            if (isSharedSide(side, openSides[i])) return false;
        if (openSideCount < MAX_OPEN_SIDES) openSides[openSideCount++] = side;
    }
    return true;
}

void CPlayer::addOccluder(const float pts[3][4], const float* wallNormal, float radius, CVector* wallCentre) {
    const float nx = wallNormal[0], ny = wallNormal[1], nz = wallNormal[2];

    // Seen from behind, or edge-on, a wall hides nothing we draw; nor does one so close that
    // the near plane may cut it.
    if ((pts[0][0] - eye->x) * nx + (pts[1][0] - eye->y) * ny + (pts[2][0] - eye->z) * nz > -NEAR_WALL_DISTANCE)
        return;
    if (!isVisible(wallCentre->x, wallCentre->y, wallCentre->z, radius)) return;

    // Side planes through the eye and each edge, from corner k' = k + 1 back to corner k.
    float side[4][4];
    CVector edge[4];
    for (int k = 0; k < 4; ++k) {
        const int next = (k + 1) % 4;
        const CVector corner(pts[0][k], pts[1][k], pts[2][k]);
        const CVector cornerNext(pts[0][next], pts[1][next], pts[2][next]);
        edge[k] = CVector(cornerNext, corner);  // corner k - corner k'
        const CVector toEye(cornerNext, *eye);
        // edge x toEye, normalised; worked out in place (as CVector::cross and normalize do
        // it) so that no vector is allocated for every wall in every frame.
        const CVector& e = edge[k];
        float sx = e.y * toEye.z - e.z * toEye.y;
        float sy = e.z * toEye.x - e.x * toEye.z;
        float sz = e.x * toEye.y - e.y * toEye.x;
        const float length = std::sqrt(sx * sx + sy * sy + sz * sz);
        sx /= length;
        sy /= length;
        sz /= length;
        side[k][0] = sx;
        side[k][1] = sy;
        side[k][2] = sz;
        side[k][3] = -(sx * cornerNext.x + sy * cornerNext.y + sz * cornerNext.z);
    }

    // Pair the sides so that planes 2 and 3 are the two edges not parallel to the first edge.
    auto dot = [](const CVector& a, const CVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const float firstLengthSq = dot(edge[0], edge[0]);
    int order[4];
    if (-dot(edge[0], edge[1]) == firstLengthSq) {
        order[0] = 0; order[1] = 1; order[2] = 2; order[3] = 3;
    } else if (-dot(edge[0], edge[2]) == firstLengthSq) {
        order[0] = 0; order[1] = 2; order[2] = 1; order[3] = 3;
    } else if (-dot(edge[0], edge[3]) == firstLengthSq) {
        order[0] = 0; order[1] = 3; order[2] = 1; order[3] = 2;
    } else {
        return;  // not a parallelogram with a parallel opposite edge: no occlusion volume
    }

    Occluder* record;
    if (spareOccluders.empty()) {
        record = new Occluder;
    } else {
        record = spareOccluders.back();
        spareOccluders.pop_back();
    }
    record->radius = radius;
    record->centre = wallCentre;
    for (int k = 0; k < 4; ++k) copyPlane(record->planes[k], side[order[k]]);
    record->planes[4][0] = -nx;
    record->planes[4][1] = -ny;
    record->planes[4][2] = -nz;
    record->planes[4][3] = nx * pts[0][0] + ny * pts[1][0] + nz * pts[2][0];
    occluders.push_back(record);
}

void CPlayer::pruneOccluders() {
    size_t i = 0;
    while (i < occluders.size()) {
        Occluder* record = occluders[i];
        if (isVisible(record->centre->x, record->centre->y, record->centre->z, record->radius)) {
            ++i;
            continue;
        }
        // Drop it (kept for reuse), move the last record into its slot and test that one next.
        spareOccluders.push_back(record);
        occluders[i] = occluders.back();
        occluders.pop_back();
    }
}
