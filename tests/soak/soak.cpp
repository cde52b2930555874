// murkle-soak: a seeded random player. It writes scripts of taps, holds, drags, presses of every
// named control, the back key, pauses and resumes, clock jumps both ways, restarts and scene
// changes, plays them with the headless game on data folders that live across several runs,
// and after each run checks the saved state's invariants and that nothing unexpected was
// logged. A failure is printed with the folder holding the script, the save it started from
// and the command that reproduces it.
//
//   murkle-soak --game PATH [--minutes N] [--seed S] [--out DIR] [--timeout SECONDS]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "game/core/record_limits.h"
#include "game/core/save_codec.h"

namespace {

namespace fs = std::filesystem;
using murkle::ReaperData;

// Every named control and scene object a script can reach (the test contract's names). Those
// not on screen at the moment, or not built yet, are pressed with `try`.
const char* const Controls[] = {
    "Collect",
    "WatchAd",
    "Customise",
    "Toys",
    "Reap",
    "Quests",
    "Sets",
    "Help",
    "Settings",
    "Close",
    "Jump",
    "Dodge",
    "Collapse",
    "Play",
    "Back",
    "RankUp",
    "RankBack",
    "Claim",
    "SetActive",
    "MinMax",
    "QuestsClose",
    "Energy",
    "Return",
    "HelpBack",
    "HelpClose",
    "Apple",
    "Brush",
    "Sandbag",
    "PutBack",
    "DragItem",
    "Skulls",
    "Hats",
    "Horns",
    "Pins",
    "Glasses",
    "Neck",
    "Wings",
    "Scythes",
    "OffHand",
    "Cloaks",
    "Backgrounds",
    "Eyes",
    "012_skull_stnd_tat",
    "03_bg_forest",
    "Buy",
    "CancelBuy",
    "EyeRed",
    "EyeGreen",
    "EyeBlue",
    "Evolution",
    "HornsSets",
    "ScythesSets",
    "SkullsSets",
    "WingsSets",
    "MiscSets",
    "Rarity1",
    "Rarity2",
    "SetsClose",
    "TutorialDone",
    "SkipTutorial",
    "TextSize",
    "ReducedMotion",
    "Captions",
    "Language",
    "Pause",
    "Resume",
    "EndRun",
    "Retry",
    "CollectCoins",
    "CloseCollect",
    "BackToMain",
    "HelpForward",
    "Skip",
};
const char* const SceneObjects[] = {"Head", "Belly", "Scythe", "Hand", "Skull", "PlayItem"};
const char* const Scenes[] = {"MainPetScene",     "PlatformJumpMinigame", "DodgeTrackMinigame",
                              "CollapseMinigame", "ToolPlayField",        "ForceClawField"};

// Errors the game logs on purpose in the situations the player makes. A new one belongs here
// only with the reason it is expected.
const std::vector<std::string> ExpectedErrors = {
    // The reap menu offers the three minigames before every build has their scenes.
    "is not part of this build",
};

struct Options {
    std::string game;
    double minutes = 3.0;
    uint64_t seed = 1;
    fs::path out = "soak-failures";
    int timeout = 600;
};

class Player {
public:
    explicit Player(uint64_t seed) : rng_(seed) {}

