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
    for (int plane = 0; plane < 6; ++plane) {
        if (planeValue(frustum[plane], x, y, z) <= -r) return false;
    }

    // How deep the centre lies inside (or how far outside) side planes 2 and 3 of walls that
    // cover the sphere everywhere but on that one side. Two walls side by side cover a sphere on
    // their shared edge when one wall's reach over the seam meets the other's.
    float inside[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float outside[4] = {0.0f, 0.0f, r, r};

    for (const Occluder* record : occluders) {
        // The sphere matters to this wall only when it is wholly inside planes 4, 0 and 1;
        // most spheres lie in front of most walls, so the wall plane is asked first.
        if (!(planeValue(record->planes[4], x, y, z) > r)) continue;
        if (!(planeValue(record->planes[0], x, y, z) > r)) continue;
        if (!(planeValue(record->planes[1], x, y, z) > r)) continue;
        const float value2 = planeValue(record->planes[2], x, y, z);
        const float value3 = planeValue(record->planes[3], x, y, z);
        const bool in2 = value2 > r;
        const bool in3 = value3 > r;
        if (in2 && in3) return false;
        if (!in2 && !in3) continue;

        // The sphere pokes out through side plane 2 or 3 only.
        const int i = in2 ? 3 : 2;
        const float v = in2 ? value3 : value2;
        bool moved = false;
        if (v >= 0.0f && v <= r && v > inside[i]) {
            inside[i] = v;
            moved = true;
        }
        if (v <= 0.0f && -v <= r && -v < outside[i]) {
            outside[i] = -v;
            moved = true;
        }
        // Only compare once a wall has reached over a seam: the starting bounds alone say
        // nothing, and for a sphere of radius 0 they would already compare equal. Bounds that
        // did not move cannot meet now when they did not meet before.
        if (moved && (inside[3] >= outside[2] || inside[2] >= outside[3])) return false;
    }
    return true;
}

void CPlayer::addOccluder(const float pts[3][4], const float* wallNormal, float radius, CVector* wallCentre) {
    const float nx = wallNormal[0], ny = wallNormal[1], nz = wallNormal[2];

    // Seen from behind, a wall hides nothing we draw.
    if ((pts[0][0] - eye->x) * nx + (pts[1][0] - eye->y) * ny + (pts[2][0] - eye->z) * nz > 0.0f) return;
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
