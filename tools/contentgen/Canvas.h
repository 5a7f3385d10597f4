// An RGBA picture in floating point with anti-aliased drawing in "units": the rectangle
// the game later stretches the picture over. Pixels need not be square in units, so a
// circle drawn here stays round on screen even when the texture's aspect differs.
#pragma once

#include <functional>
#include <utility>
#include <vector>

struct Rgba {
    float r, g, b, a;
};

// Colour from 0..255 components, alpha 0..1.
Rgba rgb(int r, int g, int b, float a = 1.0f);
Rgba mix(const Rgba& x, const Rgba& y, float t);
Rgba scaled(const Rgba& c, float factor);

// A coverage (or any scalar) image the size of a canvas.
class CMask {
public:
    CMask(int width, int height);
    int width() const { return w; }
    int height() const { return h; }
    float& at(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
    float at(int x, int y) const { return v[static_cast<size_t>(y) * w + x]; }
    // Grows the covered area by `radius` pixels (maximum over a disc).
    CMask dilated(float radius) const;
    // Approximately Gaussian blur by three box passes of the given radius in pixels.
    CMask blurred(int radius) const;
    CMask shifted(int dx, int dy) const;

private:
    int w, h;
    std::vector<float> v;
};

using ColourFn = std::function<Rgba(float ux, float uy)>;
using DistanceFn = std::function<float(float ux, float uy)>;

class CCanvas {
public:
    // Row 0 is the top row; unit (0, 0) is the top-left corner.
    CCanvas(int width, int height, float unitsWide, float unitsHigh);

    int width() const { return w; }
    int height() const { return h; }
    float unitsWide() const { return uw; }
    float unitsHigh() const { return uh; }
    const Rgba& at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    Rgba& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    // Unit coordinates of a pixel centre.
    float unitX(int x) const { return (x + 0.5f) * uw / w; }
    float unitY(int y) const { return (y + 0.5f) * uh / h; }
    float pixelUnits() const { return 0.5f * (uw / w + uh / h); }

    // Sets every pixel from a colour function (no blending).
    void shade(const ColourFn& colour);
    // Composites a shape given by its signed distance (negative inside, in units)
    // within a bounding box, coloured by a function, with anti-aliased edges.
    void paint(const DistanceFn& distance, float x0, float y0, float x1, float y1, const ColourFn& colour);
    void fillRect(float x0, float y0, float x1, float y1, const Rgba& c);
    void fillRect(float x0, float y0, float x1, float y1, const ColourFn& c);
    void fillRoundRect(float x0, float y0, float x1, float y1, float radius, const Rgba& c);
    void fillRoundRect(float x0, float y0, float x1, float y1, float radius, const ColourFn& c);
    void fillEllipse(float cx, float cy, float rx, float ry, const Rgba& c);
    void fillEllipse(float cx, float cy, float rx, float ry, const ColourFn& c);
    void fillPolygon(const std::vector<std::pair<float, float>>& points, const Rgba& c);
    void fillPolygon(const std::vector<std::pair<float, float>>& points, const ColourFn& c);
    void line(float x0, float y0, float x1, float y1, float width, const Rgba& c);
    void ring(float cx, float cy, float radius, float width, const Rgba& c);
    // Composites a colour through a coverage mask of the canvas's size.
    void paintMask(const CMask& mask, const Rgba& c);
    void paintMask(const CMask& mask, const ColourFn& c);
    // Multiplies the alpha of every pixel by a mask (cuts holes or soft edges).
    void multiplyAlpha(const CMask& mask);
    // Swaps left and right.
    void mirrorHorizontally();
    // Coverage of a shape as a mask (for outlines and glows).
    CMask maskOf(const DistanceFn& distance, float x0, float y0, float x1, float y1) const;

private:
    void blendPixel(int x, int y, const Rgba& c, float coverage);
    int w, h;
    float uw, uh;
    std::vector<Rgba> px;
};

// Signed distance helpers (units).
float roundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float radius);
float polygonDistance(float x, float y, const std::vector<std::pair<float, float>>& points);
