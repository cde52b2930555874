// murkle: the game. It opens the game window; with --script it plays the script in the window
// (for screenshots), and with --headless it runs without a window from a script (for tests and
// scripted sessions). Built twice: murkle-window (MURKLE_WINDOW) has the window, and murkle,
// without the window's libraries, runs headless itself and hands anything else to murkle-window.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/content.h"
#include "content/gallery.h"
#include "content/items.h"
#include "content/pet.h"
#include "content/render_demo.h"
#include "content/scenes.h"
#include "content/sounds.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/headless/headless.h"
#include "engine/platform/sdl/sdl.h"
#include "engine/render/render.h"
#include "engine/services/services.h"
#include "engine/ui/ui.h"
#include "game/core/core.h"
#include "game/session/session.h"

namespace {

constexpr const char* Usage =
    "usage: murkle [--headless] [--data-dir DIR] [--clock YYYY-MM-DDTHH:MM:SS] [--seed N]\n"
    "              [--script FILE|-] [--dump-state FILE] [--ads finished|skipped|failed]\n"
    "              [--scene NAME] [--window WxH]\n"
    "       murkle --help-script   (the script language)\n"
    "       murkle --dump-sounds DIR   (every sound clip as a WAV, for a listen)\n";

constexpr size_t MaxScriptBytes = size_t{64} << 20;

void RegisterScenes(engine::World& world) {
    murkle::content::RegisterScenes(world);
    murkle::content::RegisterRenderDemo(world);
    murkle::content::RegisterGallery(world);
    murkle::content::RegisterItemShowcase(world);
    murkle::content::RegisterArtShowcase(world);
    murkle::content::RegisterPetShowcase(world);
}

void StartGame(engine::World& world, const std::string& scene) {
    murkle::content::RegisterData();
    murkle::content::RegisterItemModels();
    murkle::content::RegisterArt();
    murkle::content::RegisterPetModels();
    murkle::content::RegisterSounds();
    RegisterScenes(world);
    world.version = MURKLE_VERSION;
    world.LoadScene(scene);
}

// A window no smaller than the interface can be laid out in and no larger than a display can
// be (an 8K screen either way up), so a typing slip cannot ask for gigabytes of frame buffers.
constexpr int MinWindow[2] = {90, 160};
constexpr int MaxWindowSide = 8192;

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == text.size() || x > 5 ||
        text.size() - x - 1 > 5 || text.find_first_not_of("0123456789x") != std::string::npos ||
        text.find('x', x + 1) != std::string::npos)
        return false;
    const int w = std::atoi(text.substr(0, x).c_str()), h = std::atoi(text.substr(x + 1).c_str());
    if (w < MinWindow[0] || h < MinWindow[1] || w > MaxWindowSide || h > MaxWindowSide)
        return false;
    width = w;
    height = h;
    return true;
}

bool SceneExists(const std::string& scene) {
    engine::World probe;
    RegisterScenes(probe);
    return probe.HasScene(scene);
}

std::string DumpState(engine::World&) {
    const murkle::GameControl* gc = murkle::GameControl::Instance();
    return gc ? murkle::ReaperDataToJson(gc->murkleData) + "\n" : "null\n";
}

// The world point a finger aims at on an object: the centre of its collision shape (the pet's
// touch shapes), else its position.
glm::vec3 TouchPointOf(const engine::GameObject& object) {
    if (const auto* shape = object.GetComponent<engine::physics::Collider>())
        return shape->bounds().center;
    return object.transform().position();
}

// Where a finger goes to touch a named object: the middle of an interface element's drawn part,
// else its collision shape's centre (or its position) seen through the main camera.
std::optional<glm::vec2> ScreenPointOf(engine::World& world, const std::string& name) {
    bool element = false;
    if (auto p = engine::ui::FingerPointOf(world, name, element)) return p;
    if (element) return std::nullopt;  // hidden, scrolled away or off the window
    const engine::GameObject* object = world.Find(name);
    if (!object) return std::nullopt;
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return std::nullopt;
    const glm::vec3 p = camera->WorldToScreenPoint(TouchPointOf(*object));
    const glm::vec2 screen = engine::Input::Of(world).screenSize();
    if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y)
        return std::nullopt;  // behind the camera or off the screen
    return glm::vec2(p);
}

