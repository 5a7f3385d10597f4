// Joining walls into runs: walls facing along x or z, upright, rectangular, grouped by their
// plane and their height, sorted along the plane and joined where one ends as the next begins.
// Any other wall is offered as it stands.
#include "WallOccluders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "Object.h"
#include "ObjectKind.h"
#include "TextureManager.h"

namespace {

const float SAME = 1.0e-5f;

bool opaqueWall(const CObject* o, const CTextureManager& textures)
{
    return o->kind == KIND_WALL && !(o->texture >= 0 && textures.entry(o->texture).hasAlpha);
}

// An upright rectangle facing along x or z: its plane, its extent along the plane (u) and in
// height (y).
struct Upright {
    const CObject* wall;
    int facing;      // 0: normal along x, 2: along z
    bool positive;   // the normal points to +x or +z
    float plane;     // x or z of the plane
    float low, high; // along the plane
    float bottom, top;
};

bool uprightOf(const CObject* o, Upright& u)
{
    const float* n = o->normal;
    if (std::fabs(n[1]) > SAME)
        return false;
    if (std::fabs(std::fabs(n[0]) - 1.0f) <= SAME && std::fabs(n[2]) <= SAME)
        u.facing = 0;
    else if (std::fabs(std::fabs(n[2]) - 1.0f) <= SAME && std::fabs(n[0]) <= SAME)
        u.facing = 2;
    else
        return false;
    const int along = u.facing == 0 ? 2 : 0;
    u.wall = o;
    u.positive = n[u.facing] > 0.0f;
    u.plane = o->pts[u.facing][0];
    u.low = u.high = o->pts[along][0];
    u.bottom = u.top = o->pts[1][0];
    for (int k = 1; k < 4; ++k) {
        u.low = std::min(u.low, o->pts[along][k]), u.high = std::max(u.high, o->pts[along][k]);
        u.bottom = std::min(u.bottom, o->pts[1][k]), u.top = std::max(u.top, o->pts[1][k]);
    }
    // Every corner on the plane and at an end of each extent: a rectangle, nothing slanted.
    for (int k = 0; k < 4; ++k) {
        if (o->pts[u.facing][k] != u.plane)
            return false;
        const float a = o->pts[along][k], y = o->pts[1][k];
        if ((a != u.low && a != u.high) || (y != u.bottom && y != u.top))
            return false;
    }
    return u.high > u.low && u.top > u.bottom;
}

SWallOccluder occluderOf(const CObject* o)
{
    SWallOccluder w;
    std::memcpy(w.pts, o->pts, sizeof w.pts);
    std::memcpy(w.normal, o->normal, sizeof w.normal);
    w.radius = o->radius;
    w.centre = o->center;
    return w;
}

// The run's first wall stretched to the run's far end.
SWallOccluder joined(const Upright& first, float high)
{
    SWallOccluder w = occluderOf(first.wall);
    const int along = first.facing == 0 ? 2 : 0;
    for (int k = 0; k < 4; ++k)
        if (w.pts[along][k] == first.high)
            w.pts[along][k] = high;
    float c[3];
    for (int a = 0; a < 3; ++a)
        c[a] = (w.pts[a][0] + w.pts[a][2]) / 2.0f;
    w.centre = CVector(c[0], c[1], c[2]);
    const float dx = c[0] - w.pts[0][0], dy = c[1] - w.pts[1][0], dz = c[2] - w.pts[2][0];
    w.radius = std::sqrt(dx * dx + dy * dy + dz * dz);
    return w;
}

// A fingerprint of the walls as occluders: which objects they are, where they stand and
// whether they are see-through.
uint64_t fingerprint(const std::vector<CObject*>& objects, const CTextureManager& textures)
{
    uint64_t h = 1469598103934665603ull ^ objects.size();
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const CObject* o : objects) {
        if (o->kind != KIND_WALL)
            continue;
        mix(reinterpret_cast<uintptr_t>(o));
        uint32_t bits[3];
        std::memcpy(&bits[0], &o->pts[0][0], 4);
        std::memcpy(&bits[1], &o->pts[1][2], 4);
        std::memcpy(&bits[2], &o->pts[2][1], 4);
        mix(bits[0]), mix(bits[1]), mix(bits[2]);
        mix(opaqueWall(o, textures) ? 1 : 2);
    }
    return h;
}

}  // namespace

std::vector<SWallOccluder>& CWallOccluders::of(const std::vector<CObject*>& objects,
                                                    const CTextureManager& textures)
{
    const uint64_t now = fingerprint(objects, textures);
    if (!built || now != builtFor) {
        build(objects, textures);
        builtFor = now;
        built = true;
    }
    return occluders;
}

void CWallOccluders::build(const std::vector<CObject*>& objects, const CTextureManager& textures)
{
    ++builds;
    occluders.clear();
    std::vector<Upright> uprights;
    for (const CObject* o : objects) {
        if (!opaqueWall(o, textures))
            continue;
        Upright u;
        if (uprightOf(o, u))
            uprights.push_back(u);
        else
            occluders.push_back(occluderOf(o));
    }
    auto key = [](const Upright& u) { return std::make_tuple(u.facing, u.positive, u.plane, u.bottom, u.top); };
    std::sort(uprights.begin(), uprights.end(), [&key](const Upright& a, const Upright& b) {
        return key(a) != key(b) ? key(a) < key(b) : a.low < b.low;
    });
    for (size_t i = 0; i < uprights.size();) {
        float high = uprights[i].high;
        size_t j = i + 1;
        while (j < uprights.size() && key(uprights[j]) == key(uprights[i]) && uprights[j].low == high) {
            high = uprights[j].high;
            ++j;
        }
        occluders.push_back(j == i + 1 ? occluderOf(uprights[i].wall) : joined(uprights[i], high));
        i = j;
    }
}
