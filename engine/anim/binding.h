// Inside the animator: the properties a controller's clips drive on the object and its
// children ("channels"), their rest values, and how a frame's layers are mixed and written.
// A channel that no state of a layer animates keeps the value underneath; one that the layer
// animates but the playing state does not goes back toward its rest value (the value it had
// when the animator first bound that object).
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/state_machine.h"
#include "engine/core/world.h"

namespace engine::anim::detail {

enum class Property {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Active,
    Custom,
};

struct FloatBinding {
    std::string path, property;
    std::function<float()> get;
    std::function<void(float)> set;
};

class PoseBinding {
public:
    void Build(const AnimatorController& controller, const std::string& owner);
    void Clear();
    // Finds each target under root; a new object there has its rest values read.
    void Bind(GameObject& root);
    void Sample(const AnimatorController& controller, const std::vector<LayerPlay>& layers,
                const Params& params);
    void Apply();

    std::vector<FloatBinding> floats;  // kept across Build

private:
    struct Channel {
        int target = 0;
        Property property = Property::Custom;
        std::string custom;
        float rest = 0.0f;
        bool bound = false;  // the target has this property
        bool warned = false;
    };
    struct Target {
        std::string path;
        ObjectRef<GameObject> object;
        GameObject* current = nullptr;  // this frame's resolution
        glm::vec3 restEuler{0.0f};
        std::vector<int> channels;
        bool warned = false;
    };
    int ChannelFor(const std::string& path, const std::string& property);
    bool Read(const Channel& c, GameObject& object, float& value) const;
    void AddState(const AnimatorState& state, const StatePlay& play, const Params& params,
                  float weight);
    void AddClip(const ClipPtr& clip, float normalised, float weight);

    std::string owner_;  // for messages
    std::vector<Target> targets_;
    std::vector<Channel> channels_;
    std::unordered_map<const AnimationClip*, std::vector<int>> curveChannels_;
    std::vector<std::vector<char>> layerMask_;  // per layer: which channels its states animate
    std::vector<float> result_, acc_, cover_;
    std::vector<float> weights_;
};

}  // namespace engine::anim::detail
