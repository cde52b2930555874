// Records for tests and benchmarks: a full-size save like a player's after some weeks of play.
#pragma once

#include <string>
#include <vector>

#include "game/core/reaper_data.h"

namespace murkle::testing {

// Every category at its catalogue size, 20 rank quests with goals and unlock requirements,
// three daily quests, lists whose capacity exceeds their size, every field set.
ReaperData MakeFullRecord();

// The bytes of a file under tests/fixtures.
std::vector<uint8_t> ReadFixture(const std::string& relativePath);

}  // namespace murkle::testing
