// Play mode: the release and throw rules on their own, then the overlay on a hand-made pet:
// picking and paying, throws, brushing, the sandbag, leaving, and the small touch helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/resources.h"
#include "game/play/play.h"
#include "game/quests/quests.h"
#include "tests/game/pet/pet_fixture.h"

namespace murkle::testing {
namespace {

using Overlay = CameraOverlayPlay;
using Action = Overlay::objectAction;
using Touch = Overlay::TouchState;
// One frame at 60 frames a second, used below to turn speeds into the drag step of a single frame.
constexpr float Dt = 1.0f / 60.0f;

TEST(PlayRules, ReleasesAreThrownOnlyWhenQuickAndWithin45DegreesOfUp) {
    struct Case {
        int32_t type;
        glm::vec3 step;  // the last drag step, over one frame
        Action expected;
    };
    // A speed times Dt is one frame's step: 0.51 units a second gives 0.0085, just over the limit,
    // and 0.49 gives about 0.0082, just under it.
    const float slow = 0.49f * Dt, quick = 0.51f * Dt;
    // The angle is measured from straight up and the limit is exclusive: (0.0999, 0.1) is about
    // 44.97 degrees and flies, while (0.1, 0.1) is exactly 45 and does not. Both conditions must
    // hold, so the long step (0.3, 0.1) fails on its angle alone.
    const Case cases[] = {
        {0, {0, quick, 0}, Action::TOMURKLE},
        {0, {0, slow, 0}, Action::LETGO},           // below 0.5 units a second
        {1, {0.1f, 0.1f, 0}, Action::LETGO},        // exactly 45 degrees
        {2, {-0.1f, 0.1f, 0}, Action::LETGO},       // 45 the other way
        {2, {0.0999f, 0.1f, 0}, Action::TOMURKLE},  // just inside
        {0, {-0.05f, 0.1f, 0}, Action::TOMURKLE},   // leaning left
        {0, {0.3f, 0.1f, 0}, Action::LETGO},        // sideways
        {0, {0, -0.2f, 0}, Action::LETGO},          // down
        {3, {0, 0.5f, 0}, Action::LETGO},           // a brush is never thrown
        {4, {0, 0.5f, 0}, Action::LETGO},           // nor a sandbag
        {0, {0, 0, 0}, Action::LETGO},              // still
    };
    for (const Case& c : cases)
        EXPECT_EQ(Overlay::ClassifyRelease(c.type, c.step, Dt), c.expected)
            << "type " << c.type << " step (" << c.step.x << ", " << c.step.y << ")";
    // With no time and no step, a plain division for the speed would be 0/0, so this input has to
    // come out as a let-go too.
    EXPECT_EQ(Overlay::ClassifyRelease(0, glm::vec3(0), 0.0f), Action::LETGO);
}

// The curve has four control points. The two inner ones are the ends moved by the same offset,
// which is the flick made ten times longer: a flick of (0.05, 0.1, 0) moves them by (0.5, 1, 0).
TEST(PlayRules, TheThrowRunsFromTheReleaseToTheCatchLeaningWithTheFlick) {
    const glm::vec3 r{0.0f, -1.0f, -5.0f}, catchAt{0.0f, -2.0f, -1.0f};
    struct Case {
        glm::vec3 flick;  // r - p
        int lean;         // sign of the control points' sideways offset
    };
    const Case cases[] = {{{0, 0.1f, 0}, 0}, {{0.05f, 0.1f, 0}, 1}, {{-0.05f, 0.1f, 0}, -1}};
    for (const Case& c : cases) {
        const auto b = Overlay::ThrowCurve(r, r - c.flick, catchAt);
        // The ends are compared exactly, without a tolerance, so the curve must give back its end
        // points unrounded at 0 and 1.
        EXPECT_EQ(Overlay::Bezier(b, 0.0f), r);
        EXPECT_EQ(Overlay::Bezier(b, 1.0f), catchAt);
        const glm::vec3 offset = b[1] - b[0];
        EXPECT_NEAR(glm::length(offset), 10.0f * glm::length(c.flick), 1e-5f);
        EXPECT_NEAR(glm::length(b[2] - b[3] - offset), 0.0f, 1e-5f);
        const float angle = glm::degrees(std::acos(glm::normalize(c.flick).y));
        EXPECT_NEAR(glm::degrees(std::acos(glm::normalize(offset).y)), angle, 1e-3f);
        EXPECT_EQ(offset.x > 1e-6f ? 1 : offset.x < -1e-6f ? -1 : 0, c.lean);
        // With a flick 0.1 high the inner points are at y 0 and -1, so the middle is (-1 + 3*0 +
        // 3*-1 - 2) / 8 = -0.75, above the start at -1. This needs a strong enough flick: one of
        // 0.05 has its middle at -1.125, below the start.
        EXPECT_GT(Overlay::Bezier(b, 0.5f).y, r.y);  // an arc, over the start
    }
    // A quicker flick throws higher.
    const auto slow = Overlay::ThrowCurve(r, r - glm::vec3(0, 0.05f, 0), catchAt);
    const auto quick = Overlay::ThrowCurve(r, r - glm::vec3(0, 0.2f, 0), catchAt);
    // By the same sum the middle lies at y 0 for the flick of 0.2 and at -1.125 for the flick of
    // 0.05.
    EXPECT_GT(Overlay::Bezier(quick, 0.5f).y, Overlay::Bezier(slow, 0.5f).y);
}

TEST(PlayRules, HeartsAreOnePerThirtyMotivationTruncated) {
    // The remainder is dropped, not rounded, so 29 earns no heart although it is one short of 30.
    const std::pair<int32_t, int32_t> cases[] = {{60, 2}, {29, 0}, {30, 1}, {15, 0}, {120, 4}};
    for (const auto& [motivation, hearts] : cases)
        EXPECT_EQ(Overlay::Hearts(motivation), hearts) << motivation;
}

// ---------------------------------------------------------------------------------------------

inline engine::anim::ControllerPtr PlayAnimations() {
    // The controller has the parameters the tests need and a single state without transitions, so
    // a trigger that has been set stays readable until a test resets it.
    engine::anim::ControllerBuilder b("TestPlayPet");
    for (const char* f :
         {"EmotionState", "Reaction", "PlayMenu", "ObjectTypeBlend", "WatchItemBlend"})
        b.Float(f);
    for (const char* t : {"SelectedObject", "PutBack", "Received", "Sandbag", "Interact",
                          "NotReceived", "BellyEnd", "Idle", "Greeting"})
        b.Trigger(t);
    b.Layer("Base").IKPass().State("Rest");
    return b.Build();
}

// A toy two units wide and one high (so it is scaled by a half), controls, halves and effects.
void RegisterPlayTemplates() {
    // SetUpPlay runs this again after a Rebuild, so registering the same paths a second time must
    // be harmless.
    engine::Resources& r = engine::Resources::Shared();
    r.RegisterTemplate("Test/Toy", [](engine::GameObject& root) {
        // The renderer sits on a child and not on the root, so the overlay has to look below the
        // item's root to find the mesh it scales by.
        engine::GameObject* part = root.world().CreateObject("Mesh", &root.transform());
        part->AddComponent<engine::render::MeshRenderer>()->mesh =
            engine::render::Shapes::Box({2.0f, 1.0f, 1.0f});
    });
    r.RegisterTemplate("Test/NoMesh", [](engine::GameObject&) {});
    // The sandbag test recognises the pieces of a burst bag by the object name Half together with
    // this body, so changing either breaks its count.
    r.RegisterTemplate("Test/Half", [](engine::GameObject& root) {
        root.AddComponent<engine::physics::Rigidbody>();
    });
    for (const char* path : {"Test/Control", "Test/Effect"})
        r.RegisterTemplate(path, [](engine::GameObject&) {});
    r.RegisterTemplate("Test/Plaque",
                       [](engine::GameObject& root) { root.AddComponent<ToyPricePlaque>(); });
}

// Adds a play overlay, wired by hand, to the pet of the base fixture. A test usually goes through
// Pick, HoldItemAt, one more MoveTo that sets the last drag step, and a FingerUp that releases the
// item by that step.
class PlayFixture : public PetFixture {
protected:
    void SetUp() override {
        PetFixture::SetUp();
        SetUpPlay();
    }
    // Kept apart from SetUp so that a test can call Rebuild and then this, to get a fresh overlay,
    // full souls and a new pet in the middle of its run.
    void SetUpPlay() {
        RegisterPlayTemplates();
        animator->SetController(PlayAnimations());
        pet->DelayInteraction(Controller::BlockForever);  // play mode reads the touches
        pet->playItemSlot = world->CreateObject("PlayItemSlot", &pet->transform());
        pet->playItemSlot->transform().localPosition = {0.0f, -0.5f, -1.0f};

        play = world->CreateObject("PlayOverlay")->AddComponent<Overlay>();
        play->toysPanel = world->CreateObject("ToysPanel");
        play->overlayPanel = world->CreateObject("Overlay");
        list = world->CreateObject("ToyList")->AddComponent<CreateToyButtons>();
        play->objectContainer = list;
        play->ExitButtonObject = world->CreateObject("Back")->AddComponent<engine::ui::Button>();
        play->dragControlTemplate = play->putBackControlTemplate = "Test/Control";
        play->bagTopHalf = play->bagLowerHalf = "Test/Half";
        play->sandbagParticles = play->toyConsumedParticles = "Test/Effect";
        play->murkleAnimRef = pet;
        // The pet stands at the origin here, so the points are the world points themselves.
        play->spawnOffset = {0.0f, -1.75f, -5.0f};
        // The item appears 0.25 below this point, less than the 0.3 it drifts in a frame, so a
        // single frame after the pick already brings it here.
        play->floatOffset = {0.0f, -1.5f, -5.0f};
        engine::GameObject* area = world->CreateObject("PunchArea");
        area->transform().localPosition = {0.0f, 0.3f, -3.0f};
        play->SandbagColliderAreaCheck = area->AddComponent<engine::physics::SphereCollider>();
        // The area is small enough that the sandbag test's move of 2 units sideways clearly leaves
        // it.
        play->SandbagColliderAreaCheck->radius = 0.6f;

        gui->currState = GUIStateController::State::TOYS;
        gui->stateOpen = false;
        // Several tests notice a payment as a change from 100. An item with a price of 0 cannot be
        // followed that way and needs another sign, such as its new parent.
        data().currencySouls = 100;
        Frame();
    }

