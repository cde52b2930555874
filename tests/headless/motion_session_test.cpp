// Less motion and vibration played from scripts. Over a happy pet's idle, a climax, the rank-up
// ceremony, a toy thrown to the pet and a minigame's end, the camera and the interface's
// pictures are measured frame by frame from the live dump: with less motion nothing slides,
// shakes or bounces and the pet's body moves far less; without it they do. And each of the four
// moments that vibrate asks the device for a vibration only with the setting on and a vibrator
// there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/headless/session_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* Clock = "2026-12-23T09:00:00";
constexpr int SampleEvery = 3;  // frames between two dumps

// How far things moved over a stretch of frames.
struct Moves {
    double camera = 0.0;    // world units (and hundredths of a degree of turn)
    double body = 0.0;      // the pet's body: the spread of its place, turn/100 and scale
    double pictures = 0.0;  // pixels: the most any picture's box moved or changed size
    std::string picture;    // which one
};

double Distance(const Json& a, const Json& b) {
    double d = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::abs(a[i].get<double>() - b[i].get<double>()));
    return d;
}

// The spread of a triple over the samples, its largest component.
double Spread(const std::vector<Json>& values) {
    double most = 0.0;
    for (size_t c = 0; c < 3; ++c) {
        double lo = 1e9, hi = -1e9;
        for (const Json& v : values) {
            lo = std::min(lo, v[c].get<double>());
            hi = std::max(hi, v[c].get<double>());
        }
        if (!values.empty()) most = std::max(most, hi - lo);
    }
    return most;
}

Moves Measure(const std::vector<Json>& samples) {
    Moves m;
    std::map<std::string, std::vector<Json>> boxes;
    std::vector<Json> places, turns, scales;
    // Pictures by name and, for names shared, by their order in the scene.
    std::map<std::string, Json> first;
    for (const Json& s : samples) {
        const Json& motion = s["motion"];
        if (!motion["camera"].is_null() && !samples.front()["motion"]["camera"].is_null()) {
            const Json& c0 = samples.front()["motion"]["camera"];
            m.camera = std::max({m.camera, Distance(motion["camera"][0], c0[0]),
                                 Distance(motion["camera"][1], c0[1]) / 100.0});
        }
        if (!motion["body"].is_null()) {
            places.push_back(motion["body"][0]);
            Json turn = motion["body"][1];
            for (Json& a : turn)  // angles as read back lie in -180..180 or 0..360
                a = std::remainder(a.get<double>(), 360.0) / 100.0;
            turns.push_back(turn);
            scales.push_back(motion["body"][2]);
        }
        std::map<std::string, int> count;
        for (const Json& p : motion["pictures"]) {
            const std::string name =
                p["name"].get<std::string>() + "#" + std::to_string(count[p["name"]]++);
            if (p["name"] == "Fill") continue;  // a bar's fill grows with what it shows
            const Json& box = p["box"];
            if (!first.contains(name)) first[name] = box;
            // A picture that moves passes through places between; one that is only put
            // somewhere else (a jump, a new layout) does not.
            auto& seen = boxes[name];
            if (std::find(seen.begin(), seen.end(), box) == seen.end()) seen.push_back(box);
            if (seen.size() < 3) continue;
            // A slide moves both edges of an axis, and so does a pop or a shake; a bar that
            // fills keeps one of them where it was.
            const Json& b0 = first[name];
            double moved = 0.0;
            for (size_t axis = 0; axis < 2; ++axis) {
                const double low = box[axis].get<double>() - b0[axis].get<double>();
                const double high = low + box[axis + 2].get<double>() - b0[axis + 2].get<double>();
                moved = std::max(moved, std::min(std::abs(low), std::abs(high)));
            }
            if (moved > m.pictures) {
                m.pictures = moved;
                m.picture = name;
            }
        }
    }
    m.body = std::max({Spread(places), Spread(turns), Spread(scales)});
    return m;
}

