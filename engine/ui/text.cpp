/*
 * Measures labels and queues them for drawing. PreferredSize works in canvas units, splitting the
 * text at newlines and wrapping only when the widest paragraph exceeds the element. Emit scales
 * the same sizes to pixels and adds one text command to the draw list.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ui/pose_internal.h"
#include "engine/ui/style.h"

namespace engine::ui {
namespace {

// Keeps empty lines, so "a\n\nb" gives three parts and a trailing newline adds an empty one. The
// views point into the caller's string, which must outlive them.
std::vector<std::string_view> Paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // Runs one past the last character so the final paragraph is pushed without a newline.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n') {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

}  // namespace

Text::Text() : fontSize(Style::Current().bodyFontSize) {
    color = Style::Current().textColor;
    raycastTarget = false;
}

glm::vec2 Text::PreferredSize() const {
    if (text.empty()) return glm::vec2(0.0f);
    const std::vector<std::string_view> paragraphs = Paragraphs(text);
    float width = 0.0f;
    for (std::string_view p : paragraphs)
        width = std::max(width, render::TextWidth(p, fontSize, bold));
    size_t lines = paragraphs.size();
    const auto* rt = detail::Find<RectTransform>(gameObject());
    const float wrapWidth = rt ? rt->width() : 0.0f;
    if (wrap && wrapWidth > 0.0f && width > wrapWidth) {
        lines = 0;
        // An empty paragraph still takes one line.
        for (std::string_view p : paragraphs)
            lines += std::max<size_t>(1, render::WrapText(p, fontSize, wrapWidth, bold).size());
        return {wrapWidth, static_cast<float>(lines) * render::LineHeight(fontSize)};
    }
    // A unit to spare, so a line that fits exactly is not broken by rounding when drawn.
    return {std::ceil(width) + 1.0f, static_cast<float>(lines) * render::LineHeight(fontSize)};
}

void Text::Emit(const ElementPose& pose, const render::ClipRect& clip,
                render::DrawList2D& list) const {
    const glm::vec4 tint = DrawColor();
    if (text.empty() || tint.a <= 0.0f || fontSize <= 0.0f) return;
    QuadPlacement at;
    if (!PlaceQuad(pose, pose.local, at) || !Overlaps(clip, at.min, at.max)) return;
    render::TextCommand t;
    t.text = text;
    t.min = at.min;
    t.max = at.max;
    // Font size and outline both follow the vertical scale: 50 units at 2 pixels per unit draw at
    // 100 pixels.
    t.fontSize = fontSize * at.pixelsPerUnit.y;
    t.color = tint;
    t.hAlign = hAlign;
    t.vAlign = vAlign;
    t.wrap = wrap;
    t.bold = bold;
    t.outline = std::max(outline, 0.0f) * at.pixelsPerUnit.y;
    t.clip = clip;
    list.AddText(t);
}

}  // namespace engine::ui
