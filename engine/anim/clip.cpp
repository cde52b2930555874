/*
 * Evaluates keyed curves and assembles clips in code. The builder's curve methods all end in
 * Curve, which sorts the keys by time, and Event keeps its list sorted too; Evaluate's binary
 * search and Build's default length rely on the key order. Build then copies the collected data
 * into an immutable shared clip.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {
namespace {

// Tangent at an inner key: the slope across its neighbours, flattened at turning points and
// limited so a segment never overshoots its two keys.
float AutoTangent(const std::vector<Keyframe>& k, size_t i) {
    if (i == 0 || i + 1 >= k.size()) return 0.0f;
    const float left = (k[i].value - k[i - 1].value) / (k[i].time - k[i - 1].time);
    const float right = (k[i + 1].value - k[i].value) / (k[i + 1].time - k[i].time);
    // A product of zero or less means a flat side or a change of direction, so the key becomes a
    // level point of the curve.
    if (left * right <= 0.0f) return 0.0f;
    const float m = (k[i + 1].value - k[i - 1].value) / (k[i + 1].time - k[i - 1].time);
    // With keys (0, 0), (1, 1) and (2, 10) the side slopes are 1 and 9 and the overall slope is 5;
    // the limit of 3 × 1 brings the tangent down to 3.
    const float limit = 3.0f * std::min(std::fabs(left), std::fabs(right));
    return std::copysign(std::min(std::fabs(m), limit), m);
}

}  // namespace

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // These two exits also guarantee a key on each side of time below, so keys[i] and keys[i + 1]
    // both exist.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time, so a time exactly on a key starts that key's
    // segment. Where two linear keys share a time, the later one in the list is used, giving a
    // step.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    const float span = b.time - a.time;
    if (interpolation == Interpolation::Constant || span <= 0.0f) return a.value;
    const float s = (time - a.time) / span;
    if (interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * s;
    // Hermite weights for the two values and two tangents. Tangents are per second, so span
    // converts them to the 0..1 range of s. From 0 to 10 with flat tangents, s = 0.25 gives about
    // 1.56, where Linear gives 2.5.
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * AutoTangent(keys, i) + h01 * b.value +
           h11 * span * AutoTangent(keys, i + 1);
}

ClipBuilder::ClipBuilder(std::string name) {
    clip_.name = std::move(name);
}

// The flag, not the value, marks the length as chosen, so an explicit 0 is kept by Build.
ClipBuilder& ClipBuilder::Length(float seconds) {
    clip_.length = seconds;
    lengthSet_ = true;
    return *this;
}

ClipBuilder& ClipBuilder::Loop(bool loop) {
    clip_.loop = loop;
    return *this;
}

ClipBuilder& ClipBuilder::Curve(std::string path, std::string property, std::vector<Keyframe> keys,
                                Interpolation interpolation) {
    // A stable sort leaves keys with equal times in the order given, which decides the value after
    // a step.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    clip_.curves.push_back({std::move(path), std::move(property), interpolation, std::move(keys)});
    return *this;
}

// Splits each key into three float curves with the same times, because a channel holds a single
// number.
ClipBuilder& ClipBuilder::Vec3(const std::string& path, const std::string& property,
                               const std::vector<Vec3Key>& keys, Interpolation interpolation) {
    static constexpr const char* axes[] = {".x", ".y", ".z"};
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<Keyframe> single;
        for (const Vec3Key& k : keys)
            single.push_back({k.time, k.value[axis]});
        Curve(path, property + axes[axis], std::move(single), interpolation);
    }
    return *this;
}

ClipBuilder& ClipBuilder::Color(const std::string& path, const std::vector<ColorKey>& keys,
                                Interpolation interpolation) {
    static constexpr const char* channels[] = {"color.r", "color.g", "color.b", "color.a"};
    for (int c = 0; c < 4; ++c) {
        std::vector<Keyframe> single;
        for (const ColorKey& k : keys)
            single.push_back({k.time, k.value[c]});
        Curve(path, channels[c], std::move(single), interpolation);
    }
    return *this;
}

// Constant interpolation makes the clip switch exactly at a key, with no values between 0 and 1.
ClipBuilder& ClipBuilder::Active(std::string path,
                                 const std::vector<std::pair<float, bool>>& keys) {
    std::vector<Keyframe> single;
    for (const auto& [time, on] : keys)
        single.push_back({time, on ? 1.0f : 0.0f});
    return Curve(std::move(path), "active", std::move(single), Interpolation::Constant);
}

ClipBuilder& ClipBuilder::Event(float time, std::string functionName, std::string stringParameter,
                                float floatParameter, int intParameter) {
    AnimationEvent e{time, std::move(functionName), std::move(stringParameter), floatParameter,
                     intParameter};
    // Inserting after events with an equal time keeps them in the order they were added.
    const auto at =
        std::upper_bound(clip_.events.begin(), clip_.events.end(), time,
                         [](float t, const AnimationEvent& other) { return t < other.time; });
    clip_.events.insert(at, std::move(e));
    return *this;
}

// Without a set length, the latest key or event decides it, and a clip with neither gets 0. The
// clip is a copy, so the builder can be changed and built again without affecting clips already
// handed out.
ClipPtr ClipBuilder::Build() {
    if (!lengthSet_) {
        float end = 0.0f;
        for (const auto& c : clip_.curves)
            if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
        for (const auto& e : clip_.events)
            end = std::max(end, e.time);
        clip_.length = end;
    }
    return std::make_shared<const AnimationClip>(clip_);
}

}  // namespace engine::anim
