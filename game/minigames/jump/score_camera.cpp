// The climbs' score camera and its background panels, the coins' 2D contacts, and the touch
// point both climbs read.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/input.h"
#include "engine/render/render.h"
#include "game/minigames/jump/jump.h"

namespace murkle {

// ---- score camera ----

float CameraFollow::height() const {
    return transform().position().y - startingY;
}

void CameraFollow::Start() {
    score = 0;
    startingY = previousY = transform().position().y;
}

void CameraFollow::Update() {
    engine::Transform& me = transform();
    glm::vec3 at = me.position();
    if (target && target->transform().position().y > at.y) {
        at.y = target->transform().position().y;
        me.SetPosition(at);
        const double climbed = std::floor((static_cast<double>(at.y) - startingY) * 2.0);
        const double total = static_cast<double>(bonus) + climbed;
        score = static_cast<int32_t>(
            std::clamp(total, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
        if (text) text->text = std::to_string(score);
    }
    // Scroll: the panels drift down as the camera rises, by the parallax factor.
    const float d = previousY - at.y;
    previousY = at.y;
    engine::Transform* one = background_1 ? &background_1->transform() : nullptr;
    engine::Transform* two = background_2 ? &background_2->transform() : nullptr;
    if (!one || !two) return;
    one->localPosition += glm::vec3(0.0f, d * scrollSpeed, 0.0f);
    two->localPosition += glm::vec3(0.0f, d * scrollSpeed, 0.0f);
    // Leapfrog a panel that left the view below.
    if (one->localPosition.y < -10.0f) {
        one->localPosition = two->localPosition + glm::vec3(0.0f, 10.0f, 0.0f);
        swapped = true;
    }
    if (two->localPosition.y < -10.0f) {
        two->localPosition = one->localPosition + glm::vec3(0.0f, 10.0f, 0.0f);
        swapped = true;
    }
    // The camera went down (a retry): the panels start over.
    if (one->localPosition.y > 10.0f || two->localPosition.y > 10.0f) {
        one->localPosition = {0.0f, 0.0f, 15.0f};
        two->localPosition = one->localPosition + glm::vec3(0.0f, 10.0f, 15.0f);
        resetBack = resetWall = true;
    }
}

void BackgroundSwap::Update() {
    CameraFollow* camera = script.get();
    if (!camera || backgrounds.empty()) return;
    auto show = [this](const engine::ObjectRef<engine::render::SpriteRenderer>& panel, size_t i) {
        if (panel && i < backgrounds.size()) panel->picture = backgrounds[i];
    };
    if (camera->resetBack) {
        show(bg1, 0);
        show(bg2, 0);
        currIndex = 1;
        firstBG = true;
        camera->resetBack = false;
        // A leapfrog flag left over from the old climb (it stays set once the pictures ran out)
        // must not change a picture of the new one.
        camera->swapped = false;
    }
    if (camera->swapped && currIndex <= 2) {
        if (firstBG) {
            show(bg1, static_cast<size_t>(currIndex));
            firstBG = false;
        } else {
            show(bg2, static_cast<size_t>(currIndex));
            firstBG = true;
            ++currIndex;
        }
        camera->swapped = false;
    }
}

// ---- coins ----

void CoinContact2D::OnTriggerEnter2D(engine::physics2d::Collider2D& other) {
    Coin* coin = gameObject().GetComponent<Coin>();
    if (!coin || coin->collected) return;
    coin->OnContact(other.gameObject());
    if (coin->collected)
        if (auto* shape = gameObject().GetComponent<engine::physics2d::Collider2D>())
            shape->SetEnabled(false);
}

// ---- touch ----

std::optional<glm::vec3> ClimbTouchPoint(engine::World& world) {
    return engine::FirstFingerInWorld(engine::Input::Of(world), engine::render::Camera::main(),
                                      10.0f);
}

}  // namespace murkle
