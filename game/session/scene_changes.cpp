// Scene changes: the scene loader, the back key and the way back from a minigame.
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "game/audio/audio.h"
#include "game/core/game_control.h"
#include "game/pet/pet.h"
#include "game/session/session.h"

namespace murkle {

// The routine suspends for a second before it calls collected, so whatever that callable captures
// must still exist then.
engine::Routine ReturnToMainScene(engine::World& world, std::function<int32_t()> collected) {
    if (AudioCenter* audio = AudioCenter::Instance()) audio->StartFade();
    co_await engine::Wait(1.0f);
    // Looked up after the wait, not held across it. With no controller, collected is never called,
    // yet the main scene still loads.
    if (GameControl* gc = GameControl::Instance())
        gc->SetMinigameData(0, GameControl::Methods::Neutral, collected());
    if (AudioCenter* audio = AudioCenter::Instance()) audio->GetMainMusic();
    world.LoadScene("MainPetScene");
}

void SceneLoader::LoadScene(const std::string& scene) {
    if (scene == "MainPetScene")
        if (AudioCenter* audio = AudioCenter::Instance()) audio->GetMainMusic();
    world().LoadScene(scene);
}

void SceneLoader::LoadChosenScene() {
    if (CustomisationLoader* loader = CustomisationLoader::Current())
        loader->ChangeBackgroundImage();
    world().LoadScene(sceneChosen_);
}

void SceneLoader::SetNextBackgroundImage(const std::string& nameKey) {
    if (CustomisationLoader* loader = CustomisationLoader::Current())
        loader->SetNextBackgroundImage(nameKey);
}

void SceneLoader::LoadMainFromMinigame() {
    // A second exit during the fade stops here; otherwise two routines would each hand over the
    // same count.
    if (isLoading) return;
    isLoading = true;
    StartRoutine(ReturnToMainScene(world(), [this] { return collectedCount; }));
}

// ---- the back key ----

void BackButtonControl::Update() {
    timer -= world().deltaTime();
    const GameControl* gc = GameControl::Instance();
    // A press during the guard is dropped, not kept for later. Stage 5 is still refused; stage 6
    // passes.
    if (engine::Input::Of(world()).GetKeyDown(engine::Key::Escape) && gc &&
        gc->murkleData.tutorialStage > 5 && timer <= 0.0f) {
        InvokeBackButton();
        timer = 1.0f;
    }
}

// Direct callers skip the timer and the tutorial check, which are made only in Update.
void BackButtonControl::InvokeBackButton() {
    // Iterating over a copy lets a listener add or remove subscribers without invalidating the
    // loop; such changes count from the next call.
    const auto listeners = BackButtonEvent;
    for (const auto& listener : listeners)
        if (listener) listener();
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("ButtonPress");
}

}  // namespace murkle
