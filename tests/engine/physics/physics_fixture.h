// Small builders shared by the physics tests: a shape on a posed object in the current world.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace engine::physics::testing {

// Turns plain descriptions into colliders: Box, Sphere and Capsule fill a Shape, AddShape makes
// the matching component on an object, and MakeShape does so on an object freshly posed by
// MakeObject.
enum class Kind { Box, Sphere, Capsule };

// The builders below fill this by position, so reordering the fields would change what they set. A
// kind ignores the fields it does not use.
struct Shape {
    Kind kind = Kind::Sphere;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule
    CapsuleCollider::Axis axis = CapsuleCollider::Axis::Y;
};

// Test tables also write poses by position: position, turn, scale.
struct Pose {
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};  // degrees
    glm::vec3 scale{1.0f};
};

inline Shape Box(glm::vec3 size = glm::vec3(1.0f), glm::vec3 center = glm::vec3(0.0f)) {
    return {Kind::Box, center, size};
}
inline Shape Sphere(float radius = 0.5f, glm::vec3 center = glm::vec3(0.0f)) {
    return {Kind::Sphere, center, glm::vec3(1.0f), radius};
}
// The height includes both caps: radius 0.5 and height 4 reaches from -2 to 2 along the axis.
inline Shape Capsule(float radius, float height,
                     CapsuleCollider::Axis axis = CapsuleCollider::Axis::Y,
                     glm::vec3 center = glm::vec3(0.0f)) {
    return {Kind::Capsule, center, glm::vec3(1.0f), radius, height, axis};
}

// Each kind needs its own case here, because c stays null without one and the shared settings
// after the switch write through it.
inline Collider* AddShape(GameObject& object, const Shape& s, bool isTrigger = false) {
    Collider* c = nullptr;
    switch (s.kind) {
        case Kind::Box: {
            auto* box = object.AddComponent<BoxCollider>();
            box->size = s.size;
            c = box;
            break;
        }
        case Kind::Sphere: {
            auto* sphere = object.AddComponent<SphereCollider>();
            sphere->radius = s.radius;
            c = sphere;
            break;
        }
        case Kind::Capsule: {
            auto* capsule = object.AddComponent<CapsuleCollider>();
            capsule->radius = s.radius;
            capsule->height = s.height;
            capsule->axis = s.axis;
            c = capsule;
            break;
        }
    }
    c->center = s.center;
    c->isTrigger = isTrigger;
    return c;
}

// The object gets no parent, so its local pose is also its world pose.
inline GameObject* MakeObject(World& world, const std::string& name, const Pose& pose) {
    GameObject* o = world.CreateObject(name);
    o->transform().localPosition = pose.position;
    o->transform().SetLocalEulerAngles(pose.euler);
    o->transform().localScale = pose.scale;
    return o;
}

inline Collider* MakeShape(World& world, const Shape& s, const Pose& pose = {},
                           bool isTrigger = false, const std::string& name = "shape") {
    return AddShape(*MakeObject(world, name, pose), s, isTrigger);
}

}  // namespace engine::physics::testing
