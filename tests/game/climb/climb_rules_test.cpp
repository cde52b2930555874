// The climbs' rules as plain code and on small scenes of their own: the platform choice by
// score, the dodge difficulty's growth, the score camera with its panels, the jump player's
// steering band and pause, and the dodge controller's spikes, wall jump and pause.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/2d/physics2d.h"
#include "engine/render/render.h"
#include "game/minigames/dodge/dodge.h"
#include "game/minigames/jump/jump.h"

namespace murkle {
namespace {

// ---- plain rules ----

TEST(JumpRules, PlatformKindsFollowTheRollAndTheScoreBand) {
    struct Case {
        int32_t score;
        int b;
        bool previousBroken;
        int kind;
        bool brokenAfter;
    };
    const Case cases[] = {
        {0, 17, false, jump::BreakableKind, true},
        {0, 19, true, jump::PlainKind, false},  // never two breakable in a row
        {0, 20, true, jump::LauncherKind, false},
        {50, 1, false, jump::PlainKind, false},   // no moving platform up to 50
        {51, 2, false, jump::MovingKind, false},  // from 51: rolls 1 and 2 move
        {51, 3, false, jump::PlainKind, false},
        {200, 6, false, jump::MovingKind, false},
        {200, 7, false, jump::PlainKind, false},
        {201, 15, false, jump::MovingKind, false},  // above 200: 15 in 30
        {201, 16, false, jump::PlainKind, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " / " + std::to_string(c.b));
        bool broken = c.previousBroken;
        // The flag goes in as the previous platform's state and comes back as the new one's, so a
        // caller keeps a single variable from platform to platform.
        const jump::PlatformChoice choice = jump::ChoosePlatform(c.score, c.b, 10, broken);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(broken, c.brokenAfter);
    }
    // Over every roll, the share of moving platforms by band.
    const std::map<int32_t, int> moving = {{50, 0}, {51, 2}, {101, 6}, {200, 6}, {201, 15}};
    // The counts are out of rolls 1 to 30. At 201 the rows above have roll 15 moving and 16 plain,
    // which gives the 15 expected here.
    for (const auto& [score, expected] : moving) {
        int n = 0;
        for (int b = 1; b <= 30; ++b) {
            // Cleared for each roll, so that no roll is judged by the platform before it.
            bool broken = false;
            n += jump::ChoosePlatform(score, b, 10, broken).kind == jump::MovingKind;
        }
        EXPECT_EQ(n, expected) << score;
    }
}

// The third argument decides the coin: on roll 10 a 3 gives one and a 4 does not. Roll 20, a
// launcher in the table above, gets none even with 0. The imp range is 0 at a score of 100, 20 at
// 101 and 15 at 201.
TEST(JumpRules, CoinsSitOnPlainPlatformsOnlyAndImpsComeAbove100) {
    bool broken = false;
    EXPECT_TRUE(jump::ChoosePlatform(0, 10, 3, broken).coin);
    EXPECT_FALSE(jump::ChoosePlatform(0, 10, 4, broken).coin);
    EXPECT_FALSE(jump::ChoosePlatform(0, 20, 0, broken).coin);
    EXPECT_EQ(jump::ImpRollRange(100), 0);
    EXPECT_EQ(jump::ImpRollRange(101), 20);
    EXPECT_EQ(jump::ImpRollRange(201), 15);
}

TEST(DodgeRules, TheSpeedAndTheShareOfSwitchingSpikesGrowOnTheirClocks) {
    dodge::Difficulty d;
    const float dt = 0.02f;
    for (int i = 0; i < 290; ++i)  // 5.8 s: the chance waits its first 6 s
        dodge::RaiseDifficulty(d, dt);
    EXPECT_FLOAT_EQ(d.shifterChance, 0.0f);
    // 290 steps of 0.02 s make 5.8 s, so the speed should be 2.5 + 0.435 = 2.935. The tolerance
    // absorbs the rounding of 290 small additions.
    EXPECT_NEAR(d.speed, 2.5f + 5.8f * 0.075f, 1e-3f);
    for (int i = 0; i < 60; ++i)  // past 6 s, then a rise each second
        dodge::RaiseDifficulty(d, dt);
    EXPECT_NEAR(d.shifterChance, 0.015f, 1e-6f);
    for (int i = 0; i < 50 * 60; ++i)  // 60 s more: both at their ceilings
        dodge::RaiseDifficulty(d, dt);
    EXPECT_FLOAT_EQ(d.shifterChance, dodge::MaxShifterChance);
    // Growth without a ceiling would have reached 2.5 + 67 x 0.075 = 7.525 by now, so 6.5 can only
    // be the cap.
    EXPECT_FLOAT_EQ(d.speed, 6.5f);
    EXPECT_FLOAT_EQ(d.recordedSpeed, 6.5f);
}

// ---- small scenes ----

class ClimbScene : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;
    // The small margin stops rounding in the sum from adding a frame: Run(0.05f) is three steps of
    // 1/60 s, not four.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += Frame)
            world.Step(Frame);
    }
    // The only camera in these worlds; JumpPlayer::Touch reaches it through Camera::main(). It
    // stands at height 0, which the tests' touch heights count on.
    engine::render::Camera* MakeCamera() {
        engine::GameObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().localPosition = {0.0f, 0.0f, -10.0f};
        auto* camera = cam->AddComponent<engine::render::Camera>();
        camera->fieldOfView = 60.0f;
        return camera;
    }
    // A score camera following target, with two panels and their pictures.
    CameraFollow* MakeScoreCamera(engine::GameObject* target) {
        engine::render::Camera* camera = MakeCamera();
        auto* follow = camera->gameObject().AddComponent<CameraFollow>();
        follow->target = target;
        follow->scrollSpeed = 1.0f;
        auto panel = [&](const char* name, glm::vec3 at) {
            // The panels are children of the camera, so the positions given are relative to it and
            // the panels rise with it.
            engine::GameObject* p = world.CreateObject(name, &camera->transform());
            p->transform().localPosition = at;
            return p->AddComponent<engine::render::SpriteRenderer>();
        };
        auto* one = panel("One", {0, 0, 15});
        auto* two = panel("Two", {0, 10, 30});
        // Both scripts must be given the same two panels: the follow script takes the objects and
        // the swap script their renderers.
        follow->background_1 = &one->gameObject();
        follow->background_2 = &two->gameObject();
        auto* swap = camera->gameObject().AddComponent<BackgroundSwap>();
        swap->script = follow;
        swap->bg1 = one;
        swap->bg2 = two;
        swap->backgrounds = {"start", "first", "second"};
        return follow;
    }
    engine::World world;
};

