/*
 * Turns the playing states of an animator's layers into values on scene objects. Build maps the
 * curves of a controller's clips to channels, one per path and property, and Bind finds the target
 * objects and records rest values. Each frame, Sample mixes the layers into result_, indexed by
 * channel, and Apply writes that array out. Build has to come first because it makes the masks and
 * curve table that Sample indexes, and Sample has to precede Apply, which only reads result_.
 */
#include "engine/anim/binding.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/receivers.h"
#include "engine/core/log.h"
#include "engine/core/tint.h"

namespace engine::anim::detail {
namespace {

struct PropertyName {
    const char* name;
    Property property;
};
constexpr PropertyName Properties[] = {
    {"localPosition.x", Property::PositionX},
    {"localPosition.y", Property::PositionY},
    {"localPosition.z", Property::PositionZ},
    {"localEulerAngles.x", Property::EulerX},
    {"localEulerAngles.y", Property::EulerY},
    {"localEulerAngles.z", Property::EulerZ},
    {"localScale.x", Property::ScaleX},
    {"localScale.y", Property::ScaleY},
    {"localScale.z", Property::ScaleZ},
    {"color.r", Property::ColorR},
    {"color.g", Property::ColorG},
    {"color.b", Property::ColorB},
    {"color.a", Property::ColorA},
    {"active", Property::Active},
};

// The match is exact and case-sensitive. Any other name becomes Custom and is looked up later by
// its text, so a misspelt built-in name shows up only as a Custom channel that fails to bind.
Property ParseProperty(const std::string& name) {
    for (const auto& p : Properties)
        if (name == p.name) return p.property;
    return Property::Custom;
}

// Gives the component index within a run, for example EulerZ - EulerX = 2. This relies on the x,
// y, z and r, g, b, a members standing next to each other in that order in Property; an entry
// inserted into a run would shift the indices.
int Offset(Property p, Property first) {
    return static_cast<int>(p) - static_cast<int>(first);
}

// Walks one child name per step, so "arm/hand" looks up "arm" under root and then "hand" under
// that. An empty path skips the loop and gives root itself; a missing child ends the walk with
// null.
GameObject* Resolve(GameObject& root, const std::string& path) {
    Transform* t = &root.transform();
    size_t start = 0;
    while (t && start < path.size()) {
        // Without another slash, find returns npos, and min turns that into the path's end so the
        // last name is still taken.
        const size_t slash = std::min(path.find('/', start), path.size());
        t = t->Find(std::string_view(path).substr(start, slash - start));
        start = slash + 1;
    }
    return t ? &t->gameObject() : nullptr;
}

// Takes the first match in component order, passing over components already marked destroyed. Both
// Read and Apply find their Tintable this way, so they choose by the same rule.
template <class T>
T* FirstOf(GameObject& object) {
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
}

}  // namespace

void PoseBinding::Clear() {
    targets_.clear();
    channels_.clear();
    curveChannels_.clear();
    layerMask_.clear();
}

// Returns the existing channel when the path and property were seen before, which is what lets two
// clips animating the same property blend into one slot. Custom channels share one Property value,
// so they are also compared by name.
int PoseBinding::ChannelFor(const std::string& path, const std::string& property) {
    int target = -1;
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].path == path) target = static_cast<int>(i);
    if (target < 0) {
        targets_.push_back({path, {}, nullptr, glm::vec3(0.0f), {}, false});
        target = static_cast<int>(targets_.size()) - 1;
    }
    const Property p = ParseProperty(property);
    for (int ch : targets_[target].channels)
        if (channels_[ch].property == p &&
            (p != Property::Custom || channels_[ch].custom == property))
            return ch;
    Channel c;
    c.target = target;
    c.property = p;
    if (p == Property::Custom) c.custom = property;
    channels_.push_back(std::move(c));
    const int index = static_cast<int>(channels_.size()) - 1;
    targets_[target].channels.push_back(index);
    return index;
}

void PoseBinding::Build(const AnimatorController& controller, const std::string& owner) {
    Clear();
    owner_ = owner;
    std::vector<std::vector<int>> used(controller.layers.size());
    for (size_t l = 0; l < controller.layers.size(); ++l) {
        auto addClip = [&](const ClipPtr& clip) {
            if (!clip) return;
            // A clip used by several states or layers is mapped once. Its list runs parallel to
            // clip->curves, and AddClip depends on that order.
            auto [it, fresh] = curveChannels_.try_emplace(clip.get());
            if (fresh)
                for (const auto& curve : clip->curves)
                    it->second.push_back(ChannelFor(curve.path, curve.property));
            used[l].insert(used[l].end(), it->second.begin(), it->second.end());
        };
        for (const auto& state : controller.layers[l].states) {
            addClip(state.clip);
            for (const auto& child : state.blend)
                addClip(child.clip);
        }
    }
    // Masks are made only after every layer has been scanned, because channels_ grows during the
    // scan and each mask needs one entry per final channel.
    for (const auto& channels : used) {
        std::vector<char> mask(channels_.size(), 0);
        for (int ch : channels)
            mask[ch] = 1;
        layerMask_.push_back(std::move(mask));
    }
}

