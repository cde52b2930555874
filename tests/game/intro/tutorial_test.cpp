// The tutorial: the steps table walked section by section with what each section shows, the
// hints and the stale-hint rule, resuming at stage 4 and after the horns were bought, the
// category buttons, the skip switch, and the take-up of the saved section on a scene reload.
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/session/session.h"
#include "tests/game/intro/intro_fixture.h"

namespace murkle::testing {
namespace {

class TutorialTest : public IntroFixture {
protected:
    enum Button {
        Customise,
        Toys,
        Reap,
        Quests,
        Sets,
        Settings,
        CustExit,
        PlayExit,
        ReapExit,
        Final,
        HornsHand,
        ButtonCount
    };

    void SetUp() override {
        IntroFixture::SetUp();
        engine::ui::Canvas* canvas = engine::ui::CreateCanvas(*world, "Main", 0);
        const char* names[] = {"Customise", "Toys",     "Reap",     "Quests",
                               "Sets",      "Settings", "CustBack", "PlayBack",
                               "ReapBack",  "Final",    "HornsHand"};
        for (int i = 0; i < ButtonCount; ++i)
            buttons[i] =
                &engine::ui::CreateButton(&canvas->transform(), names[i], names[i])->gameObject();
        tutorial->customisationButton = buttons[Customise];
        tutorial->toysButton = buttons[Toys];
        tutorial->minigameButton = buttons[Reap];
        tutorial->questPageButton = buttons[Quests];
        tutorial->setsPageButton = buttons[Sets];
        tutorial->settingsButton = buttons[Settings];
        tutorial->custExitButton = buttons[CustExit];
        tutorial->playExitButton = buttons[PlayExit];
        tutorial->reapExitButton = buttons[ReapExit];
        tutorial->finalPanel = buttons[Final];
        tutorial->hornsHand = buttons[HornsHand];
        buttons[HornsHand]->SetActive(false);  // the customisation menu's, hidden until needed
        // The category buttons as the dressing menu names them, in the tutorial's order.
        const char* categories[] = {"Skulls", "Hats", "Glasses", "Horns",  "Scythes",    "Neck",
                                    "Wings",  "Pins", "OffHand", "Cloaks", "Backgrounds"};
        for (size_t i = 0; i < tutorial->custCategoryButtons.size(); ++i)
            tutorial->custCategoryButtons[i] =
                engine::ui::CreateButton(&canvas->transform(), categories[i], "");
        for (int section = 0; section <= 3; ++section) {
            auto* hint = world->CreateObject("Section" + std::to_string(section))
                             ->AddComponent<engine::anim::Animator>();
            hint->SetController(Triggers({"Step0", "Step1", "Step2", "Step3", "Step4", "Done"}));
            hints[section] = hint;
            tutorial->targetAnimators.push_back({"Section" + std::to_string(section), hint});
        }
        Frame();  // start-up; the introduction begins but plays no part here
    }

    int32_t& stage() { return gc->murkleData.tutorialStage; }

    // Which of the buttons are shown, as a string of 0s and 1s in Button order.
    std::string Shown() const {
        std::string s;
        for (const engine::GameObject* b : buttons)
            s += b->activeSelf() ? '1' : '0';
        return s;
    }

    std::vector<std::string> AnalyticsEvents() const {
        std::ifstream in(dataDir / "analytics.jsonl");
        std::vector<std::string> events;
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            std::string text = event["event"].get<std::string>();
            if (event.contains("fields")) text += " " + event["fields"]["stage"].get<std::string>();
            events.push_back(text);
        }
        return events;
    }

