// A simple moving body for thrown or burst objects: velocity, spin and gravity move its
// Transform each physics step. Nothing pushes back: there is no collision response, though
// the object's shapes still take part in rays and triggers.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine::physics {

class Rigidbody final : public Component {
public:
    glm::vec3 velocity{0.0f};         // world units per second
    glm::vec3 angularVelocity{0.0f};  // radians per second about a world axis, right-handed
    float mass = 1.0f;
    float inertia = 1.0f;  // moment of inertia about every axis (a uniform body)
    float drag = 0.0f;     // each step divides the velocity by 1 + drag × step
    float angularDrag = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;  // moved by code only: not integrated, forces ignored

    // A force or torque acting over the next physics step only: that step changes the velocity
    // by force / mass × step, the spin by torque / inertia × step. Calls add up.
    void AddForce(const glm::vec3& force);
    void AddTorque(const glm::vec3& torque);

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics;
    // Semi-implicit Euler: velocities first (gravity, forces, drag), then the pose moves with
    // the new velocities.
    void Integrate(float step, const glm::vec3& gravity);

    glm::vec3 force_{0.0f};
    glm::vec3 torque_{0.0f};
};

}  // namespace engine::physics
