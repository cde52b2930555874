// Clicking an interface control by name, for scripted runs (the headless host's `press NAME`).
#pragma once

#include <string>

namespace engine {
class World;
}

namespace engine::ui {

// Finds the first Button or Toggle (a switch, which it flips), in creation order, whose object is
// named nameOrLabel or has a Text (on it or below it) reading nameOrLabel, that is active and
// interactable, and runs its click list. Fails, with why saying what stood in the way, when no such
// control exists, when the matching controls are hidden or not interactable, or when interface
// input is switched off (the event system or all its input modules disabled), as a player's tap
// would fail then.
bool PressControl(World& world, const std::string& nameOrLabel, std::string& why);

}  // namespace engine::ui