    // A script of about `seconds` of game time.
    std::string Script(double seconds, const fs::path& dumps) {
        std::ostringstream s;
        double used = 0.0;
        int dumpCount = 0;
        bool paused = false;
        // Mostly a player who takes the rewards for the time away, so the main screen is
        // reached; sometimes one who leaves them waiting.
        auto collect = [&] {
            if (Int(0, 5) != 0) s << "wait " << Fixed(Real(0.5, 2.0)) << "\ntry press Collect\n";
        };
        collect();
        while (used < seconds) {
            const int pick = Int(0, 99);
            if (pick < 22) {
                const double t = Real(0.05, 3.0);
                s << "wait " << Fixed(t) << "\n";
                used += t;
            } else if (pick < 30) {
                s << "frames " << Int(1, 30) << "\n";
                used += 0.25;
            } else if (pick < 42) {
                s << "tap " << Fraction() << " " << Fraction() << "\n";
            } else if (pick < 48) {  // a hold
                const double t = Real(0.3, 4.5);
                s << "down " << Fraction() << " " << Fraction() << "\nwait " << Fixed(t)
                  << "\nup\n";
                used += t;
            } else if (pick < 53) {  // a drag
                s << "down " << Fraction() << " " << Fraction() << "\n";
                for (int i = Int(2, 8); i > 0; --i)
                    s << "move " << Fraction() << " " << Fraction() << "\nframes " << Int(1, 6)
                      << "\n";
                s << "up\n";
            } else if (pick < 60) {
                const char* object = SceneObjects[Int(0, std::size(SceneObjects))];
                if (Int(0, 2) == 0) {
                    const double t = Real(0.5, 4.0);
                    s << "try down @" << object << "\nwait " << Fixed(t) << "\nup\n";
                    used += t;
                } else {
                    s << "try tap @" << object << "\n";
                }
            } else if (pick < 80) {
                // Half the presses go to the main screen's own controls (the list's first
                // 24), which are there most of the time.
                s << "try press " << Controls[Int(0, Int(0, 2) ? 24 : std::size(Controls))] << "\n";
            } else if (pick < 84) {
                s << "key escape\n";
            } else if (pick < 88) {
                if (!paused) s << "pause\n";
                s << "clock " << Jump() << "\n";
                if (!paused || Int(0, 2) == 0) {
                    s << "resume\n";
                    paused = false;
                } else {
                    paused = true;
                }
            } else if (pick < 92) {
                s << "clock " << Jump() << "\n";
            } else if (pick < 94) {
                s << "restart\n";  // paused or not: the application may end either way
                paused = false;
                collect();
            } else if (pick < 96) {
                s << "dump " << (dumps / ("live" + std::to_string(dumpCount++) + ".json")).string()
                  << "\n";
            } else {
                s << (paused ? "resume\n" : "pause\nresume\n");
                paused = false;
            }
        }
        if (paused) s << "resume\n";
        if (Int(0, 2) == 0) s << "quit\n";
        return s.str();
    }

    std::string StartScene() {
        return Int(0, 4) == 0 ? Scenes[Int(1, std::size(Scenes))] : Scenes[0];
    }
    std::string StartClock() {
        static const char* const clocks[] = {"2026-12-23T09:00:00", "2026-12-24T23:59:30",
                                             "2027-03-28T01:30:00", "0001-01-01T00:00:00",
                                             "9999-12-31T23:00:00"};
        return clocks[Int(0, 4) == 0 ? Int(3, 5) : Int(0, 3)];
    }
    // An edit of the save before a run, as a careless or hostile player makes one.
    void Damage(ReaperData& d) {
        switch (Int(0, 7)) {
            case 0:  // a rich player: the next reward reaches the end of the range
                d.currencySouls = INT32_MAX - Int(0, 40);
                d.currencyGems = INT32_MAX - Int(0, 3);
                break;
            case 1:
                d.emotionalState = Int(-5, 10);
                break;
            case 2:
                d.motivationAmount = static_cast<float>(Real(-1000.0, 5000.0));
                break;
            case 3:
                d.timeSinceLastIdlePremium = engine::TimeSpan(INT64_MAX - Int(0, 1000));
                break;
            case 4:
                d.g_itemID[static_cast<size_t>(Int(0, 10))] = Int(-5, 500);
                break;
            case 5:
                d.tutorialStage = Int(0, 9);
                break;
            default:
                break;  // left as the game wrote it
        }
    }
    uint64_t GameSeed() { return rng_(); }
    int Int(long lo, long hi) {  // lo .. hi-1
        return static_cast<int>(std::uniform_int_distribution<long>(lo, hi - 1)(rng_));
    }
    double Real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }

private:
    static std::string Fixed(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", v);
        return text;
    }
    std::string Fraction() { return Fixed(Real(0.02, 0.98)); }
    std::string Jump() {
        const char sign = Int(0, 3) == 0 ? '-' : '+';
        switch (Int(0, 10)) {
            case 0:
                return std::string(1, sign) + std::to_string(Int(1, 40)) + "d";
            case 1:
                return std::string(1, sign) + "3000000d";  // off the end of the calendar
            case 2:
                return Int(0, 2) ? "2026-12-24T08:00:00" : "9999-12-31T23:59:00";
            default:
                return std::string(1, sign) + std::to_string(Int(1, 20)) + "h" +
                       std::to_string(Int(0, 60)) + "m";
        }
    }

