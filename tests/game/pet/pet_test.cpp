// The pet's controller: what touching each part does (pats, rubs, the scythe, high fives), how
// interactions end, idling, sleep, the greeting, and the button copy that does nothing.
#include "game/quests/quests.h"
#include "tests/game/pet/pet_fixture.h"

namespace murkle::testing {
namespace {

// The base of the tests here. A touch takes two frames to have an effect: Touch runs the one in
// which currTouchState is set, and the interaction itself starts on the next, so a test that
// expects a trigger, a heart or an offered hand runs at least one more Frame after Touch.
class PetTest : public PetFixture {
protected:
    // Presses the part and runs the frame that classifies the touch.
    void Touch(Part part) {
        Press(part);
        Frame();
    }
    // Holds the head until the next frame is the climax; the frames held.
    int HoldUntilClimaxIsDue() {
        // Stops between updates: affectionTimer has reached affectionMax but the controller has
        // not acted on it yet, so a test can still change the pet's data before the climax frame.
        // The 400-frame limit is well above the 210 frames a pat needs.
        return FramesUntil([&] { return pet->affectionTimer >= pet->affectionMax; }, 400);
    }
    // Offers a high five and lets the finger go; the offer's pause has not run out yet.
    void OfferHighFive() {
        Touch(Hand);
        Frame();
        ASSERT_EQ(pet->highFiveStep, 1);
        LiftAndFrame();
    }
};

// ---- pats and rubs ----

TEST_F(PetTest, HeadPatClimaxGivesFortyWhileThePatAllowanceLastsThenTwenty) {
    struct Case {
        int32_t mood, patsAtClimax, amount, moodAfter;
    };
    const Case cases[] = {
        {0, 0, 40, 1},    // a sad pet cheers up
        {3, 239, 40, 3},  // the last pat of the allowance
        {0, 240, 20, 0},  // allowance used: less, and no cheering up
        {2, 900, 20, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mood " << c.mood << " pats " << c.patsAtClimax);
        Rebuild();
        SetPet(c.mood, 100.0f, 360, 0);
        Touch(Head);
        const int held = HoldUntilClimaxIsDue();
        EXPECT_NEAR(held, 210, 2) << "3.5 s of affection";
        // Ticks of one point every half second while the pat lasted.
        const int ticks = data().patsMotivationSoFar;
        // Ticks come every 0.5 s, so 3.5 s holds seven, and the seventh falls right at the edge
        // where the hold stops; either count is accepted. With at most seven pats the sad pet
        // stays below the range in which ticks cheer it up, so its mood is still 0 when the climax
        // comes.
        EXPECT_GE(ticks, 6);
        EXPECT_LE(ticks, 7);
        EXPECT_EQ(data().motivationAmount, 100.0f + static_cast<float>(ticks));
        EXPECT_EQ(pet->currTouchState, State::HEAD);
        EXPECT_FALSE(Trigger("Interact"));

        // The ticks have raised the count by now, so the case's value is set here, for the climax
        // frame alone. At 239 the full 40 is given and the count ends at 279, past the allowance;
        // at 240 the amount is 20 and the count ends at 260.
        data().patsMotivationSoFar = c.patsAtClimax;
        const float before = data().motivationAmount;
        Frame();
        EXPECT_EQ(data().motivationAmount, before + static_cast<float>(c.amount));
        EXPECT_EQ(data().patsMotivationSoFar, c.patsAtClimax + c.amount);
        EXPECT_EQ(data().emotionalState, c.moodAfter);
        EXPECT_TRUE(Trigger("Interact"));
        const float reaction = animator->GetFloat("Reaction");
        EXPECT_TRUE(reaction >= 2.0f && reaction <= 4.0f) << reaction;
        EXPECT_EQ(Hearts(3), 1);
        EXPECT_EQ(Effects(Controller::SplashParticlesPath, 3), 1);
        EXPECT_EQ(pet->currTouchState, State::NONE);
        EXPECT_FALSE(pet->headTouched);
        EXPECT_EQ(pet->affectionTimer, 0.0f);
        EXPECT_FALSE(pet->canInteract);
        // The pause length tells the endings apart: 2 s after a climax here, 1 s after a lifted
        // finger and 0.5 s after sliding off, as later tests check.
        EXPECT_EQ(pet->interactionPauseLength, 2.0f);
        EXPECT_EQ(pet->currHeadBehaviourFunction, &Controller::HeadMovesToEyePosition);
    }
}

TEST_F(PetTest, OnePointTicksCheerASadPetOnlyBetweenTwentyAndFortyPats) {
    struct Case {
        int32_t mood, pats, moodAfter;
    };
    // The range applies to the count before the tick, with both ends excluded: 20 becomes 21
    // without cheering, 21 and 39 cheer, 40 does not. The last case shows that a mood of 2 is left
    // alone inside the range.
    const Case cases[] = {{0, 20, 0}, {0, 21, 1}, {0, 39, 1}, {0, 40, 0}, {2, 30, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mood " << c.mood << " pats " << c.pats);
        Rebuild();
        SetPet(c.mood, 100.0f, 360, c.pats);
        Touch(Head);
        // The first tick is due after about 30 frames and the second after about 60, so a limit of
        // 40 sees exactly one. The result must be above 0, which rules out a wait that ran out.
        ASSERT_GT(FramesUntil([&] { return data().patsMotivationSoFar != c.pats; }, 40), 0);
        EXPECT_EQ(data().patsMotivationSoFar, c.pats + 1);
        EXPECT_EQ(data().motivationAmount, 101.0f);
        EXPECT_EQ(data().emotionalState, c.moodAfter);
        EXPECT_EQ(pet->currTouchState, State::HEAD);
    }
}

TEST_F(PetTest, AFullPetIsPettedButGainsNothingAndNeverClimaxes) {
    struct Case {
        Part part;
        State state;
        int32_t pats;
        int startHearts;
    };
    const Case cases[] = {
        {Head, State::HEAD, 0, 1},  // the pat allowance still shows a heart
        {Head, State::HEAD, 240, 0},
        {Belly, State::BELLY, 0, 0},  // a full belly shows none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "part " << c.part << " pats " << c.pats);
        Rebuild();
        SetPet(2, 360.0f, 360, c.pats);
        Touch(c.part);
        EXPECT_EQ(pet->currTouchState, c.state);
        Frame();  // the interaction's first frame: eyes shut, purr asked for (no audio here)
        EXPECT_EQ(eyes->shownSprite(), eyes->eyeSpriteIndex + 1);
        EXPECT_EQ(Hearts(1), c.startHearts);
        EXPECT_EQ(Trigger("BellyStart"), c.part == Belly);

        // Five seconds are well past the 3.5 s at which a pet with room to gain would climax, so
        // the missing Interact trigger means something, and a heart shown at the start is gone by
        // then.
        Seconds(5.0f);
        EXPECT_EQ(pet->currTouchState, c.state) << "no climax ends it";
        EXPECT_FALSE(Trigger("Interact"));
        EXPECT_EQ(data().motivationAmount, 360.0f);
        EXPECT_EQ(data().patsMotivationSoFar, c.pats);
        EXPECT_EQ(Hearts(1), 0) << "no ticks";

        // Lifting the finger ends it at once, with a one-second pause.
        LiftAndFrame();
        // The frame that sees the lifted finger leaves the state as it was; the ending, with its
        // eyes, flags and pause, is done on the next one.
        EXPECT_EQ(pet->currTouchState, c.state);
        Frame();
        EXPECT_EQ(pet->currTouchState, State::NONE);
        EXPECT_FALSE(pet->headTouched || pet->bellyTouched);
        EXPECT_FALSE(pet->canInteract);
        EXPECT_EQ(pet->interactionPauseLength, 1.0f);
        EXPECT_EQ(eyes->shownSprite(), eyes->eyeSpriteIndex) << "eyes open again";
        EXPECT_EQ(Trigger("BellyEnd"), c.part == Belly);
    }
}

TEST_F(PetTest, SlidingBetweenHeadAndBellySwitchesWithoutAPause) {
    Touch(Head);
    Seconds(0.5f);
    ASSERT_TRUE(pet->headTouched);
    SlideTo(Belly);
    Frame();
    EXPECT_EQ(pet->currTouchState, State::BELLY);
    EXPECT_FALSE(pet->headTouched);
    // The rub's start trigger waits for the frame after the switch, like the first frame of a
    // fresh touch. The way back is no mirror image: BellyEnd is set in the switching frame itself,
    // because it belongs to the interaction being left.
    EXPECT_FALSE(Trigger("BellyStart"));
    Frame();
    EXPECT_TRUE(pet->canInteract) << "no pause between the two";
    EXPECT_TRUE(pet->bellyTouched);
    EXPECT_TRUE(Trigger("BellyStart"));

    Seconds(0.5f);
    SlideTo(Head);
    Frame();
    EXPECT_EQ(pet->currTouchState, State::HEAD);
    EXPECT_FALSE(pet->bellyTouched);
    EXPECT_TRUE(Trigger("BellyEnd"));
    Frame();
    EXPECT_TRUE(pet->canInteract);
    EXPECT_TRUE(pet->headTouched);
    EXPECT_EQ(pet->currHeadBehaviourFunction, &Controller::HeadMoveToGetPat);
}

TEST_F(PetTest, SlidingOffOntoNothingKeepsTheInteractionForASecond) {
    for (const Part part : {Head, Belly}) {
        SCOPED_TRACE(::testing::Message() << "part " << part);
        Rebuild();
        Touch(part);
        Seconds(0.5f);
        SlideTo(Nothing);
        // Read before another frame runs, so this is still the state the touch began with. The
        // finger stays down on nothing: 60 frames of grace and one ending frame give about 61.
        const State state = pet->currTouchState;
        const int frames = FramesUntil([&] { return pet->currTouchState != state; }, 120);
        EXPECT_NEAR(frames, 61, 1) << "one second of grace, then the ending frame";
        EXPECT_EQ(pet->currTouchState, State::NONE);
        EXPECT_FALSE(pet->canInteract);
        EXPECT_EQ(pet->interactionPauseLength, 0.5f);
        EXPECT_EQ(pet->interactTrackerTimer, pet->trackerMax);
        EXPECT_EQ(Trigger("BellyEnd"), part == Belly);
        EXPECT_FALSE(Trigger("Interact"));
    }
}

TEST_F(PetTest, AOneFrameTouchClassifiesButDoesNothing) {
    struct Case {
        Part part;
        State classified;
    };
    const Case cases[] = {{Head, State::HEAD},
                          {Belly, State::BELLY},
                          {Scythe, State::SCYTHE},
                          {Hand, State::HIGHFIVE},
                          {Nothing, State::NONE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "part " << c.part);
        Rebuild();
        Press(c.part);
        // Press and release both come before a single Frame, so the controller meets them
        // together. It still classifies the part, and the next frame clears the state before any
        // interaction has started, which is why no flag, trigger or motivation changes.
        Lift();
        Frame();
        EXPECT_EQ(pet->currTouchState, c.classified);
        Frame();
        EXPECT_EQ(pet->currTouchState, State::NONE);
        EXPECT_FALSE(pet->headTouched || pet->bellyTouched);
        EXPECT_EQ(pet->highFiveStep, 0);
        EXPECT_EQ(data().motivationAmount, 100.0f);
        EXPECT_EQ(Hearts(1), 0);
        EXPECT_FALSE(Trigger("Interact") || Trigger("BellyStart") || Trigger("HighFiveInto"));
    }
}

TEST_F(PetTest, TheScytheGrowlsOnceAndPausesTwoSeconds) {
    Touch(Scythe);
    Frame();
    EXPECT_TRUE(Trigger("Interact"));
    EXPECT_EQ(animator->GetFloat("Reaction"), 5.0f);
    EXPECT_EQ(eyes->shownSprite(), 0);
    EXPECT_EQ(eyes->currBehaviourFunction, &EyeBehaviour::LookAtCamera);
    EXPECT_EQ(pet->currTouchState, State::NONE);
    EXPECT_EQ(pet->interactionPauseLength, 2.0f);
    Seconds(1.6f);
    EXPECT_EQ(eyes->eyeSpriteIndex, 4) << "the mood's sprite is back";
}

TEST_F(PetTest, APattedHeadLeansAwayFromTheFinger) {
    for (const float side : {0.4f, -0.4f}) {
        SCOPED_TRACE(::testing::Message() << "touched at x " << side);
        Rebuild();
        // The spot is off centre so that the lean has a clear sideways sign; a touch at x 0 would
        // make lean.x * side zero and fail the check below.
        const glm::vec3 spot{side, 1.5f, 0.0f};
        engine::Input::Of(*world).FingerDown(0, glm::vec2(camera->WorldToScreenPoint(spot)));
        Frame();
        ASSERT_EQ(pet->currTouchState, State::HEAD);
        Seconds(1.5f);
        // Half a unit below the middle of the head's front face, pushed 2 units off the touch.
        const glm::vec3 face{0.0f, 1.0f, -0.7f};
        const glm::vec3 lean = pet->collisionPoint;
        EXPECT_NEAR(glm::length(glm::vec2(lean - face)), 2.0f, 1e-4f);
        EXPECT_NEAR(lean.z, face.z, 1e-4f);
        EXPECT_LT(lean.x * side, 0.0f) << "away from the finger";
        EXPECT_LT(lean.y, face.y);
        EXPECT_LT(glm::length(pet->lookPos->transform().position() - lean), 0.05f);
        EXPECT_EQ(pet->currHeadBehaviourFunction, &Controller::HeadMoveToGetPat);
    }
}

TEST_F(PetTest, PattingPastOneSecondAdvancesTheMatchingTutorialStep) {
    struct Case {
        Part part;
        int32_t step;
        bool advances;
    };
    // Head pats answer steps 0 and 2 and belly rubs step 1; the other three pairs must report
    // nothing.
    const Case cases[] = {{Head, 0, true},  {Head, 2, true},   {Head, 1, false},
                          {Belly, 1, true}, {Belly, 0, false}, {Belly, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "part " << c.part << " step " << c.step);
        Rebuild();
        tutorial->tutorialComplete = false;
        tutorial->currStep = c.step;
        data().tutorialStage = 0;
        Touch(c.part);
        Seconds(0.9f);
        EXPECT_EQ(tutorial->stepsReported, 0);
        Seconds(0.3f);
        EXPECT_EQ(tutorial->stepsReported, c.advances ? 1 : 0);
    }
}

// ---- high fives ----

TEST_F(PetTest, AHighFiveIsOfferedThenHitForFortyOrTen) {
    struct Case {
        int32_t patsAtHit, amount;
    };
    for (const Case c : {Case{239, 40}, Case{240, 10}}) {
        SCOPED_TRACE(::testing::Message() << "pats " << c.patsAtHit);
        Rebuild();
        Quest probe("Probe", 99);
        probe.QuestStatus = QStatus::Active;
        probe.questGoals->push_back({QGoal::HighFiveMurkle, "", 5.0f, 0.0f, false});
        QuestsManager::Instance().dailyQuests = {probe};

        Touch(Hand);
        EXPECT_EQ(pet->currTouchState, State::HIGHFIVE);
        Frame();
        EXPECT_EQ(pet->highFiveStep, 1);
        EXPECT_TRUE(Trigger("HighFiveInto"));
        EXPECT_EQ(eyes->eyeSpriteIndex, 2);
        EXPECT_EQ(eyes->currBehaviourFunction, &EyeBehaviour::LookAtCamera);
        EXPECT_FALSE(pet->canInteract);
        EXPECT_EQ(pet->interactionPauseLength, 1.0f);
        LiftAndFrame();
        // 1.2 s outlasts the offer's one-second pause, so the next press is taken, and the
        // nine-second wait has begun to count down.
        Seconds(1.2f);
        EXPECT_EQ(pet->currTouchState, State::HIGHFIVE) << "the offer stands between touches";
        EXPECT_LT(pet->highFiveWaitTimer, 9.0f);

        data().patsMotivationSoFar = c.patsAtHit;
        Press(Hand);
        // One frame is enough for the hit: the state is still HIGHFIVE from the offer, so this
        // press needs no classifying frame first. At 239 pats it gives 40 and the count becomes
        // 279; at 240 it gives 10 and the count becomes 250.
        Frame();
        EXPECT_TRUE(Trigger("HighFiveDone"));
        EXPECT_EQ(pet->highFiveStep, 0);
        EXPECT_EQ(data().motivationAmount, 100.0f + static_cast<float>(c.amount));
        EXPECT_EQ(data().patsMotivationSoFar, c.patsAtHit + c.amount);
        EXPECT_EQ(pet->interactionPauseLength, 0.5f);
        EXPECT_EQ(Hearts(3), 1);
        EXPECT_EQ(Effects(Controller::SplashParticlesPath, 2), 1);
        EXPECT_EQ(Effects(Controller::PulseParticlesPath, 1), 1);
        EXPECT_EQ(QuestsManager::Instance().dailyQuests[0].questGoals->at(0).goalCurrentValue,
                  1.0f);
        EXPECT_FALSE(Trigger("HighFiveFail"));

        LiftAndFrame();
        Seconds(0.6f);
        EXPECT_EQ(pet->currTouchState, State::NONE);
    }
}

TEST_F(PetTest, AnOfferNotTakenFailsAfterTheWaitWithASadLook) {
    // Mood 4 matters for the last check. The fixture's default pet has sprite 4 as its mood's own,
    // as the scythe test finds, and with it the sprite after a failed high five could not be told
    // from the mood's.
    SetPet(4, 100.0f, 480, 0);
    OfferHighFive();
    const int frames = FramesUntil([&] { return pet->highFiveStep == 0; }, 900);
    // The offer's one-second pause, then nine seconds of waiting.
    EXPECT_NEAR(static_cast<float>(frames) * Dt, 10.0f, 0.1f);
    EXPECT_TRUE(Trigger("HighFiveFail"));
    EXPECT_EQ(eyes->eyeSpriteIndex, 6);
    EXPECT_EQ(eyes->shownSprite(), 6);
    EXPECT_EQ(pet->highFiveWaitTimer, 9.0f);
    EXPECT_EQ(data().motivationAmount, 100.0f);
    Frame();
    EXPECT_EQ(pet->currTouchState, State::NONE);
    Seconds(2.1f);
    EXPECT_EQ(eyes->eyeSpriteIndex, 4) << "the failed-high-five sprite, not the mood's";
}

TEST_F(PetTest, TheHandIsNotOfferedToASadPetOrBeforeTheTutorialEnds) {
    struct Case {
        int32_t mood;
        bool tutorialDone, offered;
    };
    // Mood and tutorial are tried separately: mood 0 is refused with the tutorial done, mood 2 is
    // refused without it, and mood 1 is already enough for an offer.
    const Case cases[] = {{0, true, false}, {2, false, false}, {1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mood " << c.mood << " tutorial " << c.tutorialDone);
        Rebuild();
        SetPet(c.mood, 100.0f, 360, 0);
        tutorial->tutorialComplete = c.tutorialDone;
        Touch(Hand);
        Frames(2);
        EXPECT_EQ(pet->highFiveStep, c.offered ? 1 : 0);
        EXPECT_EQ(Trigger("HighFiveInto"), c.offered);
        EXPECT_EQ(pet->currTouchState, c.offered ? State::HIGHFIVE : State::NONE);
    }
}

// ---- left alone ----

TEST_F(PetTest, LeftAloneItIdlesThreeTimesYawnsSleepsAndWakesOnATouch) {
    std::vector<float> reactions;
    float idleCount = pet->idleAnimCount;
    int yawnSprite = -1;
    const int frames = FramesUntil(
        [&] {
            // A change of idleAnimCount marks the frame in which an idle starts. Reaction and
            // sprite are read there because a later idle overwrites them; yawnSprite thus ends
            // with the sprite of the last idle.
            if (pet->idleAnimCount != idleCount) {
                idleCount = pet->idleAnimCount;
                reactions.push_back(animator->GetFloat("Reaction"));
                yawnSprite = eyes->eyeSpriteIndex;
            }
            return pet->isSleeping;
        },
        60 * 60);
    ASSERT_GT(frames, 0);
    ASSERT_EQ(reactions.size(), 3u);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(reactions[i] == 1 || reactions[i] == 2 || reactions[i] == 3 ||
                    reactions[i] == 5)
            << reactions[i];
    EXPECT_EQ(reactions[2], 4.0f) << "the third is a yawn";
    EXPECT_EQ(yawnSprite, 3);
    EXPECT_TRUE(Trigger("Idle"));
    EXPECT_TRUE(Trigger("GoToSleep"));
    EXPECT_EQ(pet->currIKState, Controller::ikState::LOCKED_TO_ANIM);
    Seconds(0.7f);
    EXPECT_EQ(eyes->shownSprite(), 7) << "eyes shut after the tired blinks";
    EXPECT_EQ(pet->idleAnimCount, 3.0f);

    // Touch runs a single frame, which is enough to wake the pet. The idle timer and count start
    // over, so the way to the next sleep begins again from the first idle.
    Touch(Head);
    EXPECT_FALSE(pet->isSleeping);
    EXPECT_TRUE(Trigger("Wake"));
    EXPECT_EQ(pet->currIKState, Controller::ikState::IDLE);
    EXPECT_EQ(pet->currTouchState, State::NONE) << "the touch only wakes it";
    EXPECT_FALSE(pet->canInteract);
    EXPECT_EQ(pet->interactionPauseLength, 0.2f);
    EXPECT_EQ(pet->idleTimer, 10.0f);
    EXPECT_EQ(pet->idleAnimCount, 0.0f);
}

TEST_F(PetTest, ASadPetNeverIdlesOrSleeps) {
    SetPet(0, 100.0f, 240, 0);
    // The preceding test has its pet asleep within a minute, so 70 s without a single idle shows
    // that the sad mood blocks it.
    Seconds(70.0f);
    EXPECT_EQ(pet->idleAnimCount, 0.0f);
    EXPECT_FALSE(pet->isSleeping);
    EXPECT_FALSE(Trigger("Idle") || Trigger("GoToSleep"));
}

TEST_F(PetTest, OnlyTheFirstGreetingWaitsHalfASecond) {
    gui->murkleGreeting = true;
    Seconds(0.45f);
    EXPECT_TRUE(gui->murkleGreeting);
    EXPECT_FALSE(Trigger("Greeting"));
    Seconds(0.1f);
    EXPECT_FALSE(gui->murkleGreeting);
    EXPECT_TRUE(Trigger("Greeting"));
    EXPECT_EQ(animator->GetFloat("Reaction"), 3.0f);
    EXPECT_EQ(eyes->eyeSpriteIndex, 2);

    // A trigger still set from the first greeting would otherwise pass for the second one's. This
    // greeting must be handled within one frame, the half-second wait being spent.
    ClearTriggers();
    gui->murkleGreeting = true;
    Frame();
    EXPECT_FALSE(gui->murkleGreeting);
    EXPECT_TRUE(Trigger("Greeting"));

    // A sad pet is greeted with a whimper, not the greeting animation.
    ClearTriggers();
    SetPet(0, 100.0f, 240, 0);
    gui->murkleGreeting = true;
    Frame();
    EXPECT_FALSE(gui->murkleGreeting);
    EXPECT_FALSE(Trigger("Greeting"));
}

TEST_F(PetTest, AButtonCopyNeverReactsWobblesOrTurnsItsHead) {
    // The false run is the control: with the same set-up an ordinary pet must move, turn, react
    // and gain, so the copy's stillness is not merely down to a quiet scene. The checks compare
    // "unchanged" with copy and so cover both runs. One second of patting includes at least one
    // half-second tick, which lifts motivation above 100.
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "button copy " << copy);
        Rebuild();
        pet->isCustomButtonObject = copy;
        pet->bobMurkleHeight = true;
        eyes->pointOfInterest = {4.0f, 4.0f, -8.0f};
        const glm::vec3 body = pet->transform().position();
        const glm::vec3 look = pet->lookPos->transform().position();
        Touch(Head);
        Seconds(1.0f);
        EXPECT_EQ(pet->transform().position() == body, copy);
        EXPECT_EQ(pet->lookPos->transform().position() == look, copy);
        EXPECT_EQ(pet->currTouchState == State::NONE, copy);
        EXPECT_EQ(data().motivationAmount == 100.0f, copy);
    }
}

// On a small body the raised hand of a wave lies over the head: while the hand is held up a
// touch there is for the hand, otherwise for the head.
TEST_F(PetTest, TheRaisedHandWinsOverTheHeadItCovers) {
    const struct {
        const char* name;
        bool waving;
        int32_t mood;
        State touched;
    } cases[] = {
        {"waving", true, 2, State::HIGHFIVE},
        {"hand down", false, 2, State::HEAD},
        {"waving at a sad pet", true, 0, State::NONE},  // no high five, and not a pat either
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        // HandOffered goes by the animation, so this test needs a controller that can really enter
        // Greeting. There is no transition back, which keeps the hand up for the rest of the case.
        engine::anim::ControllerBuilder b("WavingPet");
        b.Float("EmotionState").Float("Reaction");
        for (const char* trigger :
             {"Idle", "Greeting", "Interact", "BellyStart", "BellyEnd", "HighFiveInto",
              "HighFiveDone", "HighFiveFail", "GoToSleep", "Wake"})
            b.Trigger(trigger);
        engine::anim::LayerBuilder& base = b.Layer("Base").IKPass();
        base.State("Rest").State("Greeting");
        base.Transition("Rest", "Greeting").When("Greeting");
        animator->SetController(b.Build());
        SetPet(c.mood, 100.0f, 360, 0);
        // The hand raised in front of the face.
        pet->colliders[Hand]->transform().localPosition = {-0.3f, 1.6f, -0.8f};
        if (c.waving) animator->SetTrigger("Greeting");
        Frame();
        // A sad pet that waves has its hand offered too; the refusal comes with the touch, which
        // ends as NONE and is not passed on to the head behind.
        EXPECT_EQ(pet->HandOffered(), c.waving);
        Press(Hand);
        Frame();
        EXPECT_EQ(pet->currTouchState, c.touched);
        LiftAndFrame();
    }
}

}  // namespace
}  // namespace murkle::testing
