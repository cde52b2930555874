// Interfaces that components of an animated object implement to take part in animation:
// answering animation events by name, and exposing named float properties to clips.
#pragma once

#include <string_view>

#include "engine/anim/clip.h"

namespace engine::anim {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // Returns true when this component knows the operation `name` (and ran it).
    virtual bool HandleAnimationEvent(std::string_view name, const AnimationEvent& event) = 0;
};

// Float properties other than the built-in ones, for curves on this component's object.
class IAnimatedProperties {
public:
    virtual ~IAnimatedProperties() = default;
    // False when the property is not this component's.
    virtual bool GetAnimatedFloat(std::string_view property, float& value) const = 0;
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
};

}  // namespace engine::anim
