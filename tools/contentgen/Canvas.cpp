// Anti-aliased drawing on a floating-point RGBA canvas.
#include "Canvas.h"

#include <algorithm>
#include <cmath>

// Draws anti-aliased shapes onto a grid of straight-alpha float RGBA pixels. Each shape is given
// as a signed distance function, negative inside, and the distance at each pixel's unit position
// is turned into coverage. paint and maskOf share that conversion over a bounding box widened by
// one pixel. paint blends the result through blendPixel, while maskOf stores it in a CMask. Masks
// can be grown, blurred or shifted, then painted in a colour or multiplied into the canvas alpha.
Rgba rgb(int r, int g, int b, float a) { return Rgba{r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Linear interpolation of all four channels: t = 0 gives x, t = 1 gives y. t is not clamped, so
// values outside 0..1 extrapolate.
Rgba mix(const Rgba& x, const Rgba& y, float t) {
    return Rgba{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Scales the colour channels only; alpha is kept.
Rgba scaled(const Rgba& c, float f) { return Rgba{c.r * f, c.g * f, c.b * f, c.a}; }

static float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// The size is multiplied in size_t, and every value starts at zero coverage.
CMask::CMask(int width, int height) : w(width), h(height), v(static_cast<size_t>(width) * height, 0.0f) {}

// Each output is the largest neighbour value times a weight that falls from 1 at radius - 0.5 to 0
// at radius + 0.5. For radius 1.5, the search reaches 2 pixels: a diagonal neighbour (distance
// 1.41) weighs 0.59, and one at distance 2 weighs 0. The cost grows with (2r + 1) squared per
// pixel.
CMask CMask::dilated(float radius) const {
    CMask out(w, h);
    int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = 0.0f;
            for (int dy = -r; dy <= r; ++dy) {
                int yy = y + dy;
                if (yy < 0 || yy >= h) continue;
                for (int dx = -r; dx <= r; ++dx) {
                    int xx = x + dx;
                    if (xx < 0 || xx >= w) continue;
                    float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    float weight = clamp01(radius + 0.5f - d);
                    best = std::max(best, at(xx, yy) * weight);
                }
            }
            out.at(x, y) = best;
        }
    }
    return out;
}

// Three passes of a separable box blur, horizontal into b and then vertical back into a, which
// together approach a Gaussian. For radius 2, each sample weighs 1/5; radius 0 returns a copy.
CMask CMask::blurred(int radius) const {
    CMask a = *this;
    CMask b(w, h);
    float norm = 1.0f / (2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0.0f;
                for (int d = -radius; d <= radius; ++d) {
                    // Clamping the index repeats the border pixel, so edges do not fade towards
                    // zero.
                    int xx = std::min(std::max(x + d, 0), w - 1);
                    s += a.at(xx, y);
                }
                b.at(x, y) = s * norm;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0.0f;
                for (int d = -radius; d <= radius; ++d) {
                    int yy = std::min(std::max(y + d, 0), h - 1);
                    s += b.at(x, yy);
                }
                a.at(x, y) = s * norm;
            }
    }
    return a;
}

// Moves the content by (dx, dy): with dx = 2, output (5, y) takes input (3, y). Pixels uncovered
// at the border stay 0.
CMask CMask::shifted(int dx, int dy) const {
    CMask out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = x - dx, sy = y - dy;
            if (sx >= 0 && sx < w && sy >= 0 && sy < h) out.at(x, y) = at(sx, sy);
        }
    return out;
}

// The canvas starts fully transparent black.
CCanvas::CCanvas(int width, int height, float unitsWide, float unitsHigh)
    : w(width), h(height), uw(unitsWide), uh(unitsHigh), px(static_cast<size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

// Overwrites each pixel with the colour at its unit position, without blending.
void CCanvas::shade(const ColourFn& colour) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) at(x, y) = colour(unitX(x), unitY(y));
}

