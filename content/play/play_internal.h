// Inside play mode's content: the toy table with each toy's model, the resource paths of the
// templates the overlay makes, and the makers of the screen's parts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/render.h"

namespace murkle::content::play {

struct Toy {
    const char* name;   // the button's and the template's name
    const char* label;  // shown under the button
    int32_t type;       // 0 food, 1 drink, 2 toy (all thrown), 3 brush, 4 sandbag
    int32_t price;      // souls
    int32_t motivation;
    engine::render::MeshPtr (*make)();
};
// In list order.
const std::vector<Toy>& Toys();
engine::render::MeshPtr ToyMesh(const Toy& toy);  // made once
engine::render::MeshPtr BagHalfMesh(bool top);

inline constexpr const char* ToyFolder = "Prefabs/Toys/";
inline constexpr const char* BagTopPath = "Prefabs/Toys/Sandbag_TopHalf";
inline constexpr const char* BagLowerPath = "Prefabs/Toys/Sandbag_LowerHalf";
inline constexpr const char* SparklePath = "ArtAssets/Sprites/Particles/Toy_Consumed_Particles";
inline constexpr const char* SandPath = "ArtAssets/Sprites/Particles/Sandbag_Particles";
inline constexpr const char* DragControlPath = "Prefabs/UI/Play/DragItem";
inline constexpr const char* PutBackControlPath = "Prefabs/UI/Play/PutBack";
inline constexpr const char* PlaquePath = "Prefabs/UI/Play/PricePlaque";

// The layer the list's models are drawn on, by the list's own camera only.
inline constexpr int ToyListLayer = 12;

// Registers the toys, the bag halves, the effects and the interface templates; safe to call
// more than once.
void RegisterPlayTemplates();

}  // namespace murkle::content::play
