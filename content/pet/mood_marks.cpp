// Marks that let the pet's state read at phone size: a "Zzz" drifting up from the hood while it
// sleeps, and a twinkle beside its head at its happiest. Both ride the head bone and face the
// camera as the pet does; a pet copy without its controller (in a minigame) shows neither.
#include <algorithm>
#include <cmath>

#include "content/pet/pet_internal.h"
#include "engine/render/pictures.h"
#include "game/core/game_control.h"
#include "game/pet/pet.h"

namespace murkle::content::pet {
namespace {

constexpr const char* ZPicture = "ArtAssets/Sprites/Pet/SleepZ";
constexpr const char* TwinklePicture = "ArtAssets/Sprites/Pet/HappyTwinkle";
constexpr int ZCount = 3;
constexpr float ZCycle = 2.4f;  // seconds for one "Z" to rise and fade
constexpr int HappiestMood = 4;

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 e = b - a;
    const float t = std::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
    return glm::length(p - (a + e * t));
}

// A bold "Z" with a dark rim, so it reads on the night sky and on the pale hood alike.
void PaintZ(engine::render::PictureCanvas& c) {
    const glm::vec2 corners[] = {{14, 52}, {50, 52}, {14, 12}, {50, 12}};
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float d = 1e9f;
            for (int i = 0; i < 3; ++i)
                d = std::min(d, SegmentDistance(p, corners[i], corners[i + 1]));
            if (d < 10.0f)
                c.Blend(x, y, {0.10f, 0.07f, 0.2f, 0.85f}, std::clamp(10.0f - d, 0.0f, 1.0f));
            if (d < 6.0f)
                c.Blend(x, y, {0.86f, 0.92f, 1.0f, 1.0f}, std::clamp(6.0f - d, 0.0f, 1.0f));
        }
}

// A four-pointed glint in a warm glow.
void PaintTwinkle(engine::render::PictureCanvas& c) {
    c.RadialGradient({32, 32}, 30, {1.0f, 0.92f, 0.6f, 0.6f}, {1.0f, 0.92f, 0.6f, 0.0f});
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const glm::vec2 p = glm::abs(glm::vec2(static_cast<float>(x) + 0.5f - 32.0f,
                                                   static_cast<float>(y) + 0.5f - 32.0f));
            // Inside when the point lies under the curve between the star's arms.
            const float arm = std::sqrt(p.x) + std::sqrt(p.y);
            if (arm < 5.3f)
                c.Blend(x, y, {1, 1, 1, 1}, std::clamp((5.3f - arm) * 2.0f, 0.0f, 1.0f));
        }
}

class MoodMarks : public engine::Component {
public:
    static constexpr int ExecutionOrder = 100;  // after the pet's controller has moved on

protected:
    void Start() override {
        auto& pictures = engine::render::Pictures::Shared();
        if (!pictures.Known(ZPicture)) {
            pictures.RegisterPainter(ZPicture, 64, 64, PaintZ);
            pictures.RegisterPainter(TwinklePicture, 64, 64, PaintTwinkle);
        }
        engine::Transform* holder = &transform();
        std::string_view path = HeadPath;
        while (holder && !path.empty()) {  // down the bone path, a child at a time
            const size_t slash = path.find('/');
            holder = holder->Find(path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        if (!holder) holder = &transform();
        for (int i = 0; i < ZCount; ++i)
            zs_.push_back(Mark(holder, "SleepZ", ZPicture, false));
        twinkle_ = Mark(holder, "HappyTwinkle", TwinklePicture, true);
    }

    void Update() override {
        const auto* pet = gameObject().GetComponent<MurkleAnimationController>();
        const GameControl* gc = GameControl::Instance();
        const bool asleep = pet && pet->isSleeping;
        const bool happiest = pet && !asleep && gc && gc->murkleData.emotionalState == HappiestMood;
        const float now = world().time();
        for (size_t i = 0; i < zs_.size(); ++i) {
            engine::render::SpriteRenderer* z = zs_[i].get();
            if (!z) continue;
            if (z->gameObject().activeSelf() != asleep) z->gameObject().SetActive(asleep);
            if (!asleep) continue;
            // Each "Z" rises up and out to the side, growing, then fades; the three take turns.
            const float f = std::fmod(now / ZCycle + static_cast<float>(i) / ZCount, 1.0f);
            z->transform().localPosition = {-0.3f - 0.8f * f, 0.8f + 1.2f * f, -0.3f};
            z->size = glm::vec2(0.3f + 0.4f * f);
            z->color.a = std::min(1.0f, 5.0f * f) * (1.0f - f * f);
        }
        if (engine::render::SpriteRenderer* t = twinkle_.get()) {
            if (t->gameObject().activeSelf() != happiest) t->gameObject().SetActive(happiest);
            if (happiest) {
                const float pulse = 0.5f + 0.5f * std::sin(now * 4.0f);
                t->size = glm::vec2(0.42f + 0.2f * pulse);
                t->color.a = 0.6f + 0.4f * pulse;
            }
        }
    }

private:
    engine::ObjectRef<engine::render::SpriteRenderer> Mark(engine::Transform* holder,
                                                           const char* name, const char* picture,
                                                           bool twinkle) {
        engine::GameObject* mark = world().CreateObject(name, holder);
        if (twinkle) mark->transform().localPosition = {-1.0f, 0.95f, -0.6f};  // beside the hood
        auto* sprite = mark->AddComponent<engine::render::SpriteRenderer>();
        sprite->picture = picture;
        sprite->additive = twinkle;
        mark->SetActive(false);
        return engine::ObjectRef<engine::render::SpriteRenderer>(sprite);
    }

    std::vector<engine::ObjectRef<engine::render::SpriteRenderer>> zs_;
    engine::ObjectRef<engine::render::SpriteRenderer> twinkle_;
};

}  // namespace

void AddMoodMarks(engine::GameObject& root) {
    root.AddComponent<MoodMarks>();
}

}  // namespace murkle::content::pet
