// The helpers that make room for larger type: elements, cards, grids and rows of names that
// grow with the player's type scale, so a layout holds its labels at that size.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "content/interface.h"
#include "engine/render/draw2d.h"

namespace murkle::content::ui {

// Works in two steps: the base size is scaled with the type, then widened or heightened if the
// label still does not fit. Without a rect or a label the scaled size is the answer.
glm::vec2 HoldText::Needed() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    const float scale = std::max(engine::ui::Style::Current().textScale, 0.1f);
    // A stretch of 0 keeps the base size and 1 follows the type fully; at a scale of 1.4, a
    // stretch of 0.5 gives 1.2 times the base.
    glm::vec2 grown = base_ * (1.0f + (scale - 1.0f) * stretch);
    if (most > 0.0f) grown.x = std::min(grown.x, std::max(most, base_.x));
    const engine::ui::Text* text = label.get();
    if (!rect || !text) return grown;
    const auto* textRect = text->gameObject().GetComponent<RectTransform>();
    // What lies between the element's edges and its label's (a button's padding) stays.
    const glm::vec2 pad = textRect && textRect != rect
                              ? rect->rect().size() - textRect->rect().size()
                              : glm::vec2(0.0f);
    const float size = text->fontSize * scale;
    const std::string& words = text->Shown();
    float widest = 0.0f;
    size_t lines = 0;
    size_t start = 0;
    // Runs one step past the end so the last line is closed without a newline after it; empty text
    // counts as one line of no width.
    for (size_t i = 0; i <= words.size(); ++i) {
        if (i < words.size() && words[i] != '\n') continue;
        const std::string_view line(words.data() + start, i - start);
        widest = std::max(widest, engine::render::TextWidth(line, size, text->bold));
        ++lines;
        start = i + 1;
    }
    glm::vec2 need = grown;
    // At the normal size words may use half a button's padding before it grows (as the layout
    // was made); once it grows, a little to spare, so the fitted type is not cut back.
    const float slack = scale > 1.0f ? 0.0f : 0.5f * pad.x;
    // With 20 of padding and a width of 210, words may reach 200 at normal size but only 190 once
    // the type is larger.
    if (width && widest + pad.x - slack > grown.x)
        need.x = std::max(grown.x, std::ceil(widest * 1.02f) + 4.0f + pad.x);
    if (most > 0.0f) need.x = std::min(need.x, std::max(most, base_.x));
    if (height) {
        // The width must be settled before this, since it decides where the words wrap.
        const float room = need.x - pad.x;
        if (text->wrap && widest > room) {
            lines = 0;
            start = 0;
            for (size_t i = 0; i <= words.size(); ++i) {
                if (i < words.size() && words[i] != '\n') continue;
                const std::string_view line(words.data() + start, i - start);
                // A blank line still takes up a row.
                lines += std::max<size_t>(
                    1, engine::render::WrapText(line, size, room, text->bold).size());
                start = i + 1;
            }
        }
        need.y =
            std::max(grown.y, static_cast<float>(lines) * engine::render::LineHeight(size) + pad.y);
        if (tallest > 0.0f) need.y = std::min(need.y, std::max(tallest, base_.y));
    }
    return need;
}

void HoldText::Refit() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    // A negative base marks the first run. Later runs start again from this kept size, so growth
    // never compounds.
    if (base_.x < 0.0f) base_ = rect->sizeDelta;
    // Only the sides this holds: another helper may size the other.
    const glm::vec2 need = Needed();
    // A hold made with a height but with width switched off, like the blurb on a game card, leaves
    // the width alone.
    if (width || stretch.x > 0.0f || most > 0.0f) rect->sizeDelta.x = need.x;
    if (height || stretch.y > 0.0f) rect->sizeDelta.y = need.y;
}

HoldText* GrowToText(engine::Component* widget, float most, bool height) {
    auto* hold = widget->gameObject().AddComponent<HoldText>();
    hold->label = widget->gameObject().GetComponent<engine::ui::Text>();
    // A text on the widget itself wins over one among its children.
    if (!hold->label) hold->label = widget->gameObject().GetComponentInChildren<engine::ui::Text>();
    hold->most = most;
    hold->height = height;
    return hold;
}

