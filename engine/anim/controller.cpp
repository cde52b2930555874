/*
 * Records a state machine by name through chained calls, then turns it into index-based data the
 * animator can step. The calls append to pending lists owned by ControllerBuilder, so a transition
 * may name a state declared after it. Layer and transition builders hold the owner and indices
 * into those lists, and must not outlive it. Build then resolves each layer in a fixed order,
 * states first, then the default state, then transitions, because the later steps look up the
 * states accepted by the first. It works on copies, so the builder is left as it was.
 */
#include "engine/anim/controller.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::anim {

int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

// A layer out of range gives the same -1 as an unknown name, so callers have one failure to test.
int AnimatorController::FindState(int layer, std::string_view n) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

// ---- transitions ----

TransitionBuilder& TransitionBuilder::Add(std::string parameter, ConditionMode mode, float value) {
    // The path is walked from the owner on each call because adding layers or transitions can
    // reallocate these vectors. The parameter name is stored unchecked; Build looks it up.
    owner_.layers_[layer_].transitions[index_].conditions.push_back(
        {std::move(parameter), mode, value});
    return *this;
}
TransitionBuilder& TransitionBuilder::When(std::string p) {
    // The 0 is only a filler: ConditionHolds answers If and IfNot from the bool before it reads a
    // threshold.
    return Add(std::move(p), ConditionMode::If, 0);
}
TransitionBuilder& TransitionBuilder::WhenNot(std::string p) {
    return Add(std::move(p), ConditionMode::IfNot, 0);
}
TransitionBuilder& TransitionBuilder::Greater(std::string p, float v) {
    return Add(std::move(p), ConditionMode::Greater, v);
}
TransitionBuilder& TransitionBuilder::Less(std::string p, float v) {
    return Add(std::move(p), ConditionMode::Less, v);
}
TransitionBuilder& TransitionBuilder::Equals(std::string p, float v) {
    return Add(std::move(p), ConditionMode::Equals, v);
}
TransitionBuilder& TransitionBuilder::NotEqual(std::string p, float v) {
    return Add(std::move(p), ConditionMode::NotEqual, v);
}
TransitionBuilder& TransitionBuilder::ExitTime(float normalised) {
    auto& t = owner_.layers_[layer_].transitions[index_].data;
    // Without this flag ExitReached ignores exitTime, and the conditions alone decide.
    t.hasExitTime = true;
    t.exitTime = normalised;
    return *this;
}
TransitionBuilder& TransitionBuilder::Duration(float seconds) {
    owner_.layers_[layer_].transitions[index_].data.duration = seconds;
    return *this;
}
TransitionBuilder& TransitionBuilder::Offset(float normalised) {
    owner_.layers_[layer_].transitions[index_].data.offset = normalised;
    return *this;
}
TransitionBuilder& TransitionBuilder::CanTransitionToSelf(bool can) {
    owner_.layers_[layer_].transitions[index_].data.canTransitionToSelf = can;
    return *this;
}

// ---- layers ----

LayerBuilder& LayerBuilder::State(std::string name, ClipPtr clip, float speed) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.speed = speed;
    // The empty second field is the blend parameter's name; it tells Build that there is none to
    // look up.
    owner_.layers_[index_].states.push_back({std::move(s), {}});
    return *this;
}

