// Small application services placed in scenes: the rewarded-advert wrapper, a self-destroying
// component for animation ends, and the designer's test-state switch.
#pragma once

#include <string>

#include "engine/core/world.h"

namespace murkle {

// One shared instance, kept across scene loads so minigame screens can offer adverts too.
class AdvertisementControl : public engine::Component {
public:
    enum class AdState { WAITING = 0, FINISHED = 1, SKIPPED = 2, FAILED = 3 };

    static AdvertisementControl* Instance();

    void ShowAd();

    std::string placementID = "rewardedVideo";
    AdState currState = AdState::WAITING;

protected:
    void Awake() override;
    void Start() override;

private:
    bool claimed_ = false;
};

class DestroyObject : public engine::Component {
public:
    void DestroyMe() { world().Destroy(&gameObject()); }
};

// Sets up a test state on its first frame when manipulateMurkle is on.
class GameDataManipulator : public engine::Component {
public:
    enum class ITEMSTATE { NONE = 0, PURCHASED = 1, AVAILABLE = 2, OWNED = 3 };

    bool manipulateMurkle = false;
    int32_t emotionalState = 2;
    float motivationAmount = 48.0f;
    int32_t currencySouls = 550;
    int32_t currencyGems = 50;
    ITEMSTATE itemState = ITEMSTATE::NONE;

protected:
    void Start() override;
};

}  // namespace murkle