// Starts from the most columns allowed and drops one at a time until the widest label fits its
// cell, then sets the height to suit the rows.
void FitGridColumns::LateUpdate() {
    auto* grid = gameObject().GetComponent<engine::ui::GridLayoutGroup>();
    auto* own = gameObject().GetComponent<RectTransform>();
    if (!grid || !own) return;
    if (width_ < 0.0f) width_ = own->sizeDelta.x;
    const float scale = std::max(engine::ui::Style::Current().textScale, 0.1f);
    const float pad = 2.0f * engine::ui::Style::Current().smallRadius + 6.0f;
    float widest = 0.0f;
    int count = 0;
    for (engine::Transform* child : transform().children()) {
        // A hidden child neither narrows the choice of columns nor adds a row.
        if (!child->gameObject().activeSelf()) continue;
        ++count;
        if (const auto* t = child->gameObject().GetComponentInChildren<engine::ui::Text>())
            widest = std::max(
                widest,
                engine::render::TextWidth(t->Shown(), t->fontSize * scale, t->bold) * 1.02f + pad);
    }
    int columns = std::max(most, 1);
    // With a width of 920 and spacing of 10, three columns give cells of 300 and two give 455, so
    // a label needing 320 brings three down to two.
    auto cell = [&](int c) {
        return (width_ - grid->spacing.x * static_cast<float>(c - 1)) / static_cast<float>(c);
    };
    // Stops at one column even if the label is wider still.
    while (columns > 1 && cell(columns) < widest)
        --columns;
    // Rounds up: seven children in three columns make three rows, and an empty grid keeps one.
    const int rows = std::max(1, (count + columns - 1) / columns);
    grid->constraintCount = columns;
    grid->cellSize.x = cell(columns);
    own->sizeDelta.y = grid->cellSize.y * static_cast<float>(rows) +
                       grid->spacing.y * static_cast<float>(rows - 1);
}

// The part's present place and height are recorded as its resting layout, so place it before this
// call. Parts must be listed from the top down, since growth moves only those listed after it.
FlowDown* FlowDown::Grows(engine::Component* part) {
    auto* r = part->gameObject().GetComponent<RectTransform>();
    parts_.push_back({r, r->anchoredPosition.y, r->sizeDelta.y, true});
    return this;
}

FlowDown* FlowDown::Hangs(const std::vector<engine::Component*>& parts) {
    for (engine::Component* part : parts) {
        auto* r = part->gameObject().GetComponent<RectTransform>();
        parts_.push_back({r, r->anchoredPosition.y, r->sizeDelta.y, false});
    }
    return this;
}

FlowDown* FlowDown::HangsTheRest() {
    for (engine::Transform* child : transform().children()) {
        auto* r = child->gameObject().GetComponent<RectTransform>();
        // Only children anchored to the top edge move with the flow; those held by the foot or
        // stretched stay put.
        if (!r || r->anchorMin.y < 1.0f || r->anchorMax.y < 1.0f) continue;
        // A second entry for a growing part would push it down by its own growth.
        const bool listed = std::any_of(parts_.begin(), parts_.end(),
                                        [r](const Part& p) { return p.rect.get() == r; });
        if (!listed) parts_.push_back({r, r->anchoredPosition.y, r->sizeDelta.y, false});
    }
    return this;
}

// Meant for one yielding part in a flow: the least height and the margin are stored once, so a
// later call replaces them.
FlowDown* FlowDown::Yields(engine::Component* part, float least, float margin) {
    auto* r = part->gameObject().GetComponent<RectTransform>();
    parts_.push_back({r, r->anchoredPosition.y, r->sizeDelta.y, false, true});
    least_ = least;
    margin_ = margin;
    return this;
}

// Every place is worked out from the recorded layout, not from the last frame's, so running each
// frame does not drift.
void FlowDown::LateUpdate() {
    auto* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    if (ownHeight_ < 0.0f) ownHeight_ = own->sizeDelta.y;
    float extra = 0.0f, cut = 0.0f;
    for (const Part& part : parts_)
        if (const RectTransform* r = part.rect.get(); r && part.grows)
            extra += std::max(0.0f, r->sizeDelta.y - part.height);
    const engine::ui::Canvas* canvas = own->canvas();
    for (const Part& part : parts_)
        if (part.yields && canvas) {
            // A card of 920 that grew by 100, on a canvas of 1100 with a margin of 120, is 40
            // over; a part of 300 that may shrink to 200 gives up those 40.
            const float over = ownHeight_ + extra - (canvas->size().y - margin_);
            cut = std::clamp(over, 0.0f, std::max(0.0f, part.height - least_));
        }
    float moved = 0.0f;
    for (const Part& part : parts_) {
        RectTransform* r = part.rect.get();
        if (!r) continue;
        // Placed before its own growth is counted, so a growing part needs its pivot at its top,
        // as the reap menu's hint has, to grow only downward.
        r->anchoredPosition.y = part.y - moved;
        if (part.grows) moved += std::max(0.0f, r->sizeDelta.y - part.height);
        if (part.yields) {
            r->sizeDelta.y = part.height - cut;
            moved -= cut;
        }
    }
    own->sizeDelta.y = ownHeight_ + extra - cut;
}

