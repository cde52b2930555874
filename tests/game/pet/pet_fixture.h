// Test helper: a world with the game controller, the interface, the tutorial, a main camera and
// a hand-made pet (animator, eyes, controller and its four touch shapes), with dummy eye sprites
// and particle templates. Of the content only the data files (item sets) are used. Touches are
// made by projecting a shape's centre to the screen.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/content.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/audio/audio.h"
#include "game/core/game_control.h"
#include "game/interface/interface.h"
#include "game/intro/intro.h"
#include "game/pet/pet.h"
#include "game/session/session.h"
#include "tests/support/log_capture.h"

namespace murkle::testing {

using Controller = MurkleAnimationController;
using State = Controller::interactState;

// Every parameter the pet's controller touches, two empty states and no transitions, so a
// trigger stays set until a test resets it.
inline engine::anim::ControllerPtr PetAnimations() {
    engine::anim::ControllerBuilder b("TestPet");
    b.Float("EmotionState").Float("Reaction");
    for (const char* trigger :
         {"Idle", "Greeting", "Interact", "BellyStart", "BellyEnd", "HighFiveInto", "HighFiveDone",
          "HighFiveFail", "GoToSleep", "Wake"})
        b.Trigger(trigger);
    b.Layer("Base").IKPass().State("Rest").State("BellyRubLoop");
    return b.Build();
}

// Particle effects are objects named after the last part of their template's path, holding a
// particle system whose maximum count is the amount asked for.
inline void RegisterPetArt() {
    std::vector<engine::render::Sprite> sprites;
    for (int i = 0; i < 8; ++i)
        sprites.push_back({"TestEye" + std::to_string(i)});
    engine::render::Pictures::Shared().RegisterSheet(EyeBehaviour::SpriteSheetPath, sprites);
    for (const char* path : {Controller::HeartParticlesPath, Controller::SoulParticlesPath,
                             Controller::SplashParticlesPath, Controller::EquipParticlesPath,
                             Controller::PulseParticlesPath})
        engine::Resources::Shared().RegisterTemplate(path, [](engine::GameObject& root) {
            auto* system = root.AddComponent<engine::render::ParticleSystem>();
            system->duration = 1.0f;
            system->looping = false;
        });
}

// Every clip the sound lists name, as a stand-in of silence long enough that a sound the pet
// asks for is still playing when a test looks (the offline mixer is not advanced). Its name is
// the sound's name.
inline void RegisterStandInClips() {
    for (const char* list : {"MurkleAudio", "GUIAudio", "IntroAudio"}) {
        const auto sounds = LoadAudioList(std::string("Audio/AssetFiles/_Lists/") + list);
        if (!sounds) continue;
        for (const auto& event : sounds->myList)
            for (const std::string& path : event->clips) {
                engine::AudioClip clip;
                clip.name = event->name;
                clip.samples.assign(static_cast<size_t>(engine::AudioSampleRate), 0.0f);
                engine::Clips::Shared().Register(path, clip);
            }
    }
}

class PetFixture : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;
    enum Part { Head = 0, Belly = 1, Scythe = 2, Hand = 3, Nothing = 4 };

    void SetUp() override { Build(); }
    void TearDown() override { Destroy(); }

