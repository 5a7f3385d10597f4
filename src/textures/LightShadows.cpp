// Shadow volumes of a light: one record per floor tile or wall that faces it, and the
// test whether a point lies in any of them.
#include "Light.h"

#include <cmath>

#include "Object.h"
#include "ObjectKind.h"

namespace {

struct Vec {
    float x, y, z;
};

Vec corner(const CObject* quad, int k)
{
    return {quad->pts[0][k], quad->pts[1][k], quad->pts[2][k]};
}

Vec minus(const Vec& a, const Vec& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec crossProduct(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec normalized(const Vec& v)
{
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

float dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

void CLight::addShadowRecords(const std::vector<CObject*>& objects)
{
    // Records are built from the light's position at this call; the position is not read again
    // afterwards.
    const Vec light = {position->x, position->y, position->z};
    for (size_t i = 0; i < objects.size(); ++i) {
        const CObject* quad = objects[i];
        // Null entries and other kinds are skipped, but i still advances, so objectIndex matches
        // the object numbering.
        if (!quad || (quad->kind != KIND_WALL && quad->kind != KIND_FLOOR))
            continue;
        const Vec normal = {quad->normal[0], quad->normal[1], quad->normal[2]};
        const Vec p0 = corner(quad, 0);
        // A quad that faces away from the light casts nothing for it.
        if (dot(normal, normalized(minus(light, p0))) < 0.0f)
            continue;
        // Records are appended, not replaced, so every call adds a full set again.
        ShadowRecord record;
        for (int k = 0; k < 4; ++k) {
            const Vec pk = corner(quad, k);
            const Vec edge = minus(corner(quad, (k + 1) % 4), pk);
            // The plane through edge k and the light, found as edge x (light - corner),
            // normalised; its offset makes corner k lie on it.
            const Vec side = normalized(crossProduct(edge, minus(light, pk)));
            record.sides[k][0] = side.x;
            record.sides[k][1] = side.y;
            record.sides[k][2] = side.z;
            record.sides[k][3] = -dot(side, pk);
        }
        // The quad's plane with the normal flipped: its value -n.x + n.p0 is zero on the quad and
        // positive on the side away from the normal.
        record.behind[0] = -normal.x;
        record.behind[1] = -normal.y;
        record.behind[2] = -normal.z;
        record.behind[3] = dot(normal, p0);
        // Lets isShadowed and lightQuad skip the quad's own record when lighting that quad.
        record.objectIndex = static_cast<int>(i);
        shadowRecords.push_back(record);
    }
}

bool CLight::isShadowed(float x, float y, float z, int ownIndex) const
{
    for (const ShadowRecord& record : shadowRecords) {
        // The quad being lit is excluded because its own volume begins on its surface.
        if (record.objectIndex != ownIndex && record.covers(x, y, z))
            return true;
    }
    return false;
}
