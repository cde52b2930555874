// The layer name table: the engine's own names first, game names added at start-up.
#include "engine/physics/layers.h"

#include <array>
#include <utility>

#include "engine/core/log.h"

namespace engine::physics {

namespace {

// Keeps one program-wide table from layer number to name, seeded with these entries and changed
// through SetLayerName. Lookups scan it by name or index it by number, and GetMask turns names
// into bits through NameToLayer.
constexpr std::pair<int, std::string_view> EngineLayers[] = {
    {Layers::Default, "Default"},
    {Layers::UI, "UI"},
};

std::array<std::string, Layers::Count>& Names() {
    // Built on the first call, so code running during static initialisation can already use it.
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> table;
        for (const auto& [layer, name] : EngineLayers)
            table[layer] = std::string(name);
        return table;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < Count ? Names()[layer] : std::string();
}

bool Layers::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= Count) {
        Log::Error("Layer " + std::to_string(layer) + " is outside 0..31.");
        return false;
    }
    const int holder = NameToLayer(name);
    // A layer may be given its own name again; only a different holder is a conflict.
    if (holder >= 0 && holder != layer) {
        Log::Error("Layer name '" + std::string(name) + "' already names layer " +
                   std::to_string(holder) + ".");
        return false;
    }
    Names()[layer] = std::string(name);
    return true;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = NoneMask;
    for (std::string_view name : names)
        mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace engine::physics
