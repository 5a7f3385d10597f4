// Lighting of one quad's lumel grid. The arithmetic follows the plain per-lumel steps
// operation by operation, in single precision, so that the bytes written do not depend on
// which shadow records were left out as unreachable.
#include "LightMapper.h"

#include <algorithm>
#include <cmath>

#include "Light.h"
#include "Object.h"
#include "ShadowRecord.h"

namespace {

const float AMBIENT = 50.0f;
const float FULL = 255.0f;

// The lumels of a quad lie in the parallelogram P0 + s A + t B, s and t in [0, 1]. A record
// can be left out when one of its side planes has the whole parallelogram clearly outside,
// or its quad plane has it clearly in front: then no lumel can pass the record's test.
// "Clearly" is a margin far above the rounding error of the single-precision test; anything
// undecided (NaN included) keeps the record.
class LumelRegion {
public:
    explicit LumelRegion(const double corners[4][3])
    {
        scale = 1.0;
        for (int a = 0; a < 3; ++a) {
            centre[a] = 0.25 * (corners[0][a] + corners[1][a] + corners[2][a] + corners[3][a]);
            for (int j = 0; j < 4; ++j) {
                scale = std::max(scale, std::fabs(corners[j][a]));
                this->corners[j][a] = corners[j][a];
            }
        }
        radius = 0.0;
        for (int j = 0; j < 4; ++j) {
            double dx = corners[j][0] - centre[0], dy = corners[j][1] - centre[1], dz = corners[j][2] - centre[2];
            radius = std::max(radius, std::sqrt(dx * dx + dy * dy + dz * dz));
        }
    }

    // Every lumel is inside all four side planes and behind the casting quad.
    bool surelyCovers(const ShadowRecord& record) const
    {
        for (int j = 0; j < 4; ++j) {
            const double* p = corners[j];
            if (!(value(record.behind, p) > tolerance(record.behind)))
                return false;
            for (int k = 0; k < 4; ++k)
                if (!(value(record.sides[k], p) < -tolerance(record.sides[k])))
                    return false;
        }
        return true;
    }

    bool cannotReach(const ShadowRecord& record) const
    {
        return clearlyBelow(record.behind) || clearlyAbove(record.sides[0]) || clearlyAbove(record.sides[1]) ||
               clearlyAbove(record.sides[2]) || clearlyAbove(record.sides[3]);
    }

private:
    double corners[4][3];
    double centre[3];
    double radius;
    double scale;

    static double value(const float* plane, const double* p)
    {
        return plane[0] * p[0] + plane[1] * p[1] + plane[2] * p[2] + static_cast<double>(plane[3]);
    }

    double tolerance(const float* plane) const
    {
        return 1e-4 * (scale + std::fabs(static_cast<double>(plane[3])));
    }

    // Every lumel has a*x + b*y + c*z + d > 0 (outside a side plane).
    bool clearlyAbove(const float* plane) const
    {
        const double margin = tolerance(plane);
        const double length = std::sqrt(double(plane[0]) * plane[0] + double(plane[1]) * plane[1] +
                                        double(plane[2]) * plane[2]);
        // The bounding sphere first: one product instead of four.
        if (value(plane, centre) > margin + radius * length)
            return true;
        for (int j = 0; j < 4; ++j)
            if (!(value(plane, corners[j]) > margin))
                return false;
        return true;
    }

    // Every lumel has a*x + b*y + c*z + d <= 0 (in front of the casting quad).
    bool clearlyBelow(const float* plane) const
    {
        const double margin = tolerance(plane);
        const double length = std::sqrt(double(plane[0]) * plane[0] + double(plane[1]) * plane[1] +
                                        double(plane[2]) * plane[2]);
        if (value(plane, centre) < -margin - radius * length)
            return true;
        for (int j = 0; j < 4; ++j)
            if (!(value(plane, corners[j]) < -margin))
                return false;
        return true;
    }
};

// Lumel blocks of BLOCK x BLOCK lumels get their own, shorter lists of shadow records.
const int BLOCK = 8;

struct LightShadows {
    bool whollyShadowed;                        // some record covers every lumel of the block
    std::vector<const ShadowRecord*> records;  // records that may cover some lumel of the block
};

float lumelIntensity(float x, float y, float z, const float normal[3], const std::vector<CLight*>& lights,
                     const std::vector<LightShadows>& shadows)
{
    float sum = 0.0f;
    for (size_t l = 0; l < lights.size(); ++l) {
        if (shadows[l].whollyShadowed)
            continue;
        bool shadowed = false;
        for (const ShadowRecord* record : shadows[l].records) {
            if (record->covers(x, y, z)) {
                shadowed = true;
                break;
            }
        }
        if (shadowed)
            continue;
        const CVector& light = *lights[l]->position;
        float dx = light.x - x;
        float dy = light.y - y;
        float dz = light.z - z;
        float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (dist == 0.0f) {
            // A light exactly at the lumel: full brightness rather than a division by zero.
            sum += FULL;
            continue;
        }
        float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        dx /= length;
        dy /= length;
        dz /= length;
        float cosine = normal[0] * dx + normal[1] * dy + normal[2] * dz;
        if (cosine > 0.0f)
            sum += FULL * (cosine * lights[l]->strength / dist);
    }
    if (sum > FULL)
        return FULL;
    if (sum <= AMBIENT || std::isnan(sum))
        return AMBIENT;
    return sum;
}

// Corners of the parallelogram P0 + s A + t B for s in [s0, s1] and t in [t0, t1].
void regionCorners(const float p0[3], const float a[3], const float b[3], double s0, double s1, double t0,
                   double t1, double corners[4][3])
{
    const double s[4] = {s0, s1, s1, s0};
    const double t[4] = {t0, t0, t1, t1};
    for (int j = 0; j < 4; ++j)
        for (int axis = 0; axis < 3; ++axis)
            corners[j][axis] = static_cast<double>(p0[axis]) + s[j] * a[axis] + t[j] * b[axis];
}

}  // namespace

