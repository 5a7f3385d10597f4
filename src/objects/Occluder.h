// The occlusion volume of one wall for the current frame: a sphere is hidden by the wall
// when it lies on the positive side of all five planes.
#pragma once

#include "Vector.h"

struct Occluder {
    // Planes (a, b, c, d), value a*x + b*y + c*z + d. Planes 0..3 pass through the eye and the
    // wall's edges, paired so that 2 and 3 belong to the edges not parallel to the first edge;
    // plane 4 is the wall plane turned round, positive behind the wall.
    float planes[5][4];
    float radius;     // the wall's bounding radius
    CVector* centre;  // the wall's bounding-sphere centre; belongs to the wall
};
