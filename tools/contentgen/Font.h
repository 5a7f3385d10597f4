// Anti-aliased text from a TrueType font (FreeType), rendered into coverage masks
// that match a canvas's pixel grid and unit space.
#pragma once

#include <string>

#include "Canvas.h"

enum class TextAlign { LEFT, CENTRE, RIGHT };

class CFont {
public:
    // Opens the font file; ok() tells whether that worked.
    explicit CFont(const std::string& path);
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    bool ok() const { return face != nullptr; }
    const std::string& path() const { return fontPath; }

    // Width in units of the text set at the given em size (units) on the canvas.
    float measure(const CCanvas& canvas, const std::string& text, float emUnits) const;
    // Coverage mask of the text; x is the left end, centre or right end by `align`,
    // baseline is the y of the baseline, all in units. The size shrinks to fit maxWidth
    // (units) when that is positive.
    CMask render(const CCanvas& canvas, const std::string& text, float x, float baseline, float emUnits,
                 TextAlign align, float maxWidth = 0.0f) const;

private:
    bool setSize(const CCanvas& canvas, float emUnits) const;
    std::string fontPath;
    void* library;
    void* face;
};
