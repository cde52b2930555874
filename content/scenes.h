// The game's scenes, as a designer would lay them out: which objects each scene starts with and
// the components on them.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace murkle::content {

inline constexpr const char* MainSceneName = "MainPetScene";

// Registers every scene of the game with the world.
void RegisterScenes(engine::World& world);

// The main scene's interface so far: settings panel, version label, error log.
void BuildMainInterface(engine::World& world);

// The audio centre with its five players (music, main sound, three effects) as children, and
// the ambience player beside it.
engine::GameObject* MakeAudioCenter(engine::World& world);

}  // namespace murkle::content
