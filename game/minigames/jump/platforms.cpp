// Platforms (one bounce each, unless giant; some move, one kind launches high) and the imps
// that flee when the pet bumps into them.
#include <cmath>

#include "engine/render/render.h"
#include "game/audio/audio.h"
#include "game/minigames/jump/jump.h"

namespace murkle {

namespace {
// Gives platforms their bounce and imps their flight. A collision sets the body's upward speed,
// picks the player's jump animation and, unless the platform is giant, uses the platform up.
// Update moves the moving ones from side to side and removes those left below the camera. Imps
// wait until the pet hits them, then fly off along the collision's relative velocity until they
// are far from the camera.
void Sound(const char* name) {
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound(name);
}
}  // namespace

using engine::physics2d::Collision2D;

namespace {

float CameraHeight() {
    const engine::render::Camera* camera = engine::render::Camera::main();
    return camera ? camera->transform().position().y : 0.0f;
}

}  // namespace

void Platform::Start() {
    if (!myAnim) myAnim = gameObject().GetComponent<engine::anim::Animator>();
    if (moving) moveDir = world().random.Range(0, 2) == 0 ? -1.0f : 1.0f;
}

void Platform::Update() {
    const glm::vec3 at = transform().position();
    // With the camera at 20, a normal platform goes below 14.5 and a giant one below 12. The test
    // comes before the pause check, so it also applies during a pause.
    if (at.y < CameraHeight() - (isGiant ? 8.0f : 5.5f)) {
        world().Destroy(&gameObject());
        return;
    }
    if (!moving || (script && script->isPaused)) return;
    // The turning point, 2.8, lies short of the target at 3, so the platform turns round before it
    // can come to rest there.
    if (at.x > 2.8f) moveDir = -1.0f;
    if (at.x < -2.8f) moveDir = 1.0f;
    transform().SetPosition(
        MoveTowards(at, {3.0f * moveDir, at.y, 0.0f}, 3.0f * world().deltaTime()));
}

void Platform::OnCollisionEnter2D(const Collision2D& collision) {
    // A bounce: something with a body coming down onto the platform (or resting on it).
    if (bounced || collision.relativeVelocity.y > 0.0f || !collision.otherRigidbody) return;
    engine::physics2d::Rigidbody2D* body = collision.otherRigidbody;
    glm::vec2 v = body->velocity();
    // The speed is replaced, not added to, so a long fall bounces no higher than a short one. A
    // jumpForce of 10 against gravity of 15 lifts the body about 100 / 30 = 3.3 units.
    v.y = jumpForce;
    body->SetVelocity(v);
    // With a jumpForce of 0 the fall is only checked for a moment, without sound or jump
    // animation, yet the platform is still used up.
    if (jumpForce != 0.0f) {
        Sound("Bounce");
        MurkleJump* player = body->gameObject().GetComponent<MurkleJump>();
        int32_t index = 0;
        if (jumpForce > 19.0f) {
            if (!highLaunchEffect.empty()) {
                engine::GameObject* effect = world().Instantiate(
                    highLaunchEffect, nullptr, body->transform().position(), jump::Upright);
                if (player) player->PassParticleControl(effect);
            }
            index = 3;
        } else if (player) {
            // Ordinary jumps cycle through 0, 1 and 2; after a high launch, index 3, the next one
            // starts again at 0.
            index = player->jumpIndex + 1 > 2 ? 0 : player->jumpIndex + 1;
        }
        if (player) {
            player->jumpIndex = index;
            if (player->murkleAnim) {
                player->murkleAnim->SetInteger("JumpIndex", index);
                player->murkleAnim->SetTrigger("Jump");
            }
        }
    }
    // Leaves before bounced is set, so a giant platform can be used again and again.
    if (isGiant) return;
    bounced = true;  // good for one bounce
    if (!myAnim) {
        world().Destroy(&gameObject());
        return;
    }
    // The object lives on for a second while its animation plays; without its collider the pet can
    // fall through it.
    if (auto* edge = gameObject().GetComponent<engine::physics2d::Collider2D>())
        edge->SetEnabled(false);
    myAnim->SetTrigger("Bounce");
    if (jumpForce == 10.0f && !moving && !platformHalf.empty())
        world().Instantiate(platformHalf, nullptr, transform().position(), jump::Upright);
    StartRoutine(Remove(1.0f));
}

engine::Routine Platform::Remove(float seconds) {
    co_await engine::Wait(seconds);
    world().Destroy(&gameObject());
}

// ---- imps ----

void ImpObstacleChase::Update() {
    if (flee)
        transform().SetPosition(
            MoveTowards(transform().position(), targetPos, 7.0f * world().deltaTime()));
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return;
    const glm::vec3 c = camera->transform().position();
    const glm::vec3 at = transform().position();
    // The camera's z is swapped for the imp's, so only distance across the screen counts. Fleeing
    // imps aim 50 units away and normally pass this limit first.
    if (glm::length(at - glm::vec3(c.x, c.y, at.z)) > 15.0f) world().Destroy(&gameObject());
}

void ImpObstacleChase::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.other->tag != "Soul") return;
    const glm::vec2 v = collision.relativeVelocity;
    // A zero vector cannot be normalized and would give an invalid target.
    if (glm::length(v) == 0.0f) return;
    if (!flee) Sound("Crash");
    flee = true;
    fleeDir = glm::vec3(glm::normalize(v), 0.0f);
    // A further hit while fleeing sets a new course from the current place, but does not sound
    // again.
    targetPos = transform().position() + fleeDir * 50.0f;
}

}  // namespace murkle
