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

// Whether text at size fits a box: wrapped at its width (no word wider than it) or on its lines,
// and its lines within its height. A single line may stand out of the box above and below, as
// far as `grow` times its height (larger type on a one-line label); wrapped lines may not.
bool Fits(std::string_view text, float size, bool bold, bool wrap, glm::vec2 box, float grow) {
    size_t lines = 0;
    for (std::string_view p : Paragraphs(text)) {
        if (!wrap) {
            if (render::TextWidth(p, size, bold) > box.x) return false;
            ++lines;
            continue;
        }
        const std::vector<std::string> wrapped = render::WrapText(p, size, box.x, bold);
        for (const std::string& line : wrapped)
            if (render::TextWidth(line, size, bold) > box.x) return false;
        lines += std::max<size_t>(1, wrapped.size());
    }
    const float room = lines <= 1 ? box.y * std::max(grow, 1.0f) : box.y;
    return static_cast<float>(lines) * render::LineHeight(size) <= room + 0.5f;
}

}  // namespace

const std::string& Text::Shown() const {
    const Style& style = Style::Current();
    if (!style.translate) return text;
    if (shownVersion_ != style.translateVersion + 1 || shownFor_ != text) {
        shownFor_ = text;
        shown_ = style.translate(text);
        shownVersion_ = style.translateVersion + 1;
    }
    return shown_;
}

float Text::ShownFontSize() const {
    const Style& style = Style::Current();
    const std::string& words = Shown();
    const float scale = std::max(style.textScale, 0.1f);
    const bool translated = &words != &text && words != text;
    if (scale == 1.0f && !translated) return fontSize;
    const auto* rt = detail::Find<RectTransform>(gameObject());
    const glm::vec2 box = rt ? rt->rect().size() : glm::vec2(0.0f);
    const glm::vec4 key(fontSize, scale, box.x, box.y);
    if (key == fitFor_ && fittedText_ == words) return fitted_;
    // Larger type where the box holds it; a longer translation may go a little below the
    // label's own size rather than spill out of its box.
    float size = fontSize * scale;
    const float floor = fontSize * (translated ? 0.62f : 1.0f);
    if (box.x > 0.0f && box.y > 0.0f && !Fits(words, size, bold, wrap, box, scale)) {
        // The largest size that fits, to within half a percent.
        float low = floor, high = size;
        while (high - low > low * 0.005f) {
            const float mid = 0.5f * (low + high);
            (Fits(words, mid, bold, wrap, box, scale) ? low : high) = mid;
        }
        size = low;
    }
    fitFor_ = key;
    fittedText_ = words;
    fitted_ = size;
    return size;
}

bool Text::ShownFits() const {
    const auto* rt = detail::Find<RectTransform>(gameObject());
    const glm::vec2 box = rt ? rt->rect().size() : glm::vec2(0.0f);
    return box.x <= 0.0f || box.y <= 0.0f ||
           Fits(Shown(), ShownFontSize(), bold, wrap, box, Style::Current().textScale);
}

Text::Text() : fontSize(Style::Current().bodyFontSize) {
    color = Style::Current().textColor;
    raycastTarget = false;
}

glm::vec2 Text::PreferredSize() const {
    const std::string& words = Shown();
    if (words.empty()) return glm::vec2(0.0f);
    const float size = fontSize * std::max(Style::Current().textScale, 0.1f);
    const std::vector<std::string_view> paragraphs = Paragraphs(words);
    float width = 0.0f;
    for (std::string_view p : paragraphs)
        width = std::max(width, render::TextWidth(p, size, bold));
    size_t lines = paragraphs.size();
    const auto* rt = detail::Find<RectTransform>(gameObject());
    const float wrapWidth = rt ? rt->width() : 0.0f;
    if (wrap && wrapWidth > 0.0f && width > wrapWidth) {
        lines = 0;
        for (std::string_view p : paragraphs)
            lines += std::max<size_t>(1, render::WrapText(p, size, wrapWidth, bold).size());
        return {wrapWidth, static_cast<float>(lines) * render::LineHeight(size)};
    }
    // A unit to spare, so a line that fits exactly is not broken by rounding when drawn.
    return {std::ceil(width) + 1.0f, static_cast<float>(lines) * render::LineHeight(size)};
}

void Text::Emit(const ElementPose& pose, const render::ClipRect& clip,
                render::DrawList2D& list) const {
    const glm::vec4 tint = DrawColor();
    const std::string& words = Shown();
    if (words.empty() || tint.a <= 0.0f || fontSize <= 0.0f) return;
    QuadPlacement at;
    if (!PlaceQuad(pose, pose.local, at) || !Overlaps(clip, at.min, at.max)) return;
    render::TextCommand t;
    t.text = words;
    t.min = at.min;
    t.max = at.max;
    t.fontSize = ShownFontSize() * at.pixelsPerUnit.y;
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