    ToySelectButton* Toy(const char* name, int32_t type, int32_t price, int32_t motivation) {
        engine::GameObject* object = world->CreateObject(name, &list->transform());
        // Made before the button is added and started, because the pick test looks for the hidden
        // model as child 0.
        world->CreateObject("Model", &object->transform());
        auto* button = object->AddComponent<ToySelectButton>();
        button->itemTypeIndex = type;
        button->price = price;
        button->motivationAmount = motivation;
        button->myItemRefObject = "Test/Toy";
        button->pricePlaqueTemplate = "Test/Plaque";
        list->buttons.emplace_back(object);
        return button;
    }
    // The button is returned even when the pick is refused for lack of souls, so a test that needs
    // the item must check toyObject itself.
    ToySelectButton* Pick(int32_t type, int32_t price = 10, int32_t motivation = 30) {
        ToySelectButton* button = Toy("Picked", type, price, motivation);
        Frame();  // the button starts
        button->ButtonPressed();
        Frame();
        return button;
    }

    // The depth is dropped: a touch is just the pixel at which the camera shows the given world
    // point.
    glm::vec2 Screen(const glm::vec3& at) const {
        return glm::vec2(camera->WorldToScreenPoint(at));
    }
    // Needs an item to be out, since toyObject is followed without a check.
    glm::vec3 Item() const { return play->toyObject->transform().position(); }
    void Down(const glm::vec3& at) { engine::Input::Of(*world).FingerDown(0, Screen(at)); }
    void MoveTo(const glm::vec3& at) { engine::Input::Of(*world).FingerMove(0, Screen(at)); }
    glm::vec3 On(Part part) const { return pet->colliders[part]->bounds().center; }
    // A finger held on the item, which then follows it to at.
    void HoldItemAt(const glm::vec3& at) {
        // The touch is given two frames on the item before it moves, so that the item is taken
        // first and dragged afterwards. The finger stays down on return, and the caller has to
        // lift it.
        Down(Item());
        Frames(2);
        MoveTo(at);
        Frame();
    }

