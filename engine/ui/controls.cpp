/*
 * Finds the pressable elements that show on screen and works out which of them a touch would
 * reach. One pass lays out each outermost canvas and walks its tree, handing pose and clip
 * rectangle down and gathering candidates in drawing order. A second pass casts a ray at the
 * middle of each visible part. It waits for the first to finish because hit tests read the latest
 * layouts and a later canvas may cover an earlier one.
 */
#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/pose_internal.h"
#include "engine/ui/selectable.h"

namespace engine::ui {
namespace {

bool Shown(const GameObject& o) {
    return o.activeSelf() && !o.destroyed();
}

// A control is whatever a finger can press: a component there that takes a press or a click.
bool IsControl(GameObject& o, bool& interactable) {
    bool control = false;
    interactable = false;
    for (const auto& c : o.components()) {
        if (!c->enabled() || c->destroyed()) continue;
        Component* component = c.get();
        if (!detail::As<IPointerDownHandler>(component) &&
            !detail::As<IPointerClickHandler>(component))
            continue;
        control = true;
        // A handler that is no Selectable has no switch to read and counts as ready. One ready
        // handler is enough for the object.
        const auto* selectable = dynamic_cast<const Selectable*>(component);
        interactable = interactable || !selectable || selectable->interactable;
    }
    return control;
}

struct Found {
    ControlOnScreen control;
    GameObject* object;
    glm::vec2 centre;  // window pixels
};

// Parents before children, earlier siblings before later ones: the order things are drawn.
void CollectNode(GameObject& o, const ElementPose& pose, Rect clip, glm::vec2 screen,
                 std::vector<Found>& out) {
    const Rect bounds = detail::PixelBounds(pose);
    bool interactable = false;
    if (IsControl(o, interactable)) {
        const Rect seen{glm::max(clip.min, bounds.min), glm::min(clip.max, bounds.max)};
        // Pixels count up from the bottom, fractions down from the top: in a window 1000 high,
        // bounds from 700 to 900 become 0.1 to 0.3. Where clip and bounds do not meet, a size is
        // zero or negative.
        if (seen.width() > 0.0f && seen.height() > 0.0f)
            out.push_back({{o.name,
                            Rect{{bounds.min.x / screen.x, 1.0f - bounds.max.y / screen.y},
                                 {bounds.max.x / screen.x, 1.0f - bounds.min.y / screen.y}},
                            interactable},
                           &o,
                           seen.center()});
    }
    const Mask* mask = detail::Find<Mask>(o);
    // Narrows the clip for the children alone; the masking element itself was tested above against
    // the clip it was given.
    if (mask && mask->enabled())
        clip = {glm::max(clip.min, bounds.min), glm::min(clip.max, bounds.max)};
    for (Transform* t : o.transform().children())
        if (GameObject& child = t->gameObject(); Shown(child))
            CollectNode(child, detail::ChildPose(pose, child, false), clip, screen, out);
}

// The hit may be a part inside the control, so its parents are searched too; no hit gives false.
bool Within(const GameObject* hit, const GameObject& control) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &control) return true;
    return false;
}

}  // namespace

std::vector<ControlOnScreen> VisibleControls(World& world) {
    std::vector<Found> found;
    for (Canvas* canvas : RootCanvases(world)) {
        canvas->UpdateLayout();
        // Keeps the divisions by the screen size from meeting zero.
        const glm::vec2 screen = glm::max(canvas->pixelSize(), glm::vec2(1.0f));
        CollectNode(canvas->gameObject(), detail::CanvasPose(*canvas), Rect{{0.0f, 0.0f}, screen},
                    screen, found);
    }
    std::vector<ControlOnScreen> out;
    out.reserve(found.size());
    for (Found& f : found) {
        // A control under something that catches the touch first (a dimmed sheet's backdrop,
        // a pop-up) cannot be pressed where it shows.
        f.control.interactable =
            f.control.interactable && Within(RaycastTop(world, f.centre), *f.object);
        out.push_back(std::move(f.control));
    }
    return out;
}

}  // namespace engine::ui
