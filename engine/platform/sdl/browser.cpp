// The browser's frame loop: the page calls one frame per animation frame (a browser tab may not
// block in a loop of its own). Hiding the page (another app, a locked phone, a closed tab)
// pauses the game, which saves; the page's storage is synced after every save. A few functions
// are exported for the page and its tests: the live state, where a named object is on the
// page, and how long frames take.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl.h"
#include "engine/services/services.h"

namespace engine {
namespace {

// Everything the loop uses lives on the heap: the browser unwinds main's stack once the loop
// is installed.
struct Browser {
    std::unique_ptr<DesktopWindow> window;
    GameCallbacks game;
    World world;
    double last = 0.0;  // performance.now() of the last frame, ms
    bool hidden = false;
    bool turned = false;        // a phone held sideways (the page shows its card)
    bool awake = false;         // the page holds a screen wake lock
    double awakeAskedAt = 0.0;  // performance.now() when the game was last asked about it
    std::string answer;         // the text handed to the page last
    // Time spent in the frame callback (step, draw, present), ms: the last, a running mean and
    // the longest (where a clip made on first use stalls the page).
    double frameMs = 0.0, meanFrameMs = 0.0, worstFrameMs = 0.0;
    long long frames = 0;
};

Browser* current = nullptr;

// The longest step one frame takes, s: after a stall the game catches up no further.
constexpr float MaxStepSeconds = 0.25f;

// The page's screen wake lock, on or off.
EM_JS(void, SetWakeLock, (int on), {
    if (Module.murkleWakeLock) Module.murkleWakeLock(on);
});

void Frame(void* user) {
    auto& b = *static_cast<Browser*>(user);
    const double start = emscripten_get_now();
    b.window->PumpEvents(&b.world, true);
    if (b.world.paused() || b.hidden) {
        b.last = start;
        return;
    }
    const float elapsed = static_cast<float>((start - b.last) / 1000.0);
    b.last = start;
    b.world.Step(std::clamp(elapsed, 0.0f, MaxStepSeconds));
    Input::Of(b.world).EndFrame();
    b.window->Present();
    b.frameMs = emscripten_get_now() - start;
    ++b.frames;
    b.meanFrameMs += (b.frameMs - b.meanFrameMs) / static_cast<double>(std::min(b.frames, 120LL));
    b.worstFrameMs = std::max(b.worstFrameMs, b.frameMs);
    // The screen stays on through a minigame run (asked about once a second).
    if (b.game.keepAwake && start - b.awakeAskedAt >= 1000.0) {
        b.awakeAskedAt = start;
        const bool awake = b.game.keepAwake(b.world);
        if (awake != b.awake) {
            b.awake = awake;
            SetWakeLock(awake ? 1 : 0);
        }
    }
    // The page's loading screen goes with the first drawn frame of a scene.
    if (b.frames == 1)
        EM_ASM({
            if (Module.murkleFirstFrame) Module.murkleFirstFrame();
        });
}

// The player's files: a download of bytes, and the page's file picker, whose choice comes back
// through murkle_file_given.
EM_JS(void, DownloadFile, (const char* name, const uint8_t* data, int size), {
    var blob = new Blob([HEAPU8.slice(data, data + size)], {
        type:
            "application/octet-stream"
    });
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    setTimeout(
        function() {
            URL.revokeObjectURL(link.href);
            link.remove();
        },
        1000);
});

EM_JS(void, PickFile, (), {
    var input = document.createElement("input");
    input.type = "file";
    input.accept = ".sav,application/octet-stream";
    input.style.display = "none";
    input.addEventListener(
        "change", function() {
            var file = input.files && input.files[0];
            input.remove();
            if (!file) return;
            file.arrayBuffer().then(function(buffer) {
                var path = "/tmp/murkle-import.sav";
                FS.writeFile(path, new Uint8Array(buffer));
                Module.ccall("murkle_file_given", null, [ "string", "string" ],
                             [ file.name, path ]);
            });
        });
    document.body.appendChild(input);
    input.click();
});

// The game is paused, and silent, while the page is hidden or the phone is held sideways.
void ApplyPause(Browser& b) {
    const bool away = b.hidden || b.turned;
    if (b.world.paused() == away) return;
    if (away && b.awake) {  // nothing to keep the screen on for
        b.awake = false;
        SetWakeLock(0);
    }
    b.world.SendApplicationPause(away);
    b.world.Service<Mixer>().PauseSdlOutput(away);
    Log::Info(away ? "Page hidden or turned: paused" : "Page shown upright: resumed");
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& b = *static_cast<Browser*>(user);
    // Called straight from the page's event: no frame may run before the page is gone.
    b.hidden = e->hidden != 0;
    ApplyPause(b);
    return EM_FALSE;
}

}  // namespace

int RunBrowser(std::unique_ptr<DesktopWindow> window, const HeadlessOptions& options,
               const GameCallbacks& game) {
    auto* b = new Browser();  // lives as long as the page
    current = b;
    b->window = std::move(window);
    b->game = game;
    b->window->PumpEvents(&b->world, false);  // settle the first size before the game measures it
    Input::Of(b->world).SetScreenSize(b->window->screenSize());
    b->world.dataPath = options.dataDir;
    b->world.random.Seed(options.seed);
    b->world.drawHook = [b] { b->window->renderer().Render(b->world); };
    b->world.screenshotHook = [](const std::string&) { return false; };
    emscripten_set_visibilitychange_callback(b, EM_FALSE, OnVisibility);
    FileExchange& files = b->world.Service<FileExchange>();
    files.download = [](const std::string& name, const FileExchange::Bytes& bytes) {
        DownloadFile(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    };
    files.pick = [] { PickFile(); };
    b->game.start(b->world);
    b->last = emscripten_get_now();
    emscripten_set_main_loop_arg(Frame, b, 0, 1);  // does not return
    return 0;
}

}  // namespace engine

// ---- for the page and its tests ----

extern "C" {

// The game's live state as JSON (the script's `dump`), or "null" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* murkle_live_state() {
    engine::Browser* b = engine::current;
    if (!b || !b->game.liveState) return "null";
    b->answer = b->game.liveState(b->world);
    return b->answer.c_str();
}

// Where the named object is on the page, as "x y" in CSS pixels from the canvas's top left,
// or "" when it is not on the screen.
EMSCRIPTEN_KEEPALIVE const char* murkle_point_of(const char* name) {
    engine::Browser* b = engine::current;
    if (!b || !b->game.screenPointOf) return "";
    const std::optional<glm::vec2> p = b->game.screenPointOf(b->world, name);
    if (!p) return "";
    const glm::vec2 page = b->window->ToPage(*p);
    b->answer = std::to_string(page.x) + " " + std::to_string(page.y);
    return b->answer.c_str();
}

// Frame figures from the browser's clock: "last mean frames worst", times in ms.
EMSCRIPTEN_KEEPALIVE const char* murkle_frame_times() {
    engine::Browser* b = engine::current;
    if (!b) return "";
    b->answer = std::to_string(b->frameMs) + " " + std::to_string(b->meanFrameMs) + " " +
                std::to_string(b->frames) + " " + std::to_string(b->worstFrameMs);
    return b->answer.c_str();
}

// A file the player picked, copied by the page to path: handed to the game, then removed.
EMSCRIPTEN_KEEPALIVE void murkle_file_given(const char* name, const char* path) {
    engine::Browser* b = engine::current;
    std::vector<uint8_t> bytes;
    std::string why;
    const bool read = engine::ReadWholeFile(path, bytes, why, size_t{64} << 20);
    std::remove(path);
    if (!b) return;
    if (!read) {
        engine::Log::Warning("The picked file could not be read: " + why);
        return;
    }
    b->world.Service<engine::FileExchange>().Give(name, bytes);
}

// The page's safe-area insets (notch, rounded corners, home bar) in CSS pixels: the scenery is
// drawn under them, the game's controls kept inside.
EMSCRIPTEN_KEEPALIVE void murkle_safe_insets(float left, float top, float right, float bottom) {
    engine::Browser* b = engine::current;
    if (!b) return;
    engine::Input::Of(b->world).SetSafeInsets(
        b->window->InsetsToScreen(glm::vec4(left, top, right, bottom)));
}

// The page's word that the phone is held sideways (1) or upright (0).
EMSCRIPTEN_KEEPALIVE void murkle_page_turned(int turned) {
    if (engine::Browser* b = engine::current) {
        b->turned = turned != 0;
        engine::ApplyPause(*b);
    }
}

// The browser's back button: the game's back key, as Escape is on the desktop.
EMSCRIPTEN_KEEPALIVE void murkle_back_key() {
    if (engine::Browser* b = engine::current)
        engine::Input::Of(b->world).KeyDown(engine::Key::Escape);
}

// How many fingers have gone down on the game since it started (one tap is one).
EMSCRIPTEN_KEEPALIVE int murkle_presses() {
    return engine::current ? engine::current->window->presses() : 0;
}
}
