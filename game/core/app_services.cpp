#include "game/core/app_services.h"

#include <cmath>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/services/services.h"
#include "engine/ui/ui.h"
#include "game/audio/audio.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/core/save_load.h"
#include "game/core/wallet.h"

namespace murkle {

using engine::Log;

AdvertisementControl* AdvertisementControl::Instance() {
    return engine::UniqueInstance<AdvertisementControl>();
}

void AdvertisementControl::Awake() {
    if (!engine::UniqueAwake(this)) return;
    claimed_ = true;
    gameObject().DontDestroyOnLoad();
}

void AdvertisementControl::Start() {
    currState = AdState::WAITING;
}

void AdvertisementControl::ShowAd() {
    engine::ObjectRef<AdvertisementControl> self(this);
    engine::Adverts::Instance().Show(placementID, [self](engine::AdResult result) {
        AdvertisementControl* control = self.get();
        if (!control) return;  // the control went away while the advert was up
        switch (result) {
            case engine::AdResult::Failed:
                Log::Info("Video failed to show - Error message shown (reward witheld)");
                control->currState = AdState::FAILED;
                break;
            case engine::AdResult::Skipped:
                Log::Info("Video was skipped - Reward witheld from the player");
                control->currState = AdState::SKIPPED;
                break;
            case engine::AdResult::Finished:
                Log::Info("Video Complete - Reward given to the player");
                control->currState = AdState::FINISHED;
                break;
        }
    });
}

// ---- scene changes ----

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
    if (isLoading) return;
    isLoading = true;
    StartRoutine(ReturnToMain());
}

engine::Routine SceneLoader::ReturnToMain() {
    if (AudioCenter* audio = AudioCenter::Instance()) audio->StartFade();
    co_await engine::Wait(1.0f);
    if (GameControl* gc = GameControl::Instance())
        gc->SetMinigameData(0, GameControl::Methods::Neutral, collectedCount);
    if (AudioCenter* audio = AudioCenter::Instance()) audio->GetMainMusic();
    world().LoadScene("MainPetScene");
}

// ---- the back key ----

void BackButtonControl::Update() {
    timer -= world().deltaTime();
    const GameControl* gc = GameControl::Instance();
    if (engine::Input::Of(world()).GetKeyDown(engine::Key::Escape) && gc &&
        gc->murkleData.tutorialStage > 5 && timer <= 0.0f) {
        InvokeBackButton();
        timer = 1.0f;
    }
}

void BackButtonControl::InvokeBackButton() {
    const auto listeners = BackButtonEvent;
    for (const auto& listener : listeners)
        if (listener) listener();
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("ButtonPress");
}

// ---- the save notice ----

void SaveFailedNotice::Start() {
    seenFailures_ = SaveLoad::Instance().failedSaves;
    if (engine::GameObject* c = card.get()) c->SetActive(false);
}

void SaveFailedNotice::Update() {
    const int failures = SaveLoad::Instance().failedSaves;
    if (failures > seenFailures_) {
        seenFailures_ = failures;
        shownFor = ShowSeconds;
        if (auto* text = dynamic_cast<engine::ui::Text*>(label.get())) text->text = Text;
        if (engine::GameObject* c = card.get()) c->SetActive(true);
    } else if (shownFor > 0.0f) {
        shownFor -= world().deltaTime();
        if (shownFor <= 0.0f)
            if (engine::GameObject* c = card.get()) c->SetActive(false);
    }
}

// ---- the screenshot ----

engine::Routine TakePicture::Capture() {
    co_await engine::NextFrame();
    if (engine::GameObject* canvas = canvasObject.get()) canvas->SetActive(false);
    co_await engine::EndOfFrame();
    const std::string folder = world().dataPath + "/Screenshots";
    const std::string path = folder + "/screenshot.png";
    if (!world().screenshotHook) {
        Log::Warning("This host does not draw, so no screenshot was taken.");
    } else if (!engine::MakeFolders(folder) || !world().screenshotHook(path)) {
        Log::Error("The screenshot could not be saved to " + path);
    } else {
        lastSaved = path;
    }
    if (engine::GameObject* canvas = canvasObject.get()) canvas->SetActive(true);
}

void GameDataManipulator::Start() {
    if (!manipulateMurkle) return;
    GameControl* gc = GameControl::Instance();
    if (!gc) return;
    ReaperData& d = gc->murkleData;
    d.emotionalState = emotionalState;
    d.maxMotivation = MaxMotivationFor(emotionalState);
    d.motivationAmount = motivationAmount;
    d.currencySouls = currencySouls;
    d.currencyGems = currencyGems;
    switch (itemState) {
        case ITEMSTATE::PURCHASED:
            for (CustomisationData& c : d.murkleCust)
                for (ItemStatus& item : c.items)
                    item.isPurchased = true;
            break;
        case ITEMSTATE::AVAILABLE:
            for (CustomisationData& c : d.murkleCust)
                for (ItemStatus& item : c.items)
                    item.isAvailable = true;
            break;
        case ITEMSTATE::OWNED:
            gc->DebugMakeAllItemsAvailableAndPurchased();
            break;
        case ITEMSTATE::NONE:
            break;
    }
}

}  // namespace murkle

namespace murkle {

void GameVersion::OnEnable() {
    if (auto* label = gameObject().GetComponent<engine::ui::Text>())
        label->text = "Version: " + world().version;
}

void ErrorToScreen::Start() {
    const GameControl* gc = GameControl::Instance();
    if (gc && gc->gameLoadedCorrectly) gameObject().SetActive(false);
}

void ErrorToScreen::OnEnable() {
    if (auto* label = gameObject().GetComponent<engine::ui::Text>()) label->fontSize = 50.0f;
    engine::ObjectRef<ErrorToScreen> self(this);
    subscription_ = Log::Subscribe([self](const engine::LogMessage& m) {
        ErrorToScreen* log = self.get();
        if (!log || (m.type != engine::LogType::Error && m.type != engine::LogType::Exception))
            return;
        std::string entry =
            "\n [" + std::string(engine::LogTypeName(m.type)) + "] : " + std::string(m.message);
        if (m.type == engine::LogType::Exception) {
            // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "\n" + string here.
            entry += '\n';
            entry.append(m.stackTrace);
        }
        log->queue.push_back(std::move(entry));
        log->shown.clear();
        for (const std::string& e : log->queue)
            log->shown += e;
        if (auto* label = log->gameObject().GetComponent<engine::ui::Text>())
            label->text = log->shown;
    });
}

void ErrorToScreen::OnDisable() {
    if (subscription_) Log::Unsubscribe(subscription_);
    subscription_ = 0;
}

void DebugQuestSets::Start() {
    for (auto* button : {questButton.get(), setsButton.get()})
        if (button) button->SetActive(questsOn);
    if (engine::GameObject* play = playButton.get()) play->SetActive(toysOn);
}

}  // namespace murkle

namespace murkle {

void AdvertScreen::Update() {
    const engine::Adverts& adverts = engine::Adverts::Instance();
    if (engine::GameObject* c = card.get()) {
        if (c->activeSelf() != adverts.showing()) c->SetActive(adverts.showing());
    }
    if (auto* label = dynamic_cast<engine::ui::Text*>(countdown.get());
        label && adverts.showing()) {
        const int seconds = static_cast<int>(std::ceil(adverts.secondsLeft()));
        label->text = "Your reward in " + std::to_string(seconds);
    }
}

}  // namespace murkle
