// Small vector helpers the two play fields and their chain share.
#pragma once

#include <cmath>
#include <glm/glm.hpp>

namespace murkle::fields {

constexpr float Step = 0.02f;  // a physics step, as the fields' creatures and tools count it

// v scaled to length 1, or zero for a zero vector.
inline glm::vec3 Unit(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

// v turned about the screen axis by degrees.
inline glm::vec3 Turned(glm::vec3 v, float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace murkle::fields
