// The comfort settings played from scripts: the settings panel's switches tapped where a finger
// lands, kept across a restart beside a save that stays as it was; a damaged settings file;
// captions with the sound muted; less motion; large text; and a Spanish player's screens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/comfort/comfort.h"
#include "tests/headless/session_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* Clock = "2026-12-23T09:00:00";
// A returning player collects what the pet reaped while away; the main screen is then up.
constexpr const char* Collected = "wait 2\ntap @Collect\nwait 3\n";

class ComfortScripts : public ::testing::Test, public murkle::testing::SessionFixture {
protected:
    // Runs a script with the given language in the environment; the exit status.
    int Game(const std::string& script, const std::string& lang = "C.UTF-8") {
        std::ofstream(root / "script.txt") << script;
        const std::string command = "env -u LC_ALL -u LC_MESSAGES LANG=" + lang + " " +
                                    MURKLE_GAME + " --headless --data-dir " +
                                    (root / "data").string() + " --clock " + Clock +
                                    " --seed 3 --script " + (root / "script.txt").string() +
                                    " 2> " + (root / "stderr.txt").string();
        return WEXITSTATUS(std::system(command.c_str()));
    }
    std::string Errors() const { return Read(root / "stderr.txt"); }
    std::string Dump(const char* name) const { return "dump " + (root / name).string() + "\n"; }
    Json Live(const char* name) const { return Json::parse(Read(root / name)); }
    fs::path SettingsFile() const { return root / "data" / murkle::Comfort::FileName; }

    static const Json* Text(const Json& live, const std::string& name) {
        return Named(live["texts"], name);
    }
    static const Json* Named(const Json& texts, const std::string& name) {
        for (const Json& t : texts)
            if (t["name"] == name) return &t;
        return nullptr;
    }
    static Json Settings(const char* textSize, bool motion, bool captions, bool haptics,
                         const char* language) {
        return {{"textSize", textSize},
                {"reducedMotion", motion},
                {"captions", captions},
                {"haptics", haptics},
                {"language", language}};
    }
};

TEST_F(ComfortScripts, SwitchesTappedInTheSettingsPanelStayAfterARestart) {
    WriteReturningSave(13LL * 3600 * 10'000'000);
    const Json saved = DumpSave(Save());
    ASSERT_EQ(Game(std::string(Collected) + "tap @Settings\nwait 0.5\n" + Dump("before.json") +
                   "tap @TextSize\nwait 0.2\ntap @ReducedMotion\nwait 0.2\ntap @Captions\n"
                   "wait 0.5\nrestart\nwait 1\n" +
                   Dump("after.json") +
                   "tap @Settings\nwait 0.5\ntap @Haptics\nwait 0.2\ntap @Language\n"
                   "wait 0.5\nrestart\nwait 1\n" +
                   Dump("spanish.json") + "quit\n"),
              0)
        << Errors();
    EXPECT_EQ(Live("before.json")["settings"], Settings("normal", false, false, false, "en"));
    const Json on = Settings("large", true, true, false, "en");
    EXPECT_EQ(Live("after.json")["settings"], on);
    const Json all = Settings("large", true, true, true, "es");
    EXPECT_EQ(Live("spanish.json")["settings"], all);
    EXPECT_EQ(Json::parse(Read(SettingsFile())), all);
    // The save holds none of it: every field is as it was but for the visit's own changes.
    Json after = DumpSave(Save());
    ASSERT_FALSE(after.is_discarded());
    EXPECT_EQ(after.size(), saved.size());
    for (const char* field : {"soundMuted", "musicMuted", "soundVolume", "tutorialStage"})
        EXPECT_EQ(after[field], saved[field]) << field;
#ifdef MURKLE_MONO
    // The platform's own serializer still reads the save the game wrote.
    const fs::path peerOut = root / "peer.json";
    ASSERT_EQ(std::system((std::string(MURKLE_MONO) + " " + MURKLE_INTEROP_PEER + " dump " +
                           Save().string() + " > " + peerOut.string())
                              .c_str()),
              0);
    EXPECT_EQ(Json::parse(Read(peerOut))["currencySouls"], after["currencySouls"]);
#endif
}

TEST_F(ComfortScripts, AMissingOrDamagedSettingsFileGivesTheDefaultsWithAWarning) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        const char* warning;
    };
    const Case cases[] = {
        {"missing", nullptr, "No settings file"},
        {"garbage", "{not json", "is damaged"},
        {"wrong field",
         R"({"textSize":"huge","reducedMotion":true,"captions":true,)"
         R"("haptics":false,"language":"en"})",
         "is damaged"},
        {"unknown language",
         R"({"textSize":"large","reducedMotion":true,"captions":true,)"
         R"("haptics":false,"language":"xx"})",
         "is damaged"},
    };
    WriteReturningSave(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(SettingsFile());
        if (c.file) std::ofstream(SettingsFile()) << c.file;
        ASSERT_EQ(Game("wait 1\n" + Dump("live.json") + "quit\n"), 0) << Errors();
        EXPECT_NE(Errors().find(c.warning), std::string::npos) << Errors();
        EXPECT_EQ(Live("live.json")["settings"], Settings("normal", false, false, false, "en"));
        EXPECT_EQ(Live("live.json")["interfaceState"], "MAIN");
    }
}