// Every clip the game plays, made and written to folder as WAVs, with its length and peak.
int DumpSounds(const std::string& folder) {
    if (!engine::MakeFolders(folder)) {
        std::fprintf(stderr, "murkle: cannot make the folder %s\n", folder.c_str());
        return 1;
    }
    murkle::content::RegisterData();
    murkle::content::RegisterSounds();
    engine::Clips& clips = engine::Clips::Shared();
    for (const std::string& path : clips.Paths()) {
        constexpr std::string_view Prefix = "Audio/Clips/";
        if (!path.starts_with(Prefix)) continue;
        const engine::ClipRef clip = clips.Find(path);
        if (!clip) continue;
        std::string file = path.substr(Prefix.size());
        for (char& c : file)
            if (c == '/' || c == ' ') c = '_';
        const std::vector<uint8_t> wav = engine::EncodeWav(*clip);
        std::string error;
        if (!engine::WriteFileAtomically(folder + "/" + file + ".wav", wav, error)) {
            std::fprintf(stderr, "murkle: %s\n", error.c_str());
            return 1;
        }
        float peak = 0.0f;
        for (float v : clip->AllSamples())
            peak = std::max(peak, std::abs(v));
        std::printf("%-40s %6.2f s  peak %.3f\n", file.c_str(), clip->length(), peak);
    }
    return 0;
}

}  // namespace

#ifndef MURKLE_WINDOW
// Anything but a headless run (or the script help) is the window's: run murkle-window from
// beside this program with the same arguments. Returns only when that cannot be done.
int HandToWindow(char** argv) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = n > 0 ? std::string(self, size_t(n)) : std::string(argv[0]);
    path = path.substr(0, path.rfind('/') + 1) + "murkle-window";
    execv(path.c_str(), argv);
    std::fprintf(stderr, "murkle: cannot start the window program %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return 3;
}
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifndef MURKLE_WINDOW
    bool windowless = false;
    for (const std::string& a : args)
        windowless = windowless || a == "--headless" || a == "--help-script";
    if (!windowless) return HandToWindow(argv);
#endif
    bool headless = false;
    engine::HeadlessOptions options;
    options.dataDir = engine::PersistentDataFolder("murkle");
    std::string scriptPath;
    std::string scene = murkle::content::MainSceneName;
    engine::WindowOptions window;
#ifdef __EMSCRIPTEN__
    window.minAspect = 9.0f / 21.0f;  // a phone's browser fills its taller screen
    // Phones draw at their screens' 2-3 pixels per point, which smooths edges well enough;
    // multisampling on top costs a software-drawn page three times its frame time.
    window.msaaSamples = 0;
