// The first run, stage by stage: black, the pit fades in and its fire lights, the skull rises
// and bobs until the player flicks it into the pit (a hint shows the flick after five seconds),
// the fire flares into a white flash, the flash clears on the pet asleep where the skull was,
// and a tap on the pet wakes it; the main screen and the tutorial take over.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/audio/audio.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/core/main_screen.h"
#include "game/intro/intro.h"
#include "game/pet/pet.h"

namespace murkle {

using Stage = Introduction::IntroStage;

namespace {

// How far the wake-up ray travels from the camera; a pet beyond this distance can't be tapped
// awake.
constexpr float TapReach = 200.0f;
// The fade-in ends at this level and the flare's fade-out starts from it, so the two must share it
// or the music jumps.
constexpr float PitMusicVolume = 0.6f;

void ShowBarAndSettings(bool show) {
    MainScreen* gui = MainScreen::Instance();
    if (!gui) return;
    if (gui->motivationBarAnim) gui->motivationBarAnim->gameObject().SetActive(show);
    if (gui->settingsButton) gui->settingsButton->SetActive(show);
}

void Show(const engine::ObjectRef<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

// The object is activated before Play, so a system left inactive in the scene still starts.
void PlayParticles(const engine::ObjectRef<engine::render::ParticleSystem>& system) {
    if (system) {
        system->gameObject().SetActive(true);
        system->Play();
    }
}

void StopParticles(const engine::ObjectRef<engine::render::ParticleSystem>& system) {
    if (system) system->Stop(/*clear=*/true);
}

}  // namespace

Introduction* Introduction::Instance() {
    return engine::UniqueInstance<Introduction>();
}

void Introduction::Awake() {
    if (!engine::UniqueAwake(this)) return;
    SetEnabled(false);  // runs its frames only when a wait ended or the player is awaited
}

void Introduction::StartIntroduction() {
    introStage = Stage::SetupIntro;
    Perform();
}

// Stages advance by number, so the order of the enum values is the running order: the skull's call
// during stage 4 leads to stage 5. Past FinishIntro nothing is performed.
void Introduction::StartNextIntroStage() {
    introStage = static_cast<Stage>(static_cast<int32_t>(introStage) + 1);
    if (introStage <= Stage::FinishIntro) Perform();
}

// Both of the skull's flights call this, the one into the pit and the one back to rest. Once the
// hint has started, Update has already disabled this component, so only the animation needs
// ending.
void Introduction::EndFlickAnim() {
    if (startedFlickAnim) {
        if (flickAnim) flickAnim->SetTrigger("End");
        return;
    }
    // Flicked before the hint was due: it never shows.
    SetEnabled(false);
    if (flickAnim) flickAnim->SetEnabled(false);
}

void Introduction::WaitThenMoveOn(float seconds) {
    StartRoutine(MoveOnAfter(seconds));
}

// The enabled flag is the signal that a wait is over. Only one wait may be pending at a time,
// since a second would cut the next stage short.
engine::Routine Introduction::MoveOnAfter(float seconds) {
    co_await engine::Wait(seconds);
    SetEnabled(true);  // the next frame moves on
}

// Does the entry work of the current stage once. A stage ends in one of three ways: its timed wait
// runs out, the skull reports its pit flight done (BobSkullWaitForFlick), or the pet is tapped
// (WakeMurkle).
void Introduction::Perform() {
    CustomisationLoader* loader = CustomisationLoader::Current();
    AudioCenter* audio = AudioCenter::Instance();
    switch (introStage) {
        case Stage::SetupIntro:
            IntroductionActive = true;
            if (screen) {
                screen->color = {0, 0, 0, 1};
                screen->gameObject().SetActive(true);
            }
            Show(skullPit, true);
            Show(backgroundCanvas, true);
            if (murkleSkull) {
                murkleSkull->gameObject().SetActive(true);
                murkleSkull->StartUp();
            }
            ShowBarAndSettings(false);
            WaitThenMoveOn(0.1f);
            break;
        case Stage::FadeToSkullPit:
            if (audio) {
                audio->PlayMusic("Boiling");
                StartRoutine(FadeMusic(0.0f, PitMusicVolume, 3.0f));
            }
            // fadeIn speaks of the picture, not the scene: false clears the black to reveal the
            // pit.
            StartRoutine(FadeScreen(3.0f, /*fadeIn=*/false));
            // Half a second longer than the fade, so the pit is fully in view before the fire
            // lights.
            WaitThenMoveOn(3.5f);
            break;
        case Stage::LightPitFire:
            PlayParticles(pitFire);
            WaitThenMoveOn(1.0f);
            break;
        case Stage::FloatUpSkull:
            if (murkleSkull) {
                // The 3 seconds set the pace of the rocking, not its length: it goes on until a
                // touch clears TiltSkull.
                murkleSkull->StartTiltSkull(3.0f);
                murkleSkull->StartFloatUp(5.0f);
            }
            // Matches the rise time above; a shorter wait would start the bob while the rise still
            // writes the skull's height.
            WaitThenMoveOn(5.0f);
            break;
        case Stage::BobSkullWaitForFlick:
            // Lets Update count down to the flick hint. No wait is started here, because the
            // player decides when this stage ends.
            SetEnabled(true);
            if (murkleSkull) {
                murkleSkull->SetEnabled(true);
                murkleSkull->StartBobHeight(1.0f);
            }
            break;
        case Stage::FlarePitFireFadeOut:
            // White must be set before the fade starts, as FadeScreen changes only the alpha. The
            // same white is cleared again in the next stage.
            if (screen) screen->color = {1, 1, 1, 0};
            StartRoutine(FadeScreen(3.0f, /*fadeIn=*/true));
            if (audio) {
                audio->PlaySound("BuildUp");
                StartRoutine(FadeMusic(PitMusicVolume, 0.0f, 3.0f));
            }
            PlayParticles(pitFireFlareUp);
            // The fade takes 3 seconds, which leaves one second of full white before the scene is
            // swapped behind it.
            WaitThenMoveOn(4.0f);
            break;
        case Stage::FadeInMurkleAppears:
            Show(skullPit, false);
            if (murkleSkull) murkleSkull->gameObject().SetActive(false);
            Show(backgroundCanvas, false);
            if (loader) loader->RunMurkleSetup();
            if (loader && loader->murkleEyesReference) {
                EyeBehaviour& eyes = *loader->murkleEyesReference;
                eyes.CreateDefaults();
                eyes.IrisSetup();
                eyes.ChangeDelegateFunction(&EyeBehaviour::LookAhead);
                eyes.ChangeEyeSprite(7);
            }
            if (loader && loader->murkleAnimController) {
                MurkleAnimationController& pet = *loader->murkleAnimController;
                pet.canInteract = false;
                if (pet.anim) pet.anim->Play("Sleeping");
            }
            if (audio) audio->RunDataGrab();
            StopParticles(pitFire);
            StopParticles(pitFireFlareUp);
            StartRoutine(FadeScreen(3.0f, /*fadeIn=*/false));
            if (audio) audio->PlaySound("Lightning");
            // Taps aren't read until WakeMurkle, about a second after the white has cleared.
            WaitThenMoveOn(4.0f);
            break;
        case Stage::WakeMurkle:
            SetEnabled(true);
            break;
        case Stage::FinishIntro: {
            IntroductionActive = false;
            if (GameControl* gc = GameControl::Instance()) gc->brandNewGame = false;
            ShowBarAndSettings(true);
            MainScreen* gui = MainScreen::Instance();
            if (gui) gui->murkleGreeting = true;
            if (loader && loader->murkleEyesReference)
                loader->murkleEyesReference->TempBehaviour(2.0f, &EyeBehaviour::LookAtCamera);
            if (gui) gui->SetState(MainScreen::State::MAIN);
            // Runs last, so the section the tutorial shows is laid over the main screen set up
            // above.
            if (Tutorial* tutorial = Tutorial::Instance()) tutorial->RunStartUp();
            break;
        }
    }
}

void Introduction::Update() {
    if (introStage == Stage::BobSkullWaitForFlick) {
        if (startedFlickAnim) return;
        waitTimer -= world().deltaTime();
        if (waitTimer <= 0.0f) {
            startedFlickAnim = true;
            if (flickAnim) flickAnim->SetTrigger("Start");
            // The countdown is finished, and the skull's call to StartNextIntroStage works without
            // this component's frames.
            SetEnabled(false);
        }
        return;
    }
    if (introStage == Stage::WakeMurkle) {
        TryWakeTap();
        return;
    }
    // A wait just ended: on to the next stage.
    SetEnabled(false);
    // Must follow the disabling: stages that await the player enable the component inside Perform,
    // and disabling afterwards would undo that.
    StartNextIntroStage();
}

void Introduction::TryWakeTap() {
    const engine::Input& input = engine::Input::Of(world());
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!input.GetMouseButtonDown(0) || !camera) return;
    const engine::render::Ray ray = camera->ScreenPointToRay(input.mousePosition());
    engine::physics::RaycastHit hit;
    if (!engine::physics::Physics::Raycast(engine::physics::Ray(ray.origin, ray.direction),
                                           TapReach, engine::physics::LayerMask(lm), hit))
        return;
    // The ray may hit a collider on a child of the pet, so the search goes up through its parents.
    // Any other hit leaves the pet asleep.
    if (!hit.collider || !hit.collider->gameObject().GetComponentInParent<MurkleCustomSlots>())
        return;
    introStage = Stage::FinishIntro;
    Perform();
    if (MurkleAnimationController* pet = CustomisationLoader::LivePet()) pet->WakeUp();
    // If left enabled, the next Update would take this for an ended wait and push the stage past
    // FinishIntro.
    SetEnabled(false);
}

// The fade picture's alpha, 1 -> 0 (out) or 0 -> 1 (in) over the fade, its colour kept.
engine::Routine Introduction::FadeScreen(float seconds, bool fadeIn) {
    const float start = world().time();
    for (;;) {
        co_await engine::EndOfFrame();
        // A fade of zero seconds counts as complete, which avoids dividing by zero. At 0.75 of 3
        // seconds f is 0.25, giving alpha 0.25 fading in or 0.75 fading out.
        const float f = seconds > 0.0f ? (world().time() - start) / seconds : 1.0f;
        const float k = std::clamp(f, 0.0f, 1.0f);
        if (engine::ui::Image* image = screen.get()) image->color.a = fadeIn ? k : 1.0f - k;
        // Tested after the write, so the last alpha is exactly 0 or 1.
        if (f >= 1.0f) co_return;
    }
}

engine::Routine Introduction::FadeMusic(float from, float to, float seconds) {
    float elapsed = 0.0f;
    for (;;) {
        AudioCenter* audio = AudioCenter::Instance();
        engine::AudioSource* music = audio ? audio->musicSource.get() : nullptr;
        // Checked before the division below, so a zero-length fade goes straight to its final
        // volume.
        if (elapsed >= seconds) {
            if (music) music->SetVolume(to);
            co_return;
        }
        // One second into the 3-second rise from 0 to 0.6, this gives 0.2.
        if (music) music->SetVolume(from + (to - from) * std::clamp(elapsed / seconds, 0.0f, 1.0f));
        co_await engine::NextFrame();
        elapsed += world().deltaTime();
    }
}

}  // namespace murkle
