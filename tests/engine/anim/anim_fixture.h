// Shared by the animation tests: a fresh world per test, fixed frame times, a tintable probe and
// a record of warnings.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/core.h"
#include "engine/core/tint.h"

namespace engine::anim {

// Keeps the last tint written, so a test can read back what the animator applied; it starts as
// opaque white.
struct TintProbe : Component, Tintable {
    glm::vec4 tint{1.0f};
    glm::vec4 GetTint() const override { return tint; }
    void SetTint(const glm::vec4& rgba) override { tint = rgba; }
};

// A clip that holds localPosition.x (of `path`) at one value.
inline ClipPtr HoldX(const std::string& name, float x, float length = 1.0f, bool loop = false,
                     const std::string& path = "") {
    // The single key at time 0 makes the curve constant, so the length has to be given apart from
    // the keys. An empty path means the animator's own object.
    return ClipBuilder(name)
        .Length(length)
        .Loop(loop)
        .Curve(path, "localPosition.x", {{0, x}})
        .Build();
}

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        logHandle_ = Log::Subscribe([this](const LogMessage& m) {
            if (m.type == LogType::Warning) warnings.emplace_back(m.message);
            if (m.type == LogType::Error) errors.emplace_back(m.message);
        });
    }
    void TearDown() override {
        // The subscription captures this fixture, and the two message lists are destroyed before
        // the world, so it has to end here, ahead of the members.
        Log::Unsubscribe(logHandle_);
        Log::SetEcho(true);
    }

    Animator* Make(ControllerPtr controller, const std::string& name = "Thing") {
        auto* a = world.CreateObject(name)->AddComponent<Animator>();
        a->SetController(std::move(controller));
        return a;
    }
    GameObject* Child(GameObject& parent, const std::string& name) {
        return world.CreateObject(name, &parent.transform());
    }
    // The first frame evaluates a newly entered state at time 0, so n frames reach (n - 1) * dt:
    // three frames of 0.25 end at 0.5.
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i)
            world.Step(dt);
    }

    World world;
    std::vector<std::string> warnings, errors;

private:
    int logHandle_ = 0;
};

}  // namespace engine::anim