class MotionScripts : public ::testing::Test, public murkle::testing::SessionFixture {
protected:
    int Game(const std::string& script, bool vibrator = false) {
        std::ofstream(root / "script.txt") << script;
        const std::string command =
            "env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 " + std::string(MURKLE_GAME) +
            " --headless" + (vibrator ? " --vibrator" : "") + " --data-dir " +
            (root / "data").string() + " --clock " + Clock + " --seed 3 --script " +
            (root / "script.txt").string() + " 2> " + (root / "stderr.txt").string();
        return WEXITSTATUS(std::system(command.c_str()));
    }
    std::string Errors() const { return Read(root / "stderr.txt"); }
    std::string Dump(const std::string& name) const {
        return "dump " + (root / (name + ".json")).string() + "\n";
    }
    Json Live(const std::string& name) const { return Json::parse(Read(root / (name + ".json"))); }
    // Dumps every few frames for a while, as name0, name1, ...
    std::string Sampling(const std::string& name, float seconds) const {
        std::string script;
        const int count = static_cast<int>(seconds * 60.0f) / SampleEvery;
        for (int i = 0; i < count; ++i)
            script +=
                "frames " + std::to_string(SampleEvery) + "\n" + Dump(name + std::to_string(i));
        return script;
    }
    std::vector<Json> Samples(const std::string& name, float seconds) const {
        std::vector<Json> out;
        const int count = static_cast<int>(seconds * 60.0f) / SampleEvery;
        for (int i = 0; i < count; ++i)
            out.push_back(Live(name + std::to_string(i)));
        return out;
    }
    void WriteSettings(bool reducedMotion, bool haptics) const {
        std::ofstream(root / "data" / "settings.json") << Json{{"textSize", "normal"},
                                                               {"reducedMotion", reducedMotion},
                                                               {"captions", false},
                                                               {"haptics", haptics},
                                                               {"language", "en"}};
    }
};

// The moments measured: how to reach each one, what starts it, how long it runs, whether the
// interface moves in it at all, and whether the pet's body bounces in it.
struct Moment {
    const char* name;
    const char* before;
    const char* start;
    float seconds;
    bool panelsMove, petBounces;
    int mood = 2;  // the pet's, 0 (sad) to 4 (happy, when it bounces as it idles)
};

const Moment Moments[] = {
    {"happy idle", "wait 2\n", "", 3.0f, false, true, 4},
    {"climax", "wait 2\ndown @Head\n", "wait 3.5\n", 1.5f, false, true},
    {"ceremony", "wait 2\npress Energy\nwait 1\n", "tap @RankUp\n", 7.5f, true, true},
    {"toy throw", "wait 2\ntap @Toys\nwait 1.5\ntap @Apple\nwait 1\n",
     "down @PlayItem\nframes 2\nmove 0.5 0.74\nframes 1\nmove 0.5 0.70\nframes 1\nup\n", 3.0f, true,
     false},
    {"minigame end",
     "wait 2\ntap @Reap\nwait 1\ntap @Jump\nwait 1\ntap @Play\nwait 3\ntap 0.5 0.7\nwait 1\n"
     "tap @Pause\nwait 0.5\n",
     "tap @EndRun\n", 2.0f, true, false},
};

TEST_F(MotionScripts, WithLessMotionNothingSlidesShakesOrBounces) {
    for (const Moment& moment : Moments) {
        SCOPED_TRACE(moment.name);
        Moves moves[2];
        for (const bool calm : {false, true}) {
            WriteReturningSave(0, [&](Json& d) { d["emotionalState"] = moment.mood; });
            WriteSettings(calm, false);
            ASSERT_EQ(Game(std::string(moment.before) + moment.start +
                           Sampling("m", moment.seconds) + "quit\n"),
                      0)
                << Errors();
            moves[calm] = Measure(Samples("m", moment.seconds));
        }
        const Moves &lively = moves[0], &calm = moves[1];
        std::printf("%s: camera %.4f / %.4f, body %.3f / %.3f, pictures %.1f px (%s) / %.1f px\n",
                    moment.name, lively.camera, calm.camera, lively.body, calm.body,
                    lively.pictures, lively.picture.c_str(), calm.pictures);
        // The camera never shakes.
        EXPECT_LT(lively.camera, 1e-4);
        EXPECT_LT(calm.camera, 1e-4);
        EXPECT_LE(calm.pictures, 1.0) << calm.picture << " moves with less motion";
        if (moment.panelsMove) {
            EXPECT_GT(lively.pictures, 20.0) << "nothing moves without less motion";
        }
        if (moment.petBounces) {
            // Far less, but the pet still reacts.
            EXPECT_LT(calm.body, 0.5 * lively.body);
            EXPECT_GT(calm.body, 0.01);
        }
    }
}

