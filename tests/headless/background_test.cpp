// Time in the background and saving as the player goes, headless: a game sent to the background
// and brought back is paid for the time away as a start after that much time would be, once,
// and never for a clock moved back; what the player buys is on disk within a second, with no
// pause or quit (the process is killed right after).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/headless/session_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int64_t Hour = 36'000'000'000;

class Background : public ::testing::Test, public murkle::testing::SessionFixture {
protected:
    std::string Args() const {
        return std::string(MURKLE_GAME) + " --headless --data-dir " + (root / "data").string() +
               " --clock 2026-12-23T09:00:00 --seed 7 --script " + (root / "script.txt").string();
    }
    int Run(const std::string& script) {
        std::ofstream(root / "script.txt") << script;
        return WEXITSTATUS(
            std::system(("timeout 120 " + Args() + " 2> " + (root / "err.txt").string()).c_str()));
    }
    std::string Errors() const { return Read(root / "err.txt"); }
    std::string DumpLine(const std::string& name) const {
        return "dump " + (root / (name + ".json")).string() + "\n";
    }
    Json Dumped(const std::string& name) const {
        return Json::parse(Read(root / (name + ".json")));
    }
    // A returning player here until nine, with 48 energy and no part of a gem's hours carried.
    void Returning(int souls) {
        WriteReturningSave(0, [souls](Json& d) {
            d["motivationAmount"] = 48.0;
            d["currencySouls"] = souls;
            d["currencyGems"] = 10;
            d["timeSinceLastIdlePremium"] = {{"ticks", 0}};
        });
    }
};

// Ten hours in the background pay what ten hours closed pay: 48 energy lasts 48 minutes (24
// souls), the other 552 minutes pay one soul a quarter hour (36), and two gems for the two
// whole four-hour spans. Coming back again at once pays nothing more.
TEST_F(Background, TenHoursAwayPayOnCollectingOnce) {
    Returning(100);
    ASSERT_EQ(Run("wait 2\n" + DumpLine("before") + "pause\nclock +10h\nresume\nwait 1.5\n" +
                  DumpLine("offer") + "tap @Collect\nwait 4\n" + DumpLine("paid") +
                  "pause\nresume\nwait 1.5\n" + DumpLine("again") + "wait 1\nquit\n"),
              0)
        << Errors();
    EXPECT_EQ(Dumped("before")["interfaceState"], "MAIN");
    EXPECT_EQ(Dumped("offer")["interfaceState"], "N_IDLE");
    const Json paid = Dumped("paid");
    EXPECT_EQ(paid["interfaceState"], "MAIN");
    EXPECT_EQ(paid["state"]["currencySouls"], 160);
    EXPECT_EQ(paid["state"]["currencyGems"], 12);
    EXPECT_EQ(paid["state"]["motivationAmount"], 0.0);
    EXPECT_EQ(Dumped("again")["interfaceState"], "MAIN");
    const Json saved = DumpSave(Save());
    EXPECT_EQ(saved["currencySouls"], 160);
    EXPECT_EQ(saved["currencyGems"], 12);
    EXPECT_GE(saved["prevDate"]["ticks"].get<int64_t>(), Nine + 10 * Hour);
}

// A clock moved back while away pays nothing, and putting it right again pays nothing either:
// no time passed since the save.
TEST_F(Background, AClockMovedBackWhileAwayPaysNothingThenOrWhenPutRight) {
    Returning(100);
    ASSERT_EQ(Run("wait 2\npause\nclock -5h\nresume\nwait 1.5\n" + DumpLine("back") +
                  "pause\nclock +5h\nresume\nwait 1.5\n" + DumpLine("right") + "quit\n"),
              0)
        << Errors();
    for (const char* name : {"back", "right"}) {
        SCOPED_TRACE(name);
        const Json d = Dumped(name);
        EXPECT_EQ(d["interfaceState"], "MAIN");
        EXPECT_EQ(d["state"]["currencySouls"], 100);
        EXPECT_EQ(d["state"]["currencyGems"], 10);
    }
}

// A skull bought is on disk a second later, though the game is then killed without a
// pause or quit.
TEST_F(Background, APurchaseIsOnDiskWithinASecondWithoutAPauseOrQuit) {
    Returning(550);
    std::ofstream(root / "script.txt")
        << "wait 2\ntap @Customise\nwait 1\npress Skulls\nwait 1\npress 012_skull_stnd_tat\n"
           "wait 1\npress Buy\nwait 1\n" +
               DumpLine("bought") + "wait 600\n";
    // Killed as soon as the dump after the purchase exists: nothing runs the quit's save.
    const std::string bought = (root / "bought.json").string();
    const std::string line = "( " + Args() + " 2> " + (root / "err.txt").string() +
                             " & pid=$!; for i in $(seq 1200); do [ -s " + bought +
                             " ] && break; kill -0 $pid || break; sleep 0.05; done; kill -9 $pid; "
                             "wait $pid; true ) 2> /dev/null";
    ASSERT_EQ(WEXITSTATUS(std::system(line.c_str())), 0);
    ASSERT_TRUE(fs::exists(bought)) << Errors();
    const Json live = Dumped("bought")["state"];
    ASSERT_LT(live["currencySouls"].get<int>(), 550) << "the skull was not bought";
    const Json saved = DumpSave(Save());
    EXPECT_EQ(saved["currencySouls"], live["currencySouls"]);
    EXPECT_EQ(saved["g_itemID"][0], 1);
}

}  // namespace
