// Small touch helpers placed in scenes: a help popup that closes on the next touch, a finger
// trail, and an object dragged on a plane.
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "game/play/play.h"

namespace murkle {

namespace {

// Shared by the finger trail and the mouse side of TouchTranslate; touches there use a plane
// instead.
constexpr float TrailDepth = 10.0f;

}  // namespace

// ---- PopupHelp ----

void PopupHelp::OnEnable() {
    // An override of exactly 0 means none is set, and forceActiveTime is used. Each time the popup
    // is enabled the wait starts afresh.
    timer = ActiveTimeOverride != 0.0f ? ActiveTimeOverride : forceActiveTime;
    forcedActive = true;
}

// Input is ignored until the timer runs out, so the touch that opened the popup can't close it at
// once. The frame in which it runs out returns too, so the popup closes in the next frame at the
// earliest. A finger held down since before then also closes it.
void PopupHelp::Update() {
    if (forcedActive) {
        timer -= world().deltaTime();
        if (timer <= 0.0f) forcedActive = false;
        return;
    }
    const engine::Input& input = engine::Input::Of(world());
    if (input.GetMouseButton(0) || input.touchCount() > 0) gameObject().SetActive(false);
}

// ---- ScreenPressTrail ----

void ScreenPressTrail::Awake() {
    myTrans = &gameObject();
    if (!pressTrail) pressTrail = gameObject().GetComponent<engine::render::TrailRenderer>();
}

void ScreenPressTrail::Update() {
    const std::optional<glm::vec3> at = engine::FirstFingerInWorld(
        engine::Input::Of(world()), engine::render::Camera::main(), TrailDepth);
    isTouch = at.has_value();
    engine::render::TrailRenderer* trail = pressTrail.get();
    if (!isTouch) {
        heldTouch = false;
        if (trail) trail->emitting = false;
        return;
    }
    touchPos = *at;
    if (!heldTouch) {
        // Jump to the finger without drawing, so no streak joins this touch to the last one.
        if (trail) {
            trail->emitting = false;
            trail->Clear();
        }
        // The object moves to the finger at the end of this frame with drawing off; drawing starts
        // in the second frame of the touch.
        heldTouch = true;
    } else if (trail) {
        trail->emitting = true;
    }
    if (myTrans) myTrans->transform().SetPosition(touchPos);
}

// ---- TouchTranslate ----

void TouchTranslate::Awake() {
    myTrans = &gameObject();
    touchPos = {100.0f, 100.0f, 0.0f};
    isTranslating = false;
}

void TouchTranslate::Update() {
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera || !myTrans) return;
    engine::Transform& t = myTrans->transform();
    const engine::Input& input = engine::Input::Of(world());
    // Meets the finger's ray with a plane that faces along z through the object's present
    // position, so a dragged object keeps its z. On a miss it returns false and leaves point
    // unwritten.
    auto onPlane = [&](glm::vec2 screen, glm::vec3& point) {
        const engine::render::Ray r = camera->ScreenPointToRay(screen);
        const engine::physics::Ray ray(r.origin, r.direction);
        const engine::physics::Plane plane(glm::vec3(0.0f, 0.0f, 1.0f), t.position());
        float enter = 0.0f;
        if (!plane.Raycast(ray, enter)) return false;
        point = ray.GetPoint(enter);
        return true;
    };
    if (input.touchCount() > 0) {
        const engine::Touch& touch = input.GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) {
            if (!onPlane(touch.position, touchPos)) {
                engine::Log::Error("TouchTranslate: ray didn't hit plane");
                touchPos = {100.0f, 100.0f, 0.0f};
            }
            if (glm::distance(touchPos, t.position()) <= collisionRadius) t.SetPosition(touchPos);
        } else if (touch.phase == engine::TouchPhase::Moved) {
            glm::vec3 point;
            if (onPlane(touch.position, point)) {
                touchPos = point;
                t.SetPosition(point);
            }
        }
        // While a finger is down the mouse code below is skipped, so the two can't both move the
        // object in one frame.
        return;
    }
    if (input.GetMouseButtonDown(0)) {
        const glm::vec3 p =
            camera->ScreenToWorldPoint(glm::vec3(input.mousePosition(), TrailDepth));
        // The mouse point lies at a fixed depth before the camera, so a difference in depth counts
        // towards this distance as well.
        if (glm::distance(p, t.position()) <= collisionRadius) {
            t.SetPosition(p);
            isTranslating = true;
        }
    } else if (input.GetMouseButton(0) && isTranslating) {
        t.SetPosition(camera->ScreenToWorldPoint(glm::vec3(input.mousePosition(), TrailDepth)));
    }
    // Tested apart from the branches above, so a press and release within one frame still ends the
    // drag.
    if (input.GetMouseButtonUp(0)) isTranslating = false;
}

}  // namespace murkle
