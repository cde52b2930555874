/*
 * Keeps pictures by path and makes most of them only when asked. RegisterPainter stores a closure;
 * the first Find or Painted for that path runs it through Paint, and the closure must end in
 * Register for the same path. The closure then moves from painters_ to repainters_, which is what
 * lets ReleasePixels drop the bytes and a later Find bring them back. painting_ tells Register
 * whether pixels come from that closure or from elsewhere. The canvas works in float colours and
 * turns them into bytes only when it registers.
 */
#include "engine/render/pictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::render {

Pictures& Pictures::Shared() {
    static Pictures pictures;
    return pictures;
}

const Picture* Pictures::Register(std::string path, int width, int height,
                                  std::vector<uint8_t> rgba) {
    // Widened before multiplying, so a large width and height can't overflow int. A 2x2 picture
    // needs exactly 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Picture " + path + ": " + std::to_string(rgba.size()) +
                   " bytes do not make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " RGBA picture; not registered");
        return Find(path);
    }
    auto it = pictures_.find(path);
    // A new entry starts at version 0 and leaves here at 1, so a registered picture never shows 0.
    // Map nodes don't move, so pointers handed out earlier see the new contents.
    if (it == pictures_.end()) it = pictures_.emplace(path, Picture{path, 0, 0, {}, 0}).first;
    Picture& p = it->second;
    p.width = width;
    p.height = height;
    p.rgba = std::move(rgba);
    ++p.version;
    // Pixels from anywhere but the path's own painter could not be painted again.
    if (painting_ != p.path) repainters_.erase(p.path);
    return &p;
}

const Picture* Pictures::Find(std::string_view path) const {
    if (const auto it = pictures_.find(path); it != pictures_.end()) {
        // Register refuses empty pictures, so empty bytes can only mean the pixels were released.
        // Register refills the same map node, which keeps the iterator good for the return below.
        if (it->second.rgba.empty() && repainters_.count(path)) Paint(path, repainters_);
        return &it->second;
    }
    return Painted(path);
}

const Picture* Pictures::Painted(std::string_view path) const {
    if (const auto it = pictures_.find(path); it != pictures_.end()) return &it->second;
    if (!painters_.count(path)) return nullptr;
    Paint(path, painters_);
    const auto painted = pictures_.find(path);
    // Happens when the closure registers under another path or is refused. It has already left
    // painters_, so later look-ups return nullptr without running it again.
    if (painted == pictures_.end()) {
        Log::Error("The painter of " + std::string(path) + " registered no picture");
        return nullptr;
    }
    return &painted->second;
}

// Runs the closure stored for path in from, which must hold it: the iterator is used unchecked.
// Works for both first painting and repainting. On a repaint, Register raises the version, say
// from 1 to 2, and it is set back to 1 afterwards.
void Pictures::Paint(std::string_view path,
                     std::map<std::string, std::function<void()>, std::less<>>& from) const {
    const auto it = from.find(path);
    // Kept, so pixels handed back can be painted again the same.
    const std::function<void()> paint = std::move(it->second);
    // Removed before it runs, so a painter that looks up its own path does not start itself again.
    from.erase(it);
    const auto before = pictures_.find(path);
    const uint32_t version = before != pictures_.end() ? before->second.version : 0;
    painting_ = std::string(path);
    paint();
    painting_.clear();
    const auto after = pictures_.find(path);
    if (after == pictures_.end()) return;
    // Painted again, it is the same picture: copies made of it stay current.
    if (&from == &repainters_ && version) after->second.version = version;
    repainters_[std::string(path)] = paint;
}

void Pictures::ReleasePixels(std::string_view path) {
    const auto it = pictures_.find(path);
    if (it == pictures_.end() || !repainters_.count(path)) return;
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(it->second.rgba);
}

void Pictures::RegisterPainter(std::string path, int width, int height,
                               std::function<void(PictureCanvas&)> paint) {
    // Copied first, because path is moved into the map key while the closure still needs the name.
    // Each run paints on a fresh canvas, so a repaint never lies over an earlier result.
    const std::string name = path;
    RegisterPainter(std::move(path), [name, width, height, paint = std::move(paint)] {
        PictureCanvas canvas(width, height);
        paint(canvas);
        canvas.Register(name);
    });
}

void Pictures::RegisterPainter(std::string path, std::function<void()> paintAndRegister) {
    // Dropping the old picture makes the next look-up paint the new one. Pointers that Find
    // returned for this path are invalid from here on.
    pictures_.erase(path);
    repainters_.erase(path);
    painters_[std::move(path)] = std::move(paintAndRegister);
}

bool Pictures::Known(std::string_view path) const {
    // Asks without painting. A picture whose pixels were released still counts, as its entry
    // stays.
    return pictures_.find(path) != pictures_.end() || painters_.find(path) != painters_.end();
}

