// Flat drawing for the interface: a list of rounded, shadowed, textured quads and text runs in
// window pixels (origin bottom left), drawn in order over the 3D scene. The interface toolkit
// fills lists; the renderer's back ends draw them. Text metrics live here too, so layout can
// measure text the way it will be drawn.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

// Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the bottom.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct ClipRect {
    glm::vec2 min{-1e9f}, max{1e9f};
};

struct QuadCommand {
    glm::vec2 min{0.0f}, max{0.0f};  // pixels
    glm::vec4 color{1.0f};           // multiplies the picture
    float cornerRadius = 0.0f;       // pixels
    float shadow = 0.0f;             // soft drop-shadow size in pixels (0: none), a little below
    glm::vec4 shadowColor{0, 0, 0, 0.35f};
    std::string picture;       // resource path of a picture made in code; empty = flat
    glm::vec4 uv{0, 0, 1, 1};  // u0 v0 u1 v1
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;       // 0..1
    float rotationDegrees = 0.0f;  // about the quad's centre, counter-clockwise
    ClipRect clip;                 // window pixels; nothing is drawn outside
};

struct TextCommand {
    std::string text;  // UTF-8; '\n' breaks lines
    glm::vec2 min{0.0f}, max{0.0f};
    float fontSize = 32.0f;  // pixels
    glm::vec4 color{1.0f};
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;  // to the rectangle's width, as WrapText does; lines are LineHeight apart
    bool bold = false;
    float outline = 0.0f;  // pixels of dark outline (0: none)
    ClipRect clip;
};

class DrawList2D {
public:
    struct Command {
        bool isText = false;
        QuadCommand quad;
        TextCommand text;
    };
    void AddQuad(const QuadCommand& q) {
        Command& c = commands_.emplace_back();
        c.quad = q;
    }
    void AddText(const TextCommand& t) {
        Command& c = commands_.emplace_back();
        c.isText = true;
        c.text = t;
    }
    const std::vector<Command>& commands() const { return commands_; }
    void Clear() { commands_.clear(); }

private:
    std::vector<Command> commands_;
};

// Text metrics of the interface font (DejaVu Sans), the same the back ends draw with.
float TextWidth(std::string_view text, float fontSize, bool bold = false);
float LineHeight(float fontSize);
// Splits text into lines no wider than width (words kept whole unless one alone is wider).
std::vector<std::string> WrapText(std::string_view text, float fontSize, float width,
                                  bool bold = false);

}  // namespace engine::render
