// The pet's body models: a template for every body model path (the baby body and the child,
// teen and adult bodies of each evolution method), each a skeleton of scene objects with the
// pet's components on its root, and the pet's animation controller that every body plays.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/anim.h"

namespace engine {
class World;
}

namespace murkle::content {

inline constexpr const char* PetShowcaseSceneName = "PetShowcase";
inline constexpr const char* PetCloseUpSceneName = "PetCloseUp";

// Registers every body template with engine::Resources::Shared(); safe to call more than once.
void RegisterPetModels();

// The body model paths RegisterPetModels covers.
std::vector<std::string> BodyModelPaths();

// The pet's animation controller (built once, shared by every body).
engine::anim::ControllerPtr PetAnimController();
// The pet copy's animation set in the minigames: idle, and "Swipe" (the scythe's slash).
engine::anim::ControllerPtr MinigamePetController();

// `murkle --scene PetShowcase`: every body side by side, idling; `murkle --scene PetCloseUp`: a
// baby and an adult, large.
void RegisterPetShowcase(engine::World& world);

}  // namespace murkle::content
