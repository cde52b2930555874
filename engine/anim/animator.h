// The Animator component: plays a controller on its object. Parameters by name, layer weights,
// state queries, Play, animation events, and the IK / look-at pass.
//
// All active animators are evaluated once per frame after LateUpdate (the world's late hooks),
// in creation order. For each animator, in this order:
//   1. each layer advances by the frame time × speed and takes at most one transition (triggers
//      set before this point, this frame included, are consumed here);
//   2. the clips' values are mixed (cross-fades, blends, layers by weight) and written;
//   3. the animation events passed this frame are called, layer by layer, in time order;
//   4. onAnimatorIK(animator, layer) for each layer with its IK pass on — the place to call
//      SetLookAtWeight / SetLookAtPosition;
//   5. lookAtSolver(animator, lookAt()) — installed by the model, which turns the head from the
//      stored look-at values on top of the pose written in step 2.
// An animator without a controller does nothing, and every call on it is harmless.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/binding.h"
#include "engine/anim/controller.h"
#include "engine/anim/receivers.h"
#include "engine/anim/state_machine.h"
#include "engine/core/world.h"

namespace engine::anim {

struct LookAt {
    float weight = 0.0f;
    float body = 0.0f;
    float head = 1.0f;
    float eyes = 0.0f;
    float clamp = 0.5f;
    glm::vec3 position{0.0f};  // world space
};

class Animator : public Component {
public:
    Animator();

    // Replacing the controller restarts every layer at its default state with default
    // parameters, and the rest values of animated properties are read again from the objects as
    // they then are; null stops animating (the object keeps its last pose).
    void SetController(ControllerPtr controller);
    const ControllerPtr& controller() const { return controller_; }

    // ---- parameters: an unknown name, or one of another kind, is ignored with one warning ----
    void SetTrigger(std::string_view name);  // stays set until a transition consumes it
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetTrigger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;  // never warns

    // ---- layers and states ----
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view name) const;  // -1 if none
    void SetLayerWeight(int layer, float weight);    // used clamped to 0..1
    float GetLayerWeight(int layer) const;
    // "" when the layer does not exist or has no states.
    std::string_view GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    std::string_view GetNextStateName(int layer = 0) const;  // "" unless in transition
    float GetNormalizedTime(int layer = 0) const;
    // Jumps to a state at once (no cross-fade); layer -1 takes the first layer that has it. An
    // unknown state is ignored with one warning.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);

    float speed = 1.0f;

    // Length in seconds of the controller's first clip; 0 without one.
    float FirstClipLength() const;

    // ---- events ----
    // Handlers registered here run first, then components of this object implementing
    // IAnimationEventReceiver. An event nobody handles is reported once per name.
    using EventHandler = std::function<void(const AnimationEvent&)>;
    void OnEvent(std::string name, EventHandler handler);

    // A float property of any target for curves with that path and property name (used before
    // IAnimatedProperties components of the target).
    void BindFloat(std::string path, std::string property, std::function<float()> get,
                   std::function<void(float)> set);

    // ---- IK and look-at ----
    std::function<void(Animator&, int layer)> onAnimatorIK;
    std::function<void(Animator&, const LookAt&)> lookAtSolver;
    // The values persist until set again.
    void SetLookAtWeight(float weight, float body = 0.0f, float head = 1.0f, float eyes = 0.0f,
                         float clamp = 0.5f);
    void SetLookAtPosition(const glm::vec3& position) { lookAt_.position = position; }
    const LookAt& lookAt() const { return lookAt_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class AnimatorSystem;
    void Evaluate(float dt);
    void Dispatch(const AnimationEvent& event);
    bool Alive() const { return !destroyed() && isActiveAndEnabled(); }
    // The parameter's index if it exists with that kind (trigger and bool setters check their
    // own kind); otherwise warns once and returns -1.
    int Param(std::string_view name, ParameterKind kind) const;
    void WarnOnce(const std::string& key, const std::string& message) const;
    const detail::LayerPlay* LayerAt(int layer) const;

    ControllerPtr controller_;
    detail::Params params_;
    std::vector<detail::LayerPlay> layers_;
    detail::PoseBinding pose_;
    detail::EventList events_;
    std::vector<std::pair<std::string, EventHandler>> handlers_;
    LookAt lookAt_;
    mutable std::set<std::string, std::less<>> warned_;
    uint64_t sequence_;  // creation order across animators
    bool registered_ = false;
};

}  // namespace engine::anim
