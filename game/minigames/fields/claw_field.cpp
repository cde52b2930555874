// The force claw field: the claw on its chain, dragged out toward the finger, grabbing the
// first imp or soul it touches and hauling it back to the portal at its origin; the creatures
// flying across in small clusters.
#include <cmath>

#include "game/minigames/fields/fields.h"
#include "game/minigames/fields/fields_internal.h"
#include "game/minigames/jump/jump.h"

namespace murkle {
namespace {

using fields::Step;
using fields::Turned;
using fields::Unit;

}  // namespace

// ---- claw ----

void ForceClaw::Awake() {
    myState = ClawState::IDLE;
    transform().SetPosition(originPoint);
    path.maxMarkerDist = 0.25f;
    // SetUp spaces by maxMarkerDist, so that is set first. With the default origin the eight
    // markers run from y -6.5 to -4.75, and the last is then moved to -4.5.
    path.SetUp(originPoint + glm::vec3(0.0f, -2.0f, 0.0f), {0.0f, 1.0f, 0.0f}, 8, originPoint);
    if (!myLine) myLine = gameObject().GetComponentInChildren<engine::render::LineRenderer>();
    if (!myCollision) myCollision = gameObject().GetComponent<engine::physics2d::Collider2D>();
    ShowChain();
}

void ForceClaw::ShowChain() {
    if (!myLine) return;
    // The drawn points don't include the claw, so its own position closes the line; this has to
    // run after the claw has moved.
    myLine->positions = path.drawn;
    myLine->positions.push_back(transform().position());
}

void ForceClaw::FixedUpdate() {
    const std::optional<glm::vec3> point = ClimbTouchPoint(world());
    isTouch = point.has_value();
    // Without a finger the last touch point stays, which gives a direction to the one step
    // StepChain still follows after a release.
    if (point) touchPos = *point;
    followDir = touchPos - transform().position();
    followDir.z = 0.0f;
    const fields::ChainHead tool{transform(), path, followSpeed, returnSpeed, originPoint};
    if (myState == ClawState::DRAG) {  // hauling a catch home, at half the follow speed
        if (glm::length(transform().position() - originPoint) > 0.1f)
            fields::WindBack(tool, followSpeed * 0.5f * Step);
        else
            myState = ClawState::IDLE;
    } else {
        bool retracted = false;
        // The casts rely on the first four values of both enumerations matching. DRAG has no
        // counterpart in ChainState and is handled above.
        myState = static_cast<ClawState>(fields::StepChain(static_cast<fields::ChainState>(myState),
                                                           isTouch, followDir, tool, retracted));
        if (retracted && myCollision) myCollision->SetEnabled(true);
    }
    ShowChain();
}

void ForceClaw::OnTriggerEnter2D(engine::physics2d::Collider2D& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag != "Soul" && tag != "Imp") return;
    if (myState == ClawState::DRAG) return;  // one catch at a time
    auto* object = other.gameObject().GetComponent<ForceObject>();
    if (!object) return;
    // The creature keeps a reference to the claw and copies its position in its own Update, so the
    // claw doesn't have to move it.
    object->ActivateClawed(&gameObject());
    if (myCollision) myCollision->SetEnabled(false);
    myState = ClawState::DRAG;
}

// ---- flying creatures ----

void ForceObject::Update() {
    if (portal) {
        world().Destroy(&gameObject());
        return;
    }
    engine::Transform& me = transform();
    const glm::vec3 at = me.position();
    const glm::vec3 d = targetPos - at;
    const float step = 1.5f * world().deltaTime();
    // Comparing with the step prevents overshooting, and also catches a zero distance, which
    // glm::normalize can't handle.
    if (glm::length(d) <= step) {
        me.SetPosition(targetPos);
        world().Destroy(&gameObject());
        return;
    }
    me.SetPosition(at + glm::normalize(d) * step);
    // Replaces the flight position just set, so a caught creature rides on the claw; with no
    // target object it simply flies on.
    if (clawed && targetObjectTrans) me.SetPosition(targetObjectTrans->transform().position());
}

void ForceObject::OnTriggerEnter2D(engine::physics2d::Collider2D& other) {
    if (other.gameObject().tag == "Portal") portal = true;
}

void CreatureSpawner::Update() {
    if (spawnTimer > 0.0f) {
        spawnTimer -= world().deltaTime();
        return;
    }
    spawnTimer = world().random.Range(1.0f, 2.0f);
    SpawnCluster();
}

void CreatureSpawner::SpawnCluster() {
    engine::Random& random = world().random;
    // This one draw picks both the side the cluster starts from and the sign of its fan of angles.
    const float r = random.Value();
    const float a = r > 0.5f ? -1.0f : 1.0f;
    spawnPos = {4.5f * a, random.Range(-2.5f, 3.0f), 0.0f};
    const glm::vec3 aim{0.0f, random.Range(spawnTargetHeight.x, spawnTargetHeight.y), 0.0f};
    int n = 2;
    int soulIndex = -1;
    if (random.Value() > 0.8f) {
        soulIndex = random.Range(0, 2);
        n = 3;
    }
    // The fan's width in degrees: two creatures give (20 - 4) * 2 = 32, so from is 16 or -16;
    // three give 42 and 21. As t starts at 1/n, from itself isn't used: 16 yields 0 and -16, and
    // 21 yields 7, -7 and -21.
    const float d = static_cast<float>((20 - 2 * n) * n);
    const float from = r > 0.5f ? d * 0.5f : -d * 0.5f;
    for (int k = 0; k < n; ++k) {
        const std::string& path = k == soulIndex ? soul : imp;
        engine::GameObject* creature = world().Instantiate(path, &transform());
        if (!creature) continue;
        creature->transform().SetPosition(spawnPos);
        const float t = static_cast<float>(k + 1) / static_cast<float>(n);
        const float angle = glm::mix(from, -from, t);
        // The target lies 10 units from the spawn point however near the aim is, so uncaught
        // creatures of a cluster fly equally far.
        if (auto* object = creature->GetComponent<ForceObject>())
            object->SetTargetPos(spawnPos + 10.0f * Unit(Turned(aim - spawnPos, angle)));
    }
}

}  // namespace murkle