    engine::GameObject* buttons[ButtonCount] = {};
    engine::anim::Animator* hints[4] = {};
};

// Each section takes its number of steps; section 4 is passed over at once; the last step of
// section 5 completes the tutorial. Each section shows only what it leads to, and the settings
// gear with the skip switch.
TEST_F(TutorialTest, TheStepsTableLeadsThroughEverySection) {
    struct Section {
        int32_t stage;
        int steps;
        const char* shown;  // in Button order
    };
    const Section sections[] = {{0, 3, "00000100000"},
                                {1, 5, "10000100001"},
                                {2, 4, "01000100000"},
                                {3, 3, "00100100000"},
                                {5, 2, "00000100000"}};
    stage() = 0;
    tutorial->RunStartUp();
    for (const Section& s : sections) {
        ASSERT_EQ(stage(), s.stage);
        EXPECT_EQ(Shown(), s.shown) << s.stage;
        for (int step = 0; step < s.steps; ++step) {
            EXPECT_EQ(tutorial->currStep, step) << s.stage;
            EXPECT_EQ(stage(), s.stage);
            if (s.stage == 1 && step == 3) tutorial->CustTutorialLastStep();  // bought
            tutorial->AdvanceTutorialStep();
        }
    }
    EXPECT_EQ(stage(), 6);
    EXPECT_TRUE(tutorial->tutorialComplete);
    EXPECT_EQ(Shown(), "11111111100");  // every button back, the final panel and hand gone
    const std::vector<std::string> expected = {
        "tutorial_start",  "tutorial_step 1", "tutorial_step 2",  "tutorial_step 3",
        "tutorial_step 4", "tutorial_step 6", "tutorial_complete"};
    EXPECT_EQ(AnalyticsEvents(), expected);
    // Reports after the end change nothing.
    tutorial->AdvanceTutorialStep();
    EXPECT_EQ(stage(), 6);
    EXPECT_EQ(tutorial->currStep, 0);
}

// A step's hint plays after its delay; one whose step the player finished during the delay
// never plays.
TEST_F(TutorialTest, AStaleHintNeverPlays) {
    stage() = 0;
    tutorial->RunStartUp();  // the first hint is due in 3.5 s
    Seconds(1.0f);
    tutorial->AdvanceTutorialStep();  // done early: the next hint is due in 3 s
    Seconds(2.7f);
    EXPECT_FALSE(hints[0]->GetTrigger("Step0"));
    EXPECT_FALSE(hints[0]->GetTrigger("Step1"));
    Seconds(0.5f);
    EXPECT_FALSE(hints[0]->GetTrigger("Step0"));
    EXPECT_TRUE(hints[0]->GetTrigger("Step1"));
    EXPECT_FALSE(hints[0]->GetTrigger("Done"));
    // Completing the step ends its hint.
    tutorial->AdvanceTutorialStep();
    EXPECT_FALSE(hints[0]->GetTrigger("Step1"));
    EXPECT_TRUE(hints[0]->GetTrigger("Done"));
}

// "Choose a game" points at the games as soon as the reap menu is open.
TEST_F(TutorialTest, TheChooseAGameHintShowsAsTheReapMenuOpens) {
    stage() = 3;
    tutorial->RunStartUp();
    tutorial->AdvanceTutorialStep();  // the reap menu opened
    Seconds(0.1f);
    EXPECT_TRUE(hints[3]->GetTrigger("Step1"));
}

// Where a start-up resumes: stage 4 is passed to 5 at once; section 1 with its horns already
// bought is passed to 2 (its steps could never be reported); the step always starts at 0.
TEST_F(TutorialTest, AStartUpResumesTheSavedSectionAtItsFirstStep) {
    struct Case {
        int32_t saved;
        bool hornsOwned;
        int32_t resumed;
    };
    const Case cases[] = {{4, false, 5}, {1, false, 1}, {1, true, 2}, {3, true, 3}, {6, false, 6}};
    for (const Case& c : cases) {
        for (CustomisationData& category : gc->murkleData.murkleCust)
            for (ItemStatus& item : category.items)
                if (item.itemName == std::string(Tutorial::TutorialItem))
                    item.isPurchased = c.hornsOwned;
        stage() = c.saved;
        tutorial->currStep = 2;
        tutorial->tutorialComplete = false;
        tutorial->RunStartUp();
        EXPECT_EQ(stage(), c.resumed) << c.saved;
        EXPECT_EQ(tutorial->currStep, 0) << c.saved;
        EXPECT_EQ(tutorial->tutorialComplete, c.resumed == 6) << c.saved;
    }
}

// During the customisation section only the horns' category is usable; after the tutorial the
// default set is, and every other category that holds items (not the empty Pins and OffHand),
// whatever came before.
TEST_F(TutorialTest, CategoryButtonsFollowTheSectionThenEveryCategoryWithItems) {
    auto usable = [&] {
        std::array<bool, 11> u{};
        for (size_t i = 0; i < u.size(); ++i)
            u[i] = tutorial->custCategoryButtons[i]->interactable;
        return u;
    };
    // Items in every category of the catalogue's slots but Pins (3) and OffHand (8).
    gc->murkleData.murkleCust.assign(11, {});
    for (size_t slot : {0, 1, 2, 4, 5, 6, 7, 9, 10})
        gc->murkleData.murkleCust[slot].items.push_back({std::string("item"), true, false});
    const std::array<bool, 11> afterwards = {true, true,  true,  true, true, true,
                                             true, false, false, true, true};
    stage() = 1;
    tutorial->RunStartUp();
    EXPECT_EQ(usable(), Tutorial::custTutorial);
    tutorial->CompleteTutorial();
    EXPECT_EQ(usable(), afterwards);
    for (auto& button : tutorial->custCategoryButtons)
        button->interactable = !button->interactable;
    tutorial->CompleteTutorial();
    EXPECT_EQ(usable(), afterwards);
}

// Showing the switch sets it to whether the tutorial is done, without completing anything;
// any change the player makes completes the tutorial.
TEST_F(TutorialTest, TheSkipSwitchCompletesOnAnyChangeButNotWhenShown) {
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas(*world, "Settings", 10);
    engine::GameObject* panel = world->CreateObject("SettingsPanel", &canvas->transform());
    engine::ui::Toggle* toggle = engine::ui::CreateToggle(&panel->transform(), "SkipTutorial");
    auto* skip = toggle->gameObject().AddComponent<ToggleTutorial>();
    skip->toggleObject = toggle;
    toggle->onValueChanged.AddListener([skip](bool on) { skip->switchTutorial(on); });
    panel->SetActive(false);

    for (const bool startOn : {false, true}) {
        stage() = 2;
        tutorial->RunStartUp();
        toggle->SetIsOnWithoutNotify(startOn);
        panel->SetActive(true);  // shown
        EXPECT_FALSE(toggle->isOn()) << startOn;
        EXPECT_FALSE(tutorial->tutorialComplete) << startOn;
        EXPECT_EQ(stage(), 2) << startOn;
        panel->SetActive(false);
        panel->SetActive(true);
        EXPECT_FALSE(tutorial->tutorialComplete) << startOn;
        toggle->SetIsOn(!toggle->isOn());  // the player flips it
        EXPECT_TRUE(tutorial->tutorialComplete) << startOn;
        EXPECT_EQ(stage(), 6) << startOn;
        panel->SetActive(false);
        panel->SetActive(true);  // shown again: on, since the tutorial is done
        EXPECT_TRUE(toggle->isOn());
        toggle->SetIsOn(false);  // turning it off also completes (it already is)
        EXPECT_TRUE(tutorial->tutorialComplete);
        panel->SetActive(false);
    }
}

// A main scene loaded again (as after a minigame) gets a fresh tutorial that takes up the saved
// section: a completed tutorial reads complete, and section 5 hides its buttons again.
TEST(TutorialReload, AReloadedMainSceneTakesUpTheSavedSection) {
    const auto dir = std::filesystem::path(::testing::TempDir()) /
                     ("murkle_tutorial_reload_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::World world;
    world.dataPath = dir.string();
    content::RegisterData();
    world.RegisterScene("MainPetScene", [](engine::World& w) {
        auto* gc = w.CreateObject("GameControl")->AddComponent<GameControl>();
        InstallSession(*gc);
        gc->loadSavedData = false;
        auto* tutorial = w.CreateObject("Tutorial")->AddComponent<Tutorial>();
        tutorial->customisationButton = w.CreateObject("Customise");
    });
    world.LoadScene("MainPetScene");
    world.Step(1.0f / 60.0f);
    for (const int32_t saved : {5, 6}) {
        GameControl::Instance()->murkleData.tutorialStage = saved;
        world.LoadScene("MainPetScene");
        world.Step(1.0f / 60.0f);
        Tutorial* fresh = Tutorial::Instance();
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->tutorialComplete, saved == 6);
        EXPECT_EQ(fresh->customisationButton->activeSelf(), saved == 6);
        EXPECT_EQ(GameControl::Instance()->murkleData.tutorialStage, saved);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace murkle::testing
