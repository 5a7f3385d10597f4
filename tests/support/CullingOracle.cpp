// Drawing and comparing the pictures of the culling judge.
#include "CullingOracle.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

#include "Level.h"
#include "Multitexture.h"
#include "Player.h"

namespace {
// A state that shows no screen and no HUD: the pictures hold the world alone, and the HUD's
// clock cannot tick between the two pictures of a camera.
const int WORLD_ONLY = -1;
}  // namespace

std::string describe(const Camera& camera) {
    char text[160];
    // Coordinates are printed to two decimals. A longer text is cut at the 160-byte buffer.
    snprintf(text, sizeof text, "camera (%.2f, %.2f, %.2f) looking at (%.2f, %.2f, %.2f)", camera.eye[0],
             camera.eye[1], camera.eye[2], camera.centre[0], camera.centre[1], camera.centre[2]);
    return text;
}

void openFrustum(CPlayer& player) {
    // With a zero normal and an offset of 1e6, each plane equation gives 1e6 for every point,
    // whatever the point.
    for (auto& plane : player.frustum) {
        plane[0] = plane[1] = plane[2] = 0.0f;
        plane[3] = 1.0e6f;
    }
}

void placeCamera(const Camera& camera, int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The aspect ratio is computed in double to avoid integer division; 1024 by 768 gives 1.333.
    gluPerspective(60.0, static_cast<double>(width) / height, 0.01, 30.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(camera.eye[0], camera.eye[1], camera.eye[2], camera.centre[0], camera.centre[1], camera.centre[2],
              0.0, 1.0, 0.0);
}

std::vector<unsigned char> worldPicture(CLevel& level, CPlayer& player, const Camera& camera, bool culled,
                                        int width, int height) {
    *player.eye = CVector(camera.eye[0], camera.eye[1], camera.eye[2]);
    *player.centre = CVector(camera.centre[0], camera.centre[1], camera.centre[2]);
    // Turns on occlusion only for the culled picture.
    player.occlusionOn = culled;
    // Both pictures of a camera start from the same background colour, so only drawn pixels can
    // differ.
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    placeCamera(camera, width, height);
    glColor3ub(255, 255, 255);
    // Called after placeCamera has loaded the camera's matrices. When the picture is unculled,
    // openFrustum then overwrites the planes it produced.
    player.extractFrustum();
    if (!culled) openFrustum(player);
    float lightPosition[4] = {2.0f, 2.0f, 2.0f, 0.0f};
    level.render(&player, lightPosition, WORLD_ONLY, false, 50.0f, multitextureEnabled, lightmapsEnabled);
    return readPicture(width, height);
}

std::vector<unsigned char> readPicture(int width, int height) {
    // The size is computed in size_t, so width * height * 3 cannot overflow int.
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    // Rows are packed tightly at width * 3 bytes, even when that is not a multiple of 4; a width
    // of 101 gives 303 bytes per row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    // Returns -1 for pictures of different sizes, which no real count can equal.
    if (a.size() != b.size()) return -1;
    int count = 0;
    // The bound i + 2 < size ignores a trailing partial triple.
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++count;
    return count;
}
