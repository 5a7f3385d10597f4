// Screen titles: the entry pictures carry their lettering at the left, so a title is placed by
// where its lettering lies in the picture, read once from the texture's alpha.
#include "Screen.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

#include "TextureManager.h"

namespace {
const int TITLE_WIDTH = 250;
const unsigned char TITLE_GREY = 240;
const unsigned char INK_ALPHA = 64;  // alpha from which a texel counts as lettering

// Columns of the bound texture that hold lettering, as fractions of its width; the whole
// width when there is no texture or it has no lettering.
std::pair<float, float> measureInk() {
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return {0.0f, 1.0f};
    std::vector<unsigned char> alpha(static_cast<size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    int first = width, last = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (alpha[static_cast<size_t>(y) * width + x] >= INK_ALPHA) {
                if (x < first) first = x;
                if (x > last) last = x;
            }
    if (last < first) return {0.0f, 1.0f};
    return {static_cast<float>(first) / width, static_cast<float>(last + 1) / width};
}
}  // namespace

void CScreen::drawTitle(CTextureManager* textures, int index, int top, int bottom) {
    std::pair<float, float> ink(0.0f, 1.0f);
    if (textures != nullptr && index >= 0) {
        auto known = titleInk.find(index);
        if (known == titleInk.end()) {
            bindTexture(textures, index);
            known = titleInk.emplace(index, measureInk()).first;
        }
        ink = known->second;
    }
    const float inkCentre = (ink.first + ink.second) / 2.0f * TITLE_WIDTH;
    const int left = 400 - static_cast<int>(inkCentre + 0.5f);
    glColor3ub(TITLE_GREY, TITLE_GREY, TITLE_GREY);
    drawPicture(textures, index, left, top, left + TITLE_WIDTH, bottom);
}
