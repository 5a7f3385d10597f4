// The shadow volume that one quad casts for one light: four side planes through the light
// and the quad's edges, and the quad's own plane turned to face away from the light.
#pragma once

struct ShadowRecord {
    // a, b, c, d of each side plane; p is inside when a*x + b*y + c*z + d <= 0.
    float sides[4][4];
    // (-N, N.P0): positive for points behind the quad, seen from the light.
    float behind[4];
    int objectIndex;  // index of the casting quad in the world's object list

    // True when (x, y, z) lies inside all four side planes and behind the quad.
    bool covers(float x, float y, float z) const
    {
        for (int k = 0; k < 4; ++k) {
            if (!(sides[k][0] * x + sides[k][1] * y + sides[k][2] * z + sides[k][3] <= 0.0f))
                return false;
        }
        return behind[0] * x + behind[1] * y + behind[2] * z + behind[3] > 0.0f;
    }
};
