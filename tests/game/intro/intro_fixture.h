// Test helper: a world holding the game controller (a brand-new game), the interface, the
// tutorial, a main camera framed as the main scene's, and the introduction with its fade
// screen, pit, fire, flick hint and skull. Fingers are placed in world space at the skull's
// depth and projected to the screen.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/audio/audio.h"
#include "game/core/game_control.h"
#include "game/interface/interface.h"
#include "game/intro/intro.h"
#include "game/session/session.h"
#include "tests/support/log_capture.h"

namespace murkle::testing {

using Stage = Introduction::IntroStage;

// An animator whose triggers stay set until reset: two empty states, no transitions.
inline engine::anim::ControllerPtr Triggers(std::initializer_list<const char*> names) {
    engine::anim::ControllerBuilder b("TestTriggers");
    for (const char* name : names)
        b.Trigger(name);
    b.Layer("Base").State("Idle");
    return b.Build();
}

// The world built by SetUp owns every object the tests touch, and the raw pointers below reach
// into it. Some tests call TearDown and SetUp again in mid-test to get a fresh world, so SetUp
// must rebuild everything, and values copied from these pointers beforehand are stale afterwards.
class IntroFixture : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;
    static constexpr float Depth = -5.0f;  // 7 in front of the camera
    static constexpr glm::vec3 Rest{0.0f, 0.5f, Depth};
    static constexpr glm::vec3 PitPoint{0.0f, -2.2f, Depth};

    void SetUp() override {
        // The process id and test name keep tests running in parallel processes out of each
        // other's directories.
        dataDir = std::filesystem::path(::testing::TempDir()) /
                  ("murkle_intro_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown, under the same process id, may have left files here;
        // they must not reach this test.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        world = std::make_unique<engine::World>();
        world->dataPath = dataDir.string();
        content::RegisterData();

        gc = world->CreateObject("GameControl")->AddComponent<GameControl>();
        InstallSession(*gc);
        // Must be set before the first Frame, since start-up runs there and the tests count on a
        // new game starting the introduction.
        gc->loadSavedData = false;
        gui = world->CreateObject("Interface")->AddComponent<GUIStateController>();
        tutorial = world->CreateObject("Tutorial")->AddComponent<Tutorial>();
        engine::GameObject* audioObject = world->CreateObject("AudioCenter");
        auto* audio = audioObject->AddComponent<AudioCenter>();
        music = world->CreateObject("Music", &audioObject->transform())
                    ->AddComponent<engine::AudioSource>();
        audio->musicSource = music;
        engine::GameObject* cam = world->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        // The framing decides which flight arcs leave the screen, so moving the camera or changing
        // its field of view can change which flicks count as slams.
        cam->transform().localPosition = {0.0f, 0.4f, -12.0f};
        camera = cam->AddComponent<engine::render::Camera>();
        camera->fieldOfView = 50.0f;

        engine::ui::CreateEventSystem(*world);
        engine::ui::Canvas* canvas = engine::ui::CreateCanvas(*world, "Top", 900);
        screen = engine::ui::CreateImage(&canvas->transform(), "Screen", "", {100, 100});
        screen->gameObject().SetActive(false);
        flickHint = world->CreateObject("FlickHint")->AddComponent<engine::anim::Animator>();
        flickHint->SetController(Triggers({"Start", "End"}));
        engine::GameObject* pit = world->CreateObject("SkullPit");
        // Starts hidden, so a test that finds it active knows the introduction showed it.
        pit->SetActive(false);
        fire = world->CreateObject("PitFire", &pit->transform())
                   ->AddComponent<engine::render::ParticleSystem>();
        // Keeps the fire out until something lights it; otherwise a playing fire would prove
        // nothing about the stages.
        fire->playOnAwake = false;

        engine::GameObject* skullObject = world->CreateObject("Skull");
        skullObject->transform().localPosition = {0.0f, -2.6f, Depth};
        skull = skullObject->AddComponent<Skull>();
        // The points have no parent, so the local position given is also the world position.
        auto point = [&](const char* name, glm::vec3 at) {
            engine::GameObject* p = world->CreateObject(name);
            p->transform().localPosition = at;
            return p;
        };
        skull->startPosition = point("SkullStart", {0.0f, -2.6f, Depth});
        skull->endPosition = point("SkullRest", Rest);
        skull->skullPitPosition = point("SkullPitTarget", PitPoint);
        skull->widthSwaySpeed = 0.5f;
        skull->widthSinHeight = 6.2831853f;
        skull->heightSwaySpeed = 0.2f;
        skullObject->SetActive(false);

        intro = world->CreateObject("Introduction")->AddComponent<Introduction>();
        intro->screen = screen;
        intro->skullPit = pit;
        intro->pitFire = fire;  // no flare: a missing one is skipped
        intro->murkleSkull = skull;
        intro->flickAnim = flickHint;
    }

    void TearDown() override {
        // The world goes before its directory, so nothing in it can still write there once the
        // files are removed.
        world.reset();
        std::filesystem::remove_all(dataDir);
    }

    // Input is closed after the step, so a touch placed just before Frame is there for that step
    // to read.
    void Frame() {
        world->Step(Dt);
        engine::Input::Of(*world).EndFrame();
    }
    void Seconds(float s) {
        // Adding a half rounds to the nearest frame: 1.4 s gives 84 frames even if the product
        // lands just below 84.
        for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f); i < n; ++i)
            Frame();
    }
    // Frames until the introduction reaches stage, at most limit seconds; false if never.
    bool UntilStage(Stage stage, float limit) {
        // The stage is checked before each frame, so one already reached costs no time. A stage
        // entered and left within a single frame would be missed.
        for (int i = 0; i < static_cast<int>(limit * 60.0f) && intro->introStage != stage; ++i)
            Frame();
        // Checked again here so that a stage reached on the last permitted frame still counts.
        return intro->introStage == stage;
    }

    // ---- fingers, at the skull's depth ----
    glm::vec2 Screen(glm::vec3 at) const { return glm::vec2(camera->WorldToScreenPoint(at)); }
    // The touch takes effect in the next Frame. The point need not be at the skull's depth: the
    // wake-up test uses z = 0.
    void Down(glm::vec3 at) { engine::Input::Of(*world).FingerDown(0, Screen(at)); }
    void Move(glm::vec3 to) { engine::Input::Of(*world).FingerMove(0, Screen(to)); }
    void Up() { engine::Input::Of(*world).FingerUp(0); }
    // Grabs the skull at from, drags it by step per frame for two frames, and lets go.
    void Flick(glm::vec3 from, glm::vec3 step) {
        // The grab gets a frame of its own, so the skull is held before the finger moves.
        Down(from);
        Frame();
        // Positions are measured from the grab point, not from the skull. A step of 0.02 per frame
        // at 60 frames a second is 1.2 units a second.
        Move(from + step);
        Frame();
        Move(from + 2.0f * step);
        Frame();
        // The finger lifts with no resting frames, as a long enough rest would cancel the flick.
        Up();
        // Lets the skull handle the release, so tests can read the outcome as soon as Flick
        // returns.
        Frame();
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
    GameControl* gc = nullptr;
    GUIStateController* gui = nullptr;
    Tutorial* tutorial = nullptr;
    engine::render::Camera* camera = nullptr;
    engine::AudioSource* music = nullptr;
    engine::ui::Image* screen = nullptr;
    engine::anim::Animator* flickHint = nullptr;
    engine::render::ParticleSystem* fire = nullptr;
    Skull* skull = nullptr;
    Introduction* intro = nullptr;
};

}  // namespace murkle::testing
