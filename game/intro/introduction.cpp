// The first run, from the pet appearing asleep where the skull fell: a tap on the pet wakes it,
// it greets, and the main screen and the tutorial take over.
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/audio/audio.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/interface/interface.h"
#include "game/intro/intro.h"
#include "game/pet/pet.h"

namespace murkle {

using Stage = Introduction::IntroStage;

namespace {

constexpr float kAppearSeconds = 4.0f;
constexpr float kTapReach = 200.0f;

void ShowBarAndSettings(bool show) {
    GUIStateController* gui = GUIStateController::Instance();
    if (!gui) return;
    if (gui->motivationBarAnim) gui->motivationBarAnim->gameObject().SetActive(show);
    if (gui->settingsButton) gui->settingsButton->SetActive(show);
}

}  // namespace

Introduction* Introduction::Instance() {
    return engine::UniqueInstance<Introduction>();
}

void Introduction::Awake() {
    if (!engine::UniqueAwake(this)) return;
    SetEnabled(false);  // runs its frames only while a stage waits for the player
}

void Introduction::StartIntroduction() {
    IntroductionActive = true;
    ShowBarAndSettings(false);
    // The skull pit is not part of the game yet: the pet appears on the next frame, once the
    // scene's sound lists are loaded.
    introStage = Stage::FadeInMurkleAppears;
    StartRoutine(Begin());
}

engine::Routine Introduction::Begin() {
    co_await engine::NextFrame();
    Perform();
}

void Introduction::Perform() {
    switch (introStage) {
        case Stage::FadeInMurkleAppears: {
            CustomisationLoader* loader = CustomisationLoader::Current();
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
            if (AudioCenter* audio = AudioCenter::Instance()) {
                audio->RunDataGrab();
                audio->PlaySound("Lightning");
            }
            StartRoutine(MoveOnAfter(kAppearSeconds));
            break;
        }
        case Stage::WakeMurkle:
            SetEnabled(true);
            break;
        case Stage::FinishIntro: {
            IntroductionActive = false;
            if (GameControl* gc = GameControl::Instance()) gc->brandNewGame = false;
            ShowBarAndSettings(true);
            GUIStateController* gui = GUIStateController::Instance();
            if (gui) gui->murkleGreeting = true;
            if (CustomisationLoader* loader = CustomisationLoader::Current();
                loader && loader->murkleEyesReference)
                loader->murkleEyesReference->TempBehaviour(2.0f, &EyeBehaviour::LookAtCamera);
            if (gui) gui->SetState(GUIStateController::State::MAIN);
            if (Tutorial* tutorial = Tutorial::Instance()) tutorial->RunStartUp();
            break;
        }
        default:
            break;
    }
}

engine::Routine Introduction::MoveOnAfter(float seconds) {
    co_await engine::Wait(seconds);
    SetEnabled(true);
}

void Introduction::Update() {
    if (introStage != Stage::WakeMurkle) {
        // A wait just ended: on to the next stage.
        SetEnabled(false);
        introStage = static_cast<Stage>(static_cast<int32_t>(introStage) + 1);
        if (introStage <= Stage::FinishIntro) Perform();
        return;
    }
    const engine::Input& input = engine::Input::Of(world());
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!input.GetMouseButtonDown(0) || !camera) return;
    const engine::render::Ray ray = camera->ScreenPointToRay(input.mousePosition());
    engine::physics::RaycastHit hit;
    if (!engine::physics::Physics::Raycast(engine::physics::Ray(ray.origin, ray.direction),
                                           kTapReach, engine::physics::LayerMask(lm), hit))
        return;
    if (!hit.collider || !hit.collider->gameObject().GetComponentInParent<MurkleCustomSlots>())
        return;
    introStage = Stage::FinishIntro;
    Perform();
    if (CustomisationLoader* loader = CustomisationLoader::Current();
        loader && loader->murkleAnimController)
        loader->murkleAnimController->WakeUp();
    SetEnabled(false);
}

}  // namespace murkle
