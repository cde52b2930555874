// The pet's eyes: the sprite and look each mood gives, blinks, temporary look behaviours and
// looking straight ahead.
#include "tests/game/pet/pet_fixture.h"

namespace murkle::testing {
namespace {

using Look = EyeBehaviour::lookDelegate;

class EyesTest : public PetFixture {};

// A mood above 4 still gets sprite 4 and reaches the animator, but it logs an error and installs
// no look, so the last two columns of that row are not checked.
TEST_F(EyesTest, EachMoodPicksItsSpriteAndLookShownOnTheNextFrame) {
    struct Case {
        int32_t mood;
        int sprite;
        bool wanders;  // idle switching around the camera (else the floor, for the sad pet)
        float weight;
    };
    const Case cases[] = {{0, 6, false, 0.0f},
                          {1, 4, true, 0.5f},
                          {3, 4, true, 0.5f},
                          {4, 2, true, 0.5f},
                          {7, 4, true, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mood " << c.mood);
        Rebuild();
        LogCapture log;
        // Sprite 0 is expected for none of the moods, so still seeing it after the notification
        // proves that only the index has changed and that drawing waits for the frame.
        eyes->ChangeEyeSprite(0);
        data().emotionalState = c.mood;
        gc->EmotionUpdate(0);  // the mood notification
        EXPECT_EQ(eyes->eyeSpriteIndex, c.sprite);
        EXPECT_EQ(eyes->shownSprite(), 0) << "drawn on the next frame";
        Frame();
        EXPECT_EQ(eyes->shownSprite(), c.sprite);
        EXPECT_EQ(animator->GetFloat("EmotionState"), static_cast<float>(c.mood));
        const bool outOfRange = c.mood > 4;
        EXPECT_EQ(
            log.HasError(
                "emotion outside normal index range: catch found in EyeBehaviour.IrisSetup()"),
            outOfRange);
        if (outOfRange) continue;  // nothing more is chosen for an unknown mood
        EXPECT_EQ(eyes->idleStateOn, c.wanders);
        EXPECT_EQ(eyes->currBehaviourFunction == Look(&EyeBehaviour::IdleLookAroundFloor),
                  !c.wanders);
        EXPECT_EQ(pet->targetIKWeight, c.weight);
    }
}

TEST_F(EyesTest, ABlinkShowsTheBlinkSpriteForATenthThenTheOpenSprite) {
    struct Case {
        int32_t mood;
        int open;
    };
    for (const Case c : {Case{0, 6}, Case{2, 4}, Case{4, 2}}) {
        SCOPED_TRACE(::testing::Message() << "mood " << c.mood);
        Rebuild();
        SetPet(c.mood, 100.0f, 360, 0);
        Frame();
        // Wandering blinks on half of its new targets.
        int tries = 0;
        // With the interval at 0 each call picks a new target, and half of those blink, so 64
        // tries make a miss practically impossible. The call is made directly because a pet in
        // mood 0 does not wander by itself.
        do {
            eyes->idleInterval = 0.0f;
            eyes->IdleLookAroundCamera();
        } while (eyes->shownSprite() != 5 && ++tries < 64);
        ASSERT_EQ(eyes->shownSprite(), 5);
        // A tenth of a second is six frames: after five the blink sprite is still shown, after
        // eight the open one is back.
        Frames(5);
        EXPECT_EQ(eyes->shownSprite(), 5);
        Frames(3);
        EXPECT_EQ(eyes->shownSprite(), c.open);
        EXPECT_FALSE(eyes->isBlinking);
    }
}

// There is one remembered behaviour, not a stack. The second call overwrites LookAhead with
// LookAtCamera, so the restore at 0.5 seconds and the one at 1 second both install LookAtCamera,
// and LookAhead is not returned to.
TEST_F(EyesTest, OverlappingTemporaryLooksLeaveTheFirstOneInstalled) {
    eyes->ChangeDelegateFunction(&EyeBehaviour::LookAhead);
    eyes->TempBehaviour(1.0f, &EyeBehaviour::LookAtCamera);
    eyes->TempBehaviour(0.5f, &EyeBehaviour::LookAtPointOfInterest);
    EXPECT_EQ(eyes->currBehaviourFunction, Look(&EyeBehaviour::LookAtPointOfInterest));
    Seconds(0.6f);
    EXPECT_EQ(eyes->currBehaviourFunction, Look(&EyeBehaviour::LookAtCamera));
    Seconds(0.6f);
    EXPECT_EQ(eyes->currBehaviourFunction, Look(&EyeBehaviour::LookAtCamera))
        << "the first restore brings back the second one's remembered behaviour";
}

TEST_F(EyesTest, LookingAheadIgnoresEveryTarget) {
    eyes->ChangeDelegateFunction(&EyeBehaviour::LookAhead);
    const glm::vec3 targets[] = {{5, 5, -10}, {-4, 0, -3}, {0, -8, -9}};
    for (const glm::vec3& target : targets) {
        eyes->pointOfInterest = target;
        // Turns the pivot away first, so the check shows LookAhead resetting it and not a rotation
        // that never changed. Exact equality needs the rotation to be set outright, not eased.
        eyes->eyeLeft->transform().LookAt(target);
        Frame();
        for (engine::GameObject* pivot : {eyes->eyeLeft.get(), eyes->eyeRight.get()})
            EXPECT_EQ(pivot->transform().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Looking at the camera does turn the pivots.
    eyes->ChangeDelegateFunction(&EyeBehaviour::LookAtCamera);
    Frame();
    EXPECT_NE(eyes->eyeLeft->transform().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace murkle::testing
