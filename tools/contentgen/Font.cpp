// FreeType text rendering into canvas masks.
#include "Font.h"

#include <cmath>
#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H

// On failure the constructor prints to stderr and leaves face null, so ok() is false and measure
// and render return 0 or an empty mask; library may still be set, and the destructor frees it.
CFont::CFont(const std::string& path) : fontPath(path), library(nullptr), face(nullptr) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "contentgen: FreeType could not be initialised\n");
        return;
    }
    library = lib;
    FT_Face f = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &f) != 0) {
        std::fprintf(stderr, "contentgen: cannot open font %s\n", path.c_str());
        return;
    }
    face = f;
}

CFont::~CFont() {
    // The face is released before the library, because FT_Done_FreeType also destroys any faces
    // still open in it.
    if (face) FT_Done_Face(static_cast<FT_Face>(face));
    if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}

bool CFont::setSize(const CCanvas& canvas, float emUnits) const {
    // Pixels per em are worked out per axis from pixels per unit, so glyphs keep their proportions
    // in units: 0.1 units on 512 px across 2 units gives 25.6 px.
    float ppemX = emUnits * canvas.width() / canvas.unitsWide();
    float ppemY = emUnits * canvas.height() / canvas.unitsHigh();
    // FreeType takes 26.6 fixed point, and at 72 dpi one point is one pixel, so 25.6 px is passed
    // as 1638.
    return FT_Set_Char_Size(static_cast<FT_Face>(face), static_cast<FT_F26Dot6>(std::lround(ppemX * 64.0f)),
                            static_cast<FT_F26Dot6>(std::lround(ppemY * 64.0f)), 72, 72) == 0;
}

float CFont::measure(const CCanvas& canvas, const std::string& text, float emUnits) const {
    if (!face || !setSize(canvas, emUnits)) return 0.0f;
    FT_Face f = static_cast<FT_Face>(face);
    long pen = 0;
    FT_UInt previous = 0;
    // Each byte is looked up as a character code on its own.
    for (unsigned char ch : text) {
        FT_UInt glyph = FT_Get_Char_Index(f, ch);
        if (previous && glyph && FT_HAS_KERNING(f)) {
            FT_Vector k;
            FT_Get_Kerning(f, previous, glyph, FT_KERNING_DEFAULT, &k);
            pen += k.x;
        }
        if (FT_Load_Glyph(f, glyph, FT_LOAD_TARGET_LIGHT) == 0) pen += f->glyph->advance.x;
        previous = glyph;
    }
    // pen is in 26.6 pixels; dividing by 64 gives pixels, which are then scaled to units.
    return (pen / 64.0f) * canvas.unitsWide() / canvas.width();
}

CMask CFont::render(const CCanvas& canvas, const std::string& text, float x, float baseline, float emUnits,
                    TextAlign align, float maxWidth) const {
    CMask mask(canvas.width(), canvas.height());
    if (!face) return mask;
    float width = measure(canvas, text, emUnits);
    if (maxWidth > 0.0f && width > maxWidth) {
        // The size shrinks in proportion, then the text is measured again, since hinted widths
        // need not scale exactly: width 3 with maxWidth 2 gives 2/3 of the size.
        emUnits *= maxWidth / width;
        width = measure(canvas, text, emUnits);
    }
    if (align == TextAlign::CENTRE) x -= 0.5f * width;
    if (align == TextAlign::RIGHT) x -= width;
    // The size is set again so the face matches the final emUnits, and an empty mask is returned
    // if that fails.
    if (!setSize(canvas, emUnits)) return mask;

    FT_Face f = static_cast<FT_Face>(face);
    long pen = std::lround(x * canvas.width() / canvas.unitsWide() * 64.0f);
    int base = static_cast<int>(std::lround(baseline * canvas.height() / canvas.unitsHigh()));
    FT_UInt previous = 0;
    for (unsigned char ch : text) {
        FT_UInt glyph = FT_Get_Char_Index(f, ch);
        if (previous && glyph && FT_HAS_KERNING(f)) {
            FT_Vector k;
            FT_Get_Kerning(f, previous, glyph, FT_KERNING_DEFAULT, &k);
            pen += k.x;
        }
        // previous is updated before a failed load is skipped, so kerning still pairs the next
        // glyph with this one.
        previous = glyph;
        if (FT_Load_Glyph(f, glyph, FT_LOAD_TARGET_LIGHT) != 0) continue;
        if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_Bitmap& bm = f->glyph->bitmap;
        // Adding 32 and shifting by 6 rounds the 26.6 pen to the nearest pixel; bitmap_top is
        // subtracted because rows grow downward.
        int left = static_cast<int>((pen + 32) >> 6) + f->glyph->bitmap_left;
        int top = base - f->glyph->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                int px = left + static_cast<int>(col), py = top + static_cast<int>(row);
                // Pixels outside the mask are skipped, so glyphs that overhang the canvas are
                // clipped.
                if (px < 0 || py < 0 || px >= mask.width() || py >= mask.height()) continue;
                float cov = bm.buffer[row * bm.pitch + col] / 255.0f;
                float& m = mask.at(px, py);
                // This is 1 − (1−m)(1−cov), so overlapping glyphs combine without going past 1:
                // 0.5 over 0.5 gives 0.75.
                m = m + cov - m * cov;
            }
        pen += f->glyph->advance.x;
    }
    return mask;
}
