/*
 * Expands one 64-bit seed into two state words that advance with every raw draw. Integer and float
 * draws share this one sequence, so adding, removing or reordering a call shifts the results after
 * it.
 */
#include "engine/core/random.h"

#include "engine/core/world.h"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

// SplitMix advances seed by reference, so the two words differ and cannot both be zero, a state
// Next would never leave.
void Random::Seed(uint64_t seed) {
    state_[0] = SplitMix(seed);
    state_[1] = SplitMix(seed);
}

// xorshift128+: fast, and its output is the same on every platform.
uint64_t Random::Next() {
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive < minInclusive) std::swap(minInclusive, maxExclusive);
    // Widened to 64 bits because a full-range span overflows int32_t. Bounds 1 and 6 give span 5,
    // remainders 0 to 4, results 1 to 5.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Equal bounds consume no draw.
    if (span == 0) return minInclusive;
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

Random& Random::Shared() {
    return World::Current().random;
}

}  // namespace engine
