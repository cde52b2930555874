// The interface state machine and the energy bar on their own: the fade after ten seconds
// without a touch and its return, the main screen asked for while it is up, the counted input
// lock and its warning, the coin count after collecting, the safe area of each canvas, and the
// bar's size, maximum and fill by the pet's mood and energy.
#include "engine/input/input.h"
#include "tests/game/interface/interface_fixture.h"

namespace murkle {
namespace {

using State = GUIStateController::State;

// Triggers that stay set until read, on one empty state: what the state machine asked for
// shows.
engine::anim::ControllerPtr Recorder() {
    engine::anim::ControllerBuilder b("Recorder");
    for (const char* trigger : {"Open", "Close", "On", "Off"})
        b.Trigger(trigger);
    b.Layer("Base").State("Still");
    return b.Build();
}

class StateMachine : public testing::InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        if (HasFatalFailure()) return;
        for (auto* anim :
             {&gui->motivationBarAnim, &gui->settingButtonAnim, &gui->currencyDispAnim}) {
            auto* a =
                world->CreateObject("Animated", canvas)->AddComponent<engine::anim::Animator>();
            a->SetController(Recorder());
            *anim = a;
        }
        main = world->CreateObject("MainButtons", canvas);
        main->AddComponent<engine::anim::Animator>()->SetController(Recorder());
        gui->mainCanvas = main;
        gui->mainButtonsAnim = main->GetComponent<engine::anim::Animator>();
        gui->SetState(State::MAIN);
        Run(1.0f);
        Clear();
    }
    // Reads and clears what was asked of each animator: "Off" for the bar, the gear and the
    // buttons' "Close" when faded, and so on.
    std::string Asked(engine::anim::Animator& a) {
        std::string asked;
        for (const char* trigger : {"Open", "Close", "On", "Off"})
            if (a.GetTrigger(trigger))
                asked += asked.empty() ? trigger : std::string(" ") + trigger;
        return asked;
    }
    void Clear() {
        for (auto* a : {gui->motivationBarAnim.get(), gui->settingButtonAnim.get(),
                        gui->currencyDispAnim.get(), gui->mainButtonsAnim.get()})
            for (const char* trigger : {"Open", "Close", "On", "Off"})
                a->ResetTrigger(trigger);
    }
    engine::ui::PointerInputModule* Module() {
        return engine::ui::EventSystem::current()->GetInputModules().front();
    }
    engine::GameObject* main = nullptr;
};

TEST_F(StateMachine, TenSecondsWithoutATouchFadeTheInterfaceAndATouchBringsItBack) {
    Run(8.5f);  // ten seconds since the main screen opened, less the second of setting up
    EXPECT_FALSE(gui->fadedUI);
    Run(0.6f);
    EXPECT_TRUE(gui->fadedUI);
    EXPECT_EQ(Asked(*gui->motivationBarAnim), "Off");
    EXPECT_EQ(Asked(*gui->settingButtonAnim), "Off");
    EXPECT_EQ(Asked(*gui->mainButtonsAnim), "Close");
    Clear();
    Run(5.0f);
    EXPECT_EQ(Asked(*gui->mainButtonsAnim), "") << "faded once, not every frame";

    pet->isTouch = true;
    Step();
    EXPECT_FALSE(gui->fadedUI);
    EXPECT_EQ(Asked(*gui->motivationBarAnim), "On");
    EXPECT_EQ(Asked(*gui->settingButtonAnim), "On");
    EXPECT_EQ(Asked(*gui->mainButtonsAnim), "Open");
    // A held touch keeps the timer full; it runs again from the touch's end.
    Run(12.0f);
    EXPECT_FALSE(gui->fadedUI);
    pet->isTouch = false;
    Run(9.5f);
    EXPECT_FALSE(gui->fadedUI);
    Run(0.6f);
    EXPECT_TRUE(gui->fadedUI);

    // Outside the main screen nothing fades.
    pet->isTouch = true;
    Step();
    pet->isTouch = false;
    gui->SetState(State::REAP);
    Run(12.0f);
    EXPECT_FALSE(gui->fadedUI);
}

