#include "content/scenes.h"

#include "content/intro.h"
#include "content/minigames.h"
#include "content/sounds.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/audio/audio.h"
#include "game/comfort/comfort.h"
#include "game/core/core.h"
#include "game/interface/interface.h"
#include "game/session/session.h"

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
    center->musicSource = player("Music");
    center->soundSource = player("Sound");
    center->SFX_1 = player("SFX_1");
    center->SFX_2 = player("SFX_2");
    center->SFX_3 = player("SFX_3");
    auto* ambience =
        world.CreateObject("Ambience", &root->transform())->AddComponent<AmbiencePlayer>();
    BuildFadeCanvas(world, *center);
    ambience->clips = AmbienceFor(MainSceneName);
    return root;
}

namespace {

// The game controller, wired to the rest of the game; a second one (the main scene loaded
// again) removes itself and the first, kept across scene loads, stays wired.
void AddGameControl(engine::World& world) {
    const bool kept = GameControl::Instance() != nullptr;
    auto* control = world.CreateObject("GameControl")->AddComponent<GameControl>();
    if (!kept) InstallSession(*control);
}

// The main scene: the game controller and the advert wrapper (both kept across scene loads),
// the stage with the pet, the interface, and the first run's introduction and tutorial.
void BuildMainPetScene(engine::World& world) {
    AddGameControl(world);
    BuildAdvertScreen(
        world, *world.CreateObject("AdvertisementControl")->AddComponent<AdvertisementControl>());
    MakeAudioCenter(world);
    BuildMainStage(world);
    BuildMainInterface(world);
    BuildFirstRun(world);
}

// A minigame opened first (`--scene`) brings the services the main scene would have left it.
void EnsureServices(engine::World& world) {
    if (!GameControl::Instance()) AddGameControl(world);
    if (!AdvertisementControl::Instance())
        BuildAdvertScreen(
            world,
            *world.CreateObject("AdvertisementControl")->AddComponent<AdvertisementControl>());
    if (!AudioCenter::Instance()) MakeAudioCenter(world);
    // The player's type size and language from the first frame, as the layouts are made.
    Comfort::Instance().settings();
}

}  // namespace

// The audio centre lives on across scenes: a scene puts in its own ambience, and what the
// last scene had scheduled stops so it does not play on into this one.
void UseSceneAmbience(std::string_view scene) {
    AudioCenter* center = AudioCenter::Instance();
    auto* ambience =
        center ? center->gameObject().GetComponentInChildren<AmbiencePlayer>() : nullptr;
    if (!ambience) return;
    const std::vector<std::string>& clips = AmbienceFor(scene);
    if (ambience->clips == clips) return;
    ambience->clips = clips;
    for (const auto& player : ambience->flipSources)
        if (engine::AudioSource* p = player.get()) p->Stop();
    ambience->nextEventTime = engine::Mixer::Current().audioClock() + 0.5;
}

void RegisterScenes(engine::World& world) {
    world.RegisterScene(MainSceneName, [](engine::World& w) {
        BuildMainPetScene(w);
        UseSceneAmbience(MainSceneName);
    });
    RegisterMinigameContent();
    for (const MinigameContent& game : MinigameContents()) {
        const char* scene = MinigameRowOf(game.kind).scene;
        world.RegisterScene(scene, [build = game.build, scene](engine::World& w) {
            EnsureServices(w);
            build(w);
            UseSceneAmbience(scene);
        });
    }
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
