// Drawing and comparing the pictures of the culling judge.
#include "CullingOracle.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

#include "Player.h"

// Builds the text used in failure messages, with two decimals per coordinate; snprintf cuts the
// text at the 160-byte buffer.
std::string describe(const Camera& camera) {
    char text[160];
    snprintf(text, sizeof text, "camera (%.2f, %.2f, %.2f) looking at (%.2f, %.2f, %.2f)", camera.eye[0],
             camera.eye[1], camera.eye[2], camera.centre[0], camera.centre[1], camera.centre[2]);
    return text;
}

// Replaces every plane with a zero normal and a constant of 1e6, so each point lies a long way
// inside all six planes and nothing is culled by the frustum.
void openFrustum(CPlayer& player) {
    for (auto& plane : player.frustum) {
        plane[0] = plane[1] = plane[2] = 0.0f;
        plane[3] = 1.0e6f;
    }
}

void placeCamera(const Camera& camera, int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The same field of view and near and far distances as the game, with the aspect ratio taken
    // from the requested size.
    gluPerspective(60.0, static_cast<double>(width) / height, 0.01, 30.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(camera.eye[0], camera.eye[1], camera.eye[2], camera.centre[0], camera.centre[1], camera.centre[2],
              0.0, 1.0, 0.0);
}

// glFinish makes sure drawing has completed before the read-back, and a pack alignment of 1 keeps
// the rows tight at width * 3 bytes. glReadPixels returns the rows from the bottom up.
std::vector<unsigned char> readPicture(int width, int height) {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Returns -1 when the sizes differ; otherwise it counts the pixels (RGB triples) that differ in
// any channel.
int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++count;
    return count;
}
