// Our save files against the platform's own serializer (Mono's BinaryFormatter, driven by the
// small C# peer beside this file): each side reads what the other writes, field for field, and
// re-serializing gives the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/files.h"
#include "game/core/core.h"
#include "tests/support/records.h"

namespace murkle {
namespace {

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "murkle_interop_" + std::to_string(::getpid()) + "_" + name;
}

// Runs the peer; returns its standard output, failing the test on a non-zero exit.
std::string Peer(const std::string& args) {
    const std::string out = TempPath("peer.out");
    const std::string command =
        std::string(MURKLE_MONO) + " " + MURKLE_INTEROP_PEER + " " + args + " > " + out;
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << command;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(out.c_str());
    return text.str();
}

std::vector<uint8_t> Read(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(engine::ReadWholeFile(path, bytes, error)) << error;
    return bytes;
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(path, bytes, error)) << error;
}

// The peer prints the record in the save tool's JSON shape; read it back and print it our way so
// that number formatting differences do not matter.
std::string Canonical(const std::string& peerJson) {
    ReaperData d;
    std::string error;
    EXPECT_TRUE(ReaperDataFromJson(peerJson, d, error)) << error << "\n" << peerJson;
    return ReaperDataToJson(d);
}

std::vector<ReaperData> Records() {
    std::vector<ReaperData> records{testing::MakeFullRecord(), ReaperData{}};
    ReaperData odd = testing::MakeFullRecord();
    odd.bg_main_set = "Ünïcødé ☠ names";
    odd.currentMainTrack = std::string(300, 'x');  // a two-byte length prefix
    odd.motivationAmount = -0.0f;
    odd.soundVolume = std::numeric_limits<float>::denorm_min();
    odd.ambientVolume = std::numeric_limits<float>::max();
    odd.miniScoreDodge = std::numeric_limits<int32_t>::min();
    odd.timeSinceLastIdlePremium = TimeSpan(-123456789);
    odd.timeAtLastPat = DateTime(DateTime::MaxTicks, DateTime::Kind::Utc);
    odd.runTutorial = std::vector<bool>{true, false};
    odd.dailyQuests.reset();
    (*odd.rankQuests)[3].questGoalData.capacity = 9;
    (*odd.rankQuests)[3].questGoalData.version = 77;
    odd.rankQuests->capacity = 300;  // a null run of more than 255
    odd.murkleCust[2].items.clear();
    records.push_back(odd);
    return records;
}

TEST(Interop, PlatformReadsOurFilesExactly) {
    int n = 0;
    for (const ReaperData& record : Records()) {
        SCOPED_TRACE("record " + std::to_string(n++));
        const std::string ours = TempPath("ours.sav"), back = TempPath("back.sav");
        const std::vector<uint8_t> bytes = EncodeReaperData(record);
        Write(ours, bytes);
        EXPECT_EQ(Canonical(Peer("dump " + ours)), ReaperDataToJson(record));
        Peer("reserialize " + ours + " " + back);
        EXPECT_EQ(Read(back), bytes) << "the platform writes the same bytes back";
        std::remove(ours.c_str());
        std::remove(back.c_str());
    }
}

TEST(Interop, WeReadPlatformFilesExactly) {
    const std::string theirs = TempPath("theirs.sav");
    Peer("write-sample " + theirs);
    const std::vector<uint8_t> bytes = Read(theirs);
    ReaperData d;
    std::string error;
    ASSERT_TRUE(DecodeReaperData(bytes, d, error)) << error;
    EXPECT_EQ(ReaperDataToJson(d), Canonical(Peer("dump " + theirs)));
    EXPECT_EQ(EncodeReaperData(d), bytes) << "we write the same bytes back";
    std::remove(theirs.c_str());
}

}  // namespace
}  // namespace murkle