    void Build() {
        dataDir = std::filesystem::path(::testing::TempDir()) /
                  ("murkle_pet_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        world = std::make_unique<engine::World>();
        world->dataPath = dataDir.string();
        world->random.Seed(7);
        content::RegisterData();  // the item sets the start-up reads
        RegisterPetArt();

        gc = world->CreateObject("GameControl")->AddComponent<GameControl>();
        InstallSession(*gc);
        gc->loadSavedData = false;
        gui = world->CreateObject("Interface")->AddComponent<GUIStateController>();
        tutorial = world->CreateObject("Tutorial")->AddComponent<Tutorial>();
        RegisterStandInClips();
        audio = world->CreateObject("AudioCenter")->AddComponent<AudioCenter>();
        for (auto* player : {&audio->musicSource, &audio->soundSource, &audio->SFX_1, &audio->SFX_2,
                             &audio->SFX_3})
            *player = world->CreateObject("Player", &audio->transform())
                          ->AddComponent<engine::AudioSource>();
        engine::GameObject* cam = world->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().localPosition = {0.0f, 0.0f, -12.0f};
        camera = cam->AddComponent<engine::render::Camera>();
        MakePet();

        Frame();  // start-up: a brand-new game, the eyes set themselves up
        gc->brandNewGame = false;
        tutorial->tutorialComplete = true;
        SetPet(2, 100.0f, 360, 0);
        // Quiet eyes: no new idle target, no idle switch, so no random blink in a test's way.
        eyes->idleInterval = 1000.0f;
        eyes->changeTimer = 1000.0f;
        Frames(10);  // a blink begun on the first frame ends
        ClearTriggers();
    }

    void Destroy() {
        world.reset();
        std::filesystem::remove_all(dataDir);
    }

    void Rebuild() {
        Destroy();
        Build();
    }

    void MakePet() {
        engine::GameObject* root = world->CreateObject("Murkle");
        animator = root->AddComponent<engine::anim::Animator>();
        animator->SetController(PetAnimations());
        eyes = root->AddComponent<EyeBehaviour>();
        for (int side = 0; side < 2; ++side) {
            engine::GameObject* pivot =
                world->CreateObject(side ? "EyeRight" : "EyeLeft", &root->transform());
            pivot->transform().localPosition = {side ? 0.3f : -0.3f, 1.5f, -0.7f};
            world->CreateObject("Iris", &pivot->transform())
                ->AddComponent<engine::render::SpriteRenderer>();
            (side ? eyes->eyeRight : eyes->eyeLeft) = pivot;
        }
        pet = root->AddComponent<Controller>();
        pet->bobMurkleHeight = false;

        auto place = [&](const char* name, glm::vec3 at) {
            engine::GameObject* part = world->CreateObject(name, &root->transform());
            part->transform().localPosition = at;
            return part;
        };
        auto* head =
            place("Head", {0.0f, 1.5f, 0.0f})->AddComponent<engine::physics::SphereCollider>();
        head->radius = 0.7f;
        auto* belly =
            place("Belly", {0.0f, -0.6f, 0.0f})->AddComponent<engine::physics::BoxCollider>();
        belly->size = {1.4f, 1.2f, 1.0f};
        auto* scythe =
            place("Scythe", {2.2f, 0.3f, 0.0f})->AddComponent<engine::physics::SphereCollider>();
        auto* hand =
            place("Hand", {-2.2f, 0.3f, 0.0f})->AddComponent<engine::physics::SphereCollider>();
        pet->colliders = {head, belly, scythe, hand};
    }

    // The pet's state in the game record: mood, energy and its maximum, pat motivation so far.
    void SetPet(int32_t mood, float motivation, int32_t maxMotivation, int32_t pats) {
        ReaperData& d = gc->murkleData;
        d.emotionalState = mood;
        d.motivationAmount = motivation;
        d.maxMotivation = maxMotivation;
        d.patsMotivationSoFar = pats;
        gc->motivationEmotionIncreaseThreshold = false;
        pet->CheckCurrentEyeBehaviour();
    }
    ReaperData& data() { return gc->murkleData; }

    // ---- touches ----
    glm::vec2 ScreenOf(Part part) const {
        const glm::vec3 point =
            part == Nothing ? glm::vec3(1.3f, -3.5f, 0.0f) : pet->colliders[part]->bounds().center;
        return glm::vec2(camera->WorldToScreenPoint(point));
    }
    void Press(Part part) { engine::Input::Of(*world).FingerDown(0, ScreenOf(part)); }
    void SlideTo(Part part) { engine::Input::Of(*world).FingerMove(0, ScreenOf(part)); }
    // The finger leaves: the frame that follows still sees the ending touch.
    void Lift() { engine::Input::Of(*world).FingerUp(0); }
    // Lifts and runs the ending frame, so the next frame is the first without a touch.
    void LiftAndFrame() {
        Lift();
        Frame();
    }

    // ---- frames ----
    void Frame() {
        world->Step(Dt);
        engine::Input::Of(*world).EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Frames until done() holds, at most limit; the number of frames run, or -1.
    template <class F>
    int FramesUntil(F done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }

    // Live particle effects from the template at path made with this amount.
    int Effects(std::string_view path, int amount) const {
        const std::string name(path.substr(path.find_last_of('/') + 1));
        int n = 0;
        for (const auto& object : world->objects()) {
            if (object->destroyed() || object->name != name) continue;
            const auto* system = object->GetComponent<engine::render::ParticleSystem>();
            if (system && system->maxParticles == amount) ++n;
        }
        return n;
    }
    int Hearts(int amount) const { return Effects(Controller::HeartParticlesPath, amount); }

    bool Trigger(const char* name) const { return animator->GetTrigger(name); }

    // The pet's voice (the audio centre's main player): the sound playing, or "" for none.
    std::string Voice() const {
        const engine::AudioSource* main = audio->soundSource.get();
        return main->isPlaying() && main->clip() ? main->clip()->name : "";
    }
    // Silences the voice, so the next sound asked for shows.
    void Hush() { audio->soundSource->Stop(); }
    void ClearTriggers() {
        for (const char* trigger :
             {"Idle", "Greeting", "Interact", "BellyStart", "BellyEnd", "HighFiveInto",
              "HighFiveDone", "HighFiveFail", "GoToSleep", "Wake"})
            animator->ResetTrigger(trigger);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
    GameControl* gc = nullptr;
    GUIStateController* gui = nullptr;
    Tutorial* tutorial = nullptr;
    AudioCenter* audio = nullptr;
    engine::render::Camera* camera = nullptr;
    engine::anim::Animator* animator = nullptr;
    EyeBehaviour* eyes = nullptr;
    Controller* pet = nullptr;
};

}  // namespace murkle::testing