// Blends source-over with straight alpha, and coverage scales the source alpha. Over an empty
// pixel, keep is 0, so the colour is copied exactly with alpha a. At a = 0.5 over an opaque pixel,
// the result is an even mix. Returning when a <= 0 keeps outA above zero for the divisions.
void CCanvas::blendPixel(int x, int y, const Rgba& c, float coverage) {
    float a = clamp01(c.a) * coverage;
    if (a <= 0.0f) return;
    Rgba& d = at(x, y);
    float outA = a + d.a * (1.0f - a);
    float keep = d.a * (1.0f - a);
    d.r = (c.r * a + d.r * keep) / outA;
    d.g = (c.g * a + d.g * keep) / outA;
    d.b = (c.b * a + d.b * keep) / outA;
    d.a = outA;
}

// Uses the same coverage as paint, but stores it; pixels outside the widened box stay 0.
CMask CCanvas::maskOf(const DistanceFn& distance, float x0, float y0, float x1, float y1) const {
    CMask m(w, h);
    float pu = pixelUnits();
    // The box is widened by one pixel unit, since coverage is still above zero up to half a pixel
    // outside the edge, and it is clipped to the canvas.
    int px0 = std::max(0, static_cast<int>(std::floor((x0 - pu) * w / uw)));
    int px1 = std::min(w - 1, static_cast<int>(std::ceil((x1 + pu) * w / uw)));
    int py0 = std::max(0, static_cast<int>(std::floor((y0 - pu) * h / uh)));
    int py1 = std::min(h - 1, static_cast<int>(std::ceil((y1 + pu) * h / uh)));
    for (int y = py0; y <= py1; ++y)
        for (int x = px0; x <= px1; ++x) m.at(x, y) = clamp01(0.5f - distance(unitX(x), unitY(y)) / pu);
    return m;
}

void CCanvas::paint(const DistanceFn& distance, float x0, float y0, float x1, float y1, const ColourFn& colour) {
    float pu = pixelUnits();
    int px0 = std::max(0, static_cast<int>(std::floor((x0 - pu) * w / uw)));
    int px1 = std::min(w - 1, static_cast<int>(std::ceil((x1 + pu) * w / uw)));
    int py0 = std::max(0, static_cast<int>(std::floor((y0 - pu) * h / uh)));
    int py1 = std::min(h - 1, static_cast<int>(std::ceil((y1 + pu) * h / uh)));
    for (int y = py0; y <= py1; ++y)
        for (int x = px0; x <= px1; ++x) {
            float ux = unitX(x), uy = unitY(y);
            float cov = clamp01(0.5f - distance(ux, uy) / pu);
            if (cov > 0.0f) blendPixel(x, y, colour(ux, uy), cov);
        }
}

static ColourFn solid(const Rgba& c) {
    return [c](float, float) { return c; };
}

// Signed distance to a rectangle whose corners are rounded by radius: the box is shrunk by radius
// and then grown back. For a 0..4 by 0..2 rectangle with r = 0, the point (2, 1) gives -1, one
// unit inside the nearest edge.
float roundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1);
    float hx = 0.5f * (x1 - x0) - radius, hy = 0.5f * (y1 - y0) - radius;
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The unsigned distance is to the nearest edge segment. The sign comes from an even-odd count of
// edges crossed by a ray towards +x, so concave shapes work. fillPolygon only calls it with three
// or more points.
float polygonDistance(float x, float y, const std::vector<std::pair<float, float>>& p) {
    float best = 1e30f;
    bool inside = false;
    size_t n = p.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float ax = p[j].first, ay = p[j].second, bx = p[i].first, by = p[i].second;
        float ex = bx - ax, ey = by - ay;
        float len2 = ex * ex + ey * ey;
        float t = len2 > 0.0f ? clamp01(((x - ax) * ex + (y - ay) * ey) / len2) : 0.0f;
        float dx = x - (ax + t * ex), dy = y - (ay + t * ey);
        best = std::min(best, dx * dx + dy * dy);
        // The division by ey is only reached when the edge straddles y, so ey is not zero there.
        if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey) inside = !inside;
    }
    float d = std::sqrt(best);
    return inside ? -d : d;
}

void CCanvas::fillRect(float x0, float y0, float x1, float y1, const Rgba& c) { fillRect(x0, y0, x1, y1, solid(c)); }

