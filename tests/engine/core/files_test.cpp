// Whole-file reads and crash-safe writes: pipes and oversized files are refused at once, a
// write never follows a planted link, two processes writing one file never mix their bytes,
// and a folder lock keeps a second holder out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("murkle_files_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool Write(const fs::path& p, const std::string& text, std::string& error) {
        return WriteFileAtomically(
            p.string(), {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
    }
    fs::path dir;
};

TEST_F(Files, PipesAndOversizedFilesAreRefusedWithoutWaiting) {
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(ReadWholeFile(fifo.string(), bytes, error));  // returns: nobody writes to it
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    const fs::path big = dir / "big";
    std::ofstream(big) << std::string(2000, 'x');
    EXPECT_FALSE(ReadWholeFile(big.string(), bytes, error, 1000));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_TRUE(ReadWholeFile(big.string(), bytes, error, 2000)) << error;
    EXPECT_EQ(bytes.size(), 2000u);
}

TEST_F(Files, AWriteNeverFollowsAPlantedLinkAndLeavesNoTemporaryFile) {
    const fs::path victim = dir / "victim", target = dir / "murkleData.sav";
    std::ofstream(victim) << "precious";
    // The old fixed temporary name, and the target itself, planted as links to the victim.
    fs::create_symlink(victim, dir / "murkleData.sav.tmp");
    std::string error;
    ASSERT_TRUE(Write(target, "new save", error)) << error;
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_EQ(Read(target), "new save");
    fs::remove(target);
    fs::create_symlink(victim, target);
    ASSERT_TRUE(Write(target, "newer save", error)) << error;  // replaces the link itself
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(Read(target), "newer save");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 3);  // victim, target and the planted link: no temporary left over

    EXPECT_FALSE(Write(dir / "missing" / "file", "x", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST_F(Files, AWriteRefusesWhatIsNotARegularFileAndLeavesItAsItWas) {
    const struct {
        const char* name;
        void (*make)(const fs::path& at);
        const char* says;
    } cases[] = {
        {"pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, "a pipe"},
        {"folder", [](const fs::path& at) { fs::create_directory(at); }, "a folder"},
        {"link to a device", [](const fs::path& at) { fs::create_symlink("/dev/full", at); },
         "a device"},
        {"dangling link",
         [](const fs::path& at) { fs::create_symlink("/nonexistent-drive/save", at); },
         "refusing to replace the link"},
        {"looping link",
         [](const fs::path& at) {
             fs::create_symlink(at.filename().string() + ".b", at);
             fs::create_symlink(at.filename(), at.string() + ".b");
         },
         "refusing to replace the link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path at = dir / c.name;
        c.make(at);
        const fs::file_status before = fs::symlink_status(at);
        const fs::path link = fs::is_symlink(before) ? fs::read_symlink(at) : fs::path();
        std::string error;
        EXPECT_FALSE(Write(at, "dumped", error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(fs::symlink_status(at).type(), before.type());
        if (fs::is_symlink(before)) {
            EXPECT_EQ(fs::read_symlink(at), link);
        }
    }
    // Nothing but what the cases made: no temporary file left over.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 6);
}

TEST_F(Files, TwoProcessesSavingIntoOneFolderNeverMixTheirFiles) {
    const fs::path target = dir / "murkleData.sav";
    // Each writer's file is one letter repeated; a mixed or cut file would show two letters or
    // the wrong length.
    const size_t length = 200'000;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            const std::string text(length, static_cast<char>('a' + w));
            std::string error;
            for (;;)
                if (!Write(target, text, error)) ::_exit(1);
        }
    }
    for (int wait = 0; wait < 5000 && !fs::exists(target); ++wait)
        ::usleep(1000);
    int seen[2] = {0, 0};
    for (int i = 0; i < 400; ++i) {
        const std::string text = Read(target);
        ASSERT_EQ(text.size(), length) << "read " << i;
        ASSERT_EQ(text.find_first_not_of(text[0]), std::string::npos) << "read " << i;
        ++seen[text[0] - 'a'];
        ::usleep(500);
    }
    // Then both are killed mid-write; the folder holds one whole file and their leftovers,
    // which the folder's owner clears.
    for (const pid_t writer : writers) {
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
    }
    EXPECT_GT(seen[0] + seen[1], 0);
    const std::string last = Read(target);
    EXPECT_EQ(last.size(), length);
    RemoveStaleTemporaries(target.string());
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(Files, AFolderLockKeepsASecondHolderOut) {
    FolderLock first, second;
    std::string error;
    ASSERT_TRUE(first.Acquire(dir.string(), error)) << error;
    EXPECT_FALSE(second.Acquire(dir.string(), error));
    EXPECT_NE(error.find("is in use"), std::string::npos) << error;
    first.Release();
    EXPECT_TRUE(second.Acquire(dir.string(), error)) << error;
}

}  // namespace
}  // namespace engine
