/*
 * Measures and places the children of layout groups, and sizes elements to their content.
 * Measuring goes down the tree: PreferredSizeIn asks a nested group, which asks its own children
 * in turn. Arranging works on one level, from the group's current rectangle, and writes each child
 * through Place. Positions are reckoned from the top left with y downwards, and only Place
 * converts them to anchors and pivots.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pose_internal.h"
#include "engine/ui/text.h"

namespace engine::ui {

namespace {

// As PreferredSizeOf, for a child whose parent's rectangle is known.
glm::vec2 PreferredSizeIn(GameObject& element, const Rect& parentRect) {
    // An enabled group wins over a text on the same object, and a text over the plain rectangle.
    if (auto* group = element.GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled())
        return group->PreferredSize();
    if (auto* text = element.GetComponent<Text>(); text && text->isActiveAndEnabled())
        return text->PreferredSize();
    if (auto* rt = detail::Find<RectTransform>(element)) return rt->LocalRectIn(parentRect).size();
    return glm::vec2(0.0f);
}

Rect OwnRect(const GameObject& o) {
    const auto* rt = detail::Find<RectTransform>(o);
    return rt ? rt->rect() : Rect{};
}

}  // namespace

glm::vec2 PreferredSizeOf(GameObject& element) {
    const auto* rt = detail::Find<RectTransform>(element);
    return PreferredSizeIn(element, rt ? rt->ParentRect() : Rect{});
}

// ---- LayoutGroup ----

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    // Inactive children are left out, so they take no space or spacing. Only the child's own flag
    // counts, so a group under an inactive parent can still be measured.
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children()) {
        GameObject& o = t->gameObject();
        if (!o.activeSelf() || o.destroyed()) continue;
        if (auto* rt = detail::Find<RectTransform>(o)) out.push_back(rt);
    }
    return out;
}

glm::vec2 LayoutGroup::AlignmentFactors() const {
    // The alignment value counts row by row from the upper left, three to a row: 5 gives (1, 0.5),
    // right and middle. The enumerators must keep that order.
    const int i = static_cast<int>(childAlignment);
    return {0.5f * static_cast<float>(i % 3), 0.5f * static_cast<float>(i / 3)};
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 fromTopLeft, glm::vec2 size) {
    // With both anchors on the parent's top left corner, sizeDelta is the size itself and later
    // changes of the parent's size do not stretch the child.
    child.anchorMin = child.anchorMax = glm::vec2(0.0f, 1.0f);
    child.sizeDelta = size;
    // The position is that of the pivot, with y upwards. A 100 x 40 child with a centred pivot,
    // placed at (10, 20), gets (60, -40).
    child.anchoredPosition = {fromTopLeft.x + size.x * child.pivot.x,
                              -(fromTopLeft.y + size.y * (1.0f - child.pivot.y))};
}

// ---- rows and columns ----

std::vector<glm::vec2> HorizontalOrVerticalLayoutGroup::ChildSizes(
    const std::vector<RectTransform*>& children, const Rect& own, glm::vec2 inner,
    bool measuring) const {
    // Index 0 is x and 1 is y, so the same code serves rows and columns: main runs along the line,
    // cross over it.
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    std::vector<glm::vec2> sizes;
    for (RectTransform* child : children) {
        const glm::vec2 now = child->LocalRectIn(own).size();
        const bool needPreferred = control[0] || control[1];
        // Measuring may walk a whole subtree, so it is skipped when neither axis is controlled.
        const glm::vec2 preferred = needPreferred ? PreferredSizeIn(child->gameObject(), own) : now;
        glm::vec2 s = now;
        s[main] = control[main] ? preferred[main] : now[main];
        // When measuring, inner is zero, and stretching to it would make the group report no cross
        // size; the preferred size stands in.
        s[cross] = !control[cross]               ? now[cross]
                   : expand[cross] && !measuring ? inner[cross]
                                                 : preferred[cross];
        sizes.push_back(s);
    }
    if (control[main] && expand[main] && !measuring && !sizes.empty()) {
        float used = spacing * static_cast<float>(sizes.size() - 1);
        for (const glm::vec2& s : sizes)
            used += s[main];
        // Spare room is shared equally: with inner 320, three children of 60 and spacing 10, 200
        // is used and each child gains 40. When there is too little room nobody shrinks, and the
        // line overflows.
        const float extra = (inner[main] - used) / static_cast<float>(sizes.size());
        if (extra > 0.0f)
            for (glm::vec2& s : sizes)
                s[main] += extra;
    }
    return sizes;
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    const std::vector<RectTransform*> children = LayoutChildren();
    const std::vector<glm::vec2> sizes =
        ChildSizes(children, OwnRect(gameObject()), glm::vec2(0.0f), true);
    glm::vec2 need(0.0f);
    for (const glm::vec2& s : sizes) {
        need[main] += s[main];
        need[cross] = std::max(need[cross], s[cross]);
    }
    if (!sizes.empty()) need[main] += spacing * static_cast<float>(sizes.size() - 1);
    return need + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto* self = detail::Find<RectTransform>(gameObject());
    if (!self) return;
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    const std::vector<RectTransform*> children = LayoutChildren();
    const Rect own = self->rect();
    const glm::vec2 inner =
        own.size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    const std::vector<glm::vec2> sizes = ChildSizes(children, own, inner, false);
    float total = sizes.empty() ? 0.0f : spacing * static_cast<float>(sizes.size() - 1);
    for (const glm::vec2& s : sizes)
        total += s[main];
    const glm::vec2 align = AlignmentFactors();
    const glm::vec2 start(padding.left, padding.top);
    float cursor = start[main] + (inner[main] - total) * align[main];
    for (size_t i = 0; i < children.size(); ++i) {
        glm::vec2 at;
        at[main] = cursor;
        at[cross] = start[cross] + (inner[cross] - sizes[i][cross]) * align[cross];
        Place(*children[i], at, sizes[i]);
        cursor += sizes[i][main] + spacing;
    }
}

// ---- grid ----

glm::ivec2 GridLayoutGroup::CellCounts(int n, float width, float height) const {
    // A count below 1 is taken as 1, which also keeps the division below from hitting zero.
    const int fixed = std::max(1, constraintCount);
    const int perRow =
        static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(fixed)));
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return {fixed, std::max(1, perRow)};
        case Constraint::FixedRowCount:
            return {std::max(1, perRow), fixed};
        case Constraint::Flexible:
            break;
    }
    const auto fit = [](float space, float cell, float gap) {
        // A line of cells has one gap fewer than cells, so one gap is added to the space: 320 with
        // cells of 100 and gaps of 10 gives 330 / 110, or 3. The 0.001 keeps rounding from losing
        // a cell that just fits, and one cell is given even if none fits.
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    return {fit(width - padding.left - padding.right, cellSize.x, spacing.x),
            fit(height - padding.top - padding.bottom, cellSize.y, spacing.y)};
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(LayoutChildren().size());
    glm::ivec2 counts(0);
    if (n > 0) {
        if (constraint == Constraint::Flexible) {
            // With no constraint the wish is a nearly square grid, whatever the current width: 7
            // children want 3 columns and 3 rows. Arrange instead fits the columns to the actual
            // rectangle.
            const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
            counts = {cols, (n + cols - 1) / cols};
        } else {
            // The zero sizes do no harm, as fixed constraints do not read them.
            counts = CellCounts(n, 0.0f, 0.0f);
        }
    }
    const auto extent = [](int count, float cell, float gap) {
        return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap
                         : 0.0f;
    };
    return {padding.left + padding.right + extent(counts.x, cellSize.x, spacing.x),
            padding.top + padding.bottom + extent(counts.y, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange() {
    auto* self = detail::Find<RectTransform>(gameObject());
    if (!self) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const glm::vec2 size = self->rect().size();
    const glm::ivec2 counts = CellCounts(n, size.x, size.y);
    const bool alongRows = startAxis == Axis::Horizontal;
    const int perMain = alongRows ? counts.x : counts.y;
    const int mainLines = (n + perMain - 1) / perMain;
    // The block of cells in use, not the whole grid, is what gets aligned: 6 children in a grid 4
    // wide and 5 high, filled along rows, use 4 x 2.
    const glm::ivec2 used = alongRows
                                ? glm::ivec2(std::min(counts.x, n), std::min(counts.y, mainLines))
                                : glm::ivec2(std::min(counts.x, mainLines), std::min(counts.y, n));
    const glm::vec2 need = glm::vec2(used) * cellSize + glm::vec2(used - 1) * spacing;
    const glm::vec2 inner =
        size - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    const glm::vec2 start =
        glm::vec2(padding.left, padding.top) + (inner - need) * AlignmentFactors();
    const int corner = static_cast<int>(startCorner);
    for (int i = 0; i < n; ++i) {
        int x = alongRows ? i % perMain : i / perMain;
        int y = alongRows ? i / perMain : i % perMain;
        // Odd corners count from the right, and corners 2 and 3 from the bottom, within the used
        // block. In a 4 x 2 block, child 5 is at (1, 1) from the upper left, and at (2, 0) when
        // the corner is 3.
        if (corner % 2 == 1) x = used.x - 1 - x;
        if (corner / 2 == 1) y = used.y - 1 - y;
        Place(
            *children[static_cast<size_t>(i)],
            start + glm::vec2(static_cast<float>(x), static_cast<float>(y)) * (cellSize + spacing),
            cellSize);
    }
}

// ---- fitter ----

void ContentSizeFitter::FitToContent() {
    auto* rt = detail::Find<RectTransform>(gameObject());
    if (!rt) return;
    // Width first: a wrapping text's height depends on it.
    if (horizontalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(Axis::Horizontal, PreferredSizeOf(gameObject()).x);
    // Measured afresh, because the new width may have changed the height.
    if (verticalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(Axis::Vertical, PreferredSizeOf(gameObject()).y);
}

}  // namespace engine::ui