void CCanvas::fillRect(float x0, float y0, float x1, float y1, const ColourFn& c) {
    fillRoundRect(x0, y0, x1, y1, 0.0f, c);
}

void CCanvas::fillRoundRect(float x0, float y0, float x1, float y1, float r, const Rgba& c) {
    fillRoundRect(x0, y0, x1, y1, r, solid(c));
}

void CCanvas::fillRoundRect(float x0, float y0, float x1, float y1, float r, const ColourFn& c) {
    paint([=](float x, float y) { return roundRectDistance(x, y, x0, y0, x1, y1, r); }, x0, y0, x1, y1, c);
}

void CCanvas::fillEllipse(float cx, float cy, float rx, float ry, const Rgba& c) { fillEllipse(cx, cy, rx, ry, solid(c)); }

// The normalised radius minus 1 is scaled by the smaller radius: exact for a circle, rougher for
// an ellipse. With rx = 4 and ry = 2, a point 2 units outside along x gives 1.
void CCanvas::fillEllipse(float cx, float cy, float rx, float ry, const ColourFn& c) {
    float rmin = std::min(rx, ry);
    paint(
        [=](float x, float y) {
            float nx = (x - cx) / rx, ny = (y - cy) / ry;
            return (std::sqrt(nx * nx + ny * ny) - 1.0f) * rmin;
        },
        cx - rx, cy - ry, cx + rx, cy + ry, c);
}

void CCanvas::fillPolygon(const std::vector<std::pair<float, float>>& points, const Rgba& c) {
    fillPolygon(points, solid(c));
}

void CCanvas::fillPolygon(const std::vector<std::pair<float, float>>& points, const ColourFn& c) {
    if (points.size() < 3) return;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& p : points) {
        x0 = std::min(x0, p.first);
        x1 = std::max(x1, p.first);
        y0 = std::min(y0, p.second);
        y1 = std::max(y1, p.second);
    }
    // The points are captured by reference; paint uses them only before it returns.
    paint([&points](float x, float y) { return polygonDistance(x, y, points); }, x0, y0, x1, y1, c);
}

// The distance to the segment minus half the width gives a line with round caps. A zero-length
// line becomes a dot of radius hw.
void CCanvas::line(float x0, float y0, float x1, float y1, float width, const Rgba& c) {
    float hw = 0.5f * width;
    paint(
        [=](float x, float y) {
            float ex = x1 - x0, ey = y1 - y0;
            float len2 = ex * ex + ey * ey;
            float t = len2 > 0.0f ? clamp01(((x - x0) * ex + (y - y0) * ey) / len2) : 0.0f;
            float dx = x - (x0 + t * ex), dy = y - (y0 + t * ey);
            return std::sqrt(dx * dx + dy * dy) - hw;
        },
        std::min(x0, x1) - hw, std::min(y0, y1) - hw, std::max(x0, x1) + hw, std::max(y0, y1) + hw, solid(c));
}

// The band of the given total width is centred on radius.
void CCanvas::ring(float cx, float cy, float radius, float width, const Rgba& c) {
    float hw = 0.5f * width;
    paint(
        [=](float x, float y) {
            float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            return std::fabs(d - radius) - hw;
        },
        cx - radius - hw, cy - radius - hw, cx + radius + hw, cy + radius + hw, solid(c));
}

void CCanvas::paintMask(const CMask& mask, const Rgba& c) { paintMask(mask, solid(c)); }

// Reads the mask at every canvas pixel, so the mask is expected to have the canvas's size.
void CCanvas::paintMask(const CMask& mask, const ColourFn& c) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float cov = clamp01(mask.at(x, y));
            if (cov > 0.0f) blendPixel(x, y, c(unitX(x), unitY(y)), cov);
        }
}

// Scales alpha only; the straight-alpha colour is kept.
void CCanvas::multiplyAlpha(const CMask& mask) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) at(x, y).a *= clamp01(mask.at(x, y));
}

// Swaps columns pairwise; with an odd width, the middle column stays where it is.
void CCanvas::mirrorHorizontally() {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) std::swap(at(x, y), at(w - 1 - x, y));
}
