// murkle-soak: a seeded random player. It writes scripts of taps, holds, drags, presses of every
// named control, the back key, pauses and resumes, clock jumps both ways, restarts and scene
// changes, and errands a player runs on purpose with their fingers (the skull flicked into the
// pit, every minigame played to its results and collected, items of the whole catalogue tried
// and bought, every toy given, quests claimed), plays them with the headless game on data
// folders that live across several runs, and after each run checks the saved state's
// invariants and that nothing unexpected was logged. A failure is printed with the folder
// holding the script, the save it started from and the command that reproduces it. The end
// tells what the soak reached; reaching none of a kind of errand is itself a failure.
//
//   murkle-soak --game PATH [--minutes N] [--seed S] [--out DIR] [--timeout SECONDS]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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
#include "game/core/wallet.h"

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
// The dressing menu's category buttons, by the slot index of the save's item lists.
const char* const Categories[] = {"Skulls", "Hats",    "Horns",   "Pins",   "Glasses",    "Neck",
                                  "Wings",  "Scythes", "OffHand", "Cloaks", "Backgrounds"};
const char* const ToyNames[] = {"Ball",         "Apple", "Cupcake",   "CandySkull", "Milk",
                                "PumpkinJuice", "Bone",  "RubberBat", "Brush",      "Sandbag"};
const char* const Minigames[] = {"Jump", "Dodge", "Collapse"};
// What a soak must reach at least once: the log line that tells of it, and its name in the
// report. A kind never reached means the random player cannot get there any more.
const struct Goal {
    const char* mark;
    const char* name;
} Goals[] = {
    {"Minigame collect: PlatformJumpMinigame", "jump collects"},
    {"Minigame collect: DodgeTrackMinigame", "dodge collects"},
    {"Minigame collect: CollapseMinigame", "collapse collects"},
    {"\"Purchased Customisation\"", "purchases"},
    {"You have claimed", "quest claims"},
    {"SKULL SLAM!", "skulls flicked"},
    {"Tutorial Complete.", "first runs finished"},
};
const char* const Scenes[] = {"MainPetScene",     "PlatformJumpMinigame", "DodgeTrackMinigame",
                              "CollapseMinigame", "ToolPlayField",        "ForceClawField"};

// Errors the game logs on purpose in the situations the player makes. A new one belongs here
// only with the reason it is expected.
const std::vector<std::string> ExpectedErrors = {
    // The reap menu offers the three minigames before every build has their scenes.
    "is not part of this build",
};

constexpr double LongSoakMinutes = 60.0;

struct Options {
    std::string game;
    double minutes = 3.0;
    uint64_t seed = 1;
    fs::path out = "soak-failures";
    int timeout = 600;
};

class Player {
public:
    Player(uint64_t seed, const ReaperData& fresh) : rng_(seed) {
        for (size_t slot = 0; slot < fresh.murkleCust.size() && slot < std::size(Categories);
             ++slot)
            for (const murkle::ItemStatus& item : fresh.murkleCust[slot].items)
                if (item.itemName) items_.push_back({slot, *item.itemName});
    }

