// The jump player: a 2D body carrying the pet, frozen until the first touch, steered left and
// right toward the finger; and the touch marker riding at the camera's height.
#include <cmath>

#include "engine/physics/2d/physics2d.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/minigames/jump/jump.h"
#include "game/pet/pet.h"

namespace murkle {

using engine::physics2d::Physics2D;
using engine::physics2d::Rigidbody2D;

// Turns a finger into the climb of a 2D body, which waits frozen until the first accepted touch
// and is then steered sideways only, while gravity and platform bounces move it up and down.
// Update follows the finger and keeps a target x; FixedUpdate turns that x into velocity and lean.
// Both the pause flag and the starting state hold the steering back, and SetPause puts the
// velocity aside until the run resumes. The touch marker reads the finger by itself and shares no
// state with the player.
engine::physics2d::Rigidbody2D* MurkleJump::rb() const {
    return gameObject().GetComponent<Rigidbody2D>();
}

void MurkleJump::Start() {
    Physics2D& physics = Physics2D::Of(world());
    if (physics.gravity() != glm::vec2(0.0f, -15.0f)) physics.SetGravity({0.0f, -15.0f});
    if (engine::render::Camera* camera = engine::render::Camera::main())
        camTrans = &camera->gameObject();
    // The pet's copy may not be a child yet, so finding no animator is accepted here; Update looks
    // again until one turns up.
    if (!murkleAnim) murkleAnim = gameObject().GetComponentInChildren<engine::anim::Animator>();
    moveSpeed = 5.0f;
    SetDefaults();
}

void MurkleJump::SetDefaults() {
    transform().SetPosition(startingPos);
    isTouch = false;
    targetPosX = 0.0f;
    SetPause(false);
    startingState = true;
    // Must follow SetPause(false): after a paused run that call unfreezes the body, because
    // startingState was still false when it ran.
    if (Rigidbody2D* body = rb()) body->frozen = true;
    if (myTrail) myTrail->SetActive(false);
}

void MurkleJump::Begin() {
    if (!startingState || isPaused) return;
    if (Rigidbody2D* body = rb()) body->frozen = false;
    if (myTrail) myTrail->SetActive(true);
    startingState = false;
}

// Pausing a climb under way finds the flag false, so the body freezes and its velocity is stored
// before being zeroed. Resuming finds it true, so the body is released with that velocity and
// normal gravity, and the jump goes on where it stopped.
void MurkleJump::SetPause(bool state) {
    Rigidbody2D* body = rb();
    // Follows the flag as it was before this call; a climb not yet started stays frozen.
    if (body) body->frozen = !isPaused || startingState;
    isPaused = state;
    if (!body) return;
    if (state) {
        recordedVelocity = body->velocity();
        body->SetVelocity(glm::vec2(0.0f));
        body->gravityScale = 0.0f;
    } else {
        body->SetVelocity(recordedVelocity);
        body->gravityScale = 1.0f;
    }
}

void MurkleJump::PassParticleControl(engine::GameObject* particle) {
    if (particleRef) world().Destroy(particleRef.get());
    particleRef = particle;
    if (particle) StartRoutine(DestroyAfter(particle, 1.1f));
}

engine::Routine MurkleJump::DestroyAfter(engine::ObjectRef<engine::GameObject> particle,
                                         float seconds) {
    co_await engine::Wait(seconds);
    // A later launch may already have destroyed this effect; the routine checks its own reference,
    // so it never removes the newer one.
    if (particle) world().Destroy(particle.get());
}

void MurkleJump::TrackFinger() {
    const bool down = ClimbTouchPoint(world()).has_value();
    if (down && !fingerDown_) {
        const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
        // Decided only on the frame the finger comes down and kept until the next press, so
        // sliding off a button does not start steering.
        fingerIgnored_ = isPaused || (events && events->IsPointerOverGameObject());
    }
    fingerDown_ = down;
}

void MurkleJump::ReadInput() {
    const std::optional<glm::vec3> point = ClimbTouchPoint(world());
    isTouch = point.has_value() && !fingerIgnored_;
    if (isTouch) touchPos = *point;
}

void MurkleJump::Update() {
    if (eyeBehaviourUpdate) {
        if (auto* eyes = gameObject().GetComponentInChildren<EyeBehaviour>()) {
            eyes->ChangeDelegateFunction(&EyeBehaviour::LookAhead);
            eyeBehaviourUpdate = false;
        }
    }
    if (!murkleAnim) murkleAnim = gameObject().GetComponentInChildren<engine::anim::Animator>();
    // Runs before the pause check so that a press made during a pause is marked as ignored;
    // otherwise it would look like a new press on resuming.
    TrackFinger();
    if (isPaused) return;
    ReadInput();
    Rigidbody2D* body = rb();
    if (startingState) {
        if (isTouch) Begin();
        return;
    }
    const float cameraY = camTrans ? camTrans->transform().position().y : 0.0f;
    // Lifting the finger leaves targetPosX alone, so the pet still travels to the last point
    // touched.
    if (isTouch && touchPos.y < cameraY + 3.0f) targetPosX = touchPos.x;  // the top band is not
    if (murkleAnim && body) murkleAnim->SetBool("Falling", body->velocity().y < 0.0f);
}

void MurkleJump::FixedUpdate() {
    if (isPaused || startingState) return;
    Rigidbody2D* body = rb();
    if (!body) return;
    const float x = transform().position().x;
    glm::vec2 v = body->velocity();
    const bool right = targetPosX > x;
    // The 0.1 dead zone stops the body from flipping direction around its target. Only x is
    // replaced; y belongs to gravity and the bounces.
    v.x = std::abs(x - targetPosX) > 0.1f ? (right ? moveSpeed : -moveSpeed) : 0.0f;
    body->SetVelocity(v);
    // Leans into the turn, up to 50 degrees, less as it nears the target.
    const float lean =
        glm::mix(0.0f, right ? -50.0f : 50.0f, glm::clamp(std::abs(targetPosX - x), 0.0f, 1.0f));
    // With the target 0.4 to the right the mix gives -20 degrees; from 1 unit away it is the full
    // -50.
    transform().SetRotation(glm::angleAxis(glm::radians(lean), glm::vec3(0.0f, 1.0f, 0.0f)));
}

// ---- touch marker ----

void SideWalls::Update() {
    // No pause or interface check here, so the marker also follows a finger that MurkleJump
    // ignores. Without a finger it keeps its last x.
    const std::optional<glm::vec3> point = ClimbTouchPoint(world());
    isTouch = point.has_value();
    const engine::render::Camera* camera = engine::render::Camera::main();
    const float cameraY = camera ? camera->transform().position().y : 0.0f;
    glm::vec3 at = transform().position();
    if (isTouch) {
        touchPos = *point;
        at.x = touchPos.x;
    }
    transform().SetPosition({at.x, cameraY, 0.0f});
}

}  // namespace murkle
