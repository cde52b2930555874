/*
 * Converts points between world, viewport and screen space, and builds the matrices for drawing
 * from the same camera settings. A world point is turned into the camera's local space, divided by
 * the view's half extent at its depth, then scaled into the pixel rect; the way back undoes each
 * step. The screen size is read from the world's Input on each call, so a resize needs no update
 * here. Cameras list themselves in a shared registry, which main() searches.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/registry_internal.h"

namespace engine::render {

Camera::Camera() {
    Registry::Cameras().push_back(this);
}
// The registry holds plain pointers, so a camera that stayed listed would leave main() reading a
// destroyed object.
Camera::~Camera() {
    std::erase(Registry::Cameras(), this);
}

// The registry can hold cameras of several worlds, so those outside the current one are skipped. A
// tagged camera ends the search; the first enabled one is only kept as a fallback.
Camera* Camera::main() {
    World& world = World::Current();
    Camera* first = nullptr;
    for (Camera* c : Registry::Cameras()) {
        if (&c->world() != &world || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

glm::vec2 Camera::screenSize() const {
    return Input::Of(world()).screenSize();
}

glm::vec4 Camera::pixelRect() const {
    const glm::vec2 s = screenSize();
    return {rect.x * s.x, rect.y * s.y, rect.z * s.x, rect.w * s.y};
}

// A rect with no height counts as square, which avoids dividing by zero.
float Camera::aspect() const {
    const glm::vec4 r = pixelRect();
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

// At 60 degrees and depth 10 the half height is 10 * tan(30°), about 5.77, and at 9:16 the half
// width about 3.25. An orthographic view ignores the depth.
glm::vec2 Camera::HalfExtentAt(float depthAlong) const {
    const float halfHeight = projection == Projection::Perspective
                                 ? depthAlong * std::tan(glm::radians(fieldOfView) * 0.5f)
                                 : orthographicSize;
    return {halfHeight * aspect(), halfHeight};
}

// Behind a perspective camera local.z is negative, and so is the half extent, which mirrors x and
// y; check that z is positive before using them.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const glm::vec2 half = HalfExtentAt(projection == Projection::Perspective ? local.z : 1.0f);
    // A point in the camera's plane has no projection; report the centre rather than infinity.
    if (std::fabs(half.x) < 1e-12f || std::fabs(half.y) < 1e-12f) return {0.5f, 0.5f, local.z};
    return {0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec2 half = HalfExtentAt(viewport.z);
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y,
                          viewport.z};
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const glm::vec4 r = pixelRect();
    return {r.z > 0.0f ? (s.x - r.x) / r.z : 0.0f, r.w > 0.0f ? (s.y - r.y) / r.w : 0.0f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// A perspective ray takes its direction from the camera's position to the near point, so
// nearClipPlane must not be 0: the two would coincide and leave nothing to normalise.
Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::vec3 onNear = ViewportToWorldPoint({viewport, nearClipPlane});
    if (projection == Projection::Orthographic)
        return {onNear, glm::normalize(transform().rotation() * glm::vec3(0, 0, 1))};
    return {onNear, glm::normalize(onNear - transform().position())};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0.0f})));
}

glm::mat4 Camera::ViewMatrix() const {
    // The world is left-handed (+z forward); GL's eye space looks down -z, hence the flip.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) *
                           glm::mat4_cast(transform().rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

// Near and far are distances along -z, which fits the flip in ViewMatrix; the two must change
// together.
glm::mat4 Camera::ProjectionMatrix() const {
    if (projection == Projection::Perspective)
        return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
    const glm::vec2 half = HalfExtentAt(1.0f);
    return glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
}

}  // namespace engine::render