TEST_F(ClimbScene, TheScoreCameraRisesButNeverFallsAndCountsTheBonusOnTheNextRise) {
    engine::GameObject* target = world.CreateObject("Target");
    CameraFollow* camera = MakeScoreCamera(target);
    Run(0.05f);
    target->transform().localPosition.y = 5.0f;
    Run(0.05f);
    // Each unit of height is worth two points, so 5 units give 10.
    EXPECT_EQ(camera->score, 10);
    target->transform().localPosition.y = 1.0f;  // falls: nothing changes
    Run(0.05f);
    EXPECT_FLOAT_EQ(camera->transform().position().y, 5.0f);
    EXPECT_EQ(camera->score, 10);
    camera->bonus += 10;  // a coin
    Run(0.05f);
    EXPECT_EQ(camera->score, 10) << "shown only when the camera next rises";
    target->transform().localPosition.y = 5.6f;
    Run(0.05f);
    // Height 5.6 gives 11.2, cut to 11, and the waiting bonus adds its 10.
    EXPECT_EQ(camera->score, 21);
}

TEST_F(ClimbScene, PanelsChangePictureForThreeLeapfrogsAndStartOverAfterARetry) {
    engine::GameObject* target = world.CreateObject("Target");
    CameraFollow* camera = MakeScoreCamera(target);
    auto* swap = camera->gameObject().GetComponent<BackgroundSwap>();
    Run(0.05f);
    std::vector<std::string> seen;
    for (int i = 1; i <= 5; ++i) {  // each 10 units up is one leapfrog
        // Steps of 10.5 clear each 10 unit mark with some margin and still end at 52.5, short of a
        // sixth leapfrog.
        target->transform().localPosition.y = 10.5f * static_cast<float>(i);
        Run(0.05f);
        seen.push_back(swap->bg1->picture + "/" + swap->bg2->picture);
    }
    // The panels change in turn: bg1 takes "first", bg2 follows, then the same again with
    // "second". The fifth leapfrog changes nothing, as the list has no further picture. In the
    // first entry bg2 is empty because nothing has set its picture yet.
    EXPECT_EQ(seen, (std::vector<std::string>{"first/", "first/first", "second/first",
                                              "second/second", "second/second"}));
    // A retry moves the camera back down: both panels show the start picture again.
    camera->transform().SetPosition({0, 0, -10});
    target->transform().localPosition.y = 0.0f;
    Run(0.05f);
    EXPECT_EQ(swap->bg1->picture, "start");
    EXPECT_EQ(swap->bg2->picture, "start");
}

