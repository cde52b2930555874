// The wearing points, spinning the pet in the customisation menu, gliding between presets, and
// the pause control.
#include <cmath>

#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/pet/pet.h"

namespace murkle {

namespace {

// Spherical interpolation of two points as vectors from the origin: the direction turns
// evenly and the length changes linearly.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const glm::vec3 da = a / la, db = b / lb;
    const float cosine = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    glm::vec3 direction;
    if (angle < 1e-4f) {
        direction = glm::normalize(da + (db - da) * t);
    } else {
        // Opposite directions have no single plane; turn through one at right angles.
        glm::vec3 axis = glm::cross(da, db);
        if (glm::length(axis) < 1e-6f)
            axis = glm::cross(da, std::abs(da.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
        direction = glm::angleAxis(angle * t, glm::normalize(axis)) * da;
    }
    return direction * (la + (lb - la) * t);
}

}  // namespace

// ---- wearing points ----

void ItemSlot::Awake() {
    myTrans = &gameObject();
}

void ItemSlot::AddItem(const std::string& itemAddress) {
    DestroyItem();
    if (!AssetLoader::Instance().LoadModel(itemAddress)) return;  // logged; the point stays empty
    // The copy keeps its model's own pose on the point (a model's origin is where it is worn).
    childObject = world().Instantiate(itemAddress, &transform());
}

void ItemSlot::DestroyItem() {
    if (childObject) world().Destroy(childObject.get());
    childObject = nullptr;
}

void MurkleCustomSlots::Awake() {
    slots = {skull, hat, horns, pin, glasses, neck, wings, hand_R, hand_L};
}

// ---- spinning in the customisation menu ----

void RotateMurkle::OnBeginDrag(engine::ui::PointerEventData& data) {
    isScrolling = false;
    previousPressPos = glm::vec3(data.position, 0.0f);
    if (CustomisationLoader* loader = CustomisationLoader::Current())
        murkleTrans = loader->murkleReference;
}

void RotateMurkle::OnDrag(engine::ui::PointerEventData& data) {
    currPressPos = glm::vec3(data.position, 0.0f);
    dir = previousPressPos - currPressPos;
    Turn(dir.x * 0.25f);
    previousPressPos = currPressPos;
}

void RotateMurkle::OnEndDrag(engine::ui::PointerEventData& data) {
    isScrolling = true;
    currPressPos = glm::vec3(data.position, 0.0f);
    dir = (previousPressPos - currPressPos) * 0.25f;
}

void RotateMurkle::OnPointerDown(engine::ui::PointerEventData&) {}

void RotateMurkle::Update() {
    if (!isScrolling) return;
    dir *= 0.95f;
    Turn(dir.x);
    if (glm::length(dir) < 0.01f) isScrolling = false;
}

void RotateMurkle::Turn(float degrees) {
    if (murkleTrans) murkleTrans->transform().RotateAroundUp(degrees);
}

void RotateMurkle::StartReturnRotation() {
    CustomisationLoader* loader = CustomisationLoader::Current();
    if (!murkleTrans && loader) murkleTrans = loader->murkleReference;
    if (loader && loader->murkleAnimController) loader->murkleAnimController->StartReturnRotation();
}

// ---- gliding between presets ----

void ShiftMurklePos::Start() {
    myTrans = &gameObject();
    originalPos = {0.0f, -2.0f, 2.0f};
    mainPos = {1.5f, -2.0f, 2.0f};
    seeHeadPos = {1.0f, -2.0f, 0.0f};
}

void ShiftMurklePos::StartShift(const glm::vec3& target) {
    shift = true;
    targetPos = target;
    timer = timerMax;
}

void ShiftMurklePos::StartShift(int targetIndex) {
    timer = 2.0f;
    shift = true;
    switch (targetIndex) {
        case 0:
            targetPos = originalPos;
            break;
        case 1:
            targetPos = mainPos;
            break;
        case 2:
            targetPos = seeHeadPos;
            break;
        default:
            targetPos = glm::vec3(0.0f);
    }
}

void ShiftMurklePos::Update() {
    if (!shift) return;
    engine::Transform& t = transform();
    if (timer > 0.0f) {
        timer -= world().deltaTime();
        t.SetPosition(Slerp(t.position(), targetPos, 1.0f - timer / timerMax));
    } else {
        t.SetPosition(targetPos);
        shift = false;
    }
}

// ---- pause control ----

void PauseGame::DelayInteraction(float amount) {
    if (CustomisationLoader* loader = CustomisationLoader::Current();
        loader && loader->murkleAnimController)
        loader->murkleAnimController->DelayInteraction(amount);
}

}  // namespace murkle
