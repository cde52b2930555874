// The rank display's two buttons and the rank-up ceremony: black-out, the pool on the skull
// background, wings over the pet while it is re-dressed and its mood and energy rise, and back
// to the saved background.
#include "engine/core/log.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/interface/interface.h"
#include "game/pet/pet.h"

namespace murkle {

namespace {

constexpr const char* SkullBackground = "bg_skull";
constexpr int32_t CeremonyEnergy = 48;

void AskFor(GUIStateController::State state) {
    if (GUIStateController* gui = GUIStateController::Instance()) gui->SetState(state);
}

}  // namespace

void RankCanvas::GoToCeremony() {
    AskFor(GUIStateController::State::CEREMONY);
}
void RankCanvas::BackToMain() {
    AskFor(GUIStateController::State::MAIN);
}

void CeremonyProcess::Start() {
    myAnim = gameObject().GetComponent<engine::anim::Animator>();
}

void CeremonyProcess::GoToCeremony() {
    // One at a time: a second would raise the mood and the energy twice.
    if (ceremony_.running()) {
        engine::Log::Warning("The rank-up ceremony is already running.");
        return;
    }
    if (!myAnim) myAnim = gameObject().GetComponent<engine::anim::Animator>();
    ceremony_ = StartRoutine(Ceremony());
}

engine::Routine CeremonyProcess::Ceremony() {
    auto trigger = [this](const char* name) {
        if (myAnim) myAnim->SetTrigger(name);
    };
    trigger("BlackOut");
    co_await engine::Wait(1.0f);

    // The stage: the pool on the skull background, the pet looking at the player.
    if (MurkleAnimationController* pet = CustomisationLoader::LivePet(); pet && pet->eyeControlRef)
        pet->eyeControlRef->ReturnEyesToLookAtCamera();
    if (engine::GameObject* anchor = poolPos.get(); anchor && !poolObjectRef.empty())
        pool_ = world().Instantiate(poolObjectRef, &anchor->transform(),
                                    anchor->transform().position(), anchor->transform().rotation());
    if (ImageManipulator* background = backgroundCanvas.get()) {
        shownBefore_ = background->myImage ? background->myImage->picture : std::string();
        background->TempSwitchSprite(SkullBackground);
    }
    trigger("Reveal");
    co_await engine::Wait(1.5f);

    if (MurkleAnimationController* pet = CustomisationLoader::LivePet(); pet && pet->anim)
        pet->anim->SetTrigger("Surprise");
    trigger("WingsCover");
    co_await engine::Wait(2.0f);

    // Behind the wings: the new look, the mood step and the energy.
    if (CustomisationLoader* loader = CustomisationLoader::Current()) {
        loader->EquipRewardCloak();
        loader->LoadMurkleCustomisations();
    }
    if (GameControl* gc = GameControl::Instance()) {
        gc->EmotionUpdate(1);
        gc->IncreaseMotivation(CeremonyEnergy);
    }
    if (!atCameraParticles.empty()) particles = world().Instantiate(atCameraParticles);
    co_await engine::Wait(1.0f);

    trigger("WingsRemove");
    co_await engine::Wait(1.5f);

    trigger("BlackOut");
    co_await engine::Wait(1.0f);
    if (particles) world().Destroy(particles.get());
    if (pool_) world().Destroy(pool_.get());
    particles = nullptr;
    pool_ = nullptr;
    if (ImageManipulator* background = backgroundCanvas.get()) {
        const GameControl* gc = GameControl::Instance();
        if (gc && gc->murkleData.bg_main_set) {
            background->ChangeSprite(*gc->murkleData.bg_main_set);
        } else if (background->myImage) {
            // Nothing saved to go back to: the picture shown before the skull returns.
            engine::Log::Warning("No saved background; the ceremony restores the one it replaced.");
            background->myImage->picture = shownBefore_;
        }
    }
    trigger("Reveal");
    co_await engine::Wait(0.5f);
    AskFor(GUIStateController::State::MAIN);
}

}  // namespace murkle
