// The live state mid-run as one JSON object (the script command `dump FILE`): the scene, the
// interface state, the record, and one section per screen, null while its screen is not up.
// It reads state and changes nothing.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace murkle {

std::string LiveStateJson(engine::World& world);

// A minigame run is under way: its scene is up, neither paused nor showing its results (the
// browser keeps the phone's screen on meanwhile).
bool MinigameRunGoing(engine::World& world);

// A section read by a library above the game (the minigames), which installs its reader at
// start-up: it returns the section as JSON text ("null" when its screen is not up). The key
// must be one of the dump's keys; false if it is not.
using LiveStateReader = std::string (*)(engine::World& world);
bool SetLiveStateReader(const std::string& key, LiveStateReader reader);

}  // namespace murkle