// A world with a camera and one jump player that has had its first frames and still waits for the
// touch that starts the climb.
class JumpPlayer : public ClimbScene {
protected:
    void SetUp() override {
        MakeCamera();
        engine::GameObject* p = world.CreateObject("Player");
        p->tag = "Soul";
        p->AddComponent<engine::physics2d::CircleCollider2D>()->radius = 0.4f;
        p->AddComponent<engine::physics2d::Rigidbody2D>()->freezeRotation = true;
        player = p->AddComponent<MurkleJump>();
        Run(0.05f);
    }
    // Puts a finger down over a point of the world and lifts it again, with a frame after each so
    // that the player sees both changes. Every call therefore also moves the physics on by two
    // frames.
    void Touch(glm::vec3 worldPoint) {
        const auto* camera = engine::render::Camera::main();
        engine::Input::Of(world).FingerDown(0, glm::vec2(camera->WorldToScreenPoint(worldPoint)));
        Run(Frame);
        engine::Input::Of(world).FingerUp(0);
        Run(Frame);
    }
    MurkleJump* player = nullptr;
};

TEST_F(JumpPlayer, TheFirstTouchStartsTheClimbAndTouchesInTheTopBandDoNotSteer) {
    EXPECT_TRUE(player->startingState);
    EXPECT_TRUE(player->rb()->frozen);
    Touch({0.0f, -2.0f, 0.0f});
    EXPECT_FALSE(player->startingState);
    EXPECT_FALSE(player->rb()->frozen);
    Touch({1.5f, 2.0f, 0.0f});
    EXPECT_NEAR(player->targetPosX, 1.5f, 0.01f);
    // With the camera at height 0 the band begins at 3. The touch at 3.5 falls inside it and
    // leaves the target at 1.5, where the earlier one at height 2 put it.
    Touch({-1.5f, 3.5f, 0.0f});  // at or above the camera's height + 3
    EXPECT_NEAR(player->targetPosX, 1.5f, 0.01f);
}

TEST_F(JumpPlayer, PausingTwiceLeavesTheBodyFreeWithoutVelocityOrGravity) {
    Touch({0.0f, -2.0f, 0.0f});
    player->rb()->SetVelocity({2.0f, 4.0f});
    player->SetPause(true);
    EXPECT_TRUE(player->rb()->frozen);
    // The first call found the flag clear and froze the body; this one finds it set and frees it.
    // Zero velocity and zero gravity are then what keep the player in place.
    player->SetPause(true);
    EXPECT_FALSE(player->rb()->frozen) << "the freeze follows the earlier pause flag";
    EXPECT_EQ(player->rb()->velocity(), glm::vec2(0.0f));
    EXPECT_EQ(player->rb()->gravityScale, 0.0f);
    player->SetPause(false);
    EXPECT_EQ(player->rb()->gravityScale, 1.0f);
}