LayerBuilder& LayerBuilder::Blend(std::string name, std::string floatParameter,
                                  std::vector<BlendChild> children, float speed) {
    AnimatorState s;
    s.name = std::move(name);
    s.speed = speed;
    // BlendWeights scans for the first threshold above the value, so it needs ascending order: 1,
    // 0, 0.5 becomes 0, 0.5, 1. The sort is stable, so children with equal thresholds keep the
    // order given.
    std::stable_sort(
        children.begin(), children.end(),
        [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
    s.blend = std::move(children);
    owner_.layers_[index_].states.push_back({std::move(s), std::move(floatParameter)});
    return *this;
}

LayerBuilder& LayerBuilder::Default(std::string state) {
    owner_.layers_[index_].defaultState = std::move(state);
    return *this;
}

LayerBuilder& LayerBuilder::IKPass(bool on) {
    owner_.layers_[index_].layer.ikPass = on;
    return *this;
}

TransitionBuilder LayerBuilder::Transition(std::string from, std::string to) {
    auto& list = owner_.layers_[index_].transitions;
    // The two empty fields are the conditions and the timing data, which the returned builder
    // fills in by index.
    list.push_back({std::move(from), std::move(to), {}, {}});
    return TransitionBuilder(owner_, index_, list.size() - 1);
}

TransitionBuilder LayerBuilder::AnyTransition(std::string to) {
    // An empty source name stands for any state; Build turns it into AnyState.
    return Transition({}, std::move(to));
}

// ---- controller ----

ControllerBuilder::ControllerBuilder(std::string name) {
    controller_.name = std::move(name);
}

void ControllerBuilder::AddParameter(Parameter p) {
    // The first declaration wins and keeps its default value. Names stay unique this way, and an
    // index is the position in order of accepted declarations.
    if (controller_.FindParameter(p.name) >= 0) {
        Log::Error("Animator controller '" + controller_.name + "': parameter '" + p.name +
                   "' is declared twice");
        return;
    }
    controller_.parameters.push_back(std::move(p));
}

ControllerBuilder& ControllerBuilder::Trigger(std::string name) {
    AddParameter({std::move(name), ParameterKind::Trigger});
    return *this;
}
ControllerBuilder& ControllerBuilder::Bool(std::string name, bool value) {
    // The fields are filled in declaration order, so the float and int defaults must be written
    // out to reach the bool.
    AddParameter({std::move(name), ParameterKind::Bool, 0.0f, 0, value});
    return *this;
}
ControllerBuilder& ControllerBuilder::Int(std::string name, int value) {
    AddParameter({std::move(name), ParameterKind::Int, 0.0f, value});
    return *this;
}
ControllerBuilder& ControllerBuilder::Float(std::string name, float value) {
    AddParameter({std::move(name), ParameterKind::Float, value});
    return *this;
}

LayerBuilder& ControllerBuilder::Layer(std::string name, float weight) {
    PendingLayer l;
    l.layer.name = std::move(name);
    l.layer.defaultWeight = weight;
    layers_.push_back(std::move(l));
    // A deque does not move its elements when it grows at the end, which keeps references to
    // earlier layer builders valid. The pending layer sits in a vector that does move, hence the
    // index.
    return layerBuilders_.emplace_back(LayerBuilder(*this, layers_.size() - 1));
}

namespace {

// Decides whether a test makes sense for a parameter. A trigger can be tested only for being set,
// a bool both ways, and the four comparisons take only numbers.
bool ConditionFits(ConditionMode mode, ParameterKind kind) {
    switch (mode) {
        case ConditionMode::If:
            return kind == ParameterKind::Trigger || kind == ParameterKind::Bool;
        case ConditionMode::IfNot:
            return kind == ParameterKind::Bool;
        default:
            return kind == ParameterKind::Int || kind == ParameterKind::Float;
    }
}

// Clips are compared by pointer, so two equal clips built separately both enter the list. Null
// clips, as in an empty state, are skipped.
void AddClip(std::vector<ClipPtr>& clips, const ClipPtr& clip) {
    if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
}

}  // namespace

ControllerPtr ControllerBuilder::Build() const {
    // The copy already holds all parameters, so their indices are final before any layer is
    // resolved.
    auto out = std::make_shared<AnimatorController>(controller_);
    const std::string where = "Animator controller '" + controller_.name + "'";
    for (const PendingLayer& pending : layers_) {
        AnimatorLayer layer = pending.layer;
        for (const PendingState& ps : pending.states) {
            AnimatorState state = ps.state;
            bool duplicate = false;
            for (const auto& s : layer.states)
                duplicate |= s.name == state.name;
            // The first state of a name is kept. Skipping here also keeps the dropped state's
            // clips out of the controller's clip list.
            if (duplicate) {
                Log::Error(where + ": state '" + state.name + "' is declared twice");
                continue;
            }
            // A state whose parameter is missing or not a float is still added. Its blendParameter
            // stays -1, which BlendWeights treats as the value 0.
            if (!ps.blendParameter.empty()) {
                const int p = out->FindParameter(ps.blendParameter);
                if (p < 0 || out->parameters[p].kind != ParameterKind::Float)
                    Log::Error(where + ": blend state '" + state.name + "' needs a float '" +
                               ps.blendParameter + "'");
                else
                    state.blendParameter = p;
            }
            AddClip(out->clips, state.clip);
            for (const auto& child : state.blend)
                AddClip(out->clips, child.clip);
            layer.states.push_back(std::move(state));
        }
        // Searches the accepted states only, so indices match the finished layer: with Idle, Idle,
        // Run declared, Run is 1 and not 2.
        auto stateIndex = [&](const std::string& name) {
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == name) return static_cast<int>(i);
            return -1;
        };
        // With no default named, the index stays 0, the first state; an unknown name falls back to
        // the same.
        if (!pending.defaultState.empty()) {
            layer.defaultState = stateIndex(pending.defaultState);
            if (layer.defaultState < 0) {
                Log::Error(where + ": default state '" + pending.defaultState + "' is unknown");
                layer.defaultState = 0;
            }
        }
        for (const PendingTransition& pt : pending.transitions) {
            anim::Transition t = pt.data;
            // An unknown source also yields -1, the value of AnyState. The check below therefore
            // looks at the name as well; otherwise a misspelt source would become a transition
            // from any state.
            t.from = pt.from.empty() ? anim::Transition::AnyState : stateIndex(pt.from);
            t.to = stateIndex(pt.to);
            bool ok = t.to >= 0 && (pt.from.empty() || t.from >= 0);
            if (!ok)
                Log::Error(where + ": transition '" + pt.from + "' -> '" + pt.to +
                           "' names an unknown state");
            // Conditions are checked even when a state was unknown, so one Build reports every
            // problem. One unfit condition drops the whole transition, since without that
            // condition it could fire when it was not meant to.
            for (const PendingCondition& pc : pt.conditions) {
                const int p = out->FindParameter(pc.parameter);
                if (p < 0 || !ConditionFits(pc.mode, out->parameters[p].kind)) {
                    Log::Error(where + ": transition '" + pt.from + "' -> '" + pt.to +
                               "' has an unfit condition on '" + pc.parameter + "'");
                    ok = false;
                    continue;
                }
                t.conditions.push_back({p, pc.mode, pc.value});
            }
            if (ok) layer.transitions.push_back(std::move(t));
        }
        out->layers.push_back(std::move(layer));
    }
    return out;
}

}  // namespace engine::anim
