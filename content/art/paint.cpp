// Shape painting by signed distance over a Canvas, and the seeded noise the pictures
// scatter their details with.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/art/art_internal.h"

namespace murkle::content::art {

// The pixel count is taken from the clamped width_ and height_, so both must be declared before
// pixels_ in the class. A zero or negative size becomes one pixel.
Canvas::Canvas(int width, int height, glm::vec4 background)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), background) {}

const engine::render::Picture* Canvas::Register(std::string path) const {
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    // Four bytes a pixel in storage order. Adding 0.5 rounds to the nearest step, so 0.5 becomes
    // 128, and the clamp keeps out-of-range colours from wrapping round.
    for (const glm::vec4& p : pixels_)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(std::clamp(p[i], 0.0f, 1.0f) * 255.0f + 0.5f));
    return engine::render::Pictures::Shared().Register(std::move(path), width_, height_,
                                                       std::move(bytes));
}

namespace {

// The pixel box lo..hi clipped to the canvas, as whole pixel indices.
struct PixelBox {
    // x1 and y1 are inclusive. A box wholly off the canvas ends up with its end before its start,
    // so the loops over it do nothing.
    int x0, y0, x1, y1;
};
PixelBox Clip(const Canvas& c, glm::vec2 lo, glm::vec2 hi) {
    // On a 128-pixel canvas a span from -3.2 to 130.4 becomes 0..127.
    return {std::max(0, static_cast<int>(std::floor(lo.x))),
            std::max(0, static_cast<int>(std::floor(lo.y))),
            std::min(c.width() - 1, static_cast<int>(std::ceil(hi.x))),
            std::min(c.height() - 1, static_cast<int>(std::ceil(hi.y)))};
}

// Shapes are sampled in the middle of a pixel, so pixel 0 is measured at 0.5.
glm::vec2 Centre(int x, int y) {
    return {F(x) + 0.5f, F(y) + 0.5f};
}

}  // namespace

void Fill(Canvas& c, glm::vec2 lo, glm::vec2 hi, const Distance& shape, glm::vec4 color,
          float softness) {
    // Wraps the flat colour as a shade and goes through the other overload, so both share one edge
    // rule.
    Fill(
        c, lo, hi, shape, [color](glm::vec2) { return color; }, softness);
}

void Fill(Canvas& c, glm::vec2 lo, glm::vec2 hi, const Distance& shape, const Shade& shade,
          float softness) {
    // The soft edge reaches half of `softness` outside the shape, so the box is widened or the
    // edge would be cut off.
    const PixelBox b = Clip(c, lo - softness, hi + softness);
    // Zero softness would divide by zero; the tiny floor gives a hard edge instead.
    const float s = std::max(softness, 1e-3f);
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            const glm::vec2 p = Centre(x, y);
            // The shape's edge gets half coverage. With softness 2, distance -1 gives 1, 0 gives
            // 0.5 and 1 gives 0, so softening doesn't shift the outline.
            const float coverage = std::clamp(0.5f - shape(p) / s, 0.0f, 1.0f);
            if (coverage > 0.0f) c.Blend(x, y, shade(p), coverage);
        }
}

void FillStroke(Canvas& c, const std::vector<glm::vec2>& points, float r, glm::vec4 color,
                float softness) {
    // The box below starts from points[0]. A single point passes here but has no segment for
    // Stroke to measure, so a visible line needs two.
    if (points.empty()) return;
    glm::vec2 lo = points[0], hi = points[0];
    for (glm::vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Capturing by reference works because Fill calls the distance only before it returns.
    Fill(
        c, lo - r, hi + r, [&](glm::vec2 p) { return sdf::Stroke(p, points, r); }, color, softness);
}

void Glow(Canvas& c, glm::vec2 centre, float radius, glm::vec4 color) {
    const PixelBox b = Clip(c, centre - radius, centre + radius);
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            const float t = glm::length(Centre(x, y) - centre) / std::max(radius, 1e-3f);
            if (t >= 1.0f) continue;
            // Squared falloff, steepened a little more near the rim: halfway out, 0.25 times 0.8
            // gives 0.2, and it reaches zero at the radius without a visible border.
            const float a = (1.0f - t) * (1.0f - t);
            c.Blend(x, y, color, a * (0.6f + 0.4f * (1.0f - t)));
        }
}

void Paint(Canvas& c, const Shade& shade) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            c.Blend(x, y, shade(Centre(x, y)), 1.0f);
}

void FillBelow(Canvas& c, float x0, float x1, const std::function<float(float)>& height,
               const Shade& shade, float floor) {
    const int from = std::max(0, static_cast<int>(std::floor(x0)));
    const int to = std::min(c.width() - 1, static_cast<int>(std::ceil(x1)));
    for (int x = from; x <= to; ++x) {
        // The height is read once per column, at the column's middle.
        const float h = height(F(x) + 0.5f);
        const int top = std::min(c.height() - 1, static_cast<int>(std::ceil(h)));
        for (int y = std::max(0, static_cast<int>(floor)); y <= top; ++y) {
            // Rows count upward from the floor. For h = 10.3, row 9 is covered fully, row 10 by
            // 0.3 and row 11 not at all, which smooths the top line.
            const float coverage = std::clamp(h - F(y), 0.0f, 1.0f);
            if (coverage > 0.0f) c.Blend(x, y, shade(Centre(x, y)), coverage);
        }
    }
}

