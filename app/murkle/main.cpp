// murkle: the game. With --headless it runs without a window from a script (for tests and
// scripted sessions); the game window arrives with the desktop host.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/scenes.h"
#include "engine/core/core.h"
#include "engine/platform/headless/headless.h"
#include "engine/services/services.h"
#include "game/core/core.h"

namespace {

constexpr const char* Usage =
    "usage: murkle --headless [--data-dir DIR] [--clock YYYY-MM-DDTHH:MM:SS] [--seed N]\n"
    "              [--script FILE|-] [--dump-state FILE] [--ads finished|skipped|failed]\n";

void StartGame(engine::World& world) {
    murkle::content::RegisterData();
    murkle::content::RegisterScenes(world);
    world.version = MURKLE_VERSION;
    world.LoadScene(murkle::content::MainSceneName);
}

std::string DumpState(engine::World&) {
    const murkle::GameControl* gc = murkle::GameControl::Instance();
    return gc ? murkle::ReaperDataToJson(gc->murkleData) + "\n" : "null\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    bool headless = false;
    engine::HeadlessOptions options;
    options.dataDir = engine::PersistentDataFolder("murkle");
    std::string scriptPath;
    std::optional<engine::DateTime> clock;
    std::optional<uint64_t> seed;
    std::optional<engine::AdResult> adResult = engine::AdResult::Finished;  // headless default
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--headless") {
            headless = true;
        } else if (a == "--data-dir" && hasValue) {
            options.dataDir = args[++i];
        } else if (a == "--clock" && hasValue) {
            clock = engine::DateTime::Parse(args[++i]);
            if (!clock) {
                std::fprintf(stderr, "murkle: --clock wants YYYY-MM-DDTHH:MM:SS, not %s\n", args[i].c_str());
                return 2;
            }
        } else if (a == "--seed" && hasValue) {
            char* end = nullptr;
            seed = std::strtoull(args[++i].c_str(), &end, 10);
            if (*end != '\0') {
                std::fprintf(stderr, "murkle: --seed wants a whole number\n");
                return 2;
            }
        } else if (a == "--script" && hasValue) {
            scriptPath = args[++i];
        } else if (a == "--dump-state" && hasValue) {
            options.dumpStatePath = args[++i];
        } else if (a == "--ads" && hasValue) {
            const std::string& v = args[++i];
            if (v == "finished") adResult = engine::AdResult::Finished;
            else if (v == "skipped") adResult = engine::AdResult::Skipped;
            else if (v == "failed") adResult = engine::AdResult::Failed;
            else {
                std::fprintf(stderr, "murkle: --ads wants finished, skipped or failed\n");
                return 2;
            }
        } else {
            std::fputs(Usage, stderr);
            return 2;
        }
    }
    if (!headless) {
        std::fputs("murkle: this build has no game window yet; run it with --headless\n", stderr);
        std::fputs(Usage, stderr);
        return 2;
    }
    if (!engine::MakeFolders(options.dataDir)) {
        std::fprintf(stderr, "murkle: cannot use the data folder %s\n", options.dataDir.c_str());
        return 1;
    }
    options.clockStart = clock.value_or(engine::DateTime::NowFromSystem());
    options.seed = seed.value_or(static_cast<uint64_t>(options.clockStart.Ticks()));
    if (scriptPath == "-") {
        options.script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        options.scriptName = "script";
    } else if (!scriptPath.empty()) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!engine::ReadWholeFile(scriptPath, bytes, error)) {
            std::fprintf(stderr, "murkle: %s\n", error.c_str());
            return 1;
        }
        options.script.assign(bytes.begin(), bytes.end());
        options.scriptName = scriptPath;
    } else {
        options.script = "wait 1\n";
        options.scriptName = "default script";
    }
    engine::GameCallbacks game;
    game.start = [adResult](engine::World& world) {
        // Headless runs never show the advert screen: the result comes at once.
        engine::Adverts::Instance().fixedResult = adResult;
        StartGame(world);
    };
    game.dumpState = DumpState;
    return engine::RunHeadless(options, game);
}
