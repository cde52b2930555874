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
        const auto* selectable = dynamic_cast<const Selectable*>(component);
        interactable = interactable || !selectable || selectable->interactable;
    }
    return control;
}

// Parents before children, earlier siblings before later ones: the order things are drawn.
void CollectNode(GameObject& o, const ElementPose& pose, Rect clip, glm::vec2 screen,
                 std::vector<ControlOnScreen>& out) {
    const Rect bounds = detail::PixelBounds(pose);
    bool interactable = false;
    if (IsControl(o, interactable)) {
        const Rect seen{glm::max(clip.min, bounds.min), glm::min(clip.max, bounds.max)};
        if (seen.width() > 0.0f && seen.height() > 0.0f)
            out.push_back({o.name,
                           Rect{{bounds.min.x / screen.x, 1.0f - bounds.max.y / screen.y},
                                {bounds.max.x / screen.x, 1.0f - bounds.min.y / screen.y}},
                           interactable});
    }
    const Mask* mask = detail::Find<Mask>(o);
    if (mask && mask->enabled())
        clip = {glm::max(clip.min, bounds.min), glm::min(clip.max, bounds.max)};
    for (Transform* t : o.transform().children())
        if (GameObject& child = t->gameObject(); Shown(child))
            CollectNode(child, detail::ChildPose(pose, child, false), clip, screen, out);
}

}  // namespace

std::vector<ControlOnScreen> VisibleControls(World& world) {
    std::vector<ControlOnScreen> out;
    for (Canvas* canvas : RootCanvases(world)) {
        canvas->UpdateLayout();
        const glm::vec2 screen = glm::max(canvas->pixelSize(), glm::vec2(1.0f));
        CollectNode(canvas->gameObject(), detail::CanvasPose(*canvas), Rect{{0.0f, 0.0f}, screen},
                    screen, out);
    }
    return out;
}

}  // namespace engine::ui
