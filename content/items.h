// The customisation items' models: a template for every item model path (skulls, hats, horns,
// glasses, neck pieces, wings, scythes), each a small tree of lit procedural meshes with its
// origin at the point where the pet wears it. Shapes come from the family, colours from the
// variant; meshes are built when first instantiated and shared by family. The pet's cloaks and
// the backgrounds' decorations are modelled elsewhere.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace murkle::content {

inline constexpr const char* ItemShowcaseSceneName = "ItemShowcase";

// Registers every item template with engine::Resources::Shared(); safe to call more than once.
void RegisterItemModels();

// The item model paths RegisterItemModels covers, in model-table order of keys.
std::vector<std::string> ItemModelPaths();

// `murkle --scene ItemShowcase`: a grid of every item family, slowly turning.
void RegisterItemShowcase(engine::World& world);

}  // namespace murkle::content
