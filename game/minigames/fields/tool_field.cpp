// The tool field: the creator spawning souls and imps and keeping the difficulty and the tool
// lives; the souls' wandering, herding and leading; the imps crossing and chasing tools.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/minigames/fields/fields.h"
#include "game/minigames/fields/fields_internal.h"
#include "game/minigames/minigames.h"

namespace murkle {
namespace {

using fields::Step;
using fields::Unit;

// Corrects by one turn only, which is enough here: atan2 gives -180 to 180, and wandering adds at
// most maxDirChange to an angle already wrapped. For example -10 becomes 350, while exactly 360
// stays as it is.
float Wrap(float degrees) {
    if (degrees < 0.0f) return degrees + 360.0f;
    if (degrees > 360.0f) return degrees - 360.0f;
    return degrees;
}

}  // namespace

// ---- creator ----

MinigameObjectCreator* MinigameObjectCreator::Instance() {
    return engine::UniqueInstance<MinigameObjectCreator>();
}

void MinigameObjectCreator::Awake() {
    engine::UniqueAwake(this);
}

void MinigameObjectCreator::Start() {
    if (toolReference.empty())
        engine::Log::Error(
            "MinigameObjectCreator doesn't have a reference for the tool in this minigame. Fix "
            "this immediately!");
    InitialiseCreator();
}

// These values repeat the member defaults in fields.h, so a changed starting value has to be
// changed in both places.
void MinigameObjectCreator::InitialiseCreator() {
    toolLivesLeft = 3;
    impSpeed = 0.25f;
    impSpawnTimer = 1.0f;
    impSpawnFrequency = 5.0f;
    soulSpawnTimer = 0.0f;
    impCurrCount = 0;
    impMaxCount = 2;
    soulCurrCount = 0;
    soulMaxCount = 1;
    soulsCollected = 0;
    CreateGrabTool();
}

void MinigameObjectCreator::CreateGrabTool() {
    if (toolReference.empty()) return;
    currToolReference = world().Instantiate(toolReference, &transform());
}

// The reference is cleared first so that GetCurrentToolRef returns null once no lives remain.
// Three lives mean two replacements; the third loss leaves zero, and Update then shows the game
// over canvas.
void MinigameObjectCreator::ToolLost() {
    toolLivesLeft -= 1;
    currToolReference = nullptr;
    if (toolLivesLeft > 0) CreateGrabTool();
}

void MinigameObjectCreator::Update() {
    if (toolLivesLeft <= 0) {
        if (gameOverCanvas) gameOverCanvas->SetActive(true);
        return;
    }
    const float dt = world().deltaTime();
    engine::Random& random = world().random;
    // The timer runs only while there is room for another imp, so at the limit it holds its
    // remaining time until one is removed.
    if (impCurrCount < impMaxCount) {
        impSpawnTimer -= dt;
        if (impSpawnTimer <= 0.0f) {
            impSpawnTimer = random.Range(impSpawnFrequency, 1.75f * impSpawnFrequency);
            CreateImp();
            ++impCurrCount;
        }
    }
    // The timer starts at zero, so the first soul appears on the first update.
    if (soulCurrCount < soulMaxCount) {
        soulSpawnTimer -= dt;
        if (soulSpawnTimer <= 0.0f) {
            soulSpawnTimer = static_cast<float>(random.Range(3, 6));
            CreateSoul();
            ++soulCurrCount;
        }
    }
}

void MinigameObjectCreator::CreateImp() {
    engine::Random& random = world().random;
    const float s = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
    // An imp starts 10 out on one side and ends 5 out on the other, at a height drawn separately,
    // so its path usually slants: with s = 1 it goes from x = 10 to x = -5.
    startPos = {10.0f * s, static_cast<float>(random.Range(-2, 4)), 0.0f};
    targetPos = {-5.0f * s, static_cast<float>(random.Range(-2, 4)), 0.0f};
    engine::GameObject* imp = world().Instantiate(impReference, &transform());
    if (!imp) return;
    imp->transform().SetPosition(startPos);
    if (auto* behaviour = imp->GetComponent<ImpBehaviour>()) {
        // Speed is fixed at creation, within 15 percent of the current impSpeed (0.2125 to 0.2875
        // at the start), so a later difficulty step affects new imps only.
        behaviour->speed = random.Range(0.85f * impSpeed, 1.15f * impSpeed);
        behaviour->targetPos = targetPos;
        behaviour->travelToTarget = true;
        behaviour->creator = this;
    }
}

void MinigameObjectCreator::CreateSoul() {
    engine::Random& random = world().random;
    // Both sides lie outside the default Xlen of 2.9; Boundary then steers the soul inward from
    // its first wandering step.
    const float x = random.Range(0, 2) == 0 ? -5.0f : 5.0f;
    const float y = random.Range(0, 2) == 0 ? -2.0f : -3.0f;
    engine::GameObject* soul = world().Instantiate(soulReference, &transform());
    if (soul) soul->transform().SetPosition({x, y, 0.0f});
}

void MinigameObjectCreator::SoulCollected() {
    const int32_t before = soulsCollected;
    soulsCollected += 1;
    soulCurrCount = std::max(0, soulCurrCount - 1);
    // The initialisers follow the member order of Difficulty, so reordering that struct would mix
    // up the values. The rule takes the count from before this soul, hence the copy made above.
    fields::Difficulty d{impSpawnFrequency, impSpeed, impMaxCount, soulMaxCount};
    fields::SoulCollected(d, before);
    impSpawnFrequency = d.impSpawnFrequency;
    impSpeed = d.impSpeed;
    impMaxCount = d.impMaxCount;
    soulMaxCount = d.soulMaxCount;
}

// ---- souls ----

void SoulBehaviour::OnTriggerEnter(engine::physics::Collider& other) {
    if (other.gameObject().tag == "Portal") myState = SoulState::PORTAL;
}

// Clamps the point one unit ahead into the box and heads for the result, which bends the path
// along an edge. At (2.5, -3) heading (0.6, 0.8), the point (3.1, -2.2) becomes (2.9, -2.2), so
// the direction turns to about (0.45, 0.89) and degreeDir drops from 37 to 27.
void SoulBehaviour::Boundary(float roof) {
    const glm::vec3 at = transform().position();
    glm::vec3 p = at + Unit(targetDir);
    p.x = std::clamp(p.x, -Xlen, Xlen);
    p.y = std::clamp(p.y, YAxisLower, roof);
    p.z = 0.0f;
    targetDir = Unit(p - at);
    // The arguments are x then y because degreeDir is measured from straight up, matching the sine
    // for x and cosine for y in WANDER.
    degreeDir = Wrap(glm::degrees(std::atan2(targetDir.x, targetDir.y)));
}

void SoulBehaviour::FixedUpdate() {
    // The chased, forced and guided cases use the target unchecked, so this has to come first. It
    // resets PORTAL as well, so a soul is collected only while it still has a target object.
    if (!targetObjectTrans) myState = SoulState::WANDER;
    engine::Transform& me = transform();
    const glm::vec3 at = me.position();
    switch (myState) {
        case SoulState::CHASED: {
            const glm::vec3 tool = targetObjectTrans->transform().position();
            // Flight from the tool is mixed with a slight lift and a pull toward x = 0. At x = 2
            // with the tool directly below, the sum is (-0.5, 1.2) before Boundary normalises it.
            targetDir = glm::vec3(0.0f, 0.2f, 0.0f) +
                        glm::vec3(std::clamp(-at.x, -0.5f, 0.5f), 0.0f, 0.0f) + Unit(at - tool);
            // The higher roof lets a herded soul rise above the band it wanders in.
            Boundary(6.0f);
            me.SetPosition(at + targetDir * 2.0f * speed * Step);
            break;
        }
        case SoulState::FORCED:
            me.SetPosition(targetObjectTrans->transform().position());
            break;
        case SoulState::GUIDED: {
            const glm::vec3 tool = targetObjectTrans->transform().position();
            me.SetPosition(at + Unit(tool - at) * 2.0f * speed * Step);
            break;
        }
        case SoulState::PORTAL:
            if (MinigameObjectCreator* creator = MinigameObjectCreator::Instance())
                creator->SoulCollected();
            world().Destroy(&gameObject());
            break;
        case SoulState::WANDER: {
            // Boundary writes the steered angle back to degreeDir, so the next random change
            // starts from the direction really taken.
            degreeDir =
                Wrap(world().random.Range(degreeDir - maxDirChange, degreeDir + maxDirChange));
            const float a = glm::radians(degreeDir);
            targetDir = {std::sin(a), std::cos(a), 0.0f};
            Boundary(YAxisUpper);
            me.SetPosition(at + targetDir * speed * Step);
            break;
        }
    }
}

// ---- imps ----

void ImpBehaviour::ChaseTool(glm::vec3 toolDirection) {
    // A call during a chase is ignored, so it neither extends the 1.5 seconds nor changes the
    // direction.
    if (chasingTool) return;
    travelToTarget = false;
    chasingTool = true;
    chaseTimer = 1.5f;
    toolDir = toolDirection;
}

void ImpBehaviour::Update() {
    engine::Transform& me = transform();
    const float dt = world().deltaTime();
    if (travelToTarget) {
        if (glm::length(me.position() - targetPos) < 0.1f) {
            // Frees the imp's place under the limit, which lets the creator's spawn timer run
            // again.
            if (creator) creator->RemoveImp();
            world().Destroy(&gameObject());
            return;
        }
        me.SetPosition(MoveTowards(me.position(), targetPos, speed * dt));
    }
    if (chasingTool) {
        chaseTimer -= dt;
        if (chaseTimer > 0.0f) {
            const glm::vec3 goal = Unit(me.position() + toolDir) * 2.0f;
            me.SetPosition(MoveTowards(me.position(), goal, 2.0f * speed * dt));
        } else {
            // targetPos was left alone during the chase, so the imp resumes its crossing from
            // wherever it is now.
            chasingTool = false;
            travelToTarget = true;
        }
    }
}

}  // namespace murkle
