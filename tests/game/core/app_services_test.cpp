// The rewarded-advert wrapper over the advert service, and the designer test state.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/services/services.h"
#include "engine/ui/ui.h"
#include "game/core/core.h"
#include "game/session/session.h"

namespace murkle {
namespace {

using State = AdvertisementControl::AdState;

// Runs the wrapper in a world of its own, over an advert service that is a single shared instance.
// The first step in SetUp lets the wrapper start before a test shows an advert.
struct AdFixture : ::testing::Test {
    engine::World world;
    AdvertisementControl* ads = nullptr;
    void SetUp() override {
        ads = world.CreateObject("AdvertisementControl")->AddComponent<AdvertisementControl>();
        world.Step(0.1f);
    }
    // Time passes in steps of 0.1 s and rounding may add one, so the tests keep clear of the exact
    // end of a countdown.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f)
            world.Step(0.1f);
    }
};

TEST_F(AdFixture, AnAdvertWatchedToTheEndFinishesAfterItsCountdown) {
    ads->ShowAd();
    EXPECT_TRUE(engine::Adverts::Instance().showing());
    // The countdown lasts five seconds: 4.5 leaves the advert running, and 0.7 more makes 5.2 and
    // ends it.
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
    // The failure belongs to the second request, while the first advert is still up. Putting the
    // state back to waiting lets the same test go on to skip that first one.
    ads->currState = State::WAITING;
    engine::Adverts::Instance().Skip();
    // A skip is reported at once, with no step in between, unlike the fixed result in the next
    // test.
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
    // The fixture's wrapper already exists, so another one destroys its own object while it is
    // being added. The object is only marked at that point and can still be asked.
    EXPECT_EQ(
        world.CreateObject("again")->AddComponent<AdvertisementControl>()->gameObject().destroyed(),
        true);
}

TEST(GameDataManipulator, SetsTheDesignersTestState) {
    engine::World world;
    auto* gc = world.CreateObject("GameControl")->AddComponent<GameControl>();
    gc->SetEnabled(false);  // no start-up: the record is set up by hand
    // Two categories with the same items: the checks below look at the second, to show that the
    // change goes past the first.
    gc->murkleData.murkleCust.assign(2,
                                     CustomisationData{{{"a", false, false}, {"b", false, true}}});
    auto* m = world.CreateObject("Designer")->AddComponent<GameDataManipulator>();
    m->manipulateMurkle = true;
    m->emotionalState = 3;
    m->currencySouls = 99;
    m->itemState = GameDataManipulator::ITEMSTATE::AVAILABLE;
    world.Step(0.016f);
    // 420 is the ceiling that belongs to mood 3; the designer's fields do not set it directly.
    EXPECT_EQ(gc->murkleData.maxMotivation, 420);
    EXPECT_EQ(gc->murkleData.currencySouls, 99);
    EXPECT_TRUE(gc->murkleData.murkleCust[1].items[0].isAvailable);
    EXPECT_FALSE(gc->murkleData.murkleCust[1].items[0].isPurchased);
}

}  // namespace
}  // namespace murkle