    // A script of about `seconds` of game time; a first run starts at the skull pit.
    std::string Script(double seconds, const fs::path& dumps, bool firstRun = false) {
        std::ostringstream s;
        double used = 0.0;
        int dumpCount = 0;
        bool paused = false;
        if (firstRun && Int(0, 8) != 0) {
            used += FlickTheSkull(s);
            if (Int(0, 3) != 0) used += WalkTheTutorial(s);
        }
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
            } else if (pick < 82) {
                used += Errand(s);
            } else if (pick < 86) {
                // Half the presses go to the main screen's own controls (the list's first
                // 24), which are there most of the time.
                s << "try press " << Controls[Int(0, Int(0, 2) ? 24 : std::size(Controls))] << "\n";
            } else if (pick < 88) {
                s << "key escape\n";
            } else if (pick < 91) {
                if (!paused) s << "pause\n";
                s << "clock " << Jump() << "\n";
                if (!paused || Int(0, 2) == 0) {
                    s << "resume\n";
                    paused = false;
                } else {
                    paused = true;
                }
            } else if (pick < 94) {
                s << "clock " << Jump() << "\n";
            } else if (pick < 96) {
                s << "restart\n";  // paused or not: the application may end either way
                paused = false;
                collect();
            } else if (pick < 98) {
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
        // A rich player: the next reward reaches the end of the range.
        if (Int(0, 4) == 0) {
            d.currencySouls = INT32_MAX - Int(0, 40);
            d.currencyGems = INT32_MAX - Int(0, 3);
        }
        // Daily quests done and waiting to be claimed.
        if (d.dailyQuests && Int(0, 2) == 0)
            for (murkle::QuestData& q : d.dailyQuests->items)
                if (Int(0, 2) == 0) q.questStatus = murkle::QStatus::RewardReady;
        switch (Int(0, 7)) {
            case 0:  // poor: nothing to buy with
                d.currencySouls = Int(0, 30);
                d.currencyGems = 0;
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

    // The skull rises and bobs from about 9.6 s; a finger on it and two quick moves up flick
    // it into the pit; the pet rises asleep and a tap on it wakes it.
    double FlickTheSkull(std::ostringstream& s) {
        const std::string x = Fixed(Real(0.4, 0.6));
        s << "wait " << Fixed(Real(10.0, 11.0)) << "\ntry down @Skull\nframes 1\nmove " << x
          << " 0.30\nframes 1\nmove " << x << " 0.20\nframes 1\nup\nwait 12\ntry tap @Head\n"
          << "wait 1.5\n";
        return 24.0;
    }

    // A tap where the control is drawn, as a finger lands.
    static void Tap(std::ostringstream& s, const std::string& name) {
        s << "try tap @" << name << "\n";
    }

    // The first run's tutorial the way a new player follows it: the pet patted, the offered
    // horns bought, the free ball flicked to the pet, a climb begun and left, the final panel.
    double WalkTheTutorial(std::ostringstream& s) {
        s << "wait 2\n";
        for (const char* part : {"Head", "Belly", "Head"})
            s << "try down @" << part << "\nwait 1.5\nup\nwait 1\n";
        s << "wait 1\n";
        const std::pair<const char*, double> steps[] = {
            {"Customise", 2},   {"Horns", 2},   {"011_horns_round_standard", 1.5},
            {"Buy", 2},         {"Back", 1.5},  {"Back", 2},
            {"Toys", 2},        {"Ball", 2},    {nullptr, 0},
            {"Back", 2},        {"Reap", 1.5},  {"Jump", 1},
            {"Play", 3},        {"Pause", 0.5}, {"EndRun", 1.5},
            {"BackToMain", 5},  {"Back", 2},    {"TutorialDone", 1.5},
            {"TutorialDone", 2}};
        double used = 14.0;
        for (const auto& [name, wait] : steps) {
            if (!name) {  // the ball flicked up to the pet
                s << "try down @PlayItem\nframes 1\nmove 0.5 0.45\nframes 1\nmove 0.5 0.35\n"
                     "frames 1\nup\nwait 4\n";
                used += 4.0;
                continue;
            }
            Tap(s, name);
            s << "wait " << Fixed(wait) << "\n";
            used += wait;
        }
        return used;
    }

    // Something a player sets out to do, all of it by taps and drags where the finger lands.
    // Each returns the game time it takes.
    double Errand(std::ostringstream& s) {
        // From wherever the random play left off: what is open is closed first (a run given
        // up, a play field left, a panel shut); now and then the errand is tried from there.
        double used = 0.0;
        if (Int(0, 5) != 0) {
            s << "try tap @Pause\nwait 0.6\ntry tap @EndRun\nwait 2\ntry tap @BackToMain\nwait 3\n"
              << "try tap @FieldBack\nwait 3\n";
            for (const char* close : {"Back", "QuestsClose", "SetsClose", "HelpClose", "RankBack"})
                s << "try tap @" << close << "\nwait 0.8\n";
            used += 12.6;
        }
        // A touch beside everything first: the interface fades after ten seconds alone and the
        // next touch only brings it back.
        s << "tap 0.03 0.55\nwait 0.6\n";
        return used + 0.6 + ErrandItself(s);
    }
    double ErrandItself(std::ostringstream& s) {
        switch (Int(0, 11)) {
            case 0:
            case 1:
            case 2:
            case 3:
                // The dodge twice as often: a random finger finds its coins least often.
                return PlayMinigame(s, std::array{0, 1, 1, 2}[static_cast<size_t>(Int(0, 4))]);
            case 4:
            case 5:
                return Buy(s);
            case 6:
            case 7:
                return GiveToy(s);
            case 8:
            case 9:
                return ClaimQuests(s);
            default:
                s << "try tap @TutorialDone\nwait 0.6\ntry tap @TutorialDone\nwait 0.6\n";
                return 1.2;
        }
    }

    // From the main screen (or wherever the finger finds itself): the reap menu, a minigame
    // played until the run is ended from the pause panel, its results collected (sometimes
    // doubled by the advert), and back.
    double PlayMinigame(std::ostringstream& s, int game) {
        const std::string name = Minigames[game];
        double used = 0.0;
        s << "try tap @Reap\nwait 1.5\n";
        Tap(s, name);
        s << "wait 1.5\ntry tap @Play\nwait 3\n";
        used += 6.3;
        if (game == 0) {  // the jump: touch to start, then a finger left or right of the pet
            s << "tap 0.5 0.7\nwait 0.5\n";
            for (int i = Int(10, 50); i > 0; --i) {
                const double t = Real(0.1, 0.8), rest = Real(0.1, 0.6);
                if (Int(0, 4) == 0)
                    s << "wait " << Fixed(t) << "\n";
                else
                    s << "down " << Fixed(Int(0, 2) ? Real(0.05, 0.4) : Real(0.6, 0.95)) << " "
                      << Fraction() << "\nwait " << Fixed(t) << "\nup\nwait " << Fixed(rest)
                      << "\n";
                used += t + rest;
            }
        } else if (game == 1) {  // the dodge: a tap anywhere leaps to the other wall
            for (int i = Int(15, 60); i > 0; --i) {
                const double t = Real(0.25, 1.0);
                s << "tap " << Fixed(Real(0.2, 0.8)) << " " << Fixed(Real(0.35, 0.8)) << "\nwait "
                  << Fixed(t) << "\n";
                used += t;
            }
        } else {  // the collapse: a group tapped twice is slashed
            for (int i = Int(80, 170); i > 0; --i) {
                const std::string cell =
                    "@Cell_" + std::to_string(Int(0, 7)) + "_" + std::to_string(Int(0, 7));
                s << "try tap " << cell << "\ntry tap " << cell << "\nwait 0.4\n";
                used += 0.45;
            }
        }
        s << "try tap @Pause\nwait 0.6\ntry tap @EndRun\nwait 2\ntry tap @Collect\nwait 1\n";
        if (Int(0, 3) == 0) s << "try tap @WatchAd\nwait 1\n";
        if (Int(0, 6) == 0) s << "try tap @CloseCollect\nwait 0.6\ntry tap @Collect\nwait 1\n";
        s << "try tap @CollectCoins\nwait 3.5\n";
        if (Int(0, 5) == 0) s << "try tap @Retry\nwait 2\n";
        s << "try tap @BackToMain\nwait 4\ntry tap @Back\nwait 1\n";
        return used + 16.0;
    }

    // The dressing menu: a category, one of its items (any of the catalogue) tried on, bought.
    double Buy(std::ostringstream& s) {
        if (items_.empty()) return 0.0;
        // Any item of the catalogue; mostly one of the first rows a category shows.
        size_t pick = static_cast<size_t>(Int(0, items_.size()));
        if (Int(0, 3) != 0) {
            const size_t first = FirstOfSlot(items_[pick].first);
            pick = std::min(pick, first + static_cast<size_t>(Int(0, 8)));
        }
        const auto& [slot, key] = items_[pick];
        s << "try tap @Customise\nwait 1.5\n";
        Tap(s, Categories[slot]);
        s << "wait 1\n";
        if (Int(0, 3) == 0) s << "down 0.5 0.75\nframes 2\nmove 0.5 0.6\nframes 2\nup\nwait 0.5\n";
        s << "try tap @" << key << "\nwait 1\n";
        Tap(s, "Buy");
        s << "wait 1\ntry tap @Back\nwait 1\ntry tap @Back\nwait 1\n";
        return 7.3;
    }

    // Play mode: a toy picked and given the way it is used.
    double GiveToy(std::ostringstream& s) {
        const std::string toy = ToyNames[Int(0, std::size(ToyNames))];
        s << "try tap @Toys\nwait 1.5\ntry tap @" << toy << "\nwait 1.5\n";
        double used = 3.0;
        if (toy == "Brush") {  // rubbed over the pet for four seconds
            s << "try down @PlayItem\n";
            for (int i = 0; i < 10; ++i)
                s << "move " << Fixed(Real(0.35, 0.65)) << " " << Fixed(Real(0.4, 0.6))
                  << "\nwait 0.5\n";
            s << "up\nwait 2\n";
            used += 7.0;
        } else if (toy == "Sandbag") {  // held up until the pet punches it to bits
            s << "try down @PlayItem\nframes 2\nmove 0.5 0.45\nwait 6\nup\nwait 2\n";
            used += 8.0;
        } else {  // flicked up to the pet to catch
            s << "try down @PlayItem\nframes 1\nmove 0.5 0.55\nframes 1\nmove 0.5 0.35\nframes 1\n"
              << "up\nwait 4\n";
            used += 4.0;
        }
        s << "try tap @Back\nwait 1.5\n";
        return used + 1.5;
    }

    double ClaimQuests(std::ostringstream& s) {
        s << "try tap @Quests\nwait 1.5\ntry tap @Claim\nwait 1.5\ntry tap @Claim\nwait 1.5\n"
          << "try tap @QuestsClose\nwait 1.5\n";
        return 6.0;
    }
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

    size_t FirstOfSlot(size_t slot) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].first == slot) return i;
        return 0;
    }

    std::mt19937_64 rng_;
    std::vector<std::pair<size_t, std::string>> items_;  // every item: its slot and key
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
    if (d.maxMotivation != murkle::MaxMotivationFor(d.emotionalState))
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
        for (const Goal& goal : Goals)
            if (line.find(goal.mark) != std::string::npos) ++reached[goal.name];
    }
}

