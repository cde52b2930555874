// Clicking an interface control by name, for scripted runs (the headless host's `press NAME`).
#pragma once

#include <glm/glm.hpp>
#include <optional>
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

// Where a finger goes to touch the interface element named name, in window pixels: the centre of
// the part of it that is drawn (inside the window and every mask above it). Of several active
// elements of that name, the first a finger there would reach (nothing drawn over it) wins, else
// the first one drawn at all. nullopt when none is on screen (hidden, scrolled away, off the
// window); found tells whether any interface element has that name.
std::optional<glm::vec2> FingerPointOf(World& world, const std::string& name, bool& found);

}  // namespace engine::ui
