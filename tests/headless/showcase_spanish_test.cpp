// The developer's showcase scenes speak Spanish on a Spanish device too: every text with words
// on it is in the Spanish table (the pet's name, counts such as "x3" and the pictures' file
// names aside) and fits its box.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/comfort/comfort.h"
#include "tests/headless/session_fixture.h"

namespace {

using Json = nlohmann::json;

class ShowcaseWords : public ::testing::TestWithParam<const char*>,
                      public murkle::testing::SessionFixture {};

bool Worded(const std::string& text) {
    bool letters = false;
    for (unsigned char c : text)
        letters = letters || std::isalpha(c);
    const bool count = text.size() > 1 && text[0] == 'x' &&
                       text.find_first_not_of("0123456789", 1) == std::string::npos;
    return letters && !count && text != "Murkle" && text.find('_') == std::string::npos;
}

TEST_P(ShowcaseWords, ASpanishDeviceSeesItInSpanish) {
    // The art showcase's last page, after its six backgrounds, has the words.
    std::ofstream(root / "script.txt")
        << "wait 26\ndump " << (root / "live.json").string() << "\nquit\n";
    const std::string command =
        std::string("env -u LC_ALL -u LC_MESSAGES LANG=es_ES.UTF-8 ") + MURKLE_GAME +
        " --headless --scene " + GetParam() + " --data-dir " + (root / "data").string() +
        " --clock 2026-12-23T09:00:00 --seed 1 --script " + (root / "script.txt").string() +
        " 2> " + (root / "stderr.txt").string();
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << Read(root / "stderr.txt");
    const Json live = Json::parse(Read(root / "live.json"));
    int worded = 0;
    for (const Json& t : live["texts"]) {
        const std::string source = t["source"];
        if (!Worded(source)) continue;
        ++worded;
        std::string spanish;
        EXPECT_TRUE(murkle::SpanishFor(source, spanish)) << "English left: \"" << source << "\"";
        EXPECT_TRUE(t["fits"].get<bool>()) << "does not fit: \"" << t["text"] << "\"";
    }
    EXPECT_GT(worded, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShowcaseWords, ::testing::Values("Gallery", "ArtShowcase"));

}  // namespace
