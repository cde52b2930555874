// Animation clips: keyed curves on an object and its children, and events at times. A clip is
// immutable data shared by every animator whose controller uses it; ClipBuilder makes one in code.
//
// A curve names its target by path (child names joined by '/', relative to the animator's object;
// "" is the object itself) and a property:
//   localPosition.x/y/z, localEulerAngles.x/y/z (degrees), localScale.x/y/z,
//   color.r/g/b/a (the first engine::Tintable component of the target), active (visible above 0.5),
//   and any other name: a float handed to Animator::BindFloat bindings or IAnimatedProperties.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

enum class Interpolation {
    Constant,  // holds each key's value until the next key
    Linear,
    Smooth,  // Hermite with automatic tangents, flat at the ends and at turning points
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

struct Curve {
    std::string path;
    std::string property;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // by time

    // Holds the first value before the first key and the last value after the last.
    float Evaluate(float time) const;
};

// A named operation called on the animated object when playback passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<AnimationEvent> events;  // by time
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

struct Vec3Key {
    float time;
    glm::vec3 value;
};
struct ColorKey {
    float time;
    glm::vec4 value;
};

// Builds a clip in code:
//   auto close = ClipBuilder("Close").Vec3("", "localScale", {{0, glm::vec3(1)},
//       {0.25f, glm::vec3(0.8f)}}, Interpolation::Smooth).Event(0.25f, "TurnOffMenu").Build();
// The length is the last key or event time unless set.
class ClipBuilder {
public:
    explicit ClipBuilder(std::string name);

    ClipBuilder& Length(float seconds);
    ClipBuilder& Loop(bool loop = true);
    ClipBuilder& Curve(std::string path, std::string property, std::vector<Keyframe> keys,
                       Interpolation interpolation = Interpolation::Linear);
    // One curve per component: "localPosition", "localEulerAngles" or "localScale".
    ClipBuilder& Vec3(const std::string& path, const std::string& property,
                      const std::vector<Vec3Key>& keys,
                      Interpolation interpolation = Interpolation::Linear);
    ClipBuilder& Color(const std::string& path, const std::vector<ColorKey>& keys,
                       Interpolation interpolation = Interpolation::Linear);
    // Visibility changes at each key.
    ClipBuilder& Active(std::string path, const std::vector<std::pair<float, bool>>& keys);
    ClipBuilder& Event(float time, std::string functionName, std::string stringParameter = {},
                       float floatParameter = 0.0f, int intParameter = 0);

    ClipPtr Build();

private:
    AnimationClip clip_;
    bool lengthSet_ = false;
};

}  // namespace engine::anim
