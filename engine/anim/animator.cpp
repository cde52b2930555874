/*
 * Plays controllers on scene objects once a frame. On waking, an animator joins a per-world list,
 * and one late hook walks that list and evaluates those still alive. SetController builds the
 * parameter values, layer play states and pose channels; the setters and Play only change that
 * stored state, and the next Evaluate turns it into a pose. Evaluate then runs events, IK
 * callbacks and the look-at solver, stopping early if a handler ends this playback. Entries of
 * params_ and layers_ share their indices with the controller's lists, so they must be rebuilt
 * together.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"

namespace engine::anim {

// One per world: the animators of that world in creation order, evaluated by one late hook.
class AnimatorSystem {
public:
    void Add(Animator* a) {
        // Objects may wake in another order than they were constructed, so the place is found by
        // sequence number: adding 2 to a list of 1, 3 puts it between them.
        const auto at = std::upper_bound(
            animators_.begin(), animators_.end(), a,
            [](const Animator* x, const Animator* y) { return x->sequence_ < y->sequence_; });
        animators_.insert(at, a);
    }
    void Remove(Animator* a) { std::erase(animators_, a); }
    void EvaluateAll(float dt) {
        // A snapshot: events may create or destroy animators. Destroyed ones keep their memory
        // until the end of the frame, so the pointers stay readable.
        const std::vector<Animator*> now = animators_;
        // An animator that registers during this pass is not in the snapshot and is first
        // evaluated on the next one.
        for (Animator* a : now)
            if (a->Alive()) a->Evaluate(dt);
    }
    bool hooked = false;

private:
    std::vector<Animator*> animators_;
};

namespace {
// Shared by the animators of all worlds, so numbers within one world rise but may have gaps.
uint64_t nextSequence = 0;
}

Animator::Animator() : sequence_(++nextSequence) {}

void Animator::Awake() {
    World& w = world();
    AnimatorSystem& system = w.Service<AnimatorSystem>();
    // Only the first animator to wake in a world adds the hook; a second hook would advance each
    // animator twice per frame.
    if (!system.hooked) {
        system.hooked = true;
        w.lateHooks.push_back([&system, &w] { system.EvaluateAll(w.deltaTime()); });
    }
    system.Add(this);
    registered_ = true;
}

void Animator::OnDestroy() {
    if (registered_) world().Service<AnimatorSystem>().Remove(this);
    registered_ = false;
}

void Animator::SetController(ControllerPtr controller) {
    // Setting the controller already in use changes nothing: states, parameters and pending
    // triggers carry on.
    if (controller == controller_) return;
    controller_ = std::move(controller);
    params_.clear();
    layers_.clear();
    pose_.Clear();
    if (!controller_) return;
    // Pushed in the controller's order, because Param returns an index found in the controller and
    // the accessors use it directly on params_.
    for (const Parameter& p : controller_->parameters)
        params_.push_back({p.kind, p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const AnimatorLayer& l : controller_->layers) {
        detail::LayerPlay play;
        play.weight = l.defaultWeight;
        // With three states last is 2, so a default of 5 enters state 2. A layer without states
        // gives -1 and enters none, which is why the name queries test for a negative state.
        const int last = static_cast<int>(l.states.size()) - 1;
        if (last >= 0) detail::Enter(play.current, std::clamp(l.defaultState, 0, last), 0.0f);
        layers_.push_back(play);
    }
    pose_.Build(*controller_, gameObject().name);
}

// ---- parameters ----

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    // insert reports true only for a new key, so a call repeated each frame logs once. The set is
    // not emptied by SetController, so a name already reported stays quiet under the next
    // controller too.
    if (warned_.insert(key).second)
        Log::Warning("Animator on '" + gameObject().name + "': " + message);
}

int Animator::Param(std::string_view name, ParameterKind kind) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    static constexpr const char* kinds[] = {"a trigger", "a bool", "an int", "a float"};
    // The strings are indexed by the enum's value and must follow its order; this checks only that
    // their number matches.
    static_assert(std::size(kinds) == static_cast<size_t>(ParameterKind::Count));
    if (i < 0) {
        WarnOnce("p:" + std::string(name),
                 controller_ ? "parameter '" + std::string(name) + "' does not exist"
                             : "no controller for parameter '" + std::string(name) + "'");
        return -1;
    }
    if (params_[i].kind != kind) {
        // Uses the same key as the missing-name warning, so one name logs only the first of the
        // two problems.
        WarnOnce("p:" + std::string(name),
                 "parameter '" + std::string(name) + "' is not " + kinds[static_cast<int>(kind)]);
        return -1;
    }
    return i;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = Param(name, ParameterKind::Trigger); i >= 0) params_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, ParameterKind::Trigger); i >= 0) params_[i].b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, ParameterKind::Bool); i >= 0) params_[i].b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, ParameterKind::Int); i >= 0) params_[i].i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, ParameterKind::Float); i >= 0) params_[i].f = value;
}
bool Animator::GetTrigger(std::string_view name) const {
    const int i = Param(name, ParameterKind::Trigger);
    return i >= 0 && params_[i].b;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Param(name, ParameterKind::Bool);
    return i >= 0 && params_[i].b;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Param(name, ParameterKind::Int);
    return i >= 0 ? params_[i].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Param(name, ParameterKind::Float);
    return i >= 0 ? params_[i].f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// ---- layers and states ----

const detail::LayerPlay* Animator::LayerAt(int layer) const {
    // Points into layers_, so the result must not be kept across SetController, which refills that
    // vector.
    return layer >= 0 && layer < layerCount() ? &layers_[layer] : nullptr;
}

int Animator::GetLayerIndex(std::string_view name) const {
    // Without a controller layers_ is empty, so the loop body never reaches the null pointer.
    for (int i = 0; i < layerCount(); ++i)
        if (controller_->layers[i].name == name) return i;
    return -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) layers_[layer].weight = weight;
}

float Animator::GetLayerWeight(int layer) const {
    const auto* l = LayerAt(layer);
    return l ? l->weight : 0.0f;
}

std::string_view Animator::GetCurrentStateName(int layer) const {
    const auto* l = LayerAt(layer);
    if (!l || l->current.state < 0) return {};
    return controller_->layers[layer].states[l->current.state].name;
}

bool Animator::IsInState(std::string_view state, int layer) const {
    const auto* l = LayerAt(layer);
    // The state test matters for an empty name: a layer with no states reports "" as its current
    // state and would otherwise match it.
    return l && l->current.state >= 0 && GetCurrentStateName(layer) == state;
}

bool Animator::IsInTransition(int layer) const {
    const auto* l = LayerAt(layer);
    return l && l->transitioning;
}

std::string_view Animator::GetNextStateName(int layer) const {
    const auto* l = LayerAt(layer);
    if (!l || !l->transitioning) return {};
    return controller_->layers[layer].states[l->next.state].name;
}

float Animator::GetNormalizedTime(int layer) const {
    const auto* l = LayerAt(layer);
    return l ? l->current.time : 0.0f;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const std::string key = "s:" + std::string(state);
    if (!controller_) return WarnOnce(key, "no controller to play '" + std::string(state) + "'");
    int found = -1;
    // With layer -1 the search starts at 0 and goes on until a layer has the state; if that is
    // layer 1, layer becomes 1 and the loop ends. A given layer is tried alone, and one past the
    // end skips the loop, so it is reported as an unknown state.
    for (int l = layer < 0 ? 0 : layer; found < 0 && l < layerCount(); ++l) {
        found = controller_->FindState(l, state);
        if (found >= 0) layer = l;
        if (layer >= 0 && found < 0) break;  // a named layer only
    }
    if (found < 0) return WarnOnce(key, "state '" + std::string(state) + "' does not exist");
    detail::LayerPlay& l = layers_[layer];
    detail::Enter(l.current, found, normalizedTime);
    // Drops a cross-fade in progress, which would otherwise go on towards its old target.
    l.transitioning = false;
}

float Animator::FirstClipLength() const {
    return controller_ && !controller_->clips.empty() ? controller_->clips.front()->length : 0.0f;
}

// ---- events, bindings, look-at ----

void Animator::OnEvent(std::string name, EventHandler handler) {
    handlers_.emplace_back(std::move(name), std::move(handler));
}

void Animator::BindFloat(std::string path, std::string property, std::function<float()> get,
                         std::function<void(float)> set) {
    pose_.floats.push_back({std::move(path), std::move(property), std::move(get), std::move(set)});
}

void Animator::SetLookAtWeight(float weight, float body, float head, float eyes, float clamp) {
    lookAt_.weight = weight;
    lookAt_.body = body;
    lookAt_.head = head;
    lookAt_.eyes = eyes;
    lookAt_.clamp = clamp;
}

void Animator::Dispatch(const AnimationEvent& event) {
    bool handled = false;
    // By index over a copy of the matches: a handler may register more.
    std::vector<EventHandler> matching;
    // Empty handlers are skipped here, since calling an empty std::function throws. A handler
    // registered during this dispatch first hears the next event of that name.
    for (const auto& [name, handler] : handlers_)
        if (name == event.functionName && handler) matching.push_back(handler);
    for (const auto& handler : matching) {
        handler(event);
        handled = true;
        if (destroyed()) return;
    }
    const auto& components = gameObject().components();
    // Walks by index and reads the size afresh, so a receiver may add components without breaking
    // the loop.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c);
        if (!receiver || c->destroyed()) continue;
        // The call is on the right of |=, which does not short-circuit, so later receivers still
        // get an event that an earlier one handled.
        handled |= receiver->HandleAnimationEvent(event.functionName, event);
        if (destroyed()) return;
    }
    if (!handled)
        WarnOnce("e:" + event.functionName,
                 "animation event '" + event.functionName + "' has no receiver");
}

void Animator::Evaluate(float dt) {
    if (!controller_) return;
    const ControllerPtr playing = controller_;  // keeps the clips (and events) alive
    events_.clear();
    // Speed scales the time step: 0.02 s at speed 2 advances a layer by 0.04 s. At speed 0 the
    // pose is still sampled and written.
    for (size_t l = 0; l < layers_.size(); ++l)
        detail::StepLayer(playing->layers[l], layers_[l], params_, dt * speed, events_);
    // Binding comes before Apply because it reads the rest values of newly found objects, which
    // must be taken before the animated values overwrite them.
    pose_.Bind(gameObject());
    pose_.Sample(*playing, layers_, params_);
    pose_.Apply();
    // Handlers may change anything, this animator included: stop once it is gone, hidden or
    // playing another controller.
    const detail::EventList fired = events_;
    for (const AnimationEvent* e : fired) {
        // Tested before each event: if the first of three swaps the controller, the other two are
        // dropped along with this frame's IK and look-at.
        if (!Alive() || controller_ != playing) return;
        Dispatch(*e);
    }
    // The loop tests only before a dispatch, so what the last event did is checked here.
    if (!Alive() || controller_ != playing) return;
    // The callback is tested on each round because it may clear itself while running.
    for (size_t l = 0; l < playing->layers.size() && onAnimatorIK; ++l) {
        if (!playing->layers[l].ikPass) continue;
        onAnimatorIK(*this, static_cast<int>(l));
        if (!Alive() || controller_ != playing) return;
    }
    // Runs last so that look-at values set in the IK callbacks take effect in the same frame; it
    // runs even when no layer has an IK pass.
    if (lookAtSolver) lookAtSolver(*this, lookAt_);
}

}  // namespace engine::anim
