// Particle emission: rate, bursts per cycle, the maximum count, the world's share, one-shot
// systems running out, stop and clear, and a duration changed while playing.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/render.h"

namespace engine::render {
namespace {

class ParticlesTest : public ::testing::Test {
protected:
    ParticleSystem* Make() {
        auto* ps = world.CreateObject("Particles")->AddComponent<ParticleSystem>();
        ps->emissionRate = 0.0f;
        ps->startLifetime = {100.0f, 100.0f};  // nothing dies unless a test wants it
        return ps;
    }
    // Simulates seconds in steps of 1/8 s (exact in binary, so counts come out exact).
    static void Run(ParticleSystem* ps, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 8.0f + 0.5f); ++i)
            ps->Simulate(0.125f);
    }
    World world;
};

TEST_F(ParticlesTest, RateAndBurstsEmitOnTimeEachCycle) {
    ParticleSystem* ps = Make();
    ASSERT_TRUE(ps->isPlaying());  // plays when created
    ps->duration = 1.0f;
    ps->emissionRate = 8.0f;
    ps->bursts = {{0.0f, 5}, {0.55f, 3}};
    Run(ps, 0.125f);
    EXPECT_EQ(ps->particleCount(), 5 + 1);
    Run(ps, 0.5f);  // to 0.625 s: the second burst
    EXPECT_EQ(ps->particleCount(), 5 + 3 + 5);
    Run(ps, 1.875f);  // to 2.5 s: the second cycle's bursts, and the third's first one
    EXPECT_EQ(ps->particleCount(), 20 + 8 + 8 + 5);
    EXPECT_FLOAT_EQ(ps->time(), 0.5f);
}

TEST_F(ParticlesTest, TheMaximumCountCapsEmissionAndEmit) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 50;
    ps->emissionRate = 1000.0f;
    Run(ps, 0.5f);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->maxParticles = 0;  // a system sized by a count of 0 shows nothing
    ps->Clear();
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 0);
}

// A world asking for fewer particles: half of each burst (at least one), of the rate and of
// the cap.
TEST_F(ParticlesTest, TheWorldsShareThinsBurstsRateAndCap) {
    world.Service<ParticleSettings>().share = 0.5f;
    ParticleSystem* ps = Make();
    ps->duration = 10.0f;
    ps->emissionRate = 8.0f;
    ps->bursts = {{0.0f, 5}, {0.3f, 1}};
    Run(ps, 1.0f);
    EXPECT_EQ(ps->particleCount(), 3 + 1 + 4);
    ps->maxParticles = 20;
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticlesTest, AOneShotSystemStopsPlayingWhenItsParticlesAreGone) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->bursts = {{0.0f, 4}};
    ps->startLifetime = {1.0f, 1.0f};
    Run(ps, 0.625f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 4);
    Run(ps, 0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();  // plays again from the start
    Run(ps, 0.125f);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticlesTest, StopLetsParticlesLiveOutOrClearsThem) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 8.0f;
    Run(ps, 1.0f);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Run(ps, 1.0f);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Emit(2);  // emits while stopped, too
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, ADurationChangedWhilePlayingTakesEffectAtOnce) {
    ParticleSystem* ps = Make();
    ps->duration = 5.0f;
    ps->looping = false;
    ps->emissionRate = 8.0f;
    Run(ps, 0.5f);
    ps->duration = 1.0f;
    Run(ps, 1.0f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticlesTest, GravityAndTheWorldFrameMoveParticles) {
    ParticleSystem* ps = Make();
    ps->startSpeed = {0.0f, 0.0f};
    ps->gravityModifier = 1.0f;
    ps->Emit(1);
    world.Step(0.25f);  // Update simulates with the frame time
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f * 0.25f, 1e-4f);
    EXPECT_LT(ps->particles()[0].position.y, 0.0f);
}

}  // namespace
}  // namespace engine::render