// A head pat purrs: its caption shows while captions are on or the sound is muted, not else.
TEST_F(ComfortScripts, APatsPurrIsCaptionedWhenCaptionsAreOnOrTheSoundIsMuted) {
    struct Case {
        bool captions, muted, shown;
    };
    for (const Case c :
         {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        SCOPED_TRACE(std::to_string(c.captions) + " " + std::to_string(c.muted));
        WriteReturningSave(0, [&](Json& d) { d["soundMuted"] = c.muted; });
        std::ofstream(SettingsFile()) << Settings("normal", false, c.captions, false, "en");
        ASSERT_EQ(Game("wait 2\ndown @Head\nwait 1\n" + Dump("pat.json") + "up\nquit\n"), 0)
            << Errors();
        const Json live = Live("pat.json");
        const Json* caption = Text(live, "SoundCaption");
        EXPECT_EQ(caption != nullptr, c.shown);
        if (caption) {
            EXPECT_EQ((*caption)["text"], "purrs");
        }
    }
}

// The reap menu opening: with less motion it fades in at its full size; else it grows. The
// setting flipped in the settings panel holds at once, with no restart.
TEST_F(ComfortScripts, WithLessMotionAPanelFadesInAtItsFullSize) {
    struct Case {
        bool saved, flipped, calm;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true},
                         Case{false, true, true}, Case{true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.saved) + " " + std::to_string(c.flipped));
        const bool calm = c.calm;
        WriteReturningSave(0);
        std::ofstream(SettingsFile()) << Settings("normal", c.saved, false, false, "en");
        const std::string flip =
            c.flipped ? "tap @Settings\nwait 0.5\ntap @ReducedMotion\nwait 0.2\ntap @Close\n"
                        "wait 1\n"
                      : "";
        ASSERT_EQ(Game("wait 2\n" + flip + "tap @Reap\nframes 4\n" + Dump("opening.json") +
                       "wait 1.5\n" + Dump("open.json") + "quit\n"),
                  0)
            << Errors();
        const Json openingLive = Live("opening.json"), openLive = Live("open.json");
        const Json* opening = Text(openingLive, "Title");
        const Json* open = Text(openLive, "Title");
        ASSERT_TRUE(opening && open);
        const float growing = (*opening)["box"][2].get<float>() / (*open)["box"][2].get<float>();
        if (calm)
            EXPECT_FLOAT_EQ(growing, 1.0f);
        else
            EXPECT_LT(growing, 0.99f);
    }
}

// Large text: every label of the main screen and the settings panel is at least as large as at
// the normal size, up to 1.3 times where its box has the room, and each fits its box.
TEST_F(ComfortScripts, LargeTextGrowsTheLabelsWithinTheirBoxes) {
    Json sizes[2];
    for (const bool large : {false, true}) {
        WriteReturningSave(0);
        std::ofstream(SettingsFile())
            << Settings(large ? "large" : "normal", false, false, false, "en");
        ASSERT_EQ(Game("wait 2\ntap @Settings\nwait 0.5\n" + Dump("live.json") + "quit\n"), 0)
            << Errors();
        sizes[large] = Live("live.json")["texts"];
    }
    ASSERT_EQ(sizes[0].size(), sizes[1].size());
    for (size_t i = 0; i < sizes[0].size(); ++i) {
        const Json &normal = sizes[0][i], &large = sizes[1][i];
        SCOPED_TRACE(normal["name"].get<std::string>());
        EXPECT_GE(large["size"].get<float>(), normal["size"].get<float>());
        EXPECT_TRUE(large["fits"].get<bool>() || !normal["fits"].get<bool>());
    }
    // Labels with room take the whole 1.3 (of the main buttons' names, squeezed between their
    // neighbours, at least the short ones do); none grows beyond it.
    const std::pair<const char*, float> grown[] = {
        {"SettingsTitle", 1.3f}, {"TextSizeLabel", 1.3f}, {"Label", 1.2f}, {"Caption", 1.3f}};
    for (const auto& [name, least] : grown) {
        SCOPED_TRACE(name);
        float most = 0.0f;
        for (size_t i = 0; i < sizes[0].size(); ++i)
            if (sizes[0][i]["name"] == name)
                most = std::max(
                    most, sizes[1][i]["size"].get<float>() / sizes[0][i]["size"].get<float>());
        EXPECT_GE(most, least - 0.01f);
        EXPECT_LE(most, 1.31f);
    }
}

