// Pictures made in code, by resource path: content paints them at start-up (or any time) and
// sprites, materials, particles and interface quads name them. The registry owns the pixels;
// a back end keeps its own copy on the graphics card, refreshes it when a picture's version
// changes, and may hand a painted picture's pixels back once it holds that copy. PictureCanvas
// holds the painting helpers content uses.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct Picture {
    std::string path;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows bottom to top, straight alpha
    uint32_t version = 0;       // grows each time the path is registered again
};

// One sprite: a picture, or a cell of it (u0 v0 u1 v1), as a sprite renderer shows it.
struct Sprite {
    std::string picture;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
};

class PictureCanvas;

class Pictures {
public:
    static Pictures& Shared();

    // Replaces any picture of the same path. A size that does not match the bytes is refused
    // (logged) and the old picture stays.
    const Picture* Register(std::string path, int width, int height, std::vector<uint8_t> rgba);
    // nullptr if unknown. A picture registered to be painted later is painted here, once (and
    // again if its pixels were handed back), so its pixels are always there.
    const Picture* Find(std::string_view path) const;
    // The same, but a picture whose pixels were handed back comes without them (its size and
    // version stay): for a back end that only needs to know its own copy is current.
    const Picture* Painted(std::string_view path) const;
    // Hands back the pixels of a picture its painter made, once a back end holds its own copy;
    // Find paints them again when asked. Pictures registered outright keep theirs.
    void ReleasePixels(std::string_view path);
    // Paints the picture the first time it is looked up, so start-up stays quick and a run that
    // never draws it never paints it. Known() is true for it from now on.
    void RegisterPainter(std::string path, int width, int height,
                         std::function<void(PictureCanvas&)> paint);
    // The same for a painter that registers the picture at path itself.
    void RegisterPainter(std::string path, std::function<void()> paintAndRegister);
    bool Known(std::string_view path) const;  // registered or waiting to be painted
    size_t count() const { return pictures_.size(); }

    // A sprite sheet: the sprites cut from one or more pictures, in their stored order, under a
    // path of its own. Registering a path again replaces the sheet.
    void RegisterSheet(std::string path, std::vector<Sprite> sprites);
    const std::vector<Sprite>* FindSheet(std::string_view path) const;  // nullptr if unknown

private:
    // Painting on first look-up fills these from a const Find.
    mutable std::map<std::string, Picture, std::less<>> pictures_;
    mutable std::map<std::string, std::function<void()>, std::less<>> painters_;
    // The painters of pictures painted so far whose pixels are still the painter's own.
    mutable std::map<std::string, std::function<void()>, std::less<>> repainters_;
    mutable std::string painting_;  // the path whose painter is running
    void Paint(std::string_view path,
               std::map<std::string, std::function<void()>, std::less<>>& from) const;
    std::map<std::string, std::vector<Sprite>, std::less<>> sheets_;
};

// Lays color over dst with coverage 0..1, in straight alpha: a pixel that was clear takes the
// new colour whole, so soft edges never fringe towards the clear colour when filtered. Inline,
// as painting calls it for every pixel.
inline void BlendStraight(glm::vec4& dst, const glm::vec4& color, float coverage) {
    const float sa = glm::clamp(color.a * coverage, 0.0f, 1.0f);
    const float outA = sa + dst.a * (1.0f - sa);
    const glm::vec3 rgb =
        outA > 1e-6f ? (glm::vec3(color) * sa + glm::vec3(dst) * dst.a * (1.0f - sa)) / outA
                     : glm::vec3(color);
    dst = glm::vec4(rgb, outA);
}

// A painting surface in straight-alpha RGBA, origin bottom left, colours 0..1. Shapes are drawn
// over what is there, with soft edges `softness` pixels wide.
class PictureCanvas {
public:
    PictureCanvas(int width, int height, const glm::vec4& background = glm::vec4(0.0f));

    int width() const { return width_; }
    int height() const { return height_; }
    glm::vec4 Get(int x, int y) const;
    void Blend(int x, int y, const glm::vec4& color, float coverage);
    // Replaces a pixel outright (to cut holes: Blend never makes a pixel clearer).
    void Set(int x, int y, const glm::vec4& color);

    void FillCircle(const glm::vec2& center, float radius, const glm::vec4& color,
                    float softness = 1.0f);
    void FillRoundedRect(const glm::vec2& min, const glm::vec2& max, float radius,
                         const glm::vec4& color, float softness = 1.0f);
    // inner at the centre to outer at radius (and beyond), eased.
    void RadialGradient(const glm::vec2& center, float radius, const glm::vec4& inner,
                        const glm::vec4& outer);
    // top at the top row to bottom at the bottom row.
    void VerticalGradient(const glm::vec4& top, const glm::vec4& bottom);

    std::vector<uint8_t> ToBytes() const;
    const Picture* Register(std::string path) const;  // into Pictures::Shared()

private:
    int width_, height_;
    std::vector<glm::vec4> pixels_;
};

}  // namespace engine::render
