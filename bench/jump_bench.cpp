// One frame of the jump climb's logic with its physics steps, headless (no drawing): the whole
// scene as the game lays it out, the pet climbing. Its reference is a frame of the same world
// with the climb paused, so the ratio shows what the climb's rules and Box2D add.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/art.h"
#include "content/content.h"
#include "content/items.h"
#include "content/pet.h"
#include "content/scenes.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "game/minigames/jump/jump.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

std::unique_ptr<engine::World> ClimbingWorld() {
    murkle::content::RegisterData();
    murkle::content::RegisterItemModels();
    murkle::content::RegisterArt();
    murkle::content::RegisterPetModels();
    auto world = std::make_unique<engine::World>();
    world->SetClock(std::make_unique<engine::ManualClock>(
        engine::DateTime::Parse("2026-12-24T08:00:00").value()));
    world->dataPath = "";
    murkle::content::RegisterScenes(*world);
    world->LoadScene("PlatformJumpMinigame");
    for (int i = 0; i < 10; ++i)
        world->Step(Frame);
    engine::Input::Of(*world).FingerDown(0, {540.0f, 700.0f});  // the first touch starts it
    world->Step(Frame);
    engine::Input::Of(*world).FingerUp(0);
    for (int i = 0; i < 60; ++i)
        world->Step(Frame);
    return world;
}

void JumpFrame(benchmark::State& state) {
    const bool paused = state.range(0) != 0;
    auto world = ClimbingWorld();
    auto* player = world->FindObjectOfType<murkle::MurkleJump>();
    if (!player) {
        state.SkipWithError("no jump player");
        return;
    }
    if (paused) player->SetPause(true);
    int n = 0;
    for (auto _ : state) {
        // Steer from side to side so the climb goes on.
        player->targetPosX = (n++ / 90) % 2 == 0 ? 1.5f : -1.5f;
        world->Step(Frame);
    }
    state.SetLabel(paused ? "reference: the climb paused" : "climbing");
}
BENCHMARK(JumpFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
