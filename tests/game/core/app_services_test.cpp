// The rewarded-advert wrapper over the advert service, and the designer test state.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/services/services.h"
#include "game/core/core.h"

namespace murkle {
namespace {

using State = AdvertisementControl::AdState;

struct AdFixture : ::testing::Test {
    engine::World world;
    AdvertisementControl* ads = nullptr;
    void SetUp() override {
        ads = world.CreateObject("AdvertisementControl")->AddComponent<AdvertisementControl>();
        world.Step(0.1f);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) world.Step(0.1f);
    }
};

TEST_F(AdFixture, AnAdvertWatchedToTheEndFinishesAfterItsCountdown) {
    ads->ShowAd();
    EXPECT_TRUE(engine::Adverts::Instance().showing());
    Run(4.5f);
    EXPECT_EQ(ads->currState, State::WAITING);
    Run(0.7f);
    EXPECT_EQ(ads->currState, State::FINISHED);
    EXPECT_FALSE(engine::Adverts::Instance().showing());
}

TEST_F(AdFixture, SkippingOrShowingTwiceWithholdsTheReward) {
    ads->ShowAd();
    ads->ShowAd();  // a second one while the first is up
    world.Step(0.1f);
    EXPECT_EQ(ads->currState, State::FAILED);
    ads->currState = State::WAITING;
    engine::Adverts::Instance().Skip();
    EXPECT_EQ(ads->currState, State::SKIPPED);
    Run(6.0f);
    EXPECT_EQ(ads->currState, State::SKIPPED) << "the state stays until the next advert";
}

TEST_F(AdFixture, AFixedResultArrivesOnTheNextFrame) {
    engine::Adverts::Instance().fixedResult = engine::AdResult::Skipped;
    ads->ShowAd();
    EXPECT_EQ(ads->currState, State::WAITING) << "results come from the frame loop";
    world.Step(0.016f);
    EXPECT_EQ(ads->currState, State::SKIPPED);
    EXPECT_EQ(world.CreateObject("again")->AddComponent<AdvertisementControl>()->gameObject().destroyed(),
              true);
}

TEST(GameDataManipulator, SetsTheDesignersTestState) {
    engine::World world;
    auto* gc = world.CreateObject("GameControl")->AddComponent<GameControl>();
    gc->SetEnabled(false);  // no start-up: the record is set up by hand
    gc->murkleData.murkleCust.assign(2, CustomisationData{{{"a", false, false}, {"b", false, true}}});
    auto* m = world.CreateObject("Designer")->AddComponent<GameDataManipulator>();
    m->manipulateMurkle = true;
    m->emotionalState = 3;
    m->currencySouls = 99;
    m->itemState = GameDataManipulator::ITEMSTATE::AVAILABLE;
    world.Step(0.016f);
    EXPECT_EQ(gc->murkleData.maxMotivation, 420);
    EXPECT_EQ(gc->murkleData.currencySouls, 99);
    EXPECT_TRUE(gc->murkleData.murkleCust[1].items[0].isAvailable);
    EXPECT_FALSE(gc->murkleData.murkleCust[1].items[0].isPurchased);
}

}  // namespace
}  // namespace murkle
