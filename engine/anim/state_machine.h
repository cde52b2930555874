// Inside the animator: the play state of each layer and how one frame moves it on. Not part of
// the module's face; Animator owns one LayerPlay per controller layer.
#pragma once

#include <vector>

#include "engine/anim/controller.h"

namespace engine::anim::detail {

struct ParamValue {
    ParameterKind kind = ParameterKind::Float;
    float f = 0.0f;
    int i = 0;
    bool b = false;  // bools and triggers
};

struct StatePlay {
    int state = -1;
    float time = 0.0f;           // normalised: 1 per pass through the state's motion
    float previous = 0.0f;       // time at the start of this frame's advance
    bool started = false;        // its entry (events at the start time) has happened
    bool lowerInclusive = true;  // the next exit-time test includes `previous`
};

struct LayerPlay {
    StatePlay current;
    StatePlay next;  // the state being faded in while `transitioning`
    bool transitioning = false;
    float progress = 0.0f;  // 0..1 of the cross-fade
    float duration = 0.0f;
    float weight = 1.0f;
};

using Params = std::vector<ParamValue>;
using EventList = std::vector<const AnimationEvent*>;

// Weights of a blend state's children for the current value of its parameter.
void BlendWeights(const AnimatorState& state, const Params& params, std::vector<float>& out);

void Enter(StatePlay& play, int state, float offset);

// Advances the layer by dt seconds (already scaled by the animator's speed), then takes at most
// one transition, consuming its triggers. Events whose times were passed are appended.
void StepLayer(const AnimatorLayer& layer, LayerPlay& play, Params& params, float dt,
               EventList& events);

}  // namespace engine::anim::detail
