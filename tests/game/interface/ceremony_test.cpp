// The rank-up ceremony and the rank display that leads to it: what the ceremony changes (mood,
// energy), what it must leave as it was (the saved background), how long it takes, and the
// motivation panel that follows its interface state.
#include <glm/gtc/epsilon.hpp>

#include "tests/game/interface/interface_fixture.h"

namespace murkle {
namespace {

using State = GUIStateController::State;

// Plays the rank-up ceremony and the panel that leads to it frame by frame, and reads the outcome
// from the saved data, the background picture and the pet's animator. The ceremony is built over
// the same image the loader holds, so a picture that is merely shown can be told from a key that
// is saved. The panel is never opened or closed directly: the tests set a state or press a button,
// let frames run and see whether it is active.
class Ceremony : public testing::InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the set-up would go on with a null pet.
        if (HasFatalFailure()) return;
        background = engine::ui::CreateImage(canvas, "Background", "", {0, 0});
        loader->bgImage = background;
        gc->murkleData.bg_main_set = "02_bg_moon";
        loader->LoadEnvironCustomisations();
        gui->CeremonyController = content::ui::BuildCeremony(canvas, background);
        ceremony = gui->CeremonyController->GetComponent<CeremonyProcess>();
        Step();
    }
    engine::ui::Image* background = nullptr;
    CeremonyProcess* ceremony = nullptr;
};

TEST_F(Ceremony, RaisesMoodAndEnergyAndPutsTheSavedBackgroundBack) {
    const std::string moon = AssetLoader::Instance().LoadSprite("02_bg_moon");
    const std::string skull = AssetLoader::Instance().LoadSprite("bg_skull");
    const struct { int32_t mood, moodAfter; } cases[] = {{2, 3}, {4, 4}};
    for (const auto& c : cases) {
        ReaperData& d = gc->murkleData;
        d.emotionalState = c.mood;
        // Gives 360 for mood 2 and 480 for mood 4, both well above the 148 expected at the end.
        d.maxMotivation = 240 + 60 * c.mood;
        d.motivationAmount = 100.0f;
        gui->requestedStates.clear();
        gui->SetState(State::CEREMONY);
        const float start = world->time();
        bool sawSkull = false, sawPool = false;
        float mainAt = -1.0f;
        // Twelve seconds is a way out: if MAIN is not requested, mainAt stays at -1 and the lower
        // bound below fails instead of the test hanging.
        while (mainAt < 0.0f && world->time() - start < 12.0f) {
            Step();
            // Checked after each frame, since a key saved midway and put back at the end would
            // slip past the checks after the loop.
            ASSERT_NE(d.bg_main_set.value_or(""), "bg_skull") << "the skull is only shown";
            sawSkull |= background->picture == skull;
            sawPool |= ceremony->poolPos->transform().childCount() > 0;
            // The window is one frame wide, to keep the repeat from coming on several frames. Had
            // it restarted the sequence, MAIN would come near 3 + 8.5 = 11.5 seconds, past the
            // upper bound of about 8.67.
            if (world->time() - start > 3.0f && world->time() - start < 3.0f + Frame)
                ceremony->GoToCeremony();  // asked again while running: ignored
            if (gui->requestedStates.back() == State::MAIN) mainAt = world->time() - start;
        }
        EXPECT_TRUE(sawSkull && sawPool) << "mood " << c.mood;
        EXPECT_GE(mainAt, 8.5f) << "mood " << c.mood;
        EXPECT_LE(mainAt, 8.5f + 10 * Frame) << "mood " << c.mood;
        EXPECT_EQ(d.emotionalState, c.moodAfter);
        EXPECT_FLOAT_EQ(d.motivationAmount, 148.0f);
        EXPECT_EQ(d.bg_main_set.value_or(""), "02_bg_moon");
        EXPECT_EQ(background->picture, moon);
        EXPECT_EQ(ceremony->poolPos->transform().childCount(), 0u) << "the pool is taken away";
        EXPECT_FALSE(ceremony->particles) << "and the sparkles";
        EXPECT_TRUE(PetAnimator().GetTrigger("Surprise"));
        // The test animator has no transition to use up the trigger, so it would stay set and let
        // the next mood pass unproved.
        PetAnimator().ResetTrigger("Surprise");
    }
}

// ---- the rank display ----

class MotivationPanel : public testing::InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        if (HasFatalFailure()) return;
        panel = content::ui::BuildMotivationPanel(canvas);
    }
    engine::GameObject* panel = nullptr;
};

TEST_F(MotivationPanel, OpensInItsStateAndItsButtonsLeadToTheCeremonyOrBack) {
    EXPECT_FALSE(panel->activeSelf());
    const struct {
        const char* button;
        State next;
    } cases[] = {{"RankUp", State::CEREMONY}, {"RankBack", State::MAIN}};
    for (const auto& c : cases) {
        gui->SetState(State::MOTIVATION);
        Run(0.6f);
        ASSERT_TRUE(panel->activeSelf()) << c.button;
        Press(c.button);
        // Read before another frame runs, so the button has to request the state within the press
        // itself.
        EXPECT_EQ(gui->requestedStates.back(), c.next);
        Run(0.4f);
        EXPECT_FALSE(panel->activeSelf()) << "closed on leaving the state, " << c.button;
        Run(0.3f);
    }
}

// The rank the pet has, from the body it wears, is named and its medal ringed.
TEST_F(MotivationPanel, ShowsTheRankAndMethodOfTheBodyWorn) {
    const struct {
        int32_t body;
        const char* shown;
        int ringed;  // 0 none, else the medal 1..3
    } cases[] = {{0, "Baby: no rank yet", 0},
                 {1, "Child, Neutral method", 1},
                 {5, "Teen, Chase method", 2},
                 {15, "Adult, Chase-Force method", 3},
                 {21, "Adult, Guide-Chase method", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Set before the state is entered; each pass ends by leaving the state, so the next body
        // is met by a fresh opening.
        gc->murkleData.g_itemID[CustomisationCatalogue::Cloaks] = c.body;
        gui->SetState(State::MOTIVATION);
        Run(0.6f);
        const engine::Transform* found = panel->transform().Find("RankValue");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->gameObject().GetComponent<engine::ui::Text>()->text, c.shown);
        for (int medal = 1; medal <= 3; ++medal) {
            const engine::Transform* m = panel->transform().Find("Rank" + std::to_string(medal));
            ASSERT_NE(m, nullptr);
            // All three medals are compared, so a second ring fails too: body 5 needs false, true,
            // false, and body 0 matches no medal and needs three times false.
            EXPECT_EQ(m->Find("CurrentRank")->gameObject().activeSelf(), medal == c.ringed)
                << medal;
        }
        gui->SetState(State::MAIN);
        Run(0.7f);
    }
}

}  // namespace
}  // namespace murkle
