/*
 * Moves one layer on by a frame: playing states advance and collect the events they pass, then at
 * most one transition may fire. Enter must have put a state into the layer first, since StepLayer
 * does nothing while the current state is -1. A timed transition plays its target in `next` beside
 * `current` until the fade ends, and an untimed one replaces `current` at once. Times are
 * normalised to one pass of the state, and the event list holds pointers into the clips, which
 * must outlive it.
 */
#include "engine/anim/state_machine.h"

#include <algorithm>
#include <cmath>

namespace engine::anim::detail {
namespace {

float ClipLength(const ClipPtr& clip) {
    return clip ? clip->length : 0.0f;
}

// Seconds of one pass through the state: a blend state's length is its children's lengths
// weighted; a state with no length counts as one second.
float StateDuration(const AnimatorState& s, const Params& params) {
    float d = ClipLength(s.clip);
    if (!s.blend.empty()) {
        std::vector<float> w;
        BlendWeights(s, params, w);
        d = 0.0f;
        // Weights 0.25 and 0.75 on clips of 1 s and 2 s give 1.75 s.
        for (size_t i = 0; i < w.size(); ++i)
            d += w[i] * ClipLength(s.blend[i].clip);
    }
    // Advance divides by this, so it must stay above 0 even for an empty state or a pose.
    return d > 0.0f ? d : 1.0f;
}

// A blend loops only if every child has a looping clip; one missing clip is enough to make it
// count as not looping.
bool StateLoops(const AnimatorState& s) {
    if (s.clip) return s.clip->loop;
    if (s.blend.empty()) return false;
    return std::all_of(s.blend.begin(), s.blend.end(),
                       [](const BlendChild& c) { return c.clip && c.clip->loop; });
}

// Events of one clip between two normalised times, on every loop the interval covers.
void ClipEvents(const ClipPtr& clip, float from, float to, bool inclusive, EventList& out) {
    if (!clip || clip->events.empty()) return;
    const float length = clip->length;
    if (length <= 0.0f) {  // a pose: its events belong to the entry
        if (inclusive)
            for (const auto& e : clip->events)
                out.push_back(&e);
        return;
    }
    const float a = from * length, b = to * length;
    if (!clip->loop) {
        for (const auto& e : clip->events)
            if ((inclusive ? e.time >= a : e.time > a) && e.time <= b) out.push_back(&e);
        return;
    }
    // For a 2 s clip going from 0.9 to 1.1, a is 1.8 and b is 2.2, so the bases are 0 and 2. An
    // event at 1.9 is found on the first and one at 0.1 on the second, as 2.1.
    for (float base = std::floor(a / length) * length; base <= b; base += length)
        for (const auto& e : clip->events) {
            const float t = base + e.time;
            // The start is normally left out because it was the previous frame's end; an event
            // exactly there would otherwise play twice.
            if ((inclusive ? t >= a : t > a) && t <= b) out.push_back(&e);
        }
}

void StateEvents(const AnimatorState& s, const Params& params, float from, float to, bool inclusive,
                 EventList& out) {
    if (s.clip) return ClipEvents(s.clip, from, to, inclusive, out);
    if (s.blend.empty()) return;
    // A blend plays the events of its strongest child only.
    std::vector<float> w;
    BlendWeights(s, params, w);
    // On equal weights the first child wins.
    const size_t top = static_cast<size_t>(std::max_element(w.begin(), w.end()) - w.begin());
    ClipEvents(s.blend[top].clip, from, to, inclusive, out);
}

void Start(const AnimatorLayer& layer, StatePlay& play, const Params& params, EventList& events) {
    play.started = true;
    play.previous = play.time;
    // An interval of no width, with its start included, picks out just the events at the entry
    // time.
    StateEvents(layer.states[play.state], params, play.time, play.time, true, events);
}

void Advance(const AnimatorLayer& layer, StatePlay& play, const Params& params, float dt,
             EventList& events) {
    if (play.state < 0) return;
    // A state's first step only plays its entry events and uses none of dt; time moves from the
    // next step.
    if (!play.started) return Start(layer, play, params, events);
    const AnimatorState& s = layer.states[play.state];
    play.previous = play.time;
    // With dt 0.1, speed 2 and a 4 s state, time grows by 0.05.
    play.time += dt * s.speed / StateDuration(s, params);
    StateEvents(s, params, play.previous, play.time, false, events);
}

bool ExitReached(const AnimatorLayer& layer, const Transition& t, const StatePlay& play) {
    if (!t.hasExitTime) return true;
    const float e = t.exitTime;
    // In these cases the test stays true on every frame after the exit time, so a transition can
    // still wait for its conditions.
    if (e >= 1.0f || !StateLoops(layer.states[play.state])) return play.time >= e;
    // Below 1 on a looping state: once per loop, in the frame whose advance passes k + e.
    float k =
        play.lowerInclusive ? std::ceil(play.previous - e) : std::floor(play.previous - e) + 1;
    // Loops count from 0, so a time below 0 matches no earlier loop.
    k = std::max(k, 0.0f);
    // With e 0.75 and a step from 1.7 to 1.8, k is 1 and 1.75 has been passed. The next step
    // starts at 1.8, k becomes 2, and the test fails until 2.75.
    return k + e <= play.time;
}

bool ConditionHolds(const Condition& c, const Params& params) {
    const ParamValue& v = params[c.parameter];
    if (c.mode == ConditionMode::If) return v.b;
    if (c.mode == ConditionMode::IfNot) return !v.b;
    const float value = v.kind == ParameterKind::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case ConditionMode::Greater:
            return value > c.threshold;
        case ConditionMode::Less:
            return value < c.threshold;
        case ConditionMode::Equals:
            return value == c.threshold;
        case ConditionMode::NotEqual:
            return value != c.threshold;
        default:
            return false;
    }
}

bool Ready(const AnimatorLayer& layer, const Transition& t, const StatePlay& play,
           const Params& params) {
    if (!ExitReached(layer, t, play)) return false;
    for (const Condition& c : t.conditions)
        if (!ConditionHolds(c, params)) return false;
    return true;
}

void Fire(const AnimatorLayer& layer, const Transition& t, LayerPlay& play, Params& params,
          EventList& events) {
    for (const Condition& c : t.conditions)  // triggers are consumed; bools stay
        if (params[c.parameter].kind == ParameterKind::Trigger) params[c.parameter].b = false;
    // A fade leaves `current` playing while the target starts in `next`.
    StatePlay& target = t.duration > 0.0f ? play.next : play.current;
    Enter(target, t.to, t.offset);
    Start(layer, target, params, events);
    play.transitioning = t.duration > 0.0f;
    play.progress = 0.0f;
    play.duration = t.duration;
}

}  // namespace

