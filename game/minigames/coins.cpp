// Coins to pick up, the floating score labels and the interface's little bursts.
#include <cmath>

#include "engine/render/camera.h"
#include "game/audio/audio.h"
#include "game/comfort/comfort.h"
#include "game/minigames/minigames.h"

namespace murkle {

// ---- bursts ----

void InterfaceBurst::Start() {
    engine::Random& random = world().random;
    for (int32_t i = 0; i < count; ++i) {
        auto* image = engine::ui::CreateImage(&transform(), "Bit", picture, glm::vec2(0.0f));
        image->raycastTarget = false;
        image->color = color;
        const float s = random.Range(size.x, size.y);
        auto* rect = image->gameObject().GetComponent<engine::ui::RectTransform>();
        rect->sizeDelta = glm::vec2(s);
        if (picture.empty()) image->cornerRadius = s * 0.5f;
        // The angle is measured from straight up, hence sine for x and cosine for y: a spread of 0
        // sends all bits upwards, 180 sends them all round.
        const float angle = glm::radians(random.Range(-spread, spread));
        const float v = random.Range(speed.x, speed.y);
        bits_.push_back({rect, glm::vec2(std::sin(angle), std::cos(angle)) * v,
                         spin ? random.Range(-360.0f, 360.0f) : 0.0f});
    }
}

void InterfaceBurst::Update() {
    const float dt = world().deltaTime();
    age_ += dt;
    // The share of life left falls from 1 to 0. Times three and clamped, it keeps bits at full
    // opacity for two thirds of the duration and fades them over the last third: with 0.25 left
    // the factor is 0.75. A duration of zero or less gives 0, and the burst ends at its first
    // update.
    const float left = duration > 0.0f ? 1.0f - age_ / duration : 0.0f;
    for (Bit& bit : bits_) {
        engine::ui::RectTransform* rect = bit.rect.get();
        if (!rect) continue;
        bit.velocity.y -= gravity * dt;
        rect->anchoredPosition += bit.velocity * dt;
        engine::Transform& t = rect->transform();
        t.SetLocalEulerAngles({0.0f, 0.0f, t.localEulerAngles().z + bit.turn * dt});
        if (auto* image = rect->gameObject().GetComponent<engine::ui::Image>())
            image->color.a = color.a * glm::clamp(left * 3.0f, 0.0f, 1.0f);
    }
    // The bits were created under this transform, so they go with the object.
    if (age_ >= duration) world().Destroy(&gameObject());
}

// ---- score labels ----

const std::array<glm::vec4, 8> PointsGainedDisplay::rainbow = {{
    {1, 1, 1, 1},
    {1, 0, 0, 1},
    {0, 0, 1, 1},
    {1, 0.92f, 0.016f, 1},
    {0, 1, 0, 1},
    {1, 0, 1, 1},
    {0, 1, 1, 1},
    {1, 1, 1, 1},
}};

glm::vec4 PointsGainedDisplay::RainbowAt(float percent) {
    percent = glm::clamp(percent, 0.0f, 1.0f);
    // Truncation keeps k between 1 and 7, so both k - 1 and k are valid indexes: percent 1 gives
    // 7.9, cut to 7. For percent 0.3, k is 3 and t is 0.4, a mix of the third and fourth colours.
    const auto k = static_cast<size_t>(1.0f + (8.0f - 0.1f - 1.0f) * percent);
    constexpr float Segment = 1.0f / 8.0f;
    const float t = std::fmod(percent, Segment) / Segment;
    return glm::mix(rainbow[k - 1], rainbow[k], t);
}

void PointsGainedDisplay::InputScore(int32_t score, bool special) {
    if (myText) myText->text = std::string(1, '+').append(std::to_string(score));
    // A special label lives for 3.4 seconds and leaves its colour to Update, which runs it through
    // the rainbow; an ordinary one is set to white here once.
    if (special) {
        isSuperScore = true;
        if (myAnim) myAnim->speed = 0.6f;
        lifeSpan = 3.4f;
    } else if (myText) {
        myText->color = glm::vec4(1.0f);
    }
    if (score >= 100 && !sparkles.empty()) {
        sparkleObject = world().Instantiate(sparkles, &transform());
        if (score >= 500 && sparkleObject)
            if (auto* burst = sparkleObject->GetComponent<InterfaceBurst>()) burst->duration = 1.0f;
    }
}

void PointsGainedDisplay::Update() {
    lifeTimer += world().deltaTime();
    if (lifeTimer > lifeSpan) {
        // ShowScoreLabel puts each label in a holder of its own. Destroying only the label would
        // leave an empty holder on the layer, so the parent goes whenever there is one.
        engine::Transform* holder = transform().parent();
        world().Destroy(holder ? &holder->gameObject() : &gameObject());
        return;
    }
    if (isSuperScore && myText) myText->color = RainbowAt(lifeTimer / lifeSpan);
}

// Position and scale go on the holder, not on the label. The result is null, with nothing left on
// the layer, if the template can't be made or has no PointsGainedDisplay.
PointsGainedDisplay* ShowScoreLabel(engine::Transform* layer, const std::string& labelTemplate,
                                    glm::vec2 at, float scale, int32_t score, bool special) {
    if (!layer || labelTemplate.empty()) return nullptr;
    engine::World& world = layer->gameObject().world();
    engine::ui::RectTransform* holder =
        engine::ui::CreateElement(layer, "ScoreLabelHolder", glm::vec2(0.0f));
    holder->anchoredPosition = at;
    holder->transform().localScale = glm::vec3(scale);
    engine::GameObject* label = world.Instantiate(labelTemplate, &holder->transform());
    auto* display = label ? label->GetComponent<PointsGainedDisplay>() : nullptr;
    if (!display) {
        world.Destroy(&holder->gameObject());
        return nullptr;
    }
    display->InputScore(score, special);
    return display;
}

// ---- coins ----

void Coin::OnContact(const engine::GameObject& other) {
    if (other.tag == "Soul") CoinCollected();
}

void Coin::CoinCollected() {
    // A coin can be reported by a contact, by the end of its flight and by CollectFlyingCoins. The
    // flag lets the first one score and turns the rest into no-ops.
    if (collected) return;
    collected = true;
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("Coin");
    if (!scriptRef) scriptRef = MinigameScript::Find(world());
    if (MinigameScript* script = scriptRef.get()) {
        script->AddCoin();
        // The same 10 is passed to ShowScoreLabel below; change both together or the label will
        // disagree with the score.
        script->AddBonus(10);
    }
    Comfort::Instance().Caption("coin!");
    if (engine::Transform* layer = canvasRef ? &canvasRef->transform() : nullptr) {
        // The coin's place on the screen, in canvas units from the layer's centre.
        glm::vec2 at(0.0f);
        const auto* rect = layer->gameObject().GetComponent<engine::ui::RectTransform>();
        if (const engine::render::Camera* camera = engine::render::Camera::main(); camera && rect) {
            const glm::vec3 v = camera->WorldToViewportPoint(transform().position());
            // The viewport runs from 0 to 1 across the layer, so half the size is taken off to
            // count from the centre: 0.75 on a width of 800 gives 600 - 400 = 200. Without a
            // camera or a rect the label stays at the centre.
            const glm::vec2 size = rect->rect().size();
            at = {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
        }
        ShowScoreLabel(layer, scoreLabel, at, 1.0f, 10, false);
    }
    StartRoutine(Vanish());
}

engine::Routine Coin::Vanish() {
    if (!pickupEffect.empty()) particle = world().Instantiate(pickupEffect, &transform());
    // The coin object itself has to outlive the sprite, because the pickup effect hangs under it
    // for the 1.1 seconds that follow.
    if (mySprite) mySprite->SetActive(false);
    co_await engine::Wait(1.1f);
    if (particle) world().Destroy(particle.get());
    engine::Transform* holder = transform().parent();
    world().Destroy(holder ? &holder->gameObject() : &gameObject());
}

void Coin::FlyUpAndCollect(glm::vec2 flyDir) {
    StartRoutine(FlyUp(flyDir));
}

engine::Routine Coin::FlyUp(glm::vec2 flyDir) {
    const glm::vec3 start = transform().position();
    // The direction's length counts: the coin travels twice flyDir in one second, so (0.5, 0.5)
    // moves it one unit right and one up. A zero direction is collected at once.
    const glm::vec3 target = start + glm::vec3(flyDir, 0.0f) * 2.0f;
    float t = 0.0f;
    while (true) {
        if (glm::length(transform().position() - target) < 1e-5f) {
            CoinCollected();
            co_return;
        }
        t += world().deltaTime();
        if (t >= 1.0f) {
            t = 1.0f;
            // The exact target is set here so that the distance test at the top of the loop passes
            // on the next frame and ends the routine.
            transform().SetPosition(target);
        } else {
            transform().SetPosition(glm::mix(start, target, t));
        }
        co_await engine::NextFrame();
    }
}

}  // namespace murkle
