// A returning player climbing the rank ladder, one visit a day, for tests and benchmarks. Each
// visit is a fresh start from the bytes the last one saved (the save codec both ways) with the
// clock a day on: the quests load, renew and take their start-up reports as the game's start-up
// makes them. The player then collects the idle income, gives the pet a high five and the free
// ball and fills its energy bar, plays the five minigame runs the collections allow (the
// method the active rank quest asks stars for, else the collapse puzzle) at a fixed number of
// stars, claims what is ready, buys the cheapest items the active rank quest's item goals need,
// and chooses another unlocked rank quest from the quests panel when the active one cannot be
// finished with what is on offer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace murkle::testing {

struct LadderPlayer {
    int32_t starsPerRun = 3;  // every collected run earns this many stars
    int32_t coinsFound = 20;  // coins picked up in each run, on top of 10 a star
    int32_t maxDays = 400;    // the walk gives up after this many visits
    uint64_t seed = 11;
};

struct LadderResult {
    std::vector<std::string> rankNames;  // the ladder in table order
    std::vector<int32_t> claimedOnDay;   // by rank index; 0 for never claimed
    int32_t days = 0;                    // visits made
    int32_t dailyClaimed = 0;            // daily quests claimed over the walk
    // Why the walk stopped early, if it did ("" when every rank was claimed).
    std::string stuck;
    // Catalogue items never on offer at the end, by key; and those on offer but never owned.
    std::vector<std::string> neverOffered;
    std::vector<std::string> neverOwned;
};

// The content's data files must be registered first (content::RegisterData).
LadderResult WalkTheLadder(const LadderPlayer& player);

}  // namespace murkle::testing