TEST_F(StateMachine, TheMainScreenAskedForWhileItIsUpKeepsItsButtons) {
    ASSERT_TRUE(main->activeSelf());
    for (int again = 0; again < 3; ++again) {
        gui->SetState(State::MAIN);
        Run(0.2f);
    }
    Run(2.0f);  // past any close that was asked for
    EXPECT_TRUE(main->activeSelf());
    EXPECT_EQ(gui->GetState(), State::MAIN);
    // Leaving hides them once their close has played; coming back at once keeps them.
    gui->SetState(State::REAP);
    Run(1.5f);
    EXPECT_FALSE(main->activeSelf());
    gui->SetState(State::MAIN);
    Step();
    Step();
    EXPECT_TRUE(main->activeSelf());
    EXPECT_NE(Asked(*gui->mainButtonsAnim).find("Open"), std::string::npos);
    gui->SetState(State::REAP);
    gui->SetState(State::MAIN);
    Run(1.5f);
    EXPECT_TRUE(main->activeSelf()) << "a close cut short by the main screen";
}

TEST_F(StateMachine, InputComesBackOnlyWhenEveryLockIsUndoneAndTooManyUnlocksWarn) {
    ASSERT_TRUE(Module()->enabled());
    gui->DisableUI();
    gui->DisableUI();
    EXPECT_FALSE(Module()->enabled());
    gui->EnableUI(true);
    EXPECT_FALSE(Module()->enabled()) << "one lock is still held";
    gui->EnableUI(true);
    EXPECT_TRUE(Module()->enabled());
    gui->EnableUI(false);  // false locks
    EXPECT_FALSE(Module()->enabled());
    gui->EnableUI(true);

    testing::LogCapture warnings(engine::LogType::Warning);
    gui->EnableUI(true);
    EXPECT_EQ(warnings.Count("Warning: EnableUI() called more than DisableUI()"), 1u);
    EXPECT_TRUE(Module()->enabled());
    gui->disableCount = 0;

    // A timed lock, and one taken by every change of state, give input back by themselves.
    gui->TempDisableUI(0.3f);
    EXPECT_FALSE(Module()->enabled());
    Run(0.4f);
    EXPECT_TRUE(Module()->enabled());
    gui->SetState(State::MAIN);
    EXPECT_FALSE(Module()->enabled());
    Run(0.6f);
    EXPECT_TRUE(Module()->enabled());
}

TEST_F(StateMachine, CollectingCountsTheCountersUpAndPutsThemAway) {
    auto* souls = engine::ui::CreateLabel(canvas, "Souls", "");
    auto* gems = engine::ui::CreateLabel(canvas, "Gems", "");
    gui->soulsCurrencyDisplay = souls;
    gui->gemsCurrencyDisplay = gems;
    Step();
    ReaperData& d = gc->murkleData;
    const int32_t startSouls = d.currencySouls, startGems = d.currencyGems;
    d.currencySouls += 300;
    d.currencyGems += 4;
    gui->gemsGained = 4;
    gui->RewardsCollected(startSouls, startGems, true);
    Step();
    EXPECT_TRUE(gui->updatingCurrencyDisplay);
    EXPECT_EQ(souls->text, std::to_string(startSouls)) << "the count starts where it was";
    EXPECT_EQ(gems->text, std::to_string(startGems));
    EXPECT_EQ(Asked(*gui->currencyDispAnim), "On");
    Clear();
    Run(1.1f);  // 0.6 s still, then half the count
    const int shown = std::stoi(souls->text);
    EXPECT_GT(shown, startSouls);
    EXPECT_LT(shown, startSouls + 300);
    Run(0.6f);
    EXPECT_EQ(souls->text, std::to_string(startSouls + 300));
    EXPECT_EQ(gems->text, std::to_string(startGems + 4));
    Run(1.1f);
    EXPECT_EQ(Asked(*gui->currencyDispAnim), "Off");
    Run(0.7f);
    EXPECT_FALSE(gui->updatingCurrencyDisplay);

    // Without gems the gem counter is left to the plain refresh, which shows the state.
    d.currencyGems += 2;
    gui->RewardsCollected(d.currencySouls, 0, false);
    Run(0.2f);
    EXPECT_EQ(gems->text, std::to_string(startGems + 4)) << "not counted, not refreshed yet";
    Run(3.5f);
    EXPECT_EQ(gems->text, std::to_string(startGems + 6));
}