namespace sdf {

// As in the other distances here, negative is inside, zero is on the edge and positive is outside.
float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

// An estimate, exact along the axes: 20 to the right with radii 10 and 14 gives 2 * 1 / 0.2 = 10.
// At the centre k1 is zero, so the smaller radius is returned as the depth. Both radii must be
// above zero.
float Ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii) {
    const glm::vec2 q = p - c;
    const float k0 = glm::length(q / radii);
    const float k1 = glm::length(q / (radii * radii));
    return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
}

float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius) {
    // Corners can't be rounder than the shorter half side: half sizes 10 and 5 cap a radius of 8
    // at 5.
    radius = std::min(radius, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 pa = p - a, ba = b - a;
    // h is the nearest place along the line, held to 0..1 so the ends are round. When a equals b
    // the floor on the divisor leaves h at 0 and the result is a circle.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

float Arc(glm::vec2 p, glm::vec2 c, float r, float width, float from, float to) {
    const glm::vec2 q = p - c;
    const float angle = glm::degrees(std::atan2(q.y, q.x));
    // The angle measured from `from`, into 0..360.
    const float along = std::fmod(angle - from + 720.0f, 360.0f);
    // Wrapping lets an arc cross zero degrees: 300 to 60 spans 120. It must be shorter than a full
    // turn, since 360 wraps to 0.
    const float span = std::fmod(to - from + 720.0f, 360.0f);
    if (along <= span) return std::abs(glm::length(q) - r) - width * 0.5f;
    // Outside the sweep the nearest part is one of the two tips, each a round cap half the width
    // in radius.
    auto end = [&](float degrees) {
        const float a = glm::radians(degrees);
        return glm::length(q - glm::vec2(std::cos(a), std::sin(a)) * r) - width * 0.5f;
    };
    return std::min(end(from), end(to));
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // Too few corners count as far outside, so Fill paints nothing.
    if (v.size() < 3) return 1e6f;
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    // j trails i and starts at the last corner, so the closing edge is included without repeating
    // the first point.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b =
            w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c0 = p.y >= v[i].y, c1 = p.y<v[j].y, c2 = e.x * w.y> e.y * w.x;
        // Each edge crossed by a ray from p flips the sign, so an odd number of crossings means
        // inside. The distance stays squared until the end, so only one root is taken.
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float Stroke(glm::vec2 p, const std::vector<glm::vec2>& points, float r) {
    float d = 1e6f;
    for (size_t i = 1; i < points.size(); ++i)
        d = std::min(d, Segment(p, points[i - 1], points[i], r));
    return d;
}

float SmoothUnion(float a, float b, float k) {
    // Where a and b differ by k or more this is the plain minimum. Where they are equal the result
    // is k / 4 lower, 2.5 for k = 10, which fills the crease. k must be above zero.
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return glm::mix(b, a, h) - k * h * (1.0f - h);
}

}  // namespace sdf

// Outer and inner corners alternate, starting with an outer one at `turn` degrees: 5 points make
// 10 corners 36 degrees apart.
std::vector<glm::vec2> Star(glm::vec2 c, float outer, float inner, int points, float turn) {
    std::vector<glm::vec2> outline;
    for (int i = 0; i < points * 2; ++i) {
        const float a = glm::radians(turn) + F(i) * glm::pi<float>() / F(points);
        const float r = i % 2 == 0 ? outer : inner;
        outline.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return outline;
}

std::vector<glm::vec2> Heart(glm::vec2 c, float size, int points) {
    // The classic heart curve, about 32 units across, scaled to size.
    std::vector<glm::vec2> outline;
    // Dividing by 34 rather than 32 leaves a margin: size 104 gives a heart about 98 wide.
    const float k = size / 34.0f;
    // Walked backwards so the outline runs counter-clockwise with y up.
    for (int i = points - 1; i >= 0; --i) {
        const float t = glm::two_pi<float>() * F(i) / F(points);
        const float s = std::sin(t);
        const float x = 16.0f * s * s * s;
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The curve runs from -17 to about 12 in y, so adding 2.5 puts its middle on c.
        outline.push_back(c + glm::vec2(x, y + 2.5f) * k);
    }
    return outline;
}

float Dice::Next() {
    // xorshift: small, fast and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits over 2^24 fit a float exactly, so the result can be 0 but never reaches 1. A
    // state of zero would stay zero, so it must start from something else.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

// The weights add up to 1, so the result stays within -1..1. The uneven frequencies keep the
// pattern from repeating over a short stretch.
float Wave(float x, float seed) {
    return 0.5f * std::sin(x * 1.00f + seed * 1.7f) + 0.3f * std::sin(x * 2.13f + seed * 3.1f) +
           0.2f * std::sin(x * 4.37f + seed * 5.3f);
}

}  // namespace murkle::content::art
