// The idle rewards screen as a player meets it: the souls counter ends on what collecting pays,
// even when the advert doubles the reward while the counter still runs, and an advert that
// brings nothing says so for a while.
#include "engine/services/services.h"
#include "game/core/app_services.h"
#include "tests/game/interface/interface_fixture.h"

namespace murkle {
namespace {

using State = GUIStateController::State;
using AdState = AdvertisementControl::AdState;

class IdleScreen : public testing::InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        if (HasFatalFailure()) return;
        ads = world->CreateObject("Ads")->AddComponent<AdvertisementControl>();
        content::ui::RegisterIdleScreen();
        gui->idleCanvasTemplate = content::ui::IdleScreenPath;
        Step();
    }
    // Opens the screen after ten hours away with 120 energy: 60 souls from the energy, 32 from
    // the time after it, 2 gems.
    void Open() {
        gc->murkleData.motivationAmount = 120.0f;
        gc->timeDiff = TimeSpan::FromHours(10);
        gui->SetState(State::N_IDLE);
        Step();
        Step();
        idle = world->FindObjectOfType<IdleCanvas>();
        ASSERT_NE(idle, nullptr);
    }
    std::string Souls() const { return idle->soulsCollected->text; }

    AdvertisementControl* ads = nullptr;
    IdleCanvas* idle = nullptr;
};

TEST_F(IdleScreen, TheCounterEndsOnWhatIsPaidWhenTheAdvertEndsEarlyOrLateOrNotAtAll) {
    const struct {
        const char* name;
        std::optional<engine::AdResult> result;  // none: no advert
        float pressAt;                           // seconds after the screen opens
        int32_t paid;
        const char* notice;  // the message shown, or null for none
    } cases[] = {
        {"no advert", std::nullopt, 0.0f, 92, nullptr},
        {"during the count", engine::AdResult::Finished, 0.5f, 184, nullptr},
        {"between the phases", engine::AdResult::Finished, 2.5f, 184, nullptr},
        {"after the count", engine::AdResult::Finished, 9.0f, 184, nullptr},
        {"skipped", engine::AdResult::Skipped, 0.5f, 92, AdvertNotice::SkippedMessage},
        {"failed", engine::AdResult::Failed, 0.5f, 92, AdvertNotice::FailedMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Adverts::Instance().fixedResult.reset();
        ads->currState = AdState::WAITING;
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NE(idle->adNotice.get(), nullptr);
        EXPECT_FALSE(idle->adNotice->Showing());
        const int32_t before = gc->murkleData.currencySouls;
        if (c.result) {
            engine::Adverts::Instance().fixedResult = *c.result;
            Run(c.pressAt);
            Press("WatchAd");
        }
        Run(0.5f);
        if (c.notice) {
            EXPECT_TRUE(idle->adNotice->Showing());
            EXPECT_EQ(idle->adNotice->message->text, c.notice);
            EXPECT_TRUE(idle->adNotice->box->activeSelf());
            EXPECT_EQ(ads->currState,
                      *c.result == engine::AdResult::Skipped ? AdState::SKIPPED : AdState::FAILED);
        }
        Run(7.0f);
        EXPECT_EQ(Souls(), std::to_string(c.paid));
        EXPECT_FALSE(idle->adNotice->Showing()) << "the message stays only a few seconds";
        EXPECT_FALSE(idle->adNotice->box->activeSelf());
        Press("Collect");
        EXPECT_EQ(gc->murkleData.currencySouls, before + c.paid);
        Run(4.0f);  // the coins counted up; the next return may come
    }
}

TEST_F(IdleScreen, AtTheTopOfTheRangeTheDoubledIncomeFillsTheWalletAndNoMore) {
    engine::Adverts::Instance().fixedResult = engine::AdResult::Finished;
    gc->murkleData.currencySouls = INT32_MAX - 80;
    gc->murkleData.currencyGems = INT32_MAX - 1;
    ASSERT_NO_FATAL_FAILURE(Open());
    Run(0.5f);
    Press("WatchAd");
    Run(8.0f);
    EXPECT_EQ(Souls(), "184");
    Press("Collect");
    EXPECT_EQ(gc->murkleData.currencySouls, INT32_MAX);
    EXPECT_EQ(gc->murkleData.currencyGems, INT32_MAX);
    Run(4.0f);
}

TEST_F(IdleScreen, AnOldFailureIsNotTakenForTheNextAdvertsResult) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ads->currState = AdState::FAILED;  // left from an advert before
    Run(3.0f);
    Press("WatchAd");  // a real advert this time, watched to its end
    Step();
    EXPECT_FALSE(idle->adNotice->Showing());
    Run(engine::Adverts::AdSeconds + 0.5f);
    EXPECT_FALSE(idle->adNotice->Showing());
    EXPECT_EQ(Souls(), "184");
}

}  // namespace
}  // namespace murkle