// Gets the property's present value, or returns false if the object has nothing that provides it.
// Bind uses the result both as the rest value and to decide whether the channel is bound.
bool PoseBinding::Read(const Channel& c, GameObject& object, float& value) const {
    const Transform& t = object.transform();
    switch (c.property) {
        case Property::PositionX:
        case Property::PositionY:
        case Property::PositionZ:
            value = t.localPosition[Offset(c.property, Property::PositionX)];
            return true;
        case Property::EulerX:
        case Property::EulerY:
        case Property::EulerZ:
            // Angles come from the target's stored copy, not from the transform, so Bind must fill
            // restEuler before calling this.
            value = targets_[c.target].restEuler[Offset(c.property, Property::EulerX)];
            return true;
        case Property::ScaleX:
        case Property::ScaleY:
        case Property::ScaleZ:
            value = t.localScale[Offset(c.property, Property::ScaleX)];
            return true;
        case Property::ColorR:
        case Property::ColorG:
        case Property::ColorB:
        case Property::ColorA: {
            const Tintable* tint = FirstOf<Tintable>(object);
            if (tint) value = tint->GetTint()[Offset(c.property, Property::ColorR)];
            return tint != nullptr;
        }
        case Property::Active:
            value = object.activeSelf() ? 1.0f : 0.0f;
            return true;
        case Property::Custom:
            break;
    }
    const std::string& path = targets_[c.target].path;
    for (const auto& f : floats)
        if (f.path == path && f.property == c.custom) {
            value = f.get ? f.get() : 0.0f;
            return true;
        }
    for (const auto& comp : object.components())
        if (auto* p = dynamic_cast<const IAnimatedProperties*>(comp.get());
            p && !comp->destroyed() && p->GetAnimatedFloat(c.custom, value))
            return true;
    return false;
}

// Paths are resolved again on each call, so a child that was added, replaced or removed is
// noticed. A target that is not found gets a null current, which makes Apply pass over it.
void PoseBinding::Bind(GameObject& root) {
    for (Target& target : targets_) {
        GameObject* object = Resolve(root, target.path);
        target.current = object;
        if (!object) {
            if (!target.warned)
                Log::Warning("Animator on '" + owner_ + "': no object at path '" + target.path +
                             "'");
            target.warned = true;
            continue;
        }
        // The same object keeps its recorded rest values. Reading them again here would take the
        // pose written by an earlier Apply as the new rest.
        if (object == target.object.get()) continue;
        target.object = object;
        target.restEuler = object->transform().localEulerAngles();
        for (int ch : target.channels) {
            Channel& c = channels_[ch];
            c.bound = Read(c, *object, c.rest);
            if (!c.bound && !c.warned) {
                const char* what = c.property == Property::Custom ? c.custom.c_str() : "colour";
                Log::Warning("Animator on '" + owner_ + "': '" + target.path + "' has no " + what +
                             " to animate");
                c.warned = true;
            }
        }
    }
}

// Adds one clip's curves, scaled by weight, to the layer's sums. When looping, only the fraction
// counts: 2.25 in a 2 second clip samples at 0.5 s, while a clip that does not loop stays at its
// end. A zero length samples at time 0.
void PoseBinding::AddClip(const ClipPtr& clip, float normalised, float weight) {
    if (!clip || weight <= 0.0f) return;
    const float length = clip->length;
    float t = 0.0f;
    if (length > 0.0f)
        t = (clip->loop ? normalised - std::floor(normalised)
                        : std::clamp(normalised, 0.0f, 1.0f)) *
            length;
    // The lookup throws for a clip that Build did not map, so Sample needs the same controller
    // that was given to Build.
    const auto& channels = curveChannels_.at(clip.get());
    for (size_t k = 0; k < clip->curves.size(); ++k) {
        acc_[channels[k]] += weight * clip->curves[k].Evaluate(t);
        cover_[channels[k]] += weight;
    }
}

// A state's own clip takes precedence over its blend list. Blended clips share one normalised
// time, so they stay in step even when their lengths differ.
void PoseBinding::AddState(const AnimatorState& state, const StatePlay& play, const Params& params,
                           float weight) {
    if (state.clip) return AddClip(state.clip, play.time, weight);
    if (state.blend.empty()) return;
    BlendWeights(state, params, weights_);
    for (size_t i = 0; i < state.blend.size(); ++i)
        AddClip(state.blend[i].clip, play.time, weight * weights_[i]);
}

