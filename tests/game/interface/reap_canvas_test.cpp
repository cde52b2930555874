// The reap menu: high scores, the slide that centres the chosen game, the play button's one
// launch, the launch's failures, the pet's copy carried into the minigame, and the way back.
#include "tests/game/interface/interface_fixture.h"

namespace murkle {
namespace {

using State = GUIStateController::State;
using testing::LogCapture;

// The tints are compared exactly, so a button still blending between them would fail.
constexpr glm::vec4 White{1.0f};
constexpr glm::vec4 Green{0.0f, 1.0f, 0.0f, 1.0f};

// The menu as the main scene lays it out.
class ReapMenu : public testing::InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before building on its world.
        if (HasFatalFailure()) return;
        menu = content::ui::BuildReapMenu(canvas);
        // The state machine opens the menu through this reference, so it must be set before Open.
        gui->reapCanvas = menu;
        reap = menu->GetComponent<ReapCanvas>();
    }
    void Open() {
        gui->SetToReap();
        Run(0.6f);  // the entry, and the input lock of the state change
    }
    // Chooses a game and waits out the slide and the input lock.
    void Choose(const char* game) {
        Press(game);
        Run(0.7f);
    }
    engine::GameObject* menu = nullptr;
    ReapCanvas* reap = nullptr;
};

// The scores are set before the menu opens, since its labels are read once the entry is over.
// Collapse's score is left alone and shows the new game's 0.
TEST_F(ReapMenu, ShowsTheHighScoresAndCentresEachChosenGame) {
    gc->murkleData.miniScoreJump = 12;
    gc->murkleData.miniScoreDodge = 340;
    Open();
    ASSERT_TRUE(menu->activeSelf());
    // Fatal, because the lines below index the three labels.
    ASSERT_EQ(reap->scoreTexts.size(), 3u);
    EXPECT_EQ(reap->scoreTexts[0]->text, "Highscore: 12");   // Jump
    EXPECT_EQ(reap->scoreTexts[1]->text, "Highscore: 340");  // Dodge
    EXPECT_EQ(reap->scoreTexts[2]->text, "Highscore: 0");    // Collapse
    EXPECT_FALSE(reap->playButton->gameObject().activeSelf()) << "no game chosen yet";

    const float width = reap->myRect->width();
    const struct {
        const char* game;
        // The row moves against the button's place in it: Jump, the first, needs the row half a
        // width to the right, Collapse, the last, half a width to the left, and Dodge, in the
        // middle, none. The order of the cases makes the second slide cross the whole width.
        float rowX;
    } cases[] = {{"Collapse", -0.5f * width}, {"Jump", 0.5f * width}, {"Dodge", 0.0f}};
    for (const auto& c : cases) {
        Choose(c.game);
        EXPECT_FLOAT_EQ(reap->myRect->anchoredPosition.x, c.rowX) << c.game;
        for (const auto& button : reap->buttons) {
            // Checks every button after each choice, so the one chosen before must have gone back
            // to white.
            const bool chosen = button->gameObject().name == c.game;
            EXPECT_EQ(button->targetGraphic->color, chosen ? Green : White)
                << c.game << " chosen, " << button->gameObject().name;
        }
        EXPECT_TRUE(reap->playButton->gameObject().activeInHierarchy()) << c.game;
    }
}

TEST_F(ReapMenu, PlayPressedTwiceLaunchesOnceWithTheDressedPetCarriedOver) {
    int loads = 0;
    world->RegisterScene("DodgeTrackMinigame", [&loads](engine::World&) { ++loads; });
    Open();
    Choose("Dodge");
    Press("Play");
    // No step lies between the presses, so the second one meets a launch that has begun but not
    // yet loaded its scene.
    Press("Play");
    EXPECT_TRUE(reap->loadingMinigame);
    EXPECT_TRUE(PetAnimator().GetTrigger("Interact"));
    // Read before the scene changes, so that the comparison does not depend on the loader
    // afterwards.
    const std::string body = loader->murkleReference->name;
    Run(2.6f);

    EXPECT_EQ(loads, 1);
    EXPECT_EQ(gc->minigameName, "DodgeTrackMinigame");
    MurkleCarryOver* holder = MurkleCarryOver::Instance();
    ASSERT_NE(holder, nullptr);
    engine::GameObject* copy = holder->murkleCopyForMinigames.get();
    ASSERT_NE(copy, nullptr) << "the copy outlives the scene change";
    EXPECT_EQ(copy->name, body);
    EXPECT_FALSE(copy->activeSelf());
    // Dressed like the live pet: the skull worn on its skull point.
    const auto* points = copy->GetComponent<MurkleCustomSlots>();
    ASSERT_NE(points, nullptr);
    const engine::GameObject* skull = points->skull->childObject.get();
    ASSERT_NE(skull, nullptr);
    const std::string path = ModelOf(CustomisationCatalogue::Skulls, 0);
    // The model's object is named after the last part of its path. For a path without a slash,
    // npos + 1 wraps to 0 and the whole path is compared.
    EXPECT_EQ(skull->name, path.substr(path.find_last_of('/') + 1));
}

// This test registers no scene for Jump, so the launch runs its full course and fails only at the
// load.
TEST_F(ReapMenu, AMissingMinigameSceneLeavesTheMenuUsable) {
    LogCapture errors(engine::LogType::Error);
    Open();
    Choose("Jump");
    Press("Play");
    Run(2.6f);
    EXPECT_EQ(errors.Count("Scene 'PlatformJumpMinigame' is not part of this build."), 1u);
    EXPECT_FALSE(reap->loadingMinigame);
    EXPECT_TRUE(menu->activeInHierarchy());
    Press("Play");
    EXPECT_TRUE(reap->loadingMinigame) << "a second try starts a new launch";
}

