// The game's scenes, as a designer would lay them out: which objects each scene starts with and
// the components on them.
#pragma once

namespace engine {
class World;
}

namespace murkle::content {

inline constexpr const char* MainSceneName = "MainPetScene";

// Registers every scene of the game with the world.
void RegisterScenes(engine::World& world);

}  // namespace murkle::content