FlowDown* Flow(engine::Component* card) {
    return card->gameObject().AddComponent<FlowDown>();
}

// Adds up from the lower element's top edge. With central pivots, one at 48 and 50 high puts
// another, 44 high with a gap of 6, at 48 + 25 + 6 + 22 = 101. Both must share a parent and
// vertical anchor for the sum to hold.
void KeepAbove::LateUpdate() {
    auto* own = gameObject().GetComponent<RectTransform>();
    const RectTransform* under = below.get();
    if (!own || !under) return;
    own->anchoredPosition.y = under->anchoredPosition.y +
                              under->rect().height() * (1.0f - under->pivot.y) + gap +
                              own->rect().height() * own->pivot.y;
}

void StackAbove(engine::Component* upper, engine::Component* lower, float gap) {
    auto* keep = upper->gameObject().AddComponent<KeepAbove>();
    keep->below = lower->gameObject().GetComponent<RectTransform>();
    keep->gap = gap;
}

// Slots stay at their home places until one name outgrows its width; then the whole row is laid
// out afresh from the middle slot outward.
void SpreadByNames::LateUpdate() {
    const size_t n = slots.size();
    if (n == 0) return;
    const float scale = std::max(engine::ui::Style::Current().textScale, 0.1f);
    std::vector<float> room(n);
    bool moved = false;
    for (size_t i = 0; i < n; ++i) {
        const engine::ui::Text* t = slots[i].name.get();
        const RectTransform* b = slots[i].button.get();
        const float face = b ? b->sizeDelta.x : 0.0f;
        const float words =
            t ? engine::render::TextWidth(t->Shown(), t->fontSize * scale, t->bold) * 1.02f + 6.0f
              : 0.0f;
        room[i] = std::max(face + 10.0f, words);
        moved = moved || words > slots[i].nameWidth;
    }
    // With an even count the left side has one slot more: four slots leave two on the left and one
    // on the right.
    const size_t middle = n / 2;
    float left = 0.0f, right = 0.0f;
    for (size_t i = 0; i < middle; ++i)
        left += room[i];
    for (size_t i = middle + 1; i < n; ++i)
        right += room[i];
    const float centre = room[middle] * 0.5f;
    // As far as the screen's edge allows, less a little.
    float half = halfWidth;
    if (const auto* own = gameObject().GetComponent<RectTransform>())
        if (const auto* parent = own->transform().parent())
            if (const auto* p = parent->gameObject().GetComponent<RectTransform>())
                half = std::max(half, p->rect().width() * 0.5f - 6.0f);
    const float sideRoom = half - centre;
    // Too long for the row even packed tight: every name gives up the same share.
    const float squeeze = std::min(1.0f, sideRoom / std::max({left, right, 1.0f}));
    if (squeeze < 1.0f)
        for (size_t i = 0; i < n; ++i)
            if (i != middle) room[i] *= squeeze;
    const float gapLeft = middle ? (sideRoom - left * squeeze) / static_cast<float>(middle) : 0.0f;
    const float gapRight =
        n - middle - 1 ? (sideRoom - right * squeeze) / static_cast<float>(n - middle - 1) : 0.0f;
    // The tighter side's gap serves both, so neither overruns. In 350 of room, two slots taking
    // 250 leave gaps of 50 and two taking 290 leave 30, so 30 is used.
    const float gap = std::max(0.0f, std::min(gapLeft, gapRight));
    for (size_t i = 0; i < n; ++i) {
        RectTransform* b = slots[i].button.get();
        if (engine::ui::Text* t = slots[i].name.get())
            if (auto* r = t->gameObject().GetComponent<RectTransform>())
                r->sizeDelta.x = moved ? room[i] : slots[i].nameWidth;
        if (!b) continue;
        float x = slots[i].homeX;
        if (moved && i != middle) {
            const bool toLeft = i < middle;
            float at = centre;
            // Steps over the slots nearer the middle. With a centre of 50, a gap of 30 and rooms
            // of 130 and 160, the buttons land at 145 and 320, and the outer edge at 400.
            for (size_t j = toLeft ? middle - 1 : middle + 1; j != i; toLeft ? --j : ++j)
                at += gap + room[j];
            at += gap + room[i] * 0.5f;
            x = toLeft ? -at : at;
        }
        b->anchoredPosition.x = x;
    }
}

// Sets no label, so the size follows the type scale alone and not the words. A stretch of 0 across
// and 1 down, with no cap, changes just the height.
HoldText* GrowWithType(engine::Component* widget, glm::vec2 stretch, float most) {
    auto* hold = widget->gameObject().AddComponent<HoldText>();
    hold->width = false;
    hold->stretch = stretch;
    hold->most = most;
    return hold;
}

}  // namespace murkle::content::ui
