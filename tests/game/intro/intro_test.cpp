// The introduction's stages and waits, the fades, the flick hint, the wake-up tap; the skull's
// flick test, its flights to the pit and back, and the slam.
#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/physics.h"
#include "game/pet/pet.h"
#include "tests/game/intro/intro_fixture.h"

namespace murkle::testing {
namespace {

class IntroTest : public IntroFixture {};

// Each stage begins when the one before has waited its time (and one frame more); the flick
// stage waits for the skull, the wake stage for a tap.
TEST_F(IntroTest, StagesRunInOrderAfterTheirWaits) {
    struct Expect {
        Stage stage;
        float after;  // seconds after the stage before began
    };
    const Expect order[] = {{Stage::FadeToSkullPit, 0.1f},
                            {Stage::LightPitFire, 3.5f},
                            {Stage::FloatUpSkull, 1.0f},
                            {Stage::BobSkullWaitForFlick, 5.0f}};
    Frame();  // start-up: a new game starts the introduction
    ASSERT_EQ(intro->introStage, Stage::SetupIntro);
    EXPECT_TRUE(intro->IntroductionActive);
    EXPECT_TRUE(intro->skullPit->activeSelf());
    EXPECT_EQ(screen->color, glm::vec4(0, 0, 0, 1));
    float began = world->time();
    for (const Expect& e : order) {
        ASSERT_TRUE(UntilStage(e.stage, e.after + 1.0f)) << static_cast<int>(e.stage);
        EXPECT_NEAR(world->time() - began, e.after, 2.5f * Dt) << static_cast<int>(e.stage);
        began = world->time();
        if (e.stage != Stage::FadeToSkullPit) continue;
        Seconds(1.5f);
        EXPECT_NEAR(music->volume(), 0.3f, 0.02f);  // the pit's music fades in to 0.6 over 3 s
        EXPECT_NEAR(screen->color.a, 0.5f, 0.03f);  // as the black clears
    }
    EXPECT_TRUE(fire->isPlaying());
    EXPECT_FLOAT_EQ(screen->color.a, 0.0f);                       // the pit faded in
    EXPECT_NEAR(skull->transform().position().y, Rest.y, 0.01f);  // risen
    EXPECT_TRUE(skull->enabled());
    Seconds(20.0f);
    EXPECT_EQ(intro->introStage, Stage::BobSkullWaitForFlick);  // no flick, no flight

    intro->StartNextIntroStage();  // the skull's flight into the pit ended
    EXPECT_EQ(intro->introStage, Stage::FlarePitFireFadeOut);
    EXPECT_EQ(screen->color, glm::vec4(1, 1, 1, 0));
    Seconds(1.5f);
    EXPECT_NEAR(screen->color.a, 0.5f, 0.03f);  // halfway to white
    EXPECT_NEAR(music->volume(), 0.3f, 0.02f);  // and the music halfway out
    began = world->time();
    ASSERT_TRUE(UntilStage(Stage::FadeInMurkleAppears, 5.0f));
    EXPECT_NEAR(world->time() - began, 2.5f, 2.5f * Dt);
    EXPECT_FALSE(intro->skullPit->activeSelf());
    EXPECT_FALSE(skull->gameObject().activeSelf());
    EXPECT_FALSE(fire->isPlaying());
    began = world->time();
    ASSERT_TRUE(UntilStage(Stage::WakeMurkle, 5.0f));
    EXPECT_NEAR(world->time() - began, 4.0f, 2.5f * Dt);
    EXPECT_FLOAT_EQ(screen->color.a, 0.0f);
    Seconds(30.0f);
    EXPECT_EQ(intro->introStage, Stage::WakeMurkle);  // a tap on the pet is awaited
    EXPECT_TRUE(intro->IntroductionActive);
}

// A tap wakes the pet only on a shape of the pet's model; anything else is ignored.
TEST_F(IntroTest, OnlyATapOnThePetWakesIt) {
    engine::GameObject* pet = world->CreateObject("Murkle");
    pet->AddComponent<MurkleCustomSlots>();
    engine::GameObject* head = world->CreateObject("Head", &pet->transform());
    head->transform().localPosition = {0.0f, -1.0f, 0.0f};
    head->AddComponent<engine::physics::SphereCollider>()->radius = 0.8f;
    engine::GameObject* rock = world->CreateObject("Rock");
    rock->transform().localPosition = {1.5f, -3.0f, 0.0f};
    rock->AddComponent<engine::physics::SphereCollider>()->radius = 0.6f;
    Frame();
    intro->introStage = Stage::FadeInMurkleAppears;
    intro->StartNextIntroStage();
    ASSERT_EQ(intro->introStage, Stage::WakeMurkle);

    for (glm::vec3 miss : {glm::vec3(1.5f, -3.0f, 0.0f), glm::vec3(-1.5f, 2.0f, 0.0f)}) {
        Down(miss);
        Frame();
        Up();
        Seconds(0.5f);
        EXPECT_EQ(intro->introStage, Stage::WakeMurkle);
    }
    Down({0.0f, -1.0f, 0.0f});
    Frame();
    Up();
    Frame();
    EXPECT_EQ(intro->introStage, Stage::FinishIntro);
    EXPECT_FALSE(intro->IntroductionActive);
    EXPECT_FALSE(gc->brandNewGame);
    EXPECT_TRUE(gui->murkleGreeting);
    EXPECT_EQ(gui->requestedStates.back(), GUIStateController::State::MAIN);
    EXPECT_EQ(tutorial->currStep, 0);
    EXPECT_FALSE(tutorial->tutorialComplete);
}

// The hint shows the flick 5 s into the bobbing; a flick before then means it never shows.
TEST_F(IntroTest, TheFlickHintStartsAfterFiveSecondsUnlessFlickedFirst) {
    for (const float flickAfter : {3.0f, 6.0f}) {
        TearDown();  // a fresh world for each case
        SetUp();
        Frame();
        ASSERT_TRUE(UntilStage(Stage::BobSkullWaitForFlick, 12.0f));
        Seconds(flickAfter);
        const glm::vec3 at = skull->transform().position();
        Flick(at, {0.0f, 0.02f, 0.0f});  // gently up: into the pit
        Seconds(6.0f);
        const bool hinted = flickAfter > 5.0f;
        EXPECT_EQ(intro->startedFlickAnim, hinted) << flickAfter;
        EXPECT_EQ(flickHint->GetTrigger("Start"), hinted) << flickAfter;
        EXPECT_EQ(flickHint->GetTrigger("End"), hinted) << flickAfter;
        EXPECT_EQ(intro->introStage, Stage::FlarePitFireFadeOut) << flickAfter;
    }
}

TEST(SkullFlick, AReleaseFlicksWhenFastEnoughAndNotDownward) {
    struct Case {
        glm::vec3 step;
        float frameTime;
        bool flick;
    };
    const float f = 1.0f / 60.0f;
    const Case cases[] = {
        {{0.0f, 0.01f, 0.0f}, f, true},      // up at 0.6 a second
        {{0.01f, 0.0f, 0.0f}, f, true},      // level counts
        {{0.006f, 0.008f, 0.0f}, f, true},   // up and aside at 0.6 a second
        {{0.0f, 0.004f, 0.0f}, f, false},    // 0.24 a second: too slow
        {{0.2f, -0.001f, 0.0f}, f, false},   // fast but a little downward
        {{0.0f, -0.5f, 0.0f}, f, false},     // down
        {{0.0f, 0.001f, 0.0f}, 0.0f, true},  // a frame of no time: any movement
        {{0.0f, 0.0f, 0.0f}, 0.0f, false},   // no movement at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(Skull::IsFlick(c.step, c.frameTime), c.flick)
            << c.step.x << "," << c.step.y << " in " << c.frameTime;
}

// The flick is judged over the drag's last tenth of a second, so the same finger flicks the skull
// on a slow phone as on a fast one; a finger that stopped before it lifted does not (a lift
// reported up to two frames late still flicks, so a slow phone's rest must outlast those).
TEST_F(IntroTest, TheSameFlickWorksAtAnyFrameRate) {
    const struct {
        float fps;
        float stillAtEnd;  // seconds the finger rests before it lifts
        bool flick;
    } cases[] = {{60, 0, true}, {30, 0, true}, {5, 0, true}, {60, 0.2f, false}, {5, 0.6f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fps << " fps, still for " << c.stillAtEnd);
        TearDown();
        SetUp();
        Frame();
        ASSERT_TRUE(UntilStage(Stage::BobSkullWaitForFlick, 12.0f));
        const float dt = 1.0f / c.fps;
        auto step = [&] {
            world->Step(dt);
            engine::Input::Of(*world).EndFrame();
        };
        const glm::vec3 at = skull->transform().position();
        Down(at);
        step();
        for (float t = dt; t <= 0.4f + 1e-4f; t += dt) {  // up at 0.6 units a second
            Move(at + glm::vec3(0.0f, 0.6f * t, 0.0f));
            step();
        }
        for (float t = 0.0f; t < c.stillAtEnd - 1e-4f; t += dt)
            step();
        Up();
        step();
        EXPECT_EQ(skull->FlipSkull, c.flick);
        if (c.flick) {
            EXPECT_NEAR(glm::length(skull->bez2 - skull->bez1), 10.0f * 0.6f / 60.0f, 1e-3f)
                << "the arc is the one a 60 fps phone draws";
        }
    }
}

// Within 45 degrees of straight up the flight goes to the pit, else back to rest; an arc whose
// control points leave the screen is a slam.
TEST_F(IntroTest, TheFlightCurveFollowsTheFlickDirection) {
    struct Case {
        glm::vec3 along;
        bool toPit;
        bool slam;
    };
    const Case cases[] = {
        {{0.0f, 0.05f, 0.0f}, true, false},   {{0.03f, 0.05f, 0.0f}, true, false},
        {{-0.03f, 0.05f, 0.0f}, true, false}, {{0.05f, 0.03f, 0.0f}, false, false},
        {{-0.08f, 0.0f, 0.0f}, false, false}, {{0.0f, 0.6f, 0.0f}, true, true},
    };
    Frame();
    for (const Case& c : cases) {
        const glm::vec3 p = Rest - c.along;
        EXPECT_EQ(skull->BuildFlight(Rest, p, 3.0f), c.toPit) << c.along.x << "," << c.along.y;
        EXPECT_EQ(skull->skullSlam, c.slam) << c.along.x << "," << c.along.y;
        EXPECT_FLOAT_EQ(skull->travelTimer, 3.0f);
        EXPECT_EQ(skull->FlightPoint(3.0f, 3.0f), Rest);
        EXPECT_EQ(skull->FlightPoint(0.0f, 3.0f), c.toPit ? PitPoint : Rest);
        // The arc leans the way the finger moved.
        if (c.along.x != 0.0f && c.toPit) {
            EXPECT_GT((skull->bez2.x - Rest.x) * c.along.x, 0.0f);
        }
    }
}

// Flicked too far sideways the skull flies back in 1.5 s and can be grabbed again.
TEST_F(IntroTest, ASidewaysFlickFliesBackAndTheSkullCanBeGrabbedAgain) {
    Frame();
    ASSERT_TRUE(UntilStage(Stage::BobSkullWaitForFlick, 12.0f));
    const glm::vec3 at = skull->transform().position();
    Flick(at, {0.05f, 0.01f, 0.0f});
    EXPECT_FALSE(skull->enabled());
    EXPECT_TRUE(skull->FlipSkull);
    Seconds(1.4f);
    EXPECT_FALSE(skull->enabled());
    Seconds(0.2f);
    EXPECT_TRUE(skull->enabled());
    EXPECT_FALSE(skull->FlipSkull);
    EXPECT_EQ(skull->tp, Skull::TouchPhase::Waiting);
    EXPECT_NEAR(glm::distance(skull->transform().position(), Rest), 0.0f, 0.25f);
    EXPECT_EQ(intro->introStage, Stage::BobSkullWaitForFlick);
    Down(Rest + glm::vec3(0.3f, 0.0f, 0.0f));  // any touch grabs it
    Frame();
    EXPECT_EQ(skull->tp, Skull::TouchPhase::Touched);
    EXPECT_TRUE(skull->isTouching);
    Up();
    Frame();
    EXPECT_EQ(skull->tp, Skull::TouchPhase::Waiting);  // a slow release drifts back
}

// A hard flick up slams: the skull comes back into view at once, spins up, and drops into the
// pit 2 to 3 s after the break, which ends the skull stage.
TEST_F(IntroTest, AHardFlickSlamsTheSkullIntoThePit) {
    Frame();
    ASSERT_TRUE(UntilStage(Stage::BobSkullWaitForFlick, 12.0f));
    const glm::vec3 at = skull->transform().position();
    Flick(at, {0.0f, 0.6f, 0.0f});
    ASSERT_TRUE(skull->skullSlam);
    int frames = 0;
    while (!skull->skullSlamBreak && frames < 400 && skull->FlipSkull) {
        Frame();
        ++frames;
    }
    // The break has been handled within its frame: the spin of the flight stopped and the
    // skull is on screen.
    EXPECT_FALSE(skull->FlipSkull);
    EXPECT_TRUE(Skull::Visible(skull->transform().position()));
    const float broke = world->time();
    ASSERT_TRUE(UntilStage(Stage::FlarePitFireFadeOut, 5.0f));
    EXPECT_NEAR(world->time() - broke, 3.0f, 3.0f * Dt);
    EXPECT_NEAR(glm::distance(skull->transform().position(), PitPoint), 0.0f, 0.01f);
}

// The pull-back loop ends whatever the frame time, with the skull on screen.
TEST_F(IntroTest, ThePullBackEndsForAnyFrameTime) {
    Frame();
    const glm::vec3 far{0.0f, 30.0f, Depth};
    for (const float frameTime :
         {0.0f, 1.0f / 60.0f, 0.5f, std::numeric_limits<float>::quiet_NaN()}) {
        const glm::vec3 back = skull->PullBackIntoView(far, frameTime);
        EXPECT_TRUE(Skull::Visible(back)) << frameTime;
        EXPECT_LT(back.y, far.y) << frameTime;
    }
}

}  // namespace
}  // namespace murkle::testing
