// The one random generator of the game. Integer draws exclude the upper bound (a draw between 1
// and 6 gives 1 to 5); reversed bounds are swapped first. Float draws are uniform between both
// bounds, inclusive. Seeded by the host (from the clock, or from --seed), so runs repeat exactly.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);

    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    float Range(float a, float b);
    float Value();  // 0..1 inclusive

    // The shared generator of the running world.
    static Random& Shared();

private:
    uint64_t Next();
    uint64_t state_[2];
};

}  // namespace engine