bool HasLetters(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalpha(c)) return true;
    return false;
}

// A Spanish player's screens hold no English: every text with words on it is in the Spanish
// table (the pet's name aside), and the longer words fit their boxes.
void ExpectAllSpanish(const Json& live, const std::string& screen) {
    SCOPED_TRACE(screen);
    ASSERT_TRUE(live["texts"].is_array());
    for (const Json& t : live["texts"]) {
        const std::string source = t["source"];
        if (!HasLetters(source) || source == "Murkle") continue;
        std::string spanish;
        EXPECT_TRUE(murkle::SpanishFor(source, spanish)) << "English left: \"" << source << "\"";
        EXPECT_TRUE(t["fits"].get<bool>()) << "does not fit: \"" << t["text"] << "\"";
    }
}

// A first start in a Spanish-speaking device: the skull pit, the pet woken, the tutorial's first
// hint and the dressing menu it leads to, all in Spanish.
TEST_F(ComfortScripts, ASpanishFirstRunShowsNoEnglish) {
    const char* screens[][2] = {
        {"skull", "wait 10\n"},
        {"woken",
         "down @Skull\nframes 1\nmove 0.5 0.30\nframes 1\nmove 0.5 0.20\nframes 1\nup\n"
         "wait 12\ntap @Head\nwait 2\n"},
        {"petted",
         "down @Head\nwait 1.5\nup\nwait 1\ndown @Belly\nwait 1.5\nup\nwait 1\n"
         "down @Head\nwait 1.5\nup\nwait 2\n"},
        {"dressing", "tap @Customise\nwait 1.5\n"},
    };
    std::string script;
    for (const auto& s : screens)
        script +=
            std::string(s[1]) + "dump " + (root / (std::string(s[0]) + ".json")).string() + "\n";
    ASSERT_EQ(Game(script + "quit\n", "es_ES.UTF-8"), 0) << Errors();
    EXPECT_EQ(Live("skull.json")["settings"]["language"], "es");
    EXPECT_EQ(Live("dressing.json")["interfaceState"], "CUSTOM");
    for (const auto& s : screens)
        ExpectAllSpanish(Live((std::string(s[0]) + ".json").c_str()), s[0]);
}

// In both type sizes.
class SpanishScreens : public ComfortScripts, public ::testing::WithParamInterface<const char*> {};

TEST_P(SpanishScreens, APlayersScreensShowNoEnglish) {
    WriteReturningSave(13LL * 3600 * 10'000'000);
    std::ofstream(SettingsFile()) << Settings(GetParam(), false, false, false, "es");
    const char* screens[][2] = {
        {"idle", "wait 2\n"},
        {"main", "tap @Collect\nwait 3\n"},
        {"settings", "tap @Settings\nwait 0.5\n"},
        {"customise", "tap @Close\nwait 0.5\ntap @Customise\nwait 1.5\n"},
        {"hats", "tap @Hats\nwait 1\n"},
        // The back key leaves the item list first, then the dressing menu.
        {"toys", "press Back\nwait 1\npress Back\nwait 1.5\ntap @Toys\nwait 1.5\n"},
        {"reap", "press Back\nwait 1.5\ntap @Reap\nwait 1.5\n"},
        {"quests", "press Back\nwait 1.5\ntap @Quests\nwait 1.5\n"},
        {"sets", "tap @QuestsClose\nwait 1.5\ntap @Sets\nwait 1.5\n"},
        {"spirit", "tap @SetsClose\nwait 1.5\npress Energy\nwait 1.5\n"},
        {"help", "press RankBack\nwait 1.5\ntap @Help\nwait 1.5\n"},
        {"collapse",
         "press HelpClose\nwait 1.5\ntap @Reap\nwait 1.5\npress Collapse\nwait 1\n"
         "press Play\nwait 4\n"},
        {"collapseHelp", "tap @Help\nwait 1\n"},
        {"paused", "press HelpClose\nwait 1\ntap @Pause\nwait 1\n"},
        {"results", "tap @EndRun\nwait 4\n"},
    };
    std::string script;
    for (const auto& s : screens)
        script +=
            std::string(s[1]) + "dump " + (root / (std::string(s[0]) + ".json")).string() + "\n";
    ASSERT_EQ(Game(script + "quit\n"), 0) << Errors();
    for (const auto& s : screens)
        ExpectAllSpanish(Live((std::string(s[0]) + ".json").c_str()), s[0]);
    EXPECT_EQ(Live("results.json")["scene"], "CollapseMinigame");
    EXPECT_TRUE(Live("results.json")["minigame"]["resultsShown"].get<bool>());
}
INSTANTIATE_TEST_SUITE_P(TextSizes, SpanishScreens, ::testing::Values("normal", "large"));

}  // namespace