void Pictures::RegisterSheet(std::string path, std::vector<Sprite> sprites) {
    sheets_[std::move(path)] = std::move(sprites);
}

const std::vector<Sprite>* Pictures::FindSheet(std::string_view path) const {
    const auto it = sheets_.find(path);
    return it == sheets_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------------------------

PictureCanvas::PictureCanvas(int width, int height, const glm::vec4& background)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), background) {}

glm::vec4 PictureCanvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void PictureCanvas::Set(int x, int y, const glm::vec4& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

void PictureCanvas::Blend(int x, int y, const glm::vec4& color, float coverage) {
    // Skipping pixels outside the canvas or without coverage lets the shapes below pass whole
    // bounding boxes.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
    BlendStraight(
        pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)],
        color, coverage);
}

namespace {
float Coverage(float signedDistance, float softness) {
    // signedDistance < 0 inside; a smooth ramp softness pixels wide across the edge.
    const float s = std::max(softness, 1e-3f);
    // With softness 1, a distance of -0.5 gives 1, 0 gives 0.5, 0.25 gives 0.25 and 0.5 gives 0.
    // The floor on softness keeps a hard edge from dividing by zero.
    return std::clamp(0.5f - signedDistance / s, 0.0f, 1.0f);
}
}  // namespace

void PictureCanvas::FillCircle(const glm::vec2& center, float radius, const glm::vec4& color,
                               float softness) {
    const int x0 = static_cast<int>(std::floor(center.x - radius - softness));
    const int x1 = static_cast<int>(std::ceil(center.x + radius + softness));
    const int y0 = static_cast<int>(std::floor(center.y - radius - softness));
    const int y1 = static_cast<int>(std::ceil(center.y + radius + softness));
    for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) {
            // Distances are measured from pixel centres. For centre (4, 4), radius 2 and softness
            // 1, pixel (5, 4) is sampled at (5.5, 4.5): 1.58 away, so 0.42 inside and about 0.92
            // covered.
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            Blend(x, y, color, Coverage(glm::length(p - center) - radius, softness));
        }
}

void PictureCanvas::FillRoundedRect(const glm::vec2& min, const glm::vec2& max, float radius,
                                    const glm::vec4& color, float softness) {
    const glm::vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // Limited to half the shorter side: a 10x4 rectangle asked for radius 5 gets 2 and becomes a
    // capsule. max must not lie below min on either axis, or the clamp bounds cross.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    for (int y = std::max(0, static_cast<int>(min.y - softness));
         y <= std::min(height_ - 1, static_cast<int>(max.y + softness)); ++y)
        for (int x = std::max(0, static_cast<int>(min.x - softness));
             x <= std::min(width_ - 1, static_cast<int>(max.x + softness)); ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Signed distance by symmetry in one quadrant: q is measured from the centre of the
            // corner's arc. With half (5, 2) and radius 2, the offset (4.5, 1.5) gives q (1.5,
            // 1.5), so d is 2.12 - 2 = 0.12, just outside the corner. Where both parts of q are
            // negative, the min term supplies the distance instead.
            const glm::vec2 q = glm::abs(p - c) - half + radius;
            const float d =
                glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            Blend(x, y, color, Coverage(d, softness));
        }
}

void PictureCanvas::RadialGradient(const glm::vec2& center, float radius, const glm::vec4& inner,
                                   const glm::vec4& outer) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float t = std::clamp(glm::length(p - center) / std::max(radius, 1e-3f), 0.f, 1.f);
            // Smoothstep, flat at both ends so no ring shows at the centre or rim: t 0.25 becomes
            // about 0.16, and 0.5 stays 0.5.
            const float eased = t * t * (3.0f - 2.0f * t);
            Blend(x, y, glm::mix(inner, outer, eased), 1.0f);
        }
}

void PictureCanvas::VerticalGradient(const glm::vec4& top, const glm::vec4& bottom) {
    for (int y = 0; y < height_; ++y) {
        // Row 0 is the bottom, so t rises upwards: three rows get 0, 0.5 and 1. A single row takes
        // the bottom colour, which avoids dividing by zero.
        const float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0;
        for (int x = 0; x < width_; ++x)
            Blend(x, y, glm::mix(bottom, top, t), 1.0f);
    }
}

std::vector<uint8_t> PictureCanvas::ToBytes() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 4);
    // The canvas may hold values outside 0..1, so they are clamped before the cast to a byte.
    // Rounding takes 0.5 to 128.
    for (const glm::vec4& p : pixels_)
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(std::lround(std::clamp(p[i], 0.0f, 1.0f) * 255.0f)));
    return out;
}

const Picture* PictureCanvas::Register(std::string path) const {
    return Pictures::Shared().Register(std::move(path), width_, height_, ToBytes());
}

}  // namespace engine::render