// A dodge run already under way. The creator's root object is what the score camera follows, and
// the guide is its child, so both rise with the controller.
class DodgeRun : public ClimbScene {
protected:
    void SetUp() override {
        engine::render::Camera* camera = MakeCamera();
        engine::GameObject* root = world.CreateObject("SpikeCreator");
        creator = root->AddComponent<SpikeCreator>();
        guide = world.CreateObject("Guide", &root->transform());
        guide->tag = "Soul";
        creator->murkleGuide = guide;
        creator->cameraScore = camera->gameObject().AddComponent<CameraFollow>();
        creator->cameraScore->target = root;
        // The creator asks for this template by the name put in spikeRef. The function captures
        // nothing, so it stays valid in the shared resources after this world has gone.
        engine::Resources::Shared().RegisterTemplate("Test/Spike", [](engine::GameObject& r) {
            r.world().CreateObject("Spike", &r.transform())->AddComponent<Spike>();
        });
        creator->spikeRef = "Test/Spike";
        // The components get their first frames before the run begins.
        Run(0.05f);
        creator->BeginRun();  // past the touch to start
    }
    // The positions come in the order of the world's object list, which the spacing test relies on
    // to find the lowest spike first. Destroyed objects still in the list are passed over.
    std::vector<glm::vec3> Spikes() {
        std::vector<glm::vec3> at;
        for (const auto& o : world.objects())
            if (!o->destroyed())
                if (const Spike* s = o->GetComponent<Spike>())
                    at.push_back(s->transform().position());
        return at;
    }
    SpikeCreator* creator = nullptr;
    engine::GameObject* guide = nullptr;
};

TEST_F(DodgeRun, SpikesStandEveryThreeUnitsOnEitherWall) {
    Run(2.0f);  // the controller rises, and spikes are made up to 5 units above it
    const std::vector<glm::vec3> spikes = Spikes();
    // Without a minimum the loop below could pass on an empty list. Three spikes give two gaps to
    // compare, at heights 6, 9 and 12.
    ASSERT_GE(spikes.size(), 3u);
    for (size_t i = 0; i < spikes.size(); ++i) {
        EXPECT_FLOAT_EQ(spikes[i].y, 6.0f + 3.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(std::abs(spikes[i].x), 2.25f);
    }
}

TEST_F(DodgeRun, ATapDuringAWallJumpTurnsItBack) {
    EXPECT_FLOAT_EQ(guide->transform().position().x, 1.5f);
    creator->StartMurkleShift();
    Run(0.05f);
    // The guide leaves the wall at 1.5 for the one at -1.5, and 0.05 s is too short to arrive.
    const float partWay = guide->transform().position().x;
    EXPECT_LT(partWay, 1.5f);
    EXPECT_GT(partWay, -1.5f);
    // This call lands in the middle of the jump and reverses it, so the guide ends on the wall it
    // came from instead of starting a second jump.
    creator->StartMurkleShift();
    Run(0.5f);
    EXPECT_FLOAT_EQ(guide->transform().position().x, 1.5f);
    EXPECT_FALSE(creator->murkleShifting);
}

TEST_F(DodgeRun, AResumedRunTopsOutAtSix) {
    creator->PauseGame(true);
    EXPECT_EQ(creator->speed, 0.0f);
    creator->PauseGame(true);  // the argument is ignored: it toggles
    EXPECT_FALSE(creator->isPaused);
    // A resumed run has a lower ceiling than the 6.5 which the plain difficulty rules reach above.
    EXPECT_FLOAT_EQ(creator->maxSpeed, 6.0f);
    // The speed comes back from 0 to about where it was, and a run starts at 2.5.
    EXPECT_GT(creator->speed, 2.4f);
}

}  // namespace
}  // namespace murkle
