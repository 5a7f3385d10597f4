// Reference light-map computation: shadow records, lumels, clamping, smoothing, file bytes.
#include "ReferenceBaker.h"

#include <cmath>

#include "Light.h"
#include "Object.h"

namespace {

struct V3 {
    float x, y, z;
};

V3 sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float dot3(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 norm(V3 v)
{
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}
V3 cross3(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// Corners are stored column-wise: pts[0], pts[1] and pts[2] hold the x, y and z of all four
// corners, so corner k is column k.
V3 cornerOf(const CObject* o, int k) { return {o->pts[0][k], o->pts[1][k], o->pts[2][k]}; }

// One quad's shadow volume from one light. n and d are the four planes through the light and each
// edge. minusN and nDotP0 are the quad's own plane turned round, so a positive value means behind
// the quad. index is the object the quad came from.
struct Record {
    V3 n[4];
    float d[4];
    V3 minusN;
    float nDotP0;
    int index;
};

// Builds one record for every kind 1 or 2 object that faces the light as seen from its corner 0. A
// quad seen exactly edge-on (dot 0) still gets a record; one facing away gets none and so casts no
// shadow.
std::vector<Record> recordsOf(const CLight* light, const std::vector<CObject*>& objects)
{
    std::vector<Record> records;
    V3 l = {light->position->x, light->position->y, light->position->z};
    for (size_t i = 0; i < objects.size(); ++i) {
        const CObject* o = objects[i];
        if (o->kind != 2 && o->kind != 1)
            continue;
        V3 n = {o->normal[0], o->normal[1], o->normal[2]};
        V3 p0 = cornerOf(o, 0);
        V3 towardsLight = norm(sub(l, p0));
        if (dot3(n, towardsLight) < 0)
            continue;
        Record r;
        for (int k = 0; k < 4; ++k) {
            V3 pk = cornerOf(o, k);
            // Edge k runs from corner k to corner k + 1, with 3 wrapping to 0. Its plane holds
            // both the edge and the light, and d is chosen so that n·p + d is 0 on that plane.
            V3 e = sub(cornerOf(o, (k + 1) % 4), pk);
            r.n[k] = norm(cross3(e, sub(l, pk)));
            r.d[k] = -dot3(r.n[k], pk);
        }
        r.minusN = {-n.x, -n.y, -n.z};
        r.nDotP0 = dot3(n, p0);
        r.index = static_cast<int>(i);
        records.push_back(r);
    }
    return records;
}

// A point is shadowed by the first record, other than its own quad's, whose four edge planes all
// give it 0 or less and whose quad plane it lies strictly behind. A point on the quad's plane is
// not shadowed.
bool shadowed(const std::vector<Record>& records, V3 p, int own)
{
    for (const Record& r : records) {
        if (r.index == own)
            continue;
        bool inside = true;
        for (int k = 0; k < 4; ++k) {
            // Written as a negated <= so that a NaN value counts as outside.
            if (!(r.n[k].x * p.x + r.n[k].y * p.y + r.n[k].z * p.z + r.d[k] <= 0))
                inside = false;
        }
        if (inside && r.minusN.x * p.x + r.minusN.y * p.y + r.minusN.z * p.z + r.nDotP0 > 0)
            return true;
    }
    return false;
}

}  // namespace

std::vector<unsigned char> referenceLightMap(const std::vector<CObject*>& objects,
                                             const std::vector<CLight*>& lights, int index)
{
    // Records are rebuilt on every call, one list per light, in the same order as lights.
    std::vector<std::vector<Record>> records;
    for (const CLight* light : lights)
        records.push_back(recordsOf(light, objects));

    const CObject* quad = objects[index];
    V3 p0 = cornerOf(quad, 0);
    // u steps from corner 0 towards corner 1 and v from corner 0 towards corner 3; for FLOOR_4
    // that makes u run along z and v along x.
    V3 a = sub(cornerOf(quad, 1), p0);
    V3 b = sub(cornerOf(quad, 3), p0);
    V3 n = {quad->normal[0], quad->normal[1], quad->normal[2]};

    float t[32][32];
    for (int u = 0; u < 32; ++u) {
        for (int v = 0; v < 32; ++v) {
            // Each lumel is sampled at the low corner of its cell. Lumel (16, 16) of FLOOR_4 is at
            // (2, 0, 2), and u = 31 stops at 31/32, never reaching corner 1.
            float s = u / 32.0f;
            float tt = v / 32.0f;
            V3 p = {p0.x + s * a.x + tt * b.x, p0.y + s * a.y + tt * b.y, p0.z + s * a.z + tt * b.z};
            float sum = 0;
            for (size_t l = 0; l < lights.size(); ++l) {
                if (shadowed(records[l], p, index))
                    continue;
                V3 d = sub({lights[l]->position->x, lights[l]->position->y, lights[l]->position->z}, p);
                float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                // A light exactly on the sample adds the full 255 instead of dividing by zero.
                if (dist == 0) {
                    sum += 255;
                    continue;
                }
                d = norm(d);
                // Cosine over distance: a light of strength 1 at (2, 2, 2) over (2, 0, 2) gives
                // cosine 1 and distance 2, so 255 x 1 x 1 / 2 = 127.5.
                float cosine = dot3(n, d);
                if (cosine > 0)
                    sum += 255 * (cosine * lights[l]->strength / dist);
            }
            // The sum is clamped to 50..255. NaN fails both comparisons, hence the isnan; a zero
            // or negative sum also lands on 50, and infinity becomes 255.
            if (sum > 255)
                sum = 255;
            else if (sum <= 50 || std::isnan(sum))
                sum = 50;
            t[u][v] = sum;
        }
    }

    // A 3 x 3 box blur clipped at the border, divided by the number of cells actually summed: 4 at
    // corners, 6 along edges, 9 inside. With 255 in the corner and 50 in its three neighbours,
    // (255 + 150) / 4 = 101.25.
    float grid[32][32];
    for (int u = 0; u < 32; ++u) {
        for (int v = 0; v < 32; ++v) {
            bool uEdge = u == 0 || u == 31;
            bool vEdge = v == 0 || v == 31;
            int u0 = u == 0 ? 0 : u - 1, u1 = u == 31 ? 31 : u + 1;
            int v0 = v == 0 ? 0 : v - 1, v1 = v == 31 ? 31 : v + 1;
            float sum = 0;
            for (int i = u0; i <= u1; ++i)
                for (int j = v0; j <= v1; ++j)
                    sum += t[i][j];
            if (uEdge && vEdge)
                grid[u][v] = sum / 4;
            else if (uEdge || vEdge)
                grid[u][v] = sum / 6;
            else
                grid[u][v] = sum / 9;
        }
    }

    // Uncompressed greyscale Targa header: type 3, width and height 32 as little-endian 16-bit
    // values at bytes 12 and 14, 8 bits per pixel, descriptor 0.
    std::vector<unsigned char> file = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 32, 0, 8, 0};
    file.resize(18 + 1024);
    for (int u = 0; u < 32; ++u)
        for (int v = 0; v < 32; ++v)
            file[18 + u + 32 * v] = static_cast<unsigned char>(static_cast<int>(grid[u][v]));
    return file;
}