TEST_F(StateMachine, EveryCanvasKeepsItsSafeAreaAndTheScreenIsWatched) {
    engine::Input& input = engine::Input::Of(*world);
    const glm::vec2 screen = input.screenSize();
    engine::ui::Canvas* other = engine::ui::CreateCanvas(*world, "Other");
    auto* safe = engine::ui::CreateElement(&other->transform(), "SafeArea", {100, 100});
    safe->anchorMin = {0.2f, 0.2f};
    safe->anchorMax = {0.3f, 0.3f};
    auto* helper = other->gameObject().AddComponent<CanvasHelper>();
    EXPECT_EQ(safe->anchorMin, glm::vec2(0.0f)) << "a window has no notches";
    EXPECT_EQ(safe->anchorMax, glm::vec2(1.0f));
    EXPECT_EQ(helper->GetSafeAreaSize(), screen);

    int resized = 0, turned = 0;
    CanvasHelper::onResolutionChange = [&] { ++resized; };
    CanvasHelper::onOrientationChange = [&] { ++turned; };
    Step();
    EXPECT_EQ(resized + turned, 0);
    input.SetScreenSize({screen.x, screen.y * 0.9f});  // taller than wide still
    Step();
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(turned, 0);
    input.SetScreenSize({screen.y, screen.x});  // on its side
    Step();
    EXPECT_EQ(resized, 2);
    EXPECT_EQ(turned, 1);
    EXPECT_TRUE(CanvasHelper::isLandscape);
    Step();
    EXPECT_EQ(resized + turned, 3) << "each change once";
    input.SetScreenSize(screen);
    Step();
    CanvasHelper::onResolutionChange = nullptr;
    CanvasHelper::onOrientationChange = nullptr;
    EXPECT_FALSE(CanvasHelper::isLandscape);
}

// ---- the energy bar ----

class EnergyBar : public testing::InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        if (HasFatalFailure()) return;
        gc->gameLoadedCorrectly = true;
        slider = engine::ui::CreateFillBar(canvas, "Energy", {300, 50});
        bar = slider->gameObject().AddComponent<MotivationBar>();
        bar->motivationBar = slider;
    }
    float Width() const {
        return slider->gameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta.x;
    }
    engine::ui::Slider* slider = nullptr;
    MotivationBar* bar = nullptr;
};

TEST_F(EnergyBar, ItsLengthAndMaximumFollowTheMood) {
    gc->murkleData.motivationAmount = 100.5f;
    Step();  // the bar starts
    EXPECT_EQ(slider->value(), 100.0f) << "whole points";
    for (int32_t mood : {0, 2, 4, 1}) {
        SCOPED_TRACE(mood);
        gc->murkleData.emotionalState = mood;
        Step();
        EXPECT_EQ(gc->murkleData.maxMotivation, 240 + 60 * mood);
        EXPECT_EQ(slider->maxValue(), static_cast<float>(240 + 60 * mood));
        EXPECT_EQ(Width(), 300.0f + 75.0f * static_cast<float>(mood));
        EXPECT_EQ(slider->value(), 100.0f);
    }
}

TEST_F(EnergyBar, GainsFillWithinASecondAndEndOnTheEnergyLossesShowAtOnce) {
    gc->murkleData.emotionalState = 2;
    gc->murkleData.motivationAmount = 100.0f;
    Step();
    gc->murkleData.motivationAmount = 170.4f;
    Step();
    Run(0.3f);
    EXPECT_GT(slider->value(), 100.0f);
    EXPECT_LT(slider->value(), 170.0f) << "filling, not jumping";
    Run(0.8f);
    EXPECT_EQ(slider->value(), 170.0f) << "ends on the energy's whole points";
    gc->murkleData.motivationAmount = 171.4f;  // one point: straight on
    Step();
    EXPECT_EQ(slider->value(), 171.0f);
    gc->murkleData.motivationAmount = 20.0f;
    Step();
    EXPECT_EQ(slider->value(), 20.0f);
    // A fill started while another runs takes over: the bar ends on the newest energy.
    gc->murkleData.motivationAmount = 120.0f;
    Step();
    Run(0.2f);
    gc->murkleData.motivationAmount = 200.0f;
    Step();
    Run(1.2f);
    EXPECT_EQ(slider->value(), 200.0f);
}

}  // namespace
}  // namespace murkle
