// Moving a body through one physics step.
#include "engine/physics/rigidbody.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_service.h"

namespace engine::physics {

void Rigidbody::AddForce(const glm::vec3& force) {
    if (!isKinematic) force_ += force;
}

void Rigidbody::AddTorque(const glm::vec3& torque) {
    if (!isKinematic) torque_ += torque;
}

void Rigidbody::OnEnable() {
    Physics::Of(world()).Add(this);
}
void Rigidbody::OnDisable() {
    Physics::Of(world()).Remove(this);
}

void Rigidbody::Integrate(float step, const glm::vec3& gravity) {
    // Taken by value because the next line clears the members, and the rest of the step works from
    // these copies.
    const glm::vec3 force = force_;
    const glm::vec3 torque = torque_;
    // Cleared ahead of the kinematic check, so a force gathered before the body became kinematic
    // is dropped and cannot act later.
    force_ = torque_ = glm::vec3(0.0f);
    if (isKinematic) return;

    velocity += (force / mass + (useGravity ? gravity : glm::vec3(0.0f))) * step;
    angularVelocity += torque / inertia * step;
    // For drag of zero or more, dividing slows without reversing: drag 10 at step 0.1 halves the
    // velocity.
    velocity /= 1.0f + drag * step;
    angularVelocity /= 1.0f + angularDrag * step;

    Transform& t = transform();
    t.SetPosition(t.position() + velocity * step);
    const float speed = glm::length(angularVelocity);
    // Without spin there is no axis, and dividing by zero speed would put NaN into the rotation.
    if (speed > 0.0f) {
        const glm::quat turn = glm::angleAxis(speed * step, angularVelocity / speed);
        t.SetRotation(glm::normalize(turn * t.rotation()));
    }
}

}  // namespace engine::physics