    std::mt19937_64 rng_;
};

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the game; its exit status, or -1 when it had to be killed after the time limit.
// The game runs in folder (scripts name their dump files relative to it).
int RunGame(const Options& o, const std::vector<std::string>& args, const fs::path& errors,
            const fs::path& folder = ".") {
    std::fflush(stdout);  // or the child's copy of the buffer is written again
    const pid_t child = ::fork();
    if (child < 0) return -2;
    if (child == 0) {
        std::FILE* err = std::freopen(errors.c_str(), "w", stderr);
        if (!err || !std::freopen("/dev/null", "w", stdout) || ::chdir(folder.c_str()) != 0)
            ::_exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(o.game.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(o.game.c_str(), argv.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(o.timeout);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        ::usleep(2000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What in the run's standard error should not be there: an unexpected error, an exception, a
// failed assertion or a sanitizer report.
std::string Unexpected(const std::string& errors) {
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        const bool bad = line.starts_with("[Error]") || line.starts_with("[Exception]") ||
                         line.starts_with("[Assert]") ||
                         line.find("runtime error:") != std::string::npos ||
                         line.find("Sanitizer") != std::string::npos;
        if (!bad) continue;
        bool expected = false;
        for (const std::string& e : ExpectedErrors)
            expected = expected || line.find(e) != std::string::npos;
        if (!expected) return line;
    }
    return {};
}

// The saved state's invariants; empty when they hold.
std::string Invariants(const ReaperData& d, const ReaperData& fresh, engine::DateTime lastSave) {
    using engine::TimeSpan;
    std::ostringstream why;
    if (d.currencySouls < 0) why << "souls " << d.currencySouls << " < 0; ";
    if (d.currencyGems < 0) why << "gems " << d.currencyGems << " < 0; ";
    if (d.emotionalState < 0 || d.emotionalState > 4) why << "mood " << d.emotionalState << "; ";
    if (d.maxMotivation != 240 + 60 * d.emotionalState)
        why << "maxMotivation " << d.maxMotivation << " for mood " << d.emotionalState << "; ";
    if (!(d.motivationAmount >= 0.0f && d.motivationAmount <= static_cast<float>(d.maxMotivation)))
        why << "energy " << d.motivationAmount << " of " << d.maxMotivation << "; ";
    if (d.collectMinigameCount < 0 || d.collectMinigameCount > 5)
        why << "collectMinigameCount " << d.collectMinigameCount << "; ";
    if (d.timeSinceLastIdlePremium < TimeSpan(0) ||
        d.timeSinceLastIdlePremium > TimeSpan::FromDays(4))
        why << "timeSinceLastIdlePremium " << d.timeSinceLastIdlePremium.ToString() << "; ";
    if (d.murkleCust.size() != fresh.murkleCust.size()) why << "murkleCust length; ";
    for (size_t s = 0; s < d.murkleCust.size() && s < fresh.murkleCust.size(); ++s)
        if (d.murkleCust[s].items.size() != fresh.murkleCust[s].items.size())
            why << "murkleCust[" << s << "] length " << d.murkleCust[s].items.size() << "; ";
    auto length = [](const auto& list) { return list ? list->size() : size_t{0}; };
    if (length(d.rankQuests) != length(fresh.rankQuests)) why << "rankQuests length; ";
    if (length(d.dailyQuests) != length(fresh.dailyQuests)) why << "dailyQuests length; ";
    if (d.currDate.Ticks() != 0) why << "currDate written; ";
    if (d.timeAtLastPat > d.prevDate) why << "timeAtLastPat after prevDate; ";
    if (d.timeAtCollectMinigame > d.prevDate) why << "timeAtCollectMinigame after prevDate; ";
    if (d.prevDate < lastSave) why << "prevDate went back; ";
    for (float v : {d.soundVolume, d.musicVolume, d.ambientVolume})
        if (!(v >= 0.0f && v <= 1.0f)) why << "volume " << v << "; ";
    return why.str();
}

// Counts the interface states and scenes a run reached, and the presses that were done.
void Tally(const std::string& errors, std::map<std::string, int>& reached) {
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        for (const char* mark : {"Interface state: ", "Scene loaded: "})
            if (const size_t at = line.find(mark); at != std::string::npos)
                ++reached[line.substr(at + std::strlen(mark))];
        if (line.find("not done:") != std::string::npos) ++reached["(not done)"];
    }
}

bool ReadSave(const fs::path& path, ReaperData& d, std::string& error) {
    std::vector<uint8_t> bytes;
    return engine::ReadWholeFile(path.string(), bytes, error, murkle::MaxSaveFileBytes) &&
           murkle::DecodeReaperData(bytes, d, error);
}

std::string Quoted(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args)
        line += " '" + a + "'";
    return line;
}

int Soak(const Options& o) {
    const fs::path work = fs::temp_directory_path() / ("murkle-soak-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    Player player(o.seed);
    // The scenes that exist in this build (the others are still to come).
    std::vector<std::string> scenes;
    for (const char* scene : Scenes)
        if (RunGame(o, {"--headless", "--data-dir", (work / "probe").string(), "--scene", scene},
                    work / "probe.txt") == 0)
            scenes.push_back(scene);
    // A fresh game's record gives the lengths every saved list must keep.
    ReaperData fresh;
    std::string error;
    if (RunGame(o,
                {"--headless", "--data-dir", (work / "fresh").string(), "--clock",
                 "2026-12-23T09:00:00"},
                work / "fresh.txt") != 0 ||
        !ReadSave(work / "fresh" / "murkleData.sav", fresh, error)) {
        std::fprintf(stderr, "murkle-soak: the game did not make a first save: %s\n%s",
                     error.c_str(), ReadText(work / "fresh.txt").c_str());
        return 2;
    }
    double gameSeconds = 0.0;
    int runs = 0, failures = 0, folders = 0;
    std::map<std::string, int> reached;
    while (gameSeconds < o.minutes * 60.0) {
        const fs::path data = work / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        ++folders;
        engine::DateTime lastSave;
        if (player.Int(0, 3) != 0) {  // a returning player's save, perhaps edited
            ReaperData start = fresh;
            start.tutorialStage = 6;
            player.Damage(start);
            const std::vector<uint8_t> bytes = murkle::EncodeReaperData(start);
            engine::WriteFileAtomically((data / "murkleData.sav").string(), bytes, error);
        }
        for (int k = player.Int(2, 6); k > 0 && gameSeconds < o.minutes * 60.0; --k) {
            ++runs;
            const double seconds = player.Real(15.0, 90.0);
            const fs::path runDir = work / "run";
            fs::remove_all(runDir);
            fs::create_directories(runDir / "dumps");
            fs::copy(data, runDir / "data-before", fs::copy_options::recursive);
            const std::string script = player.Script(seconds, "dumps");
            std::ofstream(runDir / "script.txt") << script;
            std::string scene = player.StartScene();
            if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) scene = Scenes[0];
            const std::vector<std::string> start = {
                "--clock",      player.StartClock(),
                "--seed",       std::to_string(player.GameSeed() >> 1),
                "--scene",      scene,
                "--script",     "script.txt",
                "--dump-state", "state.json"};
            std::vector<std::string> args = {"--headless", "--data-dir", data.string()};
            args.insert(args.end(), start.begin(), start.end());
            const int status = RunGame(o, args, runDir / "stderr.txt", runDir);
            gameSeconds += seconds;
            const std::string errors = ReadText(runDir / "stderr.txt");
            Tally(errors, reached);
            std::string fault;
            if (status != 0) fault = "exit status " + std::to_string(status);
            if (fault.empty()) fault = Unexpected(errors);
            ReaperData saved;
            // Only what the game wrote is checked: a run that never saved leaves the edited
            // file it started from.
            const bool written = fs::exists(data / "murkleData.sav") &&
                                 ReadText(data / "murkleData.sav") !=
                                     ReadText(runDir / "data-before" / "murkleData.sav");
            if (fault.empty() && written) {
                if (!ReadSave(data / "murkleData.sav", saved, error))
                    fault = "the save does not read back: " + error;
                else
                    fault = Invariants(saved, fresh, lastSave);
                if (fault.empty()) lastSave = saved.prevDate;
            }
            for (const auto& dump : fs::directory_iterator(runDir / "dumps"))
                if (fault.empty() && !nlohmann::json::accept(ReadText(dump.path())))
                    fault = "a live dump is not JSON: " + dump.path().filename().string();
            if (fault.empty()) continue;
            ++failures;
            const fs::path keep =
                o.out / ("seed" + std::to_string(o.seed) + "-run" + std::to_string(runs));
            fs::remove_all(keep);
            fs::create_directories(keep);
            fs::copy(runDir, keep, fs::copy_options::recursive);
            std::ofstream(keep / "command.txt")
                << "cd " << fs::absolute(keep).string()
                << " && rm -rf data && cp -r data-before data && " << o.game
                << " --headless --data-dir data" << Quoted(start) << "\n";
            std::printf(
                "FAIL run %d (seed %llu): %s\n  kept in %s (script.txt, data-before/, "
                "stderr.txt); replay it with: sh %s/command.txt\n",
                runs, static_cast<unsigned long long>(o.seed), fault.c_str(), keep.c_str(),
                keep.c_str());
            break;  // a new folder: this one's state is suspect now
        }
    }
    fs::remove_all(work);
    std::printf("soak: seed %llu, %.1f game minutes, %d runs on %d data folders, scenes:",
                static_cast<unsigned long long>(o.seed), gameSeconds / 60.0, runs, folders);
    for (const std::string& scene : scenes)
        std::printf(" %s", scene.c_str());
    std::printf("; %d failed\n  reached:", failures);
    for (const auto& [what, count] : reached)
        std::printf(" %s %d,", what.c_str(), count);
    std::printf("\n");
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        const std::string& a = args[i];
        const std::string& v = args[i + 1];
        if (a == "--game")
            o.game = v;
        else if (a == "--minutes")
            o.minutes = std::atof(v.c_str());
        else if (a == "--seed")
            o.seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--out")
            o.out = v;
        else if (a == "--timeout")
            o.timeout = std::atoi(v.c_str());
        else
            o.game.clear();
    }
    if (o.game.empty() || args.size() % 2 != 0 || !(o.minutes > 0.0) || o.timeout <= 0) {
        std::fputs(
            "usage: murkle-soak --game PATH [--minutes N] [--seed S] [--out DIR] "
            "[--timeout SECONDS]\n",
            stderr);
        return 2;
    }
    o.game = fs::absolute(o.game).string();  // the game runs in each run's own folder
    return Soak(o);
}
