// Window point to floor point by unprojecting through the scene's own matrices.
#include "FloorPick.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "Level.h"
#include "Object.h"
#include "ObjectKind.h"

SSceneCamera SSceneCamera::fromGL() {
    SSceneCamera camera;
    glGetDoublev(GL_MODELVIEW_MATRIX, camera.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, camera.projection);
    glGetIntegerv(GL_VIEWPORT, camera.viewport);
    camera.valid = camera.viewport[2] > 0 && camera.viewport[3] > 0;
    return camera;
}

bool pointOnFloor(const SSceneCamera& camera, int winX, int winY, float floorY, float& x, float& z) {
    if (!camera.valid) return false;
    // GL counts window rows from the bottom.
    const double glX = winX + 0.5;
    const double glY = camera.viewport[1] + camera.viewport[3] - winY - 0.5;
    double nearPoint[3], farPoint[3];
    if (gluUnProject(glX, glY, 0.0, camera.modelview, camera.projection, camera.viewport, &nearPoint[0], &nearPoint[1],
                     &nearPoint[2]) != GL_TRUE ||
        gluUnProject(glX, glY, 1.0, camera.modelview, camera.projection, camera.viewport, &farPoint[0], &farPoint[1],
                     &farPoint[2]) != GL_TRUE)
        return false;
    const double dy = farPoint[1] - nearPoint[1];
    if (dy > -1e-9) return false;  // level or looking up: the ray never comes down to the floor
    const double t = (floorY - nearPoint[1]) / dy;
    if (t < 0.0) return false;  // the floor plane lies behind the near plane (eye below it)
    x = static_cast<float>(nearPoint[0] + (farPoint[0] - nearPoint[0]) * t);
    z = static_cast<float>(nearPoint[2] + (farPoint[2] - nearPoint[2]) * t);
    return true;
}

float floorHeightAt(const CLevel& level, float x, float z, float fallback) {
    for (const CObject* o : level.objects) {
        if (o->kind != KIND_FLOOR) continue;
        const float lowX = std::min({o->pts[0][0], o->pts[0][1], o->pts[0][2], o->pts[0][3]});
        const float highX = std::max({o->pts[0][0], o->pts[0][1], o->pts[0][2], o->pts[0][3]});
        const float lowZ = std::min({o->pts[2][0], o->pts[2][1], o->pts[2][2], o->pts[2][3]});
        const float highZ = std::max({o->pts[2][0], o->pts[2][1], o->pts[2][2], o->pts[2][3]});
        if (x >= lowX && x <= highX && z >= lowZ && z <= highZ) return o->pts[1][0];
    }
    return fallback;
}
