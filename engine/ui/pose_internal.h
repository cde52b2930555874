// What the canvas passes, hit testing and widgets share: quick component lookups, and how an
// element's own space maps to window pixels, worked out from the canvas down.
#pragma once

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/ui/rect_transform.h"

namespace engine::ui::detail {

// GetComponent for a final type: an exact type test, far cheaper than a cast search (the
// passes look these up on every element several times a frame).
template <class T>
T* Find(const GameObject& object) {
    static_assert(std::is_final_v<T>);
    for (const auto& c : object.components()) {
        const Component& component = *c;
        if (typeid(component) == typeid(T) && !c->destroyed()) return static_cast<T*>(c.get());
    }
    return nullptr;
}

// dynamic_cast to an interface, remembering per type when it fails: most components of an
// element are not what a pass looks for, and a failing cross-cast is slow.
template <class I>
I* As(Component* c) {
    static std::unordered_map<const std::type_info*, bool> isA;  // the game loop has one thread
    const std::type_info* type = &typeid(*c);
    const auto known = isA.find(type);
    if (known != isA.end() && !known->second) return nullptr;
    I* cast = dynamic_cast<I*>(c);
    if (known == isA.end()) isA.emplace(type, cast != nullptr);
    return cast;
}

// The object's canvas if that canvas is an outermost one (not inside another canvas).
Canvas* RootCanvasOn(const GameObject& object);
// The outermost canvas itself; places its Transform and rectangle over the window.
ElementPose CanvasPose(Canvas& canvas);
// A child of an element whose pose is known; places the child on the way.
ElementPose ChildPose(const ElementPose& parent, GameObject& child, bool withVisualScale);
// Any element, from its canvas (or the top of its hierarchy) down, placing the chain.
ElementPose ResolvePose(GameObject& object);

Rect PixelBounds(const ElementPose& pose, const Rect& r);
inline Rect PixelBounds(const ElementPose& pose) {
    return PixelBounds(pose, pose.local);
}
bool PixelToLocal(const ElementPose& pose, glm::vec2 pixel, glm::vec2& local);
// A displacement in pixels as a displacement in the element's own space.
glm::vec2 PixelVectorToLocal(const ElementPose& pose, glm::vec2 pixels);

}  // namespace engine::ui::detail