void BlendWeights(const AnimatorState& state, const Params& params, std::vector<float>& out) {
    const auto& children = state.blend;
    out.assign(children.size(), 0.0f);
    if (children.empty()) return;
    // A blend without a resolved parameter plays as if its value were 0.
    const float v = state.blendParameter >= 0 ? params[state.blendParameter].f : 0.0f;
    if (v <= children.front().threshold) {
        out.front() = 1.0f;
        return;
    }
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        const float lo = children[i].threshold, hi = children[i + 1].threshold;
        // The first threshold above v ends the search, so lo <= v < hi and the divisor is above 0
        // even when thresholds repeat. With thresholds 0, 1, 3 and v 1.5, s is 0.25 and the
        // weights are 0, 0.75, 0.25.
        if (v < hi) {
            const float s = (v - lo) / (hi - lo);
            out[i] = 1.0f - s;
            out[i + 1] = s;
            return;
        }
    }
    out.back() = 1.0f;
}

void Enter(StatePlay& play, int state, float offset) {
    // The reset also clears `started` and restores `lowerInclusive`, so the entry events play and
    // an exit time equal to the offset counts.
    play = StatePlay{};
    play.state = state;
    play.time = play.previous = offset;
}

void StepLayer(const AnimatorLayer& layer, LayerPlay& play, Params& params, float dt,
               EventList& events) {
    if (play.current.state < 0) return;
    Advance(layer, play.current, params, dt, events);
    if (play.transitioning) {
        Advance(layer, play.next, params, dt, events);
        play.progress += dt / play.duration;
        // No transition is tested during a fade, so it cannot be interrupted and triggers set
        // meanwhile are not consumed here.
        if (play.progress < 1.0f) return;
        play.current = play.next;
        play.transitioning = false;
    }
    const int here = play.current.state;
    // The state already playing is skipped unless allowed, or a bool that stays true would restart
    // it again and again.
    for (const auto& t : layer.transitions)
        if (t.from == Transition::AnyState && (t.to != here || t.canTransitionToSelf) &&
            Ready(layer, t, play.current, params))
            return Fire(layer, t, play, params, events);
    for (const auto& t : layer.transitions)
        if (t.from == here && Ready(layer, t, play.current, params))
            return Fire(layer, t, play, params, events);
    // Reached only when nothing fired. This frame's end time has now been tested, so the next
    // frame must leave it out.
    play.current.lowerInclusive = false;
}

}  // namespace engine::anim::detail
