/*
 * Pairs each scene name with a function that fills the world when that scene is opened. The main
 * scene's builder creates the game controller, adverts and audio outright, then the stage,
 * interface and first run. The minigame builders go through EnsureServices instead, which adds
 * just the services whose Instance() is still null. Both routes share MakeAudioCenter, so the
 * audio objects are the same whichever scene comes first.
 */
#include "content/scenes.h"

#include "content/intro.h"
#include "content/minigames.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/audio/audio.h"
#include "game/core/core.h"
#include "game/interface/interface.h"

namespace murkle::content {

// Declared by hand, so a parameter changed in the named file must be changed here too; a mismatch
// shows up as a link error.
void BuildFadeCanvas(engine::World& world, AudioCenter& center);          // main_ui.cpp
void BuildAdvertScreen(engine::World& world, AdvertisementControl& ads);  // main_ui.cpp
void BuildMainStage(engine::World& world);                                // stage.cpp

engine::GameObject* MakeAudioCenter(engine::World& world) {
    engine::GameObject* root = world.CreateObject("AudioCenter");
    auto* center = root->AddComponent<AudioCenter>();
    auto player = [&](const char* name) {
        return engine::ObjectRef<engine::AudioSource>(
            world.CreateObject(name, &root->transform())->AddComponent<engine::AudioSource>());
    };
    // Every call makes a new child with its own AudioSource, so no two of these fields share a
    // player.
    center->musicSource = player("Music");
    center->soundSource = player("Sound");
    center->SFX_1 = player("SFX_1");
    center->SFX_2 = player("SFX_2");
    center->SFX_3 = player("SFX_3");
    auto* ambience =
        world.CreateObject("Ambience", &root->transform())->AddComponent<AmbiencePlayer>();
    // The fade canvas is built along with the centre it refers to, so callers must not build
    // another.
    BuildFadeCanvas(world, *center);
    // These must match the paths the clips are registered under, variant number included.
    ambience->clips = {"Audio/Clips/Ambience/Wind_1",       "Audio/Clips/Ambience/Wind_2",
                       "Audio/Clips/Ambience/Crickets_1",   "Audio/Clips/Ambience/NightBirds_1",
                       "Audio/Clips/Ambience/NightBirds_2", "Audio/Clips/Ambience/DistantBell_1"};
    return root;
}

namespace {

// The main scene: the game controller and the advert wrapper (both kept across scene loads),
// the stage with the pet, the interface, and the first run's introduction and tutorial.
void BuildMainPetScene(engine::World& world) {
    world.CreateObject("GameControl")->AddComponent<GameControl>();
    BuildAdvertScreen(
        world, *world.CreateObject("AdvertisementControl")->AddComponent<AdvertisementControl>());
    MakeAudioCenter(world);
    BuildMainStage(world);
    BuildMainInterface(world);
    BuildFirstRun(world);
}

// A minigame opened first (`--scene`) brings the services the main scene would have left it.
void EnsureServices(engine::World& world) {
    // Each service is tested separately: after the main scene all three exist and nothing is
    // added, while a minigame opened first gets all three. The advert screen is inside its
    // service's check, so it isn't built twice.
    if (!GameControl::Instance()) world.CreateObject("GameControl")->AddComponent<GameControl>();
    if (!AdvertisementControl::Instance())
        BuildAdvertScreen(
            world,
            *world.CreateObject("AdvertisementControl")->AddComponent<AdvertisementControl>());
    if (!AudioCenter::Instance()) MakeAudioCenter(world);
}

}  // namespace

void RegisterScenes(engine::World& world) {
    world.RegisterScene(MainSceneName, BuildMainPetScene);
    RegisterMinigameContent();
    // In each minigame scene the services come first, so the scene's own builder can count on
    // their instances.
    world.RegisterScene(CollapseSceneName, [](engine::World& w) {
        EnsureServices(w);
        BuildCollapseScene(w);
    });
    world.RegisterScene(JumpSceneName, [](engine::World& w) {
        EnsureServices(w);
        BuildJumpScene(w);
    });
    world.RegisterScene(DodgeSceneName, [](engine::World& w) {
        EnsureServices(w);
        BuildDodgeScene(w);
    });
    world.RegisterScene(ToolFieldSceneName, [](engine::World& w) {
        EnsureServices(w);
        BuildToolPlayField(w);
    });
    world.RegisterScene(ClawFieldSceneName, [](engine::World& w) {
        EnsureServices(w);
        BuildForceClawField(w);
    });
}

}  // namespace murkle::content