// Back from a panel, the main screen's buttons come back, with less motion as without (a close
// that takes no time once left them shut behind the rank panel and the ceremony).
TEST_F(MotionScripts, TheMainButtonsComeBackFromEveryPanel) {
    const char* panels[][2] = {
        {"rank", "press Energy\nwait 1.5\ntap @RankBack\n"},
        {"ceremony", "press Energy\nwait 1.5\ntap @RankUp\nwait 10\n"},
        {"reap", "tap @Reap\nwait 1.5\ntap @Back\n"},
        {"quests", "tap @Quests\nwait 1.5\ntap @QuestsClose\n"},
    };
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "less motion" : "lively");
        WriteReturningSave(0);
        WriteSettings(calm, false);
        std::string script = "wait 2\n";
        for (const auto& p : panels)
            script += std::string(p[1]) + "wait 2\n" + Dump(p[0]);
        ASSERT_EQ(Game(script + "quit\n"), 0) << Errors();
        for (const auto& p : panels) {
            SCOPED_TRACE(p[0]);
            const Json live = Live(p[0]);
            EXPECT_EQ(live["interfaceState"], "MAIN");
            int buttons = 0;
            for (const Json& c : live["controls"])
                for (const char* name : {"Customise", "Toys", "Reap", "Quests", "Sets"})
                    buttons += c["name"] == name && c["interactable"].get<bool>();
            EXPECT_EQ(buttons, 5);
        }
    }
}

// Each moment that vibrates asks the device once with vibration on and a vibrator there; never
// with vibration off, nor where the device has none.
TEST_F(MotionScripts, TheFourMomentsVibrateOnlyWithTheSettingOnAndAVibrator) {
    const char* moments[][2] = {
        {"collect", "wait 2.5\ntap @Collect\nwait 4\n"},
        {"climax", "down @Head\nwait 4\nup\nwait 2\n"},
        {"catch",
         "tap @Toys\nwait 1.5\ntap @Apple\nwait 1\ndown @PlayItem\nframes 2\nmove 0.5 0.74\n"
         "frames 1\nmove 0.5 0.70\nframes 1\nup\nwait 3\n"},
        {"runEnd",
         "tap @Back\nwait 2\ntap @Reap\nwait 1\ntap @Jump\nwait 1\ntap @Play\nwait 3\n"
         "tap 0.5 0.7\nwait 1\ntap @Pause\nwait 0.5\ntap @EndRun\nwait 1.5\n"},
    };
    struct Case {
        bool haptics, vibrator;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.haptics ? "on" : "off") + (c.vibrator ? "" : ", no vibrator"));
        WriteReturningSave(13LL * 3600 * 10'000'000);
        WriteSettings(false, c.haptics);
        std::string script;
        for (const auto& m : moments)
            script += std::string(m[1]) + Dump(m[0]);
        ASSERT_EQ(Game(script + "quit\n", c.vibrator), 0) << Errors();
        int expected = 0;
        for (const auto& m : moments) {
            SCOPED_TRACE(m[0]);
            if (c.haptics && c.vibrator) ++expected;
            EXPECT_EQ(Live(m[0])["vibrations"], expected);
        }
    }
}

}  // namespace