    Overlay* play = nullptr;
    CreateToyButtons* list = nullptr;
};

TEST_F(PlayFixture, APickedItemFloatsScaledByItsMeshAndTheBackButtonWaits) {
    ToySelectButton* button = Pick(0);
    ASSERT_TRUE(play->toyObject);
    EXPECT_EQ(play->toyObject->name, "PlayItem");
    EXPECT_EQ(play->myState, Touch::IDLE);
    EXPECT_FLOAT_EQ(play->toyObject->transform().localScale.x, 0.5f);
    EXPECT_FALSE(button->gameObject().transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(play->ExitButtonObject->interactable);
    EXPECT_TRUE(Trigger("SelectedObject"));
    const glm::vec3 floatPoint{0.0f, -1.5f, -5.0f};
    EXPECT_NEAR(glm::distance(Item(), floatPoint), 0.0f, 1e-4f);
    // It drifts back 0.3 units a frame, whatever the frame time.
    play->toyObject->transform().SetPosition(floatPoint + glm::vec3(0.0f, 2.0f, 0.0f));
    // From 2 units away the two steps lead to 1.7 and 1.4, so the item does not arrive early and
    // cut a step short. The world is stepped directly to choose the frame time, which is why the
    // input frame is ended by hand.
    for (float frame : {0.1f, 0.01f}) {
        const float before = glm::distance(Item(), floatPoint);
        world->Step(frame);
        engine::Input::Of(*world).EndFrame();
        EXPECT_NEAR(before - glm::distance(Item(), floatPoint), 0.3f, 1e-4f) << frame;
    }
    EXPECT_EQ(data().currencySouls, 100);  // nothing paid yet
}

TEST_F(PlayFixture, AnItemThatCannotBePaidForIsNotPickedButTheTutorialStepCounts) {
    data().currencySouls = 9;
    data().tutorialStage = 2;
    tutorial->tutorialComplete = false;  // the fixture's player had finished it
    // At step 1 of the play section, pressing a toy moves the tutorial on even though 9 souls are
    // one short of the price and nothing is spawned.
    tutorial->currStep = 1;
    Pick(0, 10);
    EXPECT_FALSE(play->toyObject);
    EXPECT_FALSE(play->itemSpawned);
    EXPECT_EQ(tutorial->currStep, 2);
}

TEST_F(PlayFixture, PricePlaquesShowSoulPricesTintedByWhatThePlayerHas) {
    ToySelectButton* free = Toy("Free", 2, 0, 15);
    ToySelectButton* dear = Toy("Dear", 4, 150, 120);
    ToySelectButton* cheap = Toy("Cheap", 0, 10, 30);
    Frame();
    // A price of 0 gets no plaque at all. Of the other two, 150 is beyond the 100 souls the player
    // has and 10 is within them.
    EXPECT_FALSE(free->myPlaque);
    ASSERT_TRUE(dear->myPlaque && cheap->myPlaque);
    EXPECT_EQ(dear->myPlaque->GetComponent<ToyPricePlaque>()->amount, 150);
    EXPECT_FALSE(dear->myPlaque->GetComponent<ToyPricePlaque>()->Affordable());
    EXPECT_TRUE(cheap->myPlaque->GetComponent<ToyPricePlaque>()->Affordable());
    // Toy does not set this value, so the button itself has chosen it by the time its first frame
    // has run.
    EXPECT_EQ(dear->watchItemAnimType, 1);
}

TEST_F(PlayFixture, AnUpwardFlickIsCaughtAndPaidAndASidewaysOneCostsNothing) {
    // The daily quest of giving the pet something is under way.
    QuestsManager& quests = QuestsManager::Instance();
    const auto mine = std::find_if(quests.premadeQuests.begin(), quests.premadeQuests.end(),
                                   [](const Quest& q) { return q.questName == "Mine"; });
    ASSERT_NE(mine, quests.premadeQuests.end());
    // The active copy becomes the only daily quest, so the goal read at index 0 further down is
    // the one this catch must achieve.
    Quest given = *mine;
    given.QuestStatus = QStatus::Active;
    quests.dailyQuests = {given};
    Pick(0, 10, 30);
    Frames(20);
    const float motivation = data().motivationAmount;
    // Sideways: let go, the item drifts back.
    HoldItemAt({0.0f, -1.0f, -5.0f});
    // The release is judged by the last step alone. The hold before it went straight up, but this
    // step of (0.6, 0.1) is about 80 degrees from up, so the item is let go.
    MoveTo({0.6f, -0.9f, -5.0f});
    Frame();
    engine::Input::Of(*world).FingerUp(0);
    Frame();
    EXPECT_EQ(play->myState, Touch::IDLE);
    // Ten frames of drift cover up to 3 units, more than the roughly 0.85 back to the floating
    // point.
    Frames(10);
    EXPECT_EQ(data().currencySouls, 100);
    // Upward: thrown, received after a second, held by the pet, then used up.
    HoldItemAt({0.0f, -1.2f, -5.0f});
    // The step of (0.02, 0.2) is about 6 degrees from up and far quicker than 0.5 units a second,
    // so this release is a throw.
    MoveTo({0.02f, -1.0f, -5.0f});
    Frame();
    engine::Input::Of(*world).FingerUp(0);
    Frame();
    EXPECT_EQ(play->myState, Touch::THROWN_MURKLE);
    // The price is taken at the catch and not at the release, so the souls must stay at 100 for
    // about 60 frames.
    const int frames = FramesUntil([&] { return data().currencySouls != 100; }, 90);
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_EQ(data().currencySouls, 90);
    EXPECT_FLOAT_EQ(data().motivationAmount, motivation + 30.0f);
    EXPECT_EQ(Hearts(1), 1);
    EXPECT_TRUE(quests.dailyQuests[0].questGoals->at(0).goalAchieved);
    ASSERT_TRUE(play->toyObject);
    EXPECT_EQ(play->toyObject->transform().parent(), &pet->playItemSlot->transform());
    Seconds(0.8f);
    EXPECT_FALSE(play->toyObject);
    EXPECT_TRUE(play->ExitButtonObject->interactable);
    // Checked again once the item is gone, because the end of the catch must not charge a second
    // time.
    EXPECT_EQ(data().currencySouls, 90);
}

TEST_F(PlayFixture, EveryCatchChirpsAndATreatIsEatenADrinkDrunk) {
    const struct {
        int32_t type;
        bool shrinks, tips;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Pick(c.type, 0, 30);
        Frames(20);
        HoldItemAt({0.0f, -1.2f, -5.0f});
        MoveTo({0.02f, -1.0f, -5.0f});
        Frame();
        engine::Input::Of(*world).FingerUp(0);
        Frame();
        // These items are free, so the catch shows in the item's move to the pet's slot and not in
        // the souls.
        ASSERT_GT(FramesUntil(
                      [&] {
                          return play->toyObject && play->toyObject->transform().parent() ==
                                                        &pet->playItemSlot->transform();
                      },
                      90),
                  0);
        EXPECT_EQ(Voice(), "Happy") << "a happy chirp at the catch";
        const engine::Transform& held = play->toyObject->transform();
        const float scale = held.localScale.x;
        // The item has to be looked at while it is still in use: in the flick test a type 0 item
        // is gone within 0.8 seconds of the catch. The reference held points into the item, so the
        // assert below comes before it is read again.
        Seconds(0.5f);
        ASSERT_TRUE(play->toyObject);
        EXPECT_EQ(held.localScale.x < scale * 0.8f, c.shrinks) << "eaten in bites";
        EXPECT_EQ(std::abs(held.localRotation.z) > 0.2f, c.tips) << "tipped up to drink";
        Seconds(1.2f);
        EXPECT_FALSE(play->toyObject);
    }
}

TEST_F(PlayFixture, TakingTheItemByItsControlWithoutAMoveLetsItGo) {
    Pick(0);
    Frames(20);
    play->toyObject->transform().SetPosition({0.0f, 0.5f, -5.0f});  // well above its last drag
    // The state is set with no finger down, so the next frame treats it as a release. A step
    // measured from an older drag position would point up and pass for a throw, so the drag has to
    // start from where the item is now.
    play->SetState(Touch::DRAGGING);
    Frame();
    EXPECT_EQ(play->myState, Touch::IDLE);
    EXPECT_EQ(data().currencySouls, 100);
}

TEST_F(PlayFixture, LeavingWithAnItemOutOnlyPutsItBack) {
    Pick(0);
    // Called directly, since the on-screen button is not interactable while an item is out. The
    // method still has to cope with that case.
    play->ReturnButton();
    EXPECT_FALSE(play->toyObject);
    EXPECT_TRUE(Trigger("PutBack"));
    EXPECT_EQ(gui->currState, GUIStateController::State::TOYS);
    EXPECT_TRUE(list->gameObject().activeSelf());
    EXPECT_EQ(data().currencySouls, 100);
    play->ReturnButton();  // nothing out now: play mode closes
    EXPECT_EQ(gui->currState, GUIStateController::State::MAIN);
}

TEST_F(PlayFixture, LeavingDuringTheCatchEndsItWithoutReopeningTheList) {
    Pick(0);
    Frames(20);
    HoldItemAt({0.0f, -1.2f, -5.0f});
    MoveTo({0.0f, -1.0f, -5.0f});
    Frame();
    engine::Input::Of(*world).FingerUp(0);
    FramesUntil([&] { return data().currencySouls != 100; }, 90);
    play->ReturnButton();  // as the back key would
    // Long enough for the rest of the catch to run out. Its ending must notice that play mode was
    // left and not bring back the list or the overlay panel.
    Seconds(1.5f);
    EXPECT_EQ(gui->currState, GUIStateController::State::MAIN);
    EXPECT_FALSE(play->toyObject);
    EXPECT_FALSE(list->gameObject().activeSelf());
    EXPECT_FALSE(play->overlayPanel->activeSelf());
    EXPECT_EQ(data().currencySouls, 90);
}

TEST_F(PlayFixture, BrushingPaysAfterFourSecondsInTotalInCyclesOffTheHead) {
    struct Case {
        Part part;
        int minFrames, maxFrames;  // from the first frame over the pet to the payment
    };
    // On the head the grace is re-armed every frame; on the belly it runs out every 0.6 s and
    // brushing starts again on the next frame, the time adding up.
    const Case cases[] = {{Head, 240, 244}, {Belly, 248, 262}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part == Head ? "head" : "belly");
        if (&c != &cases[0]) {
            // The first case uses the world made by SetUp. Later ones need a new one, or the souls
            // already paid and the time already brushed would carry over.
            Rebuild();
            SetUpPlay();
        }
        Pick(3, 20, 60);
        Frames(20);
        HoldItemAt(On(c.part));
        // The first brushing ends on its first frame: the grace time starts at 0.
        EXPECT_EQ(play->currTouchState, Overlay::interactState::HEAD);
        Frame();
        EXPECT_EQ(play->currTouchState, Overlay::interactState::NONE);
        int restarts = 0;
        Overlay::interactState last = play->currTouchState;
        const int frames = FramesUntil(
            [&] {
                // The condition also keeps a count as it is polled: a change from NONE to another
                // state is a restart. Since last begins as NONE, taking up the brushing after the
                // first short one counts as well, which is why the head is allowed one.
                if (play->currTouchState != last && last == Overlay::interactState::NONE)
                    ++restarts;
                last = play->currTouchState;
                return data().currencySouls != 100;
            },
            400);
        // The 2 stands for the frames already spent over the pet before the counting began: the
        // one at the end of HoldItemAt and the one after it.
        EXPECT_GE(frames + 2, c.minFrames);
        EXPECT_LE(frames + 2, c.maxFrames);
        EXPECT_EQ(data().currencySouls, 80);
        EXPECT_FALSE(play->toyObject);
        if (c.part == Belly) {
            // A grace of 0.6 seconds is 36 frames, and 240 frames of brushing hold six full runs
            // of that, so the brushing breaks off and restarts at least this often.
            EXPECT_GE(restarts, 6);
        } else {
            EXPECT_LE(restarts, 1);
        }
        engine::Input::Of(*world).FingerUp(0);
        Frame();
    }
}

TEST_F(PlayFixture, TheSandbagIsPunchedAfterOneSecondThenEveryTwoUntilItLeavesTheArea) {
    Pick(4, 50, 120);
    Frames(20);
    const glm::vec3 area = play->SandbagColliderAreaCheck->transform().position();
    HoldItemAt(area);
    // A trigger stays set until it is reset, so it is cleared before each wait. Otherwise
    // FramesUntil could be satisfied by the previous punch.
    animator->ResetTrigger("Sandbag");
    EXPECT_NEAR(FramesUntil([&] { return Trigger("Sandbag"); }, 200), 60, 2);
    animator->ResetTrigger("Sandbag");
    EXPECT_NEAR(FramesUntil([&] { return Trigger("Sandbag"); }, 200), 120, 2);
    animator->ResetTrigger("Sandbag");
    Seconds(1.0f);
    MoveTo(area + glm::vec3(2.0f, 0.0f, 0.0f));  // out of the area: the delay starts again
    Frames(3);
    MoveTo(area);
    // Had the two-second wait gone on while the bag was outside, only 120 - 60 - 3 = 57 frames
    // would be left, which the tolerance rules out. Starting again gives the first delay of 60
    // frames and one more for coming back in.
    EXPECT_NEAR(FramesUntil([&] { return Trigger("Sandbag"); }, 200), 61, 2);

    // The punch lands while the bag is in the area: it bursts, and is paid when destroyed.
    play->BagCheck();
    EXPECT_TRUE(Trigger("Interact"));
    // The burst only hides the bag. The object is kept until SandbagDestroyed, which takes the
    // payment and removes it.
    EXPECT_FALSE(play->toyObject->activeSelf());
    int halves = 0;
    // The world's list can still hold objects that are already destroyed, so these are filtered
    // out before the halves are counted.
    for (const auto& o : world->objects())
        if (!o->destroyed() && o->name == "Half" && o->GetComponent<engine::physics::Rigidbody>())
            ++halves;
    EXPECT_EQ(halves, 2);
    play->SandbagDestroyed();
    EXPECT_EQ(data().currencySouls, 50);
    EXPECT_FALSE(play->toyObject);
    Seconds(3.1f);  // the halves and the sand are cleaned up
    for (const auto& o : world->objects())
        EXPECT_TRUE(o->destroyed() || o->name != "Half");
}

TEST_F(PlayFixture, ALateBurstEventChargesNothing) {
    Pick(4, 50, 120);
    HoldItemAt(play->SandbagColliderAreaCheck->transform().position());
    play->BagCheck();
    play->SetState(Touch::DEFAULT);  // put back before the victory ends
    Frame();
    ToySelectButton* apple = Pick(0, 10, 30);
    // Makes sure the late event meets a different item. If SandbagDestroyed simply paid for the
    // current button, it would charge 10 souls for the apple and take it away.
    ASSERT_EQ(play->buttonRef.get(), apple);
    play->SandbagDestroyed();
    EXPECT_EQ(data().currencySouls, 100);
    EXPECT_TRUE(play->toyObject);
    // A punch on no bag misses.
    play->SetState(Touch::DEFAULT);
    Frame();
    animator->ResetTrigger("NotReceived");
    play->BagCheck();
    EXPECT_TRUE(Trigger("NotReceived"));
}

TEST_F(PlayFixture, AnItemWithoutAMeshIsLoggedAndNotScaled) {
    LogCapture log;
    ToySelectButton* button = Toy("Odd", 0, 0, 15);
    // Set before the button's first frame. Pick cannot be used here, because it makes a button of
    // its own with the ordinary toy.
    button->myItemRefObject = "Test/NoMesh";
    Frame();
    button->ButtonPressed();
    // The message is expected straight after the press, with no frame in between, so the mesh is
    // looked up during the pick itself. The item still comes out, at its full size.
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Could not find a MeshRenderer in PlayItem"));
    ASSERT_TRUE(play->toyObject);
    EXPECT_FLOAT_EQ(play->toyObject->transform().localScale.x, 1.0f);
}

TEST_F(PlayFixture, TheTutorialsPlaySectionLimitsTheListAndAdvancesOnReceiptAndExit) {
    std::vector<engine::ui::Button*> buttons;
    for (const char* name : {"First", "Second", "Third"}) {
        buttons.push_back(world->CreateObject(name)->AddComponent<engine::ui::Button>());
        play->toysButtonList.emplace_back(buttons.back());
    }
    play->tutorialHand = world->CreateObject("Hand");
    play->tutorialHand->SetActive(false);
    tutorial->playExitButton = world->CreateObject("TutorialBack");
    tutorial->playExitButton->SetActive(false);
    data().tutorialStage = 2;
    tutorial->tutorialComplete = false;  // the fixture's player had finished it
    play->TutorialSetup();
    EXPECT_TRUE(play->tutorialHand->activeSelf());
    EXPECT_TRUE(buttons[0]->interactable);
    EXPECT_FALSE(buttons[1]->interactable || buttons[2]->interactable);

    // The pick and the receipt together must advance the tutorial by a single step, from 2 to 3,
    // although pressing a toy at step 1 does advance it.
    tutorial->currStep = 2;
    Pick(3, 20, 60);
    play->ItemReceived();
    EXPECT_EQ(tutorial->currStep, 3);
    EXPECT_FALSE(play->tutorialHand->activeSelf());
    EXPECT_TRUE(tutorial->playExitButton->activeSelf());
    // ReturnButton closes play mode only when no item is out, so the menu is reset first.
    play->ResetMenu();
    play->ReturnButton();
    // The section's fourth and last step: on to the next section.
    EXPECT_EQ(data().tutorialStage, 3);
    EXPECT_EQ(tutorial->currStep, 0);
    // The limit on the list ends with the section, so the other two toys can be chosen again.
    EXPECT_TRUE(buttons[1]->interactable && buttons[2]->interactable);
}

// The pet passes the event's name on and the overlay matches it to an action. BagCheck acts like
// the direct call in the sandbag tests, and an unknown name is logged as an error.
TEST_F(PlayFixture, ThePetsPunchEventsReachTheOverlay) {
    LogCapture log;
    pet->PlayModeAnim("BagCheck");  // no bag out: a miss
    EXPECT_TRUE(Trigger("NotReceived"));
    pet->PlayModeAnim("Dance");
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Dance was not found in CameraOverlayPlay script"));
}

// ---- touch helpers ----

TEST_F(PlayFixture, APopupStaysItsForcedTimeThenClosesOnTheNextTouch) {
    for (float override : {0.0f, 2.0f}) {
        engine::GameObject* object = world->CreateObject("Popup");
        // Starts inactive, so that it is TurnOnPopup that shows it.
        object->SetActive(false);
        auto* popup = object->AddComponent<PopupHelp>();
        popup->SetForceActiveTime(override);
        popup->TurnOnPopup();
        // An override of 0 means the default of 1 second. The checks fall 0.1 seconds before and
        // after the end of that time, with the finger down throughout, so the touch must be
        // ignored until then.
        const float forced = override == 0.0f ? 1.0f : override;
        Down({0, 0, 0});
        Seconds(forced - 0.1f);
        EXPECT_TRUE(object->activeSelf()) << override;
        Seconds(0.2f);
        EXPECT_FALSE(object->activeSelf()) << override;
        engine::Input::Of(*world).FingerUp(0);
        Frames(2);
    }
}

TEST_F(PlayFixture, TheTrailJumpsToANewTouchBeforeItDraws) {
    engine::GameObject* object = world->CreateObject("Trail");
    auto* trail = object->AddComponent<engine::render::TrailRenderer>();
    object->AddComponent<ScreenPressTrail>();
    Down({1, 1, 0});
    Frame();
    // Emitting during the jump would draw a streak from the trail's old place to the new touch, so
    // the first frame only moves it.
    EXPECT_FALSE(trail->emitting);
    MoveTo({1.2f, 1, 0});
    Frame();
    EXPECT_TRUE(trail->emitting);
    engine::Input::Of(*world).FingerUp(0);
    Frames(2);
    EXPECT_FALSE(trail->emitting);
}

TEST_F(PlayFixture, ATouchDragsThePlaneObjectOnceMovedEvenFromOutsideItsRadius) {
    engine::GameObject* object = world->CreateObject("Dragged");
    object->transform().localPosition = {0.0f, 0.0f, 0.0f};
    object->AddComponent<TouchTranslate>();
    Frame();
    // A touch beginning outside the radius does not move it; moving the finger does.
    Down({3, 0, 0});
    Frame();
    EXPECT_NEAR(glm::length(object->transform().position()), 0.0f, 1e-4f);
    MoveTo({2, 1, 0});
    Frame();
    // The object lands under the finger itself: the distance of 3 units at which the touch began
    // is not kept as an offset.
    EXPECT_NEAR(object->transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(object->transform().position().y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace murkle::testing
