// A player partway through the tutorial, headless: in every section after a restart the
// settings gear opens the panel over whatever the section shows, its switch ends the tutorial,
// and every dressing category with items opens at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/headless/session_fixture.h"

namespace {

using Json = nlohmann::json;

class SkipTutorial : public ::testing::Test, public murkle::testing::SessionFixture {};

TEST_F(SkipTutorial, FromEverySectionTheSwitchEndsItAndNothingStaysLocked) {
    for (const int section : {1, 2, 3, 5}) {
        SCOPED_TRACE(section);
        WriteReturningSave(3LL * 3600 * 10'000'000, [&](Json& d) { d["tutorialStage"] = section; });
        // The category row scrolls; Hats is pressed by name.
        const std::string script =
            "wait 2.5\ntry tap @Collect\nwait 4\ntap @Settings\nwait 1.5\n"
            "tap @SkipTutorial\nwait 1\ntap @Close\nwait 1.5\n"
            "tap @Customise\nwait 1.5\npress Hats\nwait 1.5\ndump " +
            (root / "end.json").string() + "\n";
        std::ofstream(root / "script.txt") << script;
        const std::string command =
            std::string(MURKLE_GAME) + " --headless --data-dir " + (root / "data").string() +
            " --clock 2026-12-23T09:00:00 --seed 3 --script " + (root / "script.txt").string() +
            " 2> " + (root / "stderr.txt").string();
        ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << Read(root / "stderr.txt");
        const Json end = Json::parse(Read(root / "end.json"));
        EXPECT_EQ(end["tutorial"]["complete"], true);
        EXPECT_EQ(end["customisation"]["panel"], 1) << "the hats are open";
        EXPECT_EQ(DumpSave(Save())["tutorialStage"], 6);
    }
}

}  // namespace