void CLightMapper::lightQuad(const CObject* quad, int index, const std::vector<CLight*>& lights,
                             float grid[LIGHTMAP_SIZE][LIGHTMAP_SIZE],
                             std::vector<const ShadowRecord*>& scratch)
{
    const float p0[3] = {quad->pts[0][0], quad->pts[1][0], quad->pts[2][0]};
    float a[3], b[3];
    for (int axis = 0; axis < 3; ++axis) {
        a[axis] = quad->pts[axis][1] - quad->pts[axis][0];
        b[axis] = quad->pts[axis][3] - quad->pts[axis][0];
    }

    // The records of each light that can shadow some lumel of this quad.
    double corners[4][3];
    regionCorners(p0, a, b, 0.0, 1.0, 0.0, 1.0, corners);
    const LumelRegion whole(corners);
    std::vector<std::vector<const ShadowRecord*>> candidates(lights.size());
    for (size_t l = 0; l < lights.size(); ++l) {
        scratch.clear();
        for (const ShadowRecord& record : lights[l]->shadowRecords) {
            if (record.objectIndex != index && !whole.cannotReach(record))
                scratch.push_back(&record);
        }
        candidates[l] = scratch;
    }

    float lumels[LIGHTMAP_SIZE][LIGHTMAP_SIZE];
    std::vector<LightShadows> shadows(lights.size());
    for (int u0 = 0; u0 < LIGHTMAP_SIZE; u0 += BLOCK) {
        for (int v0 = 0; v0 < LIGHTMAP_SIZE; v0 += BLOCK) {
            regionCorners(p0, a, b, double(u0) / LIGHTMAP_SIZE, double(u0 + BLOCK - 1) / LIGHTMAP_SIZE,
                          double(v0) / LIGHTMAP_SIZE, double(v0 + BLOCK - 1) / LIGHTMAP_SIZE, corners);
            const LumelRegion block(corners);
            for (size_t l = 0; l < lights.size(); ++l) {
                shadows[l].whollyShadowed = false;
                shadows[l].records.clear();
                for (const ShadowRecord* record : candidates[l]) {
                    if (block.surelyCovers(*record)) {
                        shadows[l].whollyShadowed = true;
                        break;
                    }
                    if (!block.cannotReach(*record))
                        shadows[l].records.push_back(record);
                }
            }
            for (int u = u0; u < u0 + BLOCK; ++u) {
                for (int v = v0; v < v0 + BLOCK; ++v) {
                    float s = static_cast<float>(u) / LIGHTMAP_SIZE;
                    float t = static_cast<float>(v) / LIGHTMAP_SIZE;
                    float x = p0[0] + s * a[0] + t * b[0];
                    float y = p0[1] + s * a[1] + t * b[1];
                    float z = p0[2] + s * a[2] + t * b[2];
                    lumels[u][v] = lumelIntensity(x, y, z, quad->normal, lights, shadows);
                }
            }
        }
    }

    // 3 x 3 box filter; on the edges and corners only the lumels inside the grid count
    // (six on an edge, four in a corner).
    for (int u = 0; u < LIGHTMAP_SIZE; ++u) {
        for (int v = 0; v < LIGHTMAP_SIZE; ++v) {
            float sum = 0.0f;
            int count = 0;
            for (int nu = u - 1; nu <= u + 1; ++nu) {
                for (int nv = v - 1; nv <= v + 1; ++nv) {
                    if (nu < 0 || nu >= LIGHTMAP_SIZE || nv < 0 || nv >= LIGHTMAP_SIZE)
                        continue;
                    sum += lumels[nu][nv];
                    ++count;
                }
            }
            grid[u][v] = sum / static_cast<float>(count);
        }
    }
}