namespace murkle {
namespace {

TEST(BackButton, EscapeNotifiesOnceTheGuardHasRunAndTheTutorialIsDone) {
    engine::World world;
    auto* gc = world.CreateObject("GameControl")->AddComponent<GameControl>();
    gc->SetEnabled(false);
    gc->murkleData.tutorialStage = 6;
    auto* back = world.CreateObject("Back")->AddComponent<BackButtonControl>();
    int pressed = 0;
    back->BackButtonEvent.push_back([&] { ++pressed; });
    // One press: the key goes down, a step lets the button see it, and EndFrame closes the input
    // frame so that later steps do not count it again.
    auto escape = [&] {
        engine::Input::Of(world).KeyDown(engine::Key::Escape);
        world.Step(0.1f);
        engine::Input::Of(world).EndFrame();
    };
    escape();
    EXPECT_EQ(pressed, 0) << "the one-second guard";
    // Ten steps, together with the 0.1 s each press takes itself, bring the time past the
    // one-second guard.
    for (int i = 0; i < 10; ++i)
        world.Step(0.1f);
    escape();
    EXPECT_EQ(pressed, 1);
    escape();
    EXPECT_EQ(pressed, 1) << "the guard restarts";
    // The guard is waited out again, so that only the tutorial stage can hold back the last press.
    for (int i = 0; i < 10; ++i)
        world.Step(0.1f);
    gc->murkleData.tutorialStage = 5;
    escape();
    EXPECT_EQ(pressed, 1) << "not during the tutorial";
}

TEST(TakePicture, SavesTheFrameWithoutTheInterface) {
    engine::World world;
    // The process number keeps test runs side by side out of each other's folder.
    world.dataPath = ::testing::TempDir() + "shots_" + std::to_string(::getpid());
    engine::GameObject* canvas = world.CreateObject("Canvas");
    auto* picture = world.CreateObject("Camera")->AddComponent<TakePicture>();
    picture->canvasObject = engine::ObjectRef<engine::GameObject>(canvas);
    // Starts as true, so the test also fails if the hook never runs.
    bool canvasShownWhenSaved = true;
    std::string savedTo;
    // Stands in for the real capture and notes whether the canvas was shown at that very moment,
    // which could not be told afterwards.
    world.screenshotHook = [&](const std::string& path) {
        canvasShownWhenSaved = canvas->activeSelf();
        savedTo = path;
        return true;
    };
    picture->OnClickScreenCaptureButton();
    world.Step(0.016f);
    world.Step(0.016f);
    EXPECT_FALSE(canvasShownWhenSaved);
    EXPECT_EQ(savedTo, world.dataPath + "/Screenshots/screenshot.png");
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(picture->lastSaved, savedTo);
}

}  // namespace
}  // namespace murkle

namespace murkle {
namespace {

TEST(ErrorToScreen, ShowsOnlyErrorsAndExceptionsWhileEnabled) {
    engine::World world;
    auto* label = world.CreateObject("Log")->AddComponent<engine::ui::Text>();
    auto* log = label->gameObject().AddComponent<ErrorToScreen>();
    engine::Log::Info("all is well");
    engine::Log::Warning("careful");
    engine::Log::Error("Error type: Startup");
    engine::Log::Exception("boom", "at somewhere");
    // The information and warning lines leave no trace. Each entry starts with a line break, and
    // an exception puts its second text on a line below the message.
    EXPECT_EQ(log->shown, "\n [Error] : Error type: Startup\n [Exception] : boom\nat somewhere");
    EXPECT_EQ(label->text, log->shown);
    EXPECT_EQ(label->fontSize, 50.0f);
    world.Step(0.016f);  // no game controller: it stays shown
    EXPECT_TRUE(log->gameObject().activeSelf());
}

TEST(AdvertScreen, ShowsWhileAnAdvertPlaysAndItsSkipButtonSkips) {
    engine::World world;
    engine::ui::CreateEventSystem(world);
    auto* ads = world.CreateObject("AdvertisementControl")->AddComponent<AdvertisementControl>();
    auto* canvas = engine::ui::CreateCanvas(world, "AdvertCanvas", 2000);
    auto* screen = canvas->gameObject().AddComponent<AdvertScreen>();
    auto* card = engine::ui::CreatePanel(&canvas->transform(), "Card", {800, 800});
    auto* countdown = engine::ui::CreateLabel(&card->transform(), "Countdown", "");
    auto* skip = engine::ui::CreateButton(&card->transform(), "Skip", "Skip");
    // The button talks to the advert service alone. The wrapper hears of the skip from there, and
    // the screen hides its card once no advert is showing.
    skip->onClick.AddListener([] { engine::Adverts::Instance().Skip(); });
    screen->card = engine::ObjectRef<engine::GameObject>(&card->gameObject());
    screen->countdown = engine::ObjectRef<engine::Component>(countdown);
    world.Step(0.1f);
    EXPECT_FALSE(card->gameObject().activeSelf());
    ads->ShowAd();
    world.Step(0.1f);
    EXPECT_TRUE(card->gameObject().activeSelf());
    EXPECT_EQ(countdown->text, "Your reward in 5");
    std::string why;
    // Pressed by name through the interface, so this covers the button's listener as well as the
    // service.
    ASSERT_TRUE(engine::ui::PressControl(world, "Skip", why)) << why;
    world.Step(0.1f);
    EXPECT_EQ(ads->currState, AdvertisementControl::AdState::SKIPPED);
    EXPECT_FALSE(card->gameObject().activeSelf());
}

}  // namespace
}  // namespace murkle
