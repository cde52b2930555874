// The headless host: runs the game with no window and no sound at a fixed 60 frames a second
// from a given device clock and seed, driven by a script, so any session can be replayed
// exactly. It knows nothing of the game: the game hands it callbacks to start itself and to
// describe its state.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/datetime.h"
#include "engine/core/world.h"

namespace engine {

struct HeadlessOptions {
    std::string dataDir;
    DateTime clockStart;
    uint64_t seed = 1;
    std::string script;     // the script's text
    std::string scriptName;  // for messages
    std::string dumpStatePath;  // at exit, the game's state is written here (if set)
};

struct GameCallbacks {
    // Registers content and loads the first scene into a fresh world.
    std::function<void(World&)> start;
    // The game's saved state as text (JSON), for --dump-state.
    std::function<std::string(World&)> dumpState;
    // Where a named scene object is on screen, in pixels (origin bottom left); nullopt if
    // unknown. Optional: without it `down @NAME` fails with a clear message.
    std::function<std::optional<glm::vec2>(World&, const std::string& name)> screenPointOf;
    // Clicks the interface control named (or labelled) name; false with a reason if it can't.
    std::function<bool(World&, const std::string& name, std::string& why)> pressControl;
};

// Runs the script; returns the process exit status (0, or 1 after a script or game error).
int RunHeadless(const HeadlessOptions& options, const GameCallbacks& game);

// Script commands, one per line; '#' starts a comment:
//   wait SECONDS | frames N                       run frames (1/60 s each)
//   down X Y | move X Y | up | tap X Y             the first finger, at screen fractions
//   down @NAME | tap @NAME                        the finger on a named scene object
//   press NAME                                    click an interface control
//   key escape | pause | resume | quit            keys and application notifications
//   clock +2h30m | clock 2026-12-24T08:00:00      move the device clock
//   screenshot FILE                               (this host does not draw: reported)
//   restart                                       quit, then start again from what is on disk

}  // namespace engine