#endif
    std::optional<engine::DateTime> clock;
    std::optional<uint64_t> seed;
    std::optional<engine::AdResult> adResult;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--help-script") {
            std::fputs(engine::ScriptHelp().c_str(), stdout);
            return 0;
        } else if (a == "--dump-sounds" && hasValue) {
            return DumpSounds(args[++i]);
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--data-dir" && hasValue) {
            options.dataDir = args[++i];
            if (options.dataDir.empty()) {
                std::fprintf(stderr, "murkle: --data-dir wants a folder, not an empty name\n");
                return 2;
            }
        } else if (a == "--clock" && hasValue) {
            clock = engine::DateTime::Parse(args[++i]);
            if (!clock) {
                std::fprintf(stderr, "murkle: --clock wants YYYY-MM-DDTHH:MM:SS, not %s\n",
                             args[i].c_str());
                return 2;
            }
        } else if (a == "--seed" && hasValue) {
            const std::string& v = args[++i];
            char* end = nullptr;
            errno = 0;
            seed = std::strtoull(v.c_str(), &end, 10);
            // Digits only: strtoull would take "-1" as the largest seed and "99...9" as it too.
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos ||
                *end != '\0' || errno == ERANGE) {
                std::fprintf(stderr, "murkle: --seed wants a whole number from 0 to %llu\n",
                             static_cast<unsigned long long>(UINT64_MAX));
                return 2;
            }
        } else if (a == "--script" && hasValue) {
            scriptPath = args[++i];
        } else if (a == "--dump-state" && hasValue) {
            options.dumpStatePath = args[++i];
        } else if (a == "--ads" && hasValue) {
            const std::string& v = args[++i];
            if (v == "finished")
                adResult = engine::AdResult::Finished;
            else if (v == "skipped")
                adResult = engine::AdResult::Skipped;
            else if (v == "failed")
                adResult = engine::AdResult::Failed;
            else {
                std::fprintf(stderr, "murkle: --ads wants finished, skipped or failed\n");
                return 2;
            }
        } else if (a == "--scene" && hasValue) {
            scene = args[++i];
        } else if (a == "--window" && hasValue) {
            if (!ParseWindowSize(args[++i], window.width, window.height)) {
                std::fprintf(stderr,
                             "murkle: --window wants WIDTHxHEIGHT from %dx%d to %dx%d, such as "
                             "540x960\n",
                             MinWindow[0], MinWindow[1], MaxWindowSide, MaxWindowSide);
                return 2;
            }
            // A size asked for may be a tall phone's; a headless run lays the game out for it.
            window.minAspect = std::min(window.minAspect, 9.0f / 21.0f);
            options.screenSize = glm::vec2(window.width, window.height);
        } else {
            std::fputs(Usage, stderr);
            return 2;
        }
    }
    if (!SceneExists(scene)) {
        std::fprintf(stderr, "murkle: there is no scene named %s\n", scene.c_str());
        return 2;
    }
    if (options.dataDir.empty() || !engine::MakeFolders(options.dataDir)) {
        std::fprintf(stderr, "murkle: cannot use the data folder %s\n", options.dataDir.c_str());
        return 1;
    }
    // One game per data folder: a second one would write over the first one's saves.
    engine::FolderLock lock;
    if (std::string error; !lock.Acquire(options.dataDir, error)) {
        std::fprintf(stderr, "murkle: %s\n", error.c_str());
        return 1;
    }
    options.clockStart = clock.value_or(engine::DateTime::NowFromSystem());
    options.seed = seed.value_or(static_cast<uint64_t>(options.clockStart.Ticks()));
    if (scriptPath == "-") {
        options.script.assign(std::istreambuf_iterator<char>(std::cin),
                              std::istreambuf_iterator<char>());
        options.scriptName = "script";
        if (options.script.size() > MaxScriptBytes) {
            std::fprintf(stderr, "murkle: the script is larger than %zu bytes\n", MaxScriptBytes);
            return 1;
        }
    } else if (!scriptPath.empty()) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!engine::ReadWholeFile(scriptPath, bytes, error, MaxScriptBytes)) {
            std::fprintf(stderr, "murkle: %s\n", error.c_str());
            return 1;
        }
        options.script.assign(bytes.begin(), bytes.end());
        options.scriptName = scriptPath;
    } else if (headless) {
        options.script = "wait 1\n";
        options.scriptName = "default script";
    }
    engine::GameCallbacks game;
    // Scripted runs never show the advert screen: the result comes at once (finished unless
    // --ads says otherwise). A player at the window watches the advert's countdown.
    if (!adResult && (headless || !options.script.empty())) adResult = engine::AdResult::Finished;
    game.start = [scene, adResult, headless](engine::World& world) {
        engine::Adverts::Instance().fixedResult = adResult;
        if (headless)  // no sound card: the mixer's clock follows the game's time
            world.lateHooks.push_back(
                [&world] { engine::Mixer::Current().AdvanceOffline(world.deltaTime()); });
#ifdef MURKLE_WINDOW
        else  // the sound device (or SDL's silent one when there is none)
            world.Service<engine::Mixer>().StartSdlOutput();
#endif
        StartGame(world, scene);
    };
    game.dumpState = DumpState;
    game.liveState = murkle::LiveStateJson;
    game.failures = [](engine::World&) -> std::string {
        const murkle::SaveLoad& saves = murkle::SaveLoad::Instance();
        if (saves.failedSaves == 0) return {};
        return std::to_string(saves.failedSaves) + " save(s) failed in this run";
    };
    game.keepAwake = murkle::MinigameRunGoing;
    game.screenPointOf = ScreenPointOf;
    game.pressControl = engine::ui::PressControl;
    if (headless) return engine::RunHeadless(options, game);
#ifdef MURKLE_WINDOW
    return engine::RunDesktop(options, game, window, !clock.has_value());
#else
    return 3;  // not reached: a run with a window went to murkle-window
#endif
}
