// The "no reward" message of the screens that offer a rewarded advert.
#include "game/core/app_services.h"
#include "game/interface/interface.h"

namespace murkle {

using AdState = AdvertisementControl::AdState;

void AdvertNotice::Watch() {
    watching_ = true;
    shownFor_ = 0.0f;
    Show(false);
    // A result left from an earlier advert is not this one's.
    if (AdvertisementControl* ads = AdvertisementControl::Instance();
        ads && (ads->currState == AdState::SKIPPED || ads->currState == AdState::FAILED))
        ads->currState = AdState::WAITING;
}

void AdvertNotice::Update() {
    if (shownFor_ > 0.0f) {
        shownFor_ -= world().deltaTime();
        if (shownFor_ <= 0.0f) Show(false);
    }
    if (!watching_) return;
    const AdvertisementControl* ads = AdvertisementControl::Instance();
    if (!ads || ads->currState == AdState::WAITING) return;
    watching_ = false;
    if (ads->currState == AdState::FINISHED) return;
    if (message)
        message->text = ads->currState == AdState::SKIPPED ? SkippedMessage : FailedMessage;
    Show(true);
    shownFor_ = showSeconds;
}

void AdvertNotice::Show(bool on) {
    if (box) {
        box->SetActive(on);
    } else if (message) {
        message->gameObject().SetActive(on);
    }
}

}  // namespace murkle
