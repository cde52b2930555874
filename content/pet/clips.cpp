// The scythe hand's keys: the inverse of the arm's turn (so the scythe stays upright) followed
// by the clip's own turn of the scythe, at every time either is keyed.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "content/pet/motion.h"

namespace murkle::content::pet {
namespace {

constexpr float Step = 1.0f / 30.0f;

// The engine's Euler order: z, then x, then y.
glm::quat FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(q);  // m[column][row]
    const float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
    const float y = std::atan2(m[2][0], m[2][2]);
    const float z = std::atan2(m[0][1], m[1][1]);
    return glm::degrees(glm::vec3(x, y, z));
}

// A track evaluated as the animator will: one smooth curve per component.
class Track {
public:
    explicit Track(const Keys& keys) {
        for (int axis = 0; axis < 3; ++axis) {
            curves_[axis].interpolation = engine::anim::Interpolation::Smooth;
            for (const auto& k : keys)
                curves_[axis].keys.push_back({k.time, k.value[axis]});
        }
    }
    glm::vec3 At(float t) const {
        if (curves_[0].keys.empty()) return glm::vec3(0.0f);
        return {curves_[0].Evaluate(t), curves_[1].Evaluate(t), curves_[2].Evaluate(t)};
    }

private:
    engine::anim::Curve curves_[3];
};

}  // namespace

engine::anim::ClipPtr Motion::Build() {
    if (!spun_ && (!armR_.empty() || !handR_.empty())) {
        // Sampled finely, so each step turns well under half a turn and none is taken the
        // wrong way round.
        std::vector<float> times;
        for (const Keys* k : {&armR_, &handR_})
            for (const auto& key : *k)
                times.push_back(key.time);
        std::sort(times.begin(), times.end());
        const float first = times.front(), last = times.back();
        for (float t = first + Step; t < last; t += Step)
            times.push_back(t);
        std::sort(times.begin(), times.end());
        times.erase(std::unique(times.begin(), times.end(),
                                [](float x, float y) { return std::abs(x - y) < 1e-4f; }),
                    times.end());
        const Track arm(armR_), turn(handR_);
        Keys hand;
        for (float t : times) {
            const glm::quat q = glm::inverse(FromEuler(arm.At(t))) * FromEuler(turn.At(t));
            glm::vec3 e = ToEuler(q);
            if (!hand.empty()) e += 360.0f * glm::round((hand.back().value - e) / 360.0f);
            hand.push_back({t, e});
        }
        Add(HandRPath, "localEulerAngles", hand, engine::anim::Interpolation::Linear);
    }
    return builder_.Build();
}

}  // namespace murkle::content::pet
