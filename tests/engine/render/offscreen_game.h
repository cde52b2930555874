// For screenshot tests: runs the game in an offscreen window from a script and reads back the
// PNGs it writes. The game exits with status 3 when no GL window can be made here; tests skip.
#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <sstream>
#include <string>

namespace murkle::testing {

inline constexpr int ShotWidth = 540, ShotHeight = 960;

class OffscreenGame : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(::testing::TempDir()) /
               ("murkle_shot_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Runs the scene at 540 x 960 with a fixed clock; the exit status, standard error kept.
    int Run(const std::string& scene, int seed, const std::string& script) {
        std::ofstream(root / "script.txt") << script;
        const std::string command =
            // The GL driver's allocations would fail a sanitizer build's leak check at exit.
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
            "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 " +
            std::string(MURKLE_GAME) + " --scene " + scene + " --window 540x960 --seed " +
            std::to_string(seed) + " --clock 2026-12-23T09:00:00 --data-dir " +
            (root / "data").string() + " --script " + (root / "script.txt").string() + " 2> " +
            (root / "stderr.txt").string();
        return WEXITSTATUS(std::system(command.c_str()));
    }
    std::string Errors() const {
        std::ifstream in(root / "stderr.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path root;
};

// A screenshot read back, with pixels addressed in game coordinates (origin bottom left).
struct Shot {
    int w = 0, h = 0;
    unsigned char* data = nullptr;
    Shot() = default;
    Shot(const Shot&) = delete;
    ~Shot() { stbi_image_free(data); }
    bool Load(const std::filesystem::path& png) {
        int channels = 0;
        data = stbi_load(png.c_str(), &w, &h, &channels, 4);
        return data && w == ShotWidth && h == ShotHeight;
    }
    glm::vec3 At(glm::vec2 p) const {  // 0..1
        const int x = std::clamp(static_cast<int>(p.x), 0, w - 1);
        const int y = h - 1 - std::clamp(static_cast<int>(p.y), 0, h - 1);
        const unsigned char* c = data + (static_cast<size_t>(y) * w + x) * 4;
        return glm::vec3(c[0], c[1], c[2]) / 255.0f;
    }
};

}  // namespace murkle::testing