// How often text holds mark.
int Occurrences(const std::string& text, const std::string& mark) {
    int n = 0;
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1))
        ++n;
    return n;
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
    Player player(o.seed, fresh);
    double gameSeconds = 0.0;
    int runs = 0, failures = 0, folders = 0;
    std::map<std::string, int> reached;
    while (gameSeconds < o.minutes * 60.0) {
        const fs::path data = work / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        ++folders;
        engine::DateTime lastSave;
        // Every other folder, and never the first, starts with a returning player's save,
        // perhaps edited; the rest start new games at the skull pit.
        if (folders > 1 && player.Int(0, 2) != 0) {
            ReaperData start = fresh;
            start.tutorialStage = 6;
            player.Damage(start);
            const std::vector<uint8_t> bytes = murkle::EncodeReaperData(start);
            engine::WriteFileAtomically((data / "murkleData.sav").string(), bytes, error);
        }
        for (int k = player.Int(2, 6); k > 0 && gameSeconds < o.minutes * 60.0; --k) {
            ++runs;
            const double seconds = player.Real(30.0, 150.0);
            const fs::path runDir = work / "run";
            fs::remove_all(runDir);
            fs::create_directories(runDir / "dumps");
            fs::copy(data, runDir / "data-before", fs::copy_options::recursive);
            const bool firstRun = !fs::exists(data / "murkleData.sav");
            if (firstRun) ++reached["new games started"];
            std::string scene = player.StartScene();
            if (firstRun || std::find(scenes.begin(), scenes.end(), scene) == scenes.end())
                scene = Scenes[0];  // a new game begins at the skull pit
            const std::string script = player.Script(seconds, "dumps", firstRun);
            std::ofstream(runDir / "script.txt") << script;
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
            // Purchases are told to the analytics record in the data folder.
            const std::string bought = "\"Purchased Customisation\"";
            reached["purchases"] +=
                Occurrences(ReadText(data / "analytics.jsonl"), bought) -
                Occurrences(ReadText(runDir / "data-before" / "analytics.jsonl"), bought);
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
    // A long soak that never got somewhere has found that the player cannot get there; a
    // short one only tells what it reached.
    for (const Goal& goal : Goals)
        if (reached[goal.name] == 0 && o.minutes >= LongSoakMinutes) {
            ++failures;
            std::printf("FINDING: the random player reached no %s\n", goal.name);
        }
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
