// The pet's look-at: after the pose is written, the chest takes a small share of the turn toward
// the look target and the head most of the rest, each measured from its animated pose in its
// parent's space and clamped, so the pet looks round with a tilt of its whole body and never
// twists like an owl. The bones are found by path each frame, so copies need nothing cached.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "content/pet/pet_internal.h"

namespace murkle::content::pet {
namespace {

constexpr float ChestMaxAngle = 22.0f;  // degrees
constexpr float PitchShare = 0.6f;      // nodding reaches this share of the turning limit

engine::Transform* FindBone(engine::GameObject& root, std::string_view path) {
    engine::Transform* t = &root.transform();
    size_t start = 0;
    while (t && start < path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        t = t->Find(path.substr(start, slash - start));
        start = slash + 1;
    }
    return t;
}

// Yaw and pitch (radians) of a direction, forward being -z.
glm::vec2 Angles(const glm::vec3& d) {
    return {std::atan2(-d.x, -d.z), std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z))};
}

float Wrap(float a) {
    const float pi = glm::pi<float>();
    while (a > pi)
        a -= 2.0f * pi;
    while (a < -pi)
        a += 2.0f * pi;
    return a;
}

// Turns the bone toward target by share of the way, at most maxDegrees.
void TurnToward(engine::Transform& bone, const glm::vec3& target, float share, float maxDegrees) {
    engine::Transform* parent = bone.parent();
    if (!parent || share <= 0.0f) return;
    const glm::vec3 offset = glm::inverse(parent->rotation()) * (target - bone.position());
    if (glm::dot(offset, offset) < 1e-6f) return;
    const glm::vec2 now = Angles(bone.localRotation * glm::vec3(0.0f, 0.0f, -1.0f));
    const glm::vec2 want = Angles(offset);
    glm::vec2 delta{Wrap(want.x - now.x), want.y - now.y};
    delta *= std::min(share, 1.0f);
    // An elliptical limit: less up and down than side to side.
    const float limit = glm::radians(maxDegrees);
    const glm::vec2 scaled{delta.x / limit, delta.y / (limit * PitchShare)};
    const float over = glm::length(scaled);
    if (over > 1.0f) delta /= over;
    const glm::vec3 right = glm::angleAxis(now.x, glm::vec3(0, 1, 0)) * glm::vec3(1, 0, 0);
    bone.localRotation = glm::normalize(glm::angleAxis(delta.x, glm::vec3(0, 1, 0)) *
                                        glm::angleAxis(delta.y, right) * bone.localRotation);
}

}  // namespace

float MaxLookAngle(float clamp) {
    return 20.0f + 50.0f * (1.0f - std::clamp(clamp, 0.0f, 1.0f));
}

void InstallLookAtSolver(engine::anim::Animator& animator) {
    animator.lookAtSolver = [](engine::anim::Animator& a, const engine::anim::LookAt& look) {
        if (look.weight <= 0.0f) return;
        engine::GameObject& root = a.gameObject();
        engine::Transform* chest = FindBone(root, ChestPath);
        engine::Transform* head = FindBone(root, HeadPath);
        const float weight = std::min(look.weight, 1.0f);
        if (chest) TurnToward(*chest, look.position, weight * look.body, ChestMaxAngle);
        if (head) TurnToward(*head, look.position, weight * look.head, MaxLookAngle(look.clamp));
    };
}

}  // namespace murkle::content::pet
