/*
 * Scrolls content inside a view by changing the content's anchoredPosition. Drag events set the
 * position directly, while LateUpdate runs the fling and the spring back once the drag is over,
 * samples the drag's speed and reports movement. Edges are compared in window pixels, because view
 * and content may have different spaces, and the resulting moves are converted back into the space
 * of the content's parent. velocity_ is in that space too, per second.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/pose_internal.h"

namespace engine::ui {
namespace {

glm::vec2 LocalVectorToPixels(const ElementPose& pose, glm::vec2 v) {
    // A w of 0 drops the translation, as a displacement needs.
    return glm::vec2(pose.toPixels * glm::vec4(v, 0.0f, 0.0f));
}

// How far the content follows a drag beyond its end: less and less, never more than the view.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // With a view of 200, an overstretch of 100 gives 200 * (1 - 1 / 1.275), about 43. The result
    // keeps the sign of overStretch.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards target over about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // overshot: settle on the target
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace

// anchoredPosition is measured along the axes of the content's parent, so pixel moves are
// converted with that parent's pose, not the content's own.
ElementPose ScrollRect::ContentParentPose() {
    Transform* parent = content ? content->transform().parent() : nullptr;
    return parent ? detail::ResolvePose(parent->gameObject()) : ElementPose{};
}

ScrollRect::Bounds ScrollRect::Measure() {
    Bounds b;
    RectTransform* c = content.get();
    if (!c) return b;
    GameObject& view = viewport ? viewport->gameObject() : gameObject();
    // Resolving places the chain first, so an anchoredPosition changed a moment ago is already
    // counted.
    b.view = detail::PixelBounds(detail::ResolvePose(view));
    b.content = detail::PixelBounds(detail::ResolvePose(c->gameObject()));
    // Content smaller than the view scrolls nowhere: it counts as the view's size, grown about
    // its pivot.
    for (int a = 0; a < 2; ++a) {
        // A content 200 tall with pivot y 1 in a view of 300 grows by 100 at its bottom only, so a
        // list hung from the top stays there.
        const float excess = b.view.size()[a] - b.content.size()[a];
        if (excess > 0.0f) {
            b.content.min[a] -= excess * c->pivot[a];
            b.content.max[a] += excess * (1.0f - c->pivot[a]);
        }
    }
    b.valid = true;
    return b;
}

glm::vec2 ScrollRect::OffsetToFit(const Bounds& b, glm::vec2 movePixels) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted || !b.valid) return offset;
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        // Gaps are signed as the move that closes them. With a view of 0 to 100 and content of 0
        // to 300 moved by 20, lowGap is -20 and the content must go back by 20. Measure makes the
        // content at least as large as the view, so both edges cannot be open at once.
        const float lowGap = b.view.min[a] - (b.content.min[a] + movePixels[a]);
        const float highGap = b.view.max[a] - (b.content.max[a] + movePixels[a]);
        if (lowGap < -0.001f)
            offset[a] = lowGap;
        else if (highGap > 0.001f)
            offset[a] = highGap;
    }
    return offset;
}

void ScrollRect::MoveContentTo(glm::vec2 anchored) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) anchored.x = c->anchoredPosition.x;
    if (!vertical) anchored.y = c->anchoredPosition.y;
    c->anchoredPosition = anchored;
}

glm::vec2 ScrollRect::normalizedPosition() {
    const Bounds b = Measure();
    glm::vec2 n(0.0f);
    if (!b.valid) return n;
    for (int a = 0; a < 2; ++a) {
        const float hidden = b.content.size()[a] - b.view.size()[a];
        // 0 means the left or lower edges meet, 1 the right or upper ones. Content from -50 to 250
        // in a view of 0 to 100 hides 200 and gives 50 / 200 = 0.25. With nothing hidden the
        // answer is 0 or 1, which also avoids dividing by zero.
        n[a] = hidden <= 0.001f ? (b.view.min[a] > b.content.min[a] + 0.001f ? 1.0f : 0.0f)
                                : (b.view.min[a] - b.content.min[a]) / hidden;
    }
    return n;
}

void ScrollRect::SetAxis(int axis, float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    const Bounds b = Measure();
    if (!b.valid) return;
    const float hidden = b.content.size()[axis] - b.view.size()[axis];
    if (hidden <= 0.0f) return;
    glm::vec2 pixels(0.0f);
    pixels[axis] = b.view.min[axis] - value * hidden - b.content.min[axis];
    // Bypasses MoveContentTo, so this also moves an axis that is locked for dragging.
    content->anchoredPosition += detail::PixelVectorToLocal(ContentParentPose(), pixels);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetAxis(0, position.x);
    SetAxis(1, position.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press stops a running fling even if no drag follows.
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!content) return;
    dragging_ = true;
    // OnDrag works from these two starting points rather than adding up deltas, so the pull-back
    // at an edge does not build up from event to event.
    pointerStart_ = eventData.position;
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    const ElementPose parent = ContentParentPose();
    glm::vec2 target =
        contentStart_ + detail::PixelVectorToLocal(parent, eventData.position - pointerStart_);
    const Bounds b = Measure();
    // The bounds show the content where it is now, so the move still to come is passed in.
    const glm::vec2 offset =
        OffsetToFit(b, LocalVectorToPixels(parent, target - c->anchoredPosition));
    if (movementType != MovementType::Unrestricted) {
        glm::vec2 pixels = offset;
        if (movementType == MovementType::Elastic)
            for (int a = 0; a < 2; ++a)
                if (offset[a] != 0.0f) pixels[a] -= RubberDelta(offset[a], b.view.size()[a]);
        target += detail::PixelVectorToLocal(parent, pixels);
    }
    MoveContentTo(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = world().deltaTime();
    const Bounds b = Measure();
    const ElementPose parent = ContentParentPose();
    const glm::vec2 offset = detail::PixelVectorToLocal(parent, OffsetToFit(b, glm::vec2(0.0f)));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 at = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            // A fling that runs past the end enters this branch on the next frame and hands its
            // velocity to the spring.
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                at[a] = SmoothDamp(at[a], at[a] + offset[a], velocity_[a], elasticity, dt);
                if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: a rate of
                // 0.1 leaves a tenth of the speed after one second.
                velocity_[a] *= std::pow(decelerationRate, dt);
                // Decay alone would never reach zero, so slow motion is cut off here.
                if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                at[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            at += detail::PixelVectorToLocal(
                parent, OffsetToFit(b, LocalVectorToPixels(parent, at - c->anchoredPosition)));
        MoveContentTo(at);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const glm::vec2 v = (c->anchoredPosition - previous_) / dt;
        // Blending smooths out uneven frames; at 60 frames per second a new sample weighs about a
        // sixth. A finger held still feeds in zeros, so letting go after a pause hardly flings.
        velocity_ = glm::mix(velocity_, v, std::min(1.0f, dt * 10.0f));
    }
    // Updated on frames without a drag as well, so the first sample of a drag covers one frame's
    // movement only.
    previous_ = c->anchoredPosition;
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    const glm::vec2 at = content ? content->anchoredPosition : glm::vec2(0.0f);
    if (at == lastNotified_) return;
    // The first difference found is recorded without a call, so taking up the initial position
    // does not count as a scroll.
    const bool first = !notifiedOnce_;
    // Stored before the listeners run, so content moved by a listener shows up as a new change at
    // the next check.
    lastNotified_ = at;
    notifiedOnce_ = true;
    if (!first) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine::ui