// Starts from the rest values and lays each layer over the result of those before it, so layer
// order matters. A layer with no current state contributes nothing.
void PoseBinding::Sample(const AnimatorController& controller, const std::vector<LayerPlay>& layers,
                         const Params& params) {
    const size_t n = channels_.size();
    result_.resize(n);
    for (size_t ch = 0; ch < n; ++ch)
        result_[ch] = channels_[ch].rest;
    for (size_t l = 0; l < layers.size() && l < controller.layers.size(); ++l) {
        const LayerPlay& play = layers[l];
        const auto& states = controller.layers[l].states;
        if (play.current.state < 0) continue;
        acc_.assign(n, 0.0f);
        cover_.assign(n, 0.0f);
        // The two sides of a cross-fade get 1 - p and p, which sum to 1. Clamping keeps either
        // from going negative.
        const float p = play.transitioning ? std::clamp(play.progress, 0.0f, 1.0f) : 0.0f;
        AddState(states[play.current.state], play.current, params, 1.0f - p);
        if (play.transitioning) AddState(states[play.next.state], play.next, params, p);
        const float w = std::clamp(play.weight, 0.0f, 1.0f);
        for (size_t ch = 0; ch < n; ++ch) {
            if (!layerMask_[l][ch]) continue;
            // Weight that no clip supplied is filled with the rest value. With rest 2, if a state
            // at weight 0.75 gives 4 and the other does not animate the channel, acc_ is 3 and
            // cover_ 0.75, so the value is 3 + 0.25 × 2 = 3.5. The min keeps the rest share from
            // going below zero.
            const float value = acc_[ch] + (1.0f - std::min(cover_[ch], 1.0f)) * channels_[ch].rest;
            // Moves the result toward this layer by its weight: from 2 toward 10 at 0.25 gives 4.
            result_[ch] += (value - result_[ch]) * w;
        }
    }
}

// Gathers angles, tint and visibility per target and sets each once, after its channels have been
// visited; positions, scales and custom floats are written directly.
void PoseBinding::Apply() {
    // Visibility changes run enable and disable callbacks, so they wait until all is written.
    std::vector<std::pair<GameObject*, bool>> toggles;
    for (Target& target : targets_) {
        GameObject* object = target.current;
        if (!object || object->destroyed()) continue;
        Transform& t = object->transform();
        // Starting from the rest angles means an axis without a curve is set to its rest value
        // whenever another axis is animated.
        glm::vec3 euler = target.restEuler;
        bool anyEuler = false;
        Tintable* tintable = nullptr;
        glm::vec4 tint{0.0f};
        // -1 means no visibility channel, so the object's own active flag is left alone.
        int active = -1;
        for (int ch : target.channels) {
            const Channel& c = channels_[ch];
            if (!c.bound) continue;
            const float v = result_[ch];
            switch (c.property) {
                case Property::PositionX:
                case Property::PositionY:
                case Property::PositionZ:
                    t.localPosition[Offset(c.property, Property::PositionX)] = v;
                    break;
                case Property::EulerX:
                case Property::EulerY:
                case Property::EulerZ:
                    euler[Offset(c.property, Property::EulerX)] = v;
                    anyEuler = true;
                    break;
                case Property::ScaleX:
                case Property::ScaleY:
                case Property::ScaleZ:
                    t.localScale[Offset(c.property, Property::ScaleX)] = v;
                    break;
                case Property::ColorR:
                case Property::ColorG:
                case Property::ColorB:
                case Property::ColorA:
                    // The current tint is read once, before the first component is replaced, so
                    // components without a curve keep the value they have now.
                    if (!tintable) {
                        tintable = FirstOf<Tintable>(*object);
                        if (tintable) tint = tintable->GetTint();
                    }
                    tint[Offset(c.property, Property::ColorR)] = v;
                    break;
                case Property::Active:
                    // The mixed value can be fractional: fading from hidden to visible gives p, so
                    // the object appears once p passes 0.5; exactly 0.5 is still hidden.
                    active = v > 0.5f ? 1 : 0;
                    break;
                case Property::Custom: {
                    bool done = false;
                    for (const auto& f : floats)
                        if (f.path == target.path && f.property == c.custom) {
                            if (f.set) f.set(v);
                            done = true;
                            break;
                        }
                    // Reached only when no FloatBinding matched. Components are tried in order
                    // until one accepts the name.
                    for (size_t i = 0; !done && i < object->components().size(); ++i) {
                        Component* comp = object->components()[i].get();
                        auto* p = dynamic_cast<IAnimatedProperties*>(comp);
                        done = p && !comp->destroyed() && p->SetAnimatedFloat(c.custom, v);
                    }
                    break;
                }
            }
        }
        if (anyEuler) t.SetLocalEulerAngles(euler);
        if (tintable) tintable->SetTint(tint);
        if (active >= 0) toggles.emplace_back(object, active == 1);
    }
    for (auto [object, on] : toggles)
        object->SetActive(on);
}

}  // namespace engine::anim::detail
