// The headless host: runs the game with no window and no sound at a fixed 60 frames a second
// from a given device clock and seed, driven by a script, so any session can be replayed
// exactly. It knows nothing of the game: the game hands it callbacks to start itself and to
// describe its state. The script runner is shared with the desktop host, which supplies its own
// frames (drawn and shown) and screenshots through ScriptHost.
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
    std::string script;                      // the script's text
    std::string scriptName;                  // for messages
    std::string dumpStatePath;               // at exit, the game's state is written here (if set)
    glm::vec2 screenSize{1080.0f, 1920.0f};  // the screen the game lays itself out for, pixels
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
    // The live state mid-run as one JSON object, for the script's `dump FILE`. Optional.
    std::function<std::string(World&)> liveState;
    // What went wrong in the run just ending that its exit status must report (a save that
    // failed); empty when nothing did. Optional; asked before each world is torn down.
    std::function<std::string(World&)> failures;
    // Whether the screen should stay on (a minigame run under way). Optional.
    std::function<bool(World&)> keepAwake;
};

// Runs the script; returns the process exit status (0, or 1 after a script error, a failed
// save or a state dump that could not be written).
int RunHeadless(const HeadlessOptions& options, const GameCallbacks& game);

// What a host does for the script runner. Every member is optional.
struct ScriptHost {
    // Before the game starts in a fresh world (install the draw hook, set the screen size).
    std::function<void(World&)> prepare;
    // One frame of 1/60 s: by default world.Step. False ends the run as `quit` does (the
    // window was closed), as does the game's World::Quit.
    std::function<bool(World&, float seconds)> frame;
    // Writes the last drawn frame to file; by default reports that this host does not draw.
    std::function<bool(World&, const std::string& file, std::string& why)> screenshot;
};

// Runs the script with the given host. RunHeadless is this with the default frames and
// screenshots, and the null renderer as the draw hook.
int RunScript(const HeadlessOptions& options, const GameCallbacks& game, const ScriptHost& host);

// The script language's help: one line per command (`murkle --help-script`). A mistake in a
// script stops the run with its line number.
std::string ScriptHelp();
}  // namespace engine
