// The energy bar of the main screen: its length and maximum follow the pet's mood, it fills
// with hearts when the pet gains energy.
#include <algorithm>
#include <cmath>

#include "engine/render/render.h"
#include "game/core/game_control.h"
#include "game/core/wallet.h"
#include "game/interface/interface.h"

namespace murkle {

namespace {
constexpr float EmitterDepth = 6.0f;  // hearts float this far in front of the camera
}

void MotivationBar::Start() {
    const GameControl* gc = GameControl::Instance();
    if (!gc || !gc->gameLoadedCorrectly) {
        gameObject().SetActive(false);
        return;
    }
    BarSetup();
}

void MotivationBar::BarSetup() {
    const GameControl* gc = GameControl::Instance();
    if (!gc || !motivationBar) return;
    motivationBar->SetMinValue(0.0f);
    motivationBar->SetWholeNumbers(true);
    currEmotion = static_cast<float>(gc->murkleData.emotionalState);
    currValue = gc->murkleData.motivationAmount;
    AdjustBarSize(true);
}

void MotivationBar::AdjustBarSize(bool setup) {
    GameControl* gc = GameControl::Instance();
    if (!gc || !motivationBar) return;
    ReaperData& d = gc->murkleData;
    d.maxMotivation = MaxMotivationFor(d.emotionalState);
    maxValue = d.maxMotivation;
    barWidth = 300.0f + 75.0f * static_cast<float>(d.emotionalState);
    motivationBar->SetMaxValue(static_cast<float>(maxValue));
    if (auto* r = motivationBar->gameObject().GetComponent<engine::ui::RectTransform>())
        r->sizeDelta = {barWidth, 50.0f};
    lerpPoint1 = -0.5f * barWidth;
    lerpPoint2 = 0.5f * barWidth;
    if (setup)
        motivationBar->SetValue(std::floor(d.motivationAmount));
    else
        UpdateMotivationBarFill();
}

void MotivationBar::Update() {
    const GameControl* gc = GameControl::Instance();
    if (!gc || !motivationBar) return;
    const ReaperData& d = gc->murkleData;
    if (static_cast<float>(d.emotionalState) != currEmotion) {
        AdjustBarSize(false);
        currEmotion = static_cast<float>(d.emotionalState);
    }
    if (d.motivationAmount == currValue) return;
    if (d.motivationAmount < currValue) {
        motivationBar->SetValue(std::floor(d.motivationAmount));
    } else if (d.motivationAmount - currValue == 1.0f) {
        // One point from a pat: a single heart where the bar ends.
        motivationBar->SetValue(std::floor(d.motivationAmount));
        MoveEmitter();
        if (heartParticleControl) heartParticleControl->Emit(1);
    } else {
        UpdateMotivationBarFill();
    }
    currValue = d.motivationAmount;
}

void MotivationBar::UpdateMotivationBarFill() {
    if (!motivationBar) return;
    startMotivation = motivationBar->value();
    ++fillSerial_;
    StartRoutine(Fill());
}

engine::Routine MotivationBar::Fill() {
    const uint32_t serial = fillSerial_;
    if (heartParticleControl) heartParticleControl->Play();
    float p = 0.0f;
    while (serial == fillSerial_ && motivationBar) {
        const GameControl* gc = GameControl::Instance();
        if (!gc) co_return;
        const float target = std::floor(gc->murkleData.motivationAmount);
        // Done when the bar shows the energy, or when the fill has run its course (a bar of
        // whole numbers may never show a fractional energy exactly).
        if (motivationBar->value() == target || p >= 1.0f) {
            motivationBar->SetValue(target);
            break;
        }
        p = std::min(1.0f, p + world().deltaTime());
        motivationBar->SetValue(startMotivation +
                                (gc->murkleData.motivationAmount - startMotivation) * p * p);
        MoveEmitter();
        co_await engine::NextFrame();
    }
    if (serial == fillSerial_ && heartParticleControl) heartParticleControl->Stop();
}

// The hearts rise from the end of the bar's fill.
void MotivationBar::MoveEmitter() {
    if (!heartParticleControl || !motivationBar) return;
    const engine::render::Camera* camera = engine::render::Camera::main();
    const auto* canvas = motivationBar->gameObject().GetComponentInParent<engine::ui::Canvas>();
    if (!camera || !canvas) return;
    const float max = motivationBar->maxValue();
    const float fraction = max > 0.0f ? motivationBar->value() / max : 0.0f;
    const float offset =
        (lerpPoint1 + (lerpPoint2 - lerpPoint1) * fraction) * canvas->scaleFactor();
    const glm::vec3 bar = motivationBar->transform().position();
    heartParticleControl->transform().SetPosition(
        camera->ScreenToWorldPoint({bar.x + offset, bar.y, EmitterDepth}));
}

void MotivationBar::OpenMotivationMenu() {
    if (GUIStateController* gui = GUIStateController::Instance())
        gui->SetState(GUIStateController::State::MOTIVATION);
}

}  // namespace murkle
