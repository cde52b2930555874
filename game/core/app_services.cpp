#include "game/core/app_services.h"

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/core/game_control.h"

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

void AdvertisementControl::Start() { currState = AdState::WAITING; }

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

void GameDataManipulator::Start() {
    if (!manipulateMurkle) return;
    GameControl* gc = GameControl::Instance();
    if (!gc) return;
    ReaperData& d = gc->murkleData;
    d.emotionalState = emotionalState;
    d.maxMotivation = 240 + 60 * emotionalState;
    d.motivationAmount = motivationAmount;
    d.currencySouls = currencySouls;
    d.currencyGems = currencyGems;
    switch (itemState) {
        case ITEMSTATE::PURCHASED:
            for (CustomisationData& c : d.murkleCust)
                for (ItemStatus& item : c.items) item.isPurchased = true;
            break;
        case ITEMSTATE::AVAILABLE:
            for (CustomisationData& c : d.murkleCust)
                for (ItemStatus& item : c.items) item.isAvailable = true;
            break;
        case ITEMSTATE::OWNED: gc->DebugMakeAllItemsAvailableAndPurchased(); break;
        case ITEMSTATE::NONE: break;
    }
}

}  // namespace murkle
