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
// can be left out when one of its side planes has all four corners of that parallelogram
// clearly outside, or its quad plane has them clearly in front: then no lumel can pass the
// record's test. "Clearly" is a margin far above the rounding error of the single-precision
// test; anything undecided (NaN included) keeps the record.
bool cannotReach(const ShadowRecord& record, const double corners[4][3])
{
    double scale = 1.0;
    for (int j = 0; j < 4; ++j)
        for (int a = 0; a < 3; ++a)
            scale = std::max(scale, std::fabs(corners[j][a]));
    for (int k = 0; k < 5; ++k) {
        const float* plane = k < 4 ? record.sides[k] : record.behind;
        const double tolerance = 1e-4 * (scale + std::fabs(static_cast<double>(plane[3])));
        bool allOutside = true;
        for (int j = 0; j < 4 && allOutside; ++j) {
            double f = plane[0] * corners[j][0] + plane[1] * corners[j][1] + plane[2] * corners[j][2] +
                       static_cast<double>(plane[3]);
            allOutside = k < 4 ? f > tolerance : f < -tolerance;
        }
        if (allOutside)
            return true;
    }
    return false;
}

float lumelIntensity(float x, float y, float z, const float normal[3], const std::vector<CLight*>& lights,
                     const std::vector<const ShadowRecord*>* candidates)
{
    float sum = 0.0f;
    for (size_t l = 0; l < lights.size(); ++l) {
        bool shadowed = false;
        for (const ShadowRecord* record : candidates[l]) {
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
    double corners[4][3];
    for (int axis = 0; axis < 3; ++axis) {
        corners[0][axis] = p0[axis];
        corners[1][axis] = static_cast<double>(p0[axis]) + a[axis];
        corners[2][axis] = static_cast<double>(p0[axis]) + a[axis] + b[axis];
        corners[3][axis] = static_cast<double>(p0[axis]) + b[axis];
    }

    // The records of each light that can shadow some lumel of this quad.
    std::vector<std::vector<const ShadowRecord*>> candidates(lights.size());
    for (size_t l = 0; l < lights.size(); ++l) {
        scratch.clear();
        for (const ShadowRecord& record : lights[l]->shadowRecords) {
            if (record.objectIndex != index && !cannotReach(record, corners))
                scratch.push_back(&record);
        }
        candidates[l] = scratch;
    }

    float lumels[LIGHTMAP_SIZE][LIGHTMAP_SIZE];
    for (int u = 0; u < LIGHTMAP_SIZE; ++u) {
        for (int v = 0; v < LIGHTMAP_SIZE; ++v) {
            float s = static_cast<float>(u) / LIGHTMAP_SIZE;
            float t = static_cast<float>(v) / LIGHTMAP_SIZE;
            float x = p0[0] + s * a[0] + t * b[0];
            float y = p0[1] + s * a[1] + t * b[1];
            float z = p0[2] + s * a[2] + t * b[2];
            lumels[u][v] = lumelIntensity(x, y, z, quad->normal, lights, candidates.data());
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