TEST_F(ReapMenu, AnIndexWithoutAMinigameStopsTheLaunchAndFreesThePlayButton) {
    // With three games the valid indices are 0 to 2; 3 is the first one past the end and -1 the
    // first below.
    for (int32_t index : {3, -1}) {
        // Made anew for each index, so the count of one message holds for both passes.
        LogCapture errors(engine::LogType::Error);
        gc->minigameName.clear();
        Open();
        // Called directly, as no button of the menu gives such an index.
        reap->LoadMinigame(index);
        Run(2.6f);
        EXPECT_EQ(errors.Count("Minigame index out of range."), 1u) << index;
        EXPECT_FALSE(reap->loadingMinigame) << index;
        EXPECT_TRUE(gc->minigameName.empty()) << index;
        EXPECT_EQ(MurkleCarryOver::Instance(), nullptr) << index;
    }
}

TEST_F(ReapMenu, BackClosesTheMenuAndAsksForTheMainScreen) {
    Open();
    // Raised by hand first, so that the 0 read after the press must come from Back.
    PetAnimator().SetFloat("ReapMenu", 1.0f);
    Press("Back");
    EXPECT_FLOAT_EQ(PetAnimator().GetFloat("ReapMenu"), 0.0f);
    EXPECT_TRUE(menu->activeSelf()) << "hidden once its close animation has played";
    Run(0.3f);
    EXPECT_FALSE(menu->activeSelf());
    // Looks at the newest request made to the state machine, not at the state it is in.
    EXPECT_EQ(gui->requestedStates.back(), State::MAIN);
}

TEST_F(ReapMenu, HidingTheMenuDuringALaunchLetsTheNextLaunchStart) {
    Open();
    Choose("Jump");
    Press("Play");
    Press("Back");  // the send-off stops with the menu
    Run(0.5f);
    Open();
    // The flag has to be down again here, because a Play press during a launch is ignored and the
    // menu could not launch any more.
    EXPECT_FALSE(reap->loadingMinigame);
}

// ---- the slide, on a bare menu ----

class ReapRow : public testing::InterfaceWorld {
protected:
    // A menu with buttons where filled[i] is true, a row 800 wide and an animator that keeps
    // its triggers (no states consume them).
    ReapCanvas* Make(const std::vector<bool>& filled) {
        engine::GameObject* root = world->CreateObject("Menu", canvas);
        root->AddComponent<engine::ui::RectTransform>();
        engine::anim::ControllerBuilder b("Bare");
        b.Trigger("Open").Trigger("Close").Trigger("Return").Trigger("PlayButtonUp");
        b.Layer("Base").State("Still");
        // The animator goes on before ReapCanvas; nothing in this fixture sets myAnim, so the
        // component has to find it for itself.
        root->AddComponent<engine::anim::Animator>()->SetController(b.Build());
        auto* reap = root->AddComponent<ReapCanvas>();
        reap->myRect = engine::ui::CreateElement(&root->transform(), "Row", {800, 100});
        // A false entry becomes a null button instead of being dropped, so later buttons keep
        // their index.
        for (bool f : filled)
            reap->buttons.emplace_back(
                f ? engine::ui::CreateButton(&root->transform(), "Game", "Game") : nullptr);
        reap->playButton = engine::ui::CreateButton(&root->transform(), "Play", "Play");
        return reap;
    }
};

TEST_F(ReapRow, CentresTheChosenButtonAmongThoseThatExist) {
    // The expected place is 400 - 800 * position / (count - 1), counting existing buttons. Index 1
    // of three gives 400 - 800 * 1/2 = 0. With the middle one missing, index 2 is position 1 of
    // two: 400 - 800 = -400. A single button stays at 400.
    const struct {
        std::vector<bool> filled;
        int32_t index;
        float rowX;
    } cases[] = {
        {{true, true, true}, 0, 400.0f},   {{true, true, true}, 1, 0.0f},
        {{true, true, true}, 2, -400.0f},  {{true}, 0, 400.0f},  // one button: no division by 0
        {{true, false, true}, 2, -400.0f},
    };
    for (const auto& c : cases) {
        ReapCanvas* reap = Make(c.filled);
        reap->ButtonPressed(c.index);
        EXPECT_TRUE(reap->myAnim->GetTrigger("Return"));
        Run(0.3f);
        EXPECT_TRUE(reap->myAnim->GetTrigger("PlayButtonUp")) << "raised half way";
        EXPECT_FALSE(reap->myAnim->GetTrigger("Return")) << "and the return withdrawn";
        Run(0.3f);
        EXPECT_FLOAT_EQ(reap->myRect->anchoredPosition.x, c.rowX)
            << c.filled.size() << " buttons, index " << c.index;
        EXPECT_FALSE(std::isnan(reap->myRect->anchoredPosition.x));
        // Invokes the click itself, so neither the pointer nor an input lock plays a part in the
        // result.
        reap->playButton->onClick.Invoke();
        EXPECT_TRUE(reap->loadingMinigame) << "the play button launches the chosen game";
        // The menu goes while its launch is under way, and the run that follows is as long as the
        // other tests allow for a launch, so leftovers would show up before the next case builds
        // its own menu.
        world->Destroy(&reap->gameObject());
        Run(2.6f);
    }
}

}  // namespace
}  // namespace murkle
