// Animator controllers: the state machine as data, shared by every animator that plays it.
// Parameters (trigger, bool, int, float), layers with default weights, states per layer (a clip,
// a one-dimensional blend by a float parameter, or nothing), and transitions from a state or
// from any state. Names are resolved to indices when ControllerBuilder builds the controller.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"

namespace engine::anim {

enum class ParameterKind { Trigger, Bool, Int, Float, Count };

struct Parameter {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode {
    If,     // a trigger is set, or a bool is true
    IfNot,  // a bool is false
    Greater,
    Less,
    Equals,
    NotEqual,
};

struct Condition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;  // compared as a whole number for int parameters
};

struct BlendChild {
    float threshold = 0.0f;
    ClipPtr clip;
};

struct AnimatorState {
    std::string name;
    ClipPtr clip;                   // a plain state; null with no blend: an empty state
    int blendParameter = -1;        // a float parameter: the state is a 1D blend over `blend`
    std::vector<BlendChild> blend;  // by threshold, ascending
    float speed = 1.0f;
};

struct Transition {
    static constexpr int AnyState = -1;
    int from = AnyState;
    int to = 0;
    std::vector<Condition> conditions;  // all must hold; triggers among them are consumed
    bool hasExitTime = false;
    // Normalised time of the source state. Below 1 on a state it may pass on every loop.
    float exitTime = 1.0f;
    float duration = 0.0f;             // seconds of cross-fade
    float offset = 0.0f;               // normalised start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    bool ikPass = false;  // the animator's IK callback runs for this layer
    int defaultState = 0;
    std::vector<AnimatorState> states;
    // Checked in order each frame: any-state ones first, then those of the current state.
    std::vector<Transition> transitions;
};

struct AnimatorController {
    std::string name;
    std::vector<Parameter> parameters;
    std::vector<AnimatorLayer> layers;
    // Every clip the states use, in order of first use (layer by layer, state by state);
    // the first is "the first animation clip".
    std::vector<ClipPtr> clips;

    int FindParameter(std::string_view name) const;  // -1 if none
    int FindState(int layer, std::string_view name) const;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

// ---------------------------------------------------------------------------------------------
// Building a controller in code (see anim.h for an example).

class ControllerBuilder;

class TransitionBuilder {
public:
    TransitionBuilder& When(std::string parameter);     // trigger set, or bool true
    TransitionBuilder& WhenNot(std::string parameter);  // bool false
    TransitionBuilder& Greater(std::string parameter, float value);
    TransitionBuilder& Less(std::string parameter, float value);
    TransitionBuilder& Equals(std::string parameter, float value);
    TransitionBuilder& NotEqual(std::string parameter, float value);
    TransitionBuilder& ExitTime(float normalised);
    TransitionBuilder& Duration(float seconds);
    TransitionBuilder& Offset(float normalised);
    TransitionBuilder& CanTransitionToSelf(bool can = true);

private:
    friend class LayerBuilder;
    TransitionBuilder(ControllerBuilder& owner, size_t layer, size_t index)
        : owner_(owner), layer_(layer), index_(index) {}
    TransitionBuilder& Add(std::string parameter, ConditionMode mode, float value);
    ControllerBuilder& owner_;
    size_t layer_, index_;
};

class LayerBuilder {
public:
    LayerBuilder& State(std::string name, ClipPtr clip = nullptr, float speed = 1.0f);
    LayerBuilder& Blend(std::string name, std::string floatParameter,
                        std::vector<BlendChild> children, float speed = 1.0f);
    LayerBuilder& Default(std::string state);  // else the first state
    LayerBuilder& IKPass(bool on = true);
    TransitionBuilder Transition(std::string from, std::string to);
    TransitionBuilder AnyTransition(std::string to);

private:
    friend class ControllerBuilder;
    LayerBuilder(ControllerBuilder& owner, size_t index) : owner_(owner), index_(index) {}
    ControllerBuilder& owner_;
    size_t index_;
};

class ControllerBuilder {
public:
    explicit ControllerBuilder(std::string name);
    ControllerBuilder(const ControllerBuilder&) = delete;
    ControllerBuilder& operator=(const ControllerBuilder&) = delete;

    ControllerBuilder& Trigger(std::string name);
    ControllerBuilder& Bool(std::string name, bool value = false);
    ControllerBuilder& Int(std::string name, int value = 0);
    ControllerBuilder& Float(std::string name, float value = 0.0f);
    // A new layer; the reference stays valid for the builder's life.
    LayerBuilder& Layer(std::string name, float weight = 1.0f);
    LayerBuilder& layer(size_t index) { return layerBuilders_.at(index); }

    // Resolves names. A transition or condition naming an unknown state or parameter (or a
    // parameter of the wrong kind) is logged as an error and left out.
    ControllerPtr Build() const;

private:
    friend class LayerBuilder;
    friend class TransitionBuilder;
    struct PendingCondition {
        std::string parameter;
        ConditionMode mode;
        float value;
    };
    struct PendingTransition {
        std::string from;  // empty: any state
        std::string to;
        std::vector<PendingCondition> conditions;
        anim::Transition data;
    };
    struct PendingState {
        AnimatorState state;
        std::string blendParameter;
    };
    struct PendingLayer {
        AnimatorLayer layer;
        std::string defaultState;
        std::vector<PendingState> states;
        std::vector<PendingTransition> transitions;
    };
    void AddParameter(Parameter p);

    AnimatorController controller_;
    std::vector<PendingLayer> layers_;
    std::deque<LayerBuilder> layerBuilders_;
};

}  // namespace engine::anim
