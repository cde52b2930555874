#include "content/scenes.h"

#include "engine/core/world.h"
#include "game/core/core.h"
#include "game/interface/interface.h"

namespace murkle::content {
namespace {

// The main scene: the game controller and the advert wrapper (both kept across scene loads)
// and the interface.
void BuildMainPetScene(engine::World& world) {
    world.CreateObject("GameControl")->AddComponent<GameControl>();
    world.CreateObject("AdvertisementControl")->AddComponent<AdvertisementControl>();
    world.CreateObject("GUIStateController")->AddComponent<GUIStateController>();
}

}  // namespace

void RegisterScenes(engine::World& world) {
    world.RegisterScene(MainSceneName, BuildMainPetScene);
}

}  // namespace murkle::content
