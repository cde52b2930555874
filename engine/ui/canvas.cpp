/*
 * Lays out, draws and hit-tests the element tree under each root canvas. Layout fits content from
 * the leaves up, then refreshes elements from the root down. Drawing and hit-testing carry the
 * same mask clip through the tree but in opposite orders, so the topmost element is found first.
 * Each frame LateUpdate submits a canvas's still empty list by pointer, and a late hook fills that
 * same list once the other hooks have run.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/renderers.h"
#include "engine/ui/canvas_hooks.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/pose_internal.h"

namespace engine::ui {
namespace {

// The passes only descend into active objects, so a component there is live when it is
// enabled and not destroyed (no walk up the hierarchy per component).
bool Shown(const GameObject& o) {
    return o.activeSelf() && !o.destroyed();
}
bool Live(const Component& c) {
    return c.enabled() && !c.destroyed();
}

// Rectangles that do not meet give min above max: 0 to 100 with 120 to 200 becomes 120 to 100. No
// point passes the bounds test in HitNode then, so everything under such a mask is unhittable.
render::ClipRect Intersect(const render::ClipRect& clip, const Rect& r) {
    return {glm::max(clip.min, r.min), glm::min(clip.max, r.max)};
}

const Mask* EnabledMask(const GameObject& o) {
    const Mask* m = detail::Find<Mask>(o);
    return m && m->enabled() ? m : nullptr;
}

// Children are fitted before their parent, so a parent measures content that already has its final
// size.
void FitPass(GameObject& o) {
    for (Transform* t : o.transform().children())
        if (Shown(t->gameObject())) FitPass(t->gameObject());
    for (const auto& c : o.components())
        if (auto* f = detail::As<LayoutFitter>(c.get()); f && Live(*c)) f->FitToContent();
}

// Parents first; each element is placed once its parent has arranged it.
void RefreshPass(GameObject& o, const ElementPose& pose) {
    for (const auto& c : o.components())
        if (auto* r = detail::As<CanvasRefresher>(c.get()); r && Live(*c)) r->RefreshOnCanvas();
    for (Transform* t : o.transform().children())
        if (Shown(t->gameObject()))
            RefreshPass(t->gameObject(), detail::ChildPose(pose, t->gameObject(), false));
}

void RunLayout(GameObject& root, const ElementPose& pose) {
    FitPass(root);
    RefreshPass(root, pose);
}

void DrawNode(GameObject& o, const ElementPose& pose, const render::ClipRect& clip,
              render::DrawList2D& list) {
    // Models placed in an element learn the masks' area they may draw in.
    for (const auto& c : o.components())
        if (auto* r = detail::As<render::Renderable>(c.get())) r->clip = clip;
    // A mask's own graphic is drawn with the outer clip and can be hidden by showMaskGraphic; the
    // children are drawn either way.
    const Mask* mask = EnabledMask(o);
    if (!mask || mask->showMaskGraphic)
        for (const auto& c : o.components())
            if (auto* g = detail::As<const Graphic>(c.get()); g && Live(*c))
                g->Emit(pose, clip, list);
    // Nested masks only ever narrow the area, because each one is intersected with the clip
    // inherited from above.
    const render::ClipRect inner = mask ? Intersect(clip, detail::PixelBounds(pose)) : clip;
    for (Transform* t : o.transform().children())
        if (Shown(t->gameObject()))
            DrawNode(t->gameObject(), detail::ChildPose(pose, t->gameObject(), true), inner, list);
}

// Children before their parent and later siblings before earlier ones: what is drawn on top
// is hit first.
void HitNode(GameObject& o, const ElementPose& pose, const render::ClipRect& clip, glm::vec2 p,
             std::vector<GameObject*>& hits, size_t limit) {
    const render::ClipRect inner =
        EnabledMask(o) ? Intersect(clip, detail::PixelBounds(pose)) : clip;
    const std::vector<Transform*>& children = o.transform().children();
    // Children are tried even when the point is outside this element, since without a mask they
    // may reach beyond it.
    for (size_t i = children.size(); i-- > 0 && hits.size() < limit;)
        if (GameObject& child = children[i]->gameObject(); Shown(child))
            HitNode(child, detail::ChildPose(pose, child, false), inner, p, hits, limit);
    // With the limit reached by something on top, this element lies beneath it and is not wanted.
    if (hits.size() >= limit) return;
    // Tested against the inherited clip, not the inner one: an element's own mask restricts its
    // children only, as in DrawNode.
    if (p.x < clip.min.x || p.y < clip.min.y || p.x > clip.max.x || p.y > clip.max.y) return;
    for (const auto& c : o.components()) {
        auto* g = detail::As<const Graphic>(c.get());
        if (!g || !g->raycastTarget || !Live(*c)) continue;
        glm::vec2 local;
        if (detail::PixelToLocal(pose, p, local) && pose.local.Contains(local)) {
            hits.push_back(&o);
            // One matching graphic is enough; returning here lists an object once even if it
            // carries several.
            return;
        }
    }
}

render::ClipRect WindowClip(const Canvas& canvas) {
    return {glm::vec2(0.0f), canvas.pixelSize()};
}

std::vector<GameObject*> Raycast(World& world, glm::vec2 pixel, size_t limit) {
    std::vector<GameObject*> hits;
    std::vector<Canvas*> canvases = RootCanvases(world);
    // Walked backwards because RootCanvases puts the canvas drawn last at the end.
    for (auto it = canvases.rbegin(); it != canvases.rend() && hits.size() < limit; ++it) {
        Canvas& canvas = **it;
        HitNode(canvas.gameObject(), detail::CanvasPose(canvas), WindowClip(canvas), pixel, hits,
                limit);
    }
    return hits;
}

// The canvases that submitted their lists this frame.
struct SubmittedCanvases {
    std::vector<ObjectRef<Canvas>> canvases;
    uint64_t frame = 0;
};

}  // namespace

// A late hook kept last among the world's late hooks, so the lists show this frame's animation.
struct CanvasListFiller {
    World* world;
    void operator()() const {
        auto& submitted = world->Service<SubmittedCanvases>();
        for (const ObjectRef<Canvas>& ref : submitted.canvases)
            if (Canvas* c = ref.get()) {
                // LateUpdate handed out a pointer to this list, so it is refilled in place.
                // Clearing it first matters because BuildDrawList appends.
                c->list_.Clear();
                c->BuildDrawList(c->list_);
            }
        // Emptied so that a canvas which does not submit again is not rebuilt by the next run.
        submitted.canvases.clear();
    }
};

namespace {

// Keeps one filler among the hooks, at the end. With hooks A, filler, B it is taken out and pushed
// back, giving A, B, filler; the others keep their order. It is added when absent.
void KeepFillerLast(World& world) {
    auto& hooks = world.lateHooks;
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].target_type() == typeid(CanvasListFiller)) {
            if (i + 1 == hooks.size()) return;
            // Moved out before the erase, which would otherwise destroy it.
            std::function<void()> filler = std::move(hooks[i]);
            hooks.erase(hooks.begin() + static_cast<std::ptrdiff_t>(i));
            hooks.push_back(std::move(filler));
            return;
        }
    hooks.push_back(CanvasListFiller{&world});
}

}  // namespace

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (detail::Find<Canvas>(t->gameObject())) return false;
    return true;
}

glm::vec2 Canvas::pixelSize() const {
    return Input::Of(world()).screenSize();
}

// Pixels per canvas unit. A 1000 by 1000 window with a 500 by 250 reference has ratios 2 and 4;
// Expand takes 2, so size() is 500 by 500 and the whole reference area fits.
float Canvas::scaleFactor() const {
    const glm::vec2 pixels = pixelSize();
    const glm::vec2 ratio = pixels / glm::max(referenceResolution, glm::vec2(1.0f));
    float s = 1.0f;
    switch (scaleMode) {
        case ScaleMode::Expand:
            s = std::min(ratio.x, ratio.y);
            break;
        case ScaleMode::MatchWidth:
            s = ratio.x;
            break;
        case ScaleMode::MatchHeight:
            s = ratio.y;
            break;
    }
    // The floor keeps the division in size() finite when the window has no width or height.
    return s > 1e-6f ? s : 1e-6f;
}

glm::vec2 Canvas::size() const {
    return pixelSize() / scaleFactor();
}

// Nested canvases return early because the root's passes already descend through them.
void Canvas::UpdateLayout() {
    if (!isRootCanvas() || !isActiveAndEnabled()) return;
    RunLayout(gameObject(), detail::CanvasPose(*this));
}

void Canvas::LateUpdate() {
    if (!isRootCanvas()) return;
    UpdateLayout();
    list_.Clear();
    auto& submitted = world().Service<SubmittedCanvases>();
    // The first canvas to submit in a frame drops the previous frame's entries and moves the
    // filler behind hooks added since.
    if (submitted.frame != world().frameCount()) {
        submitted.canvases.clear();
        submitted.frame = world().frameCount();
        KeepFillerLast(world());
    }
    submitted.canvases.push_back(ObjectRef<Canvas>(this));
    render::Overlays::Of(world()).Submit(&list_, afterCameraDepth, sortOrder, still);
}

// Appends to the list without clearing it, which lets BuildCanvasDrawList gather several canvases
// in one. Layout runs again here because elements may have changed since LateUpdate.
void Canvas::BuildDrawList(render::DrawList2D& list) {
    if (!isRootCanvas() || !isActiveAndEnabled()) return;
    UpdateLayout();
    DrawNode(gameObject(), detail::CanvasPose(*this), WindowClip(*this), list);
}

std::vector<Canvas*> RootCanvases(World& world) {
    std::vector<Canvas*> out;
    for (const auto& o : world.objects()) {
        if (o->destroyed()) continue;
        auto* c = detail::Find<Canvas>(*o);
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    // The renderer's order: canvases drawn after fewer cameras lie under the rest, then by sort
    // order. Hit-testing walks this list from the top, so it must match what is drawn.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->afterCameraDepth != b->afterCameraDepth)
            return a->afterCameraDepth < b->afterCameraDepth;
        return a->sortOrder < b->sortOrder;
    });
    return out;
}

void BuildCanvasDrawList(World& world, render::DrawList2D& list) {
    for (Canvas* c : RootCanvases(world))
        c->BuildDrawList(list);
}

void UpdateCanvasLayouts(World& world) {
    for (Canvas* c : RootCanvases(world))
        c->UpdateLayout();
}

// Lays out just this element's subtree, starting from its resolved pose, for callers that need
// sizes before the next canvas layout.
void ForceLayout(GameObject& element) {
    RunLayout(element, detail::ResolvePose(element));
}

std::vector<GameObject*> RaycastAll(World& world, glm::vec2 pixel) {
    // The largest size_t serves as no limit.
    return Raycast(world, pixel, static_cast<size_t>(-1));
}

GameObject* RaycastTop(World& world, glm::vec2 pixel) {
    // A limit of 1 stops the walk at the first hit, which is the topmost.
    const std::vector<GameObject*> hits = Raycast(world, pixel, 1);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine::ui
