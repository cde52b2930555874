// Collision shapes as components: a box, a sphere and a capsule, each placed in its object's
// local space and following the object's Transform (position, rotation, scale). A shape takes
// part in queries and trigger tests while it is enabled and its object active; it registers
// itself with its world's Physics service for that time.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/physics/geometry.h"

namespace engine::physics {

namespace detail {
struct WorldShape;
}

class Collider : public Component {
public:
    glm::vec3 center{0.0f};  // local space
    // A trigger reports overlaps (enter and exit) with every other shape; two plain shapes
    // report nothing to each other.
    bool isTrigger = false;

    // This shape alone. No hit when the shape is disabled or its object inactive, when the ray
    // starts inside it, or when the hit lies farther than maxDistance.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    // The world-space axis-aligned box around the shape as it is placed now.
    Bounds bounds() const;

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics;
    virtual detail::WorldShape Placed() const = 0;
};

// size along the local axes; scaled by the object's scale on each axis.
class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};

private:
    detail::WorldShape Placed() const override;
};

// Scaled by the largest of the object's three scale factors.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

private:
    detail::WorldShape Placed() const override;
};

// A segment along one local axis swept by a sphere; height is end to end, caps included (a
// height below twice the radius leaves a sphere). The radius follows the larger scale factor
// of the two other axes, the height the axis's own.
class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    float radius = 0.5f;
    float height = 2.0f;
    Axis axis = Axis::Y;

private:
    detail::WorldShape Placed() const override;
};

// Implemented by components that want to hear about overlaps of shapes on their own object.
// Calls come after the physics step that found the change, or at once when a shape stops
// taking part (disabled, destroyed, its object deactivated): every pair it was in exits then.
// A component already destroyed, or on an object being destroyed, is not called; one on an
// object just deactivated still hears the exits, so its lists stay clean too.
class ITriggerReceiver {
public:
    virtual ~ITriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine::physics
