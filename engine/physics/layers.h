// Layers: the numbers 0..31 on GameObject::layer, their names, and masks of layers (bit n set
// for layer n) that queries and cameras filter by. Names are program-wide, like build settings:
// the engine names its own layers, the game names the rest at start-up.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::physics {

using LayerMask = uint32_t;

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr LayerMask AllMask = 0xFFFFFFFFu;
    static constexpr LayerMask NoneMask = 0u;

    // The layer with that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    // Names a game layer. A number outside 0..31 or a name another layer has is refused with
    // an error (false).
    static bool SetLayerName(int layer, std::string_view name);

    static constexpr LayerMask MaskOf(int layer) {
        return layer >= 0 && layer < Count ? LayerMask{1} << layer : NoneMask;
    }
    // The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static constexpr bool Contains(LayerMask mask, int layer) {
        return (mask & MaskOf(layer)) != 0;
    }
};

}  // namespace engine::physics
