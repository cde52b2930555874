// game/minigames/fields: the two tool play fields, play areas of their own for the evolution
// methods' tools. The tool field: wandering souls, imps crossing from side to side, one grab
// tool at a time (chase herds souls away, guide leads them, force shoots out on a chain and
// holds one), portals that collect souls and raise the difficulty, three tool lives. The force
// claw field: a claw on a chain grabs flying imps and souls and drags them back to a portal.
// The difficulty steps and the chain's geometry are plain code so they can be tested alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/physics/2d/physics2d.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"

namespace murkle {

namespace fields {

// What the creator's difficulty is made of.
struct Difficulty {
    float impSpawnFrequency = 5.0f;
    float impSpeed = 0.25f;
    int32_t impMaxCount = 2;
    int32_t soulMaxCount = 1;
};
// The step a collected soul brings, by the number of souls collected before it.
void SoulCollected(Difficulty& d, int32_t soulsBefore);

// A chain of markers from its anchor to the head, and the drawn chain (one point fewer).
class Chain {
public:
    std::vector<glm::vec3> path;
    std::vector<glm::vec3> drawn;
    float lastMarkerDist = 0.0f;
    float maxMarkerDist = 0.25f;

    // count markers from anchor, 0.25 apart along step's direction; the last becomes origin.
    void SetUp(glm::vec3 anchor, glm::vec3 step, int count, glm::vec3 origin);
    // A marker is dropped behind the head each maxMarkerDist it travels.
    void PlaceMarkers(glm::vec3 head);
    void LayOut();
    // Whether the head, heading along dir, would run into its own chain.
    bool BlockedAhead(glm::vec3 head, glm::vec3 dir) const;
    // Pulls the head back along the chain by distance, dropping the markers it passes (never
    // below the origin's); turns it to face the way back (degrees about the screen axis).
    void Retract(float distance, glm::vec3& head, float& angle, glm::vec3 origin);
};

// The states the force tool and the claw share (their own enumerations keep these numbers).
enum class ChainState { IDLE = 0, FOLLOW = 1, PAUSE = 2, RETRACT = 3 };
struct ChainHead {
    engine::Transform& head;
    Chain& chain;
    float followSpeed, returnSpeed;
    glm::vec3 origin;
};
// One physics step of the shared states toward the finger (followDir from the head; touch:
// a finger is down); returns the next state. retracted is set when a retract ended at the origin.
ChainState StepChain(ChainState state, bool touch, glm::vec3 followDir, ChainHead tool,
                     bool& retracted);
// Winds the head back along the chain by distance, facing the way back.
void WindBack(ChainHead tool, float distance);

}  // namespace fields

// ---------------------------------------------------------------------------------------------
// The tool field

class SoulBehaviour;

class MinigameObjectCreator : public engine::Component {
public:
    static MinigameObjectCreator* Instance();

    std::string impReference, soulReference;
    std::string toolReference;  // the tool of this field: chase, guide or force
    engine::ObjectRef<engine::GameObject> gameOverCanvas;
    engine::ObjectRef<engine::GameObject> currToolReference;
    glm::vec3 startPos{0.0f}, targetPos{0.0f};
    int32_t toolLivesLeft = 3;
    float impSpeed = 0.25f;
    float impSpawnTimer = 1.0f;
    float impSpawnFrequency = 5.0f;
    float soulSpawnTimer = 0.0f;
    int32_t impCurrCount = 0, impMaxCount = 2;
    int32_t soulCurrCount = 0, soulMaxCount = 1;
    int32_t soulsCollected = 0;

    void InitialiseCreator();
    void CreateGrabTool();
    engine::GameObject* GetCurrentToolRef() const { return currToolReference.get(); }
    void SoulCollected();
    void RemoveImp() { impCurrCount = std::max(0, impCurrCount - 1); }
    // A tool was destroyed: one life less, and a new tool while lives remain.
    void ToolLost();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void CreateImp();
    void CreateSoul();
};

class SoulBehaviour : public engine::Component, public engine::physics::ITriggerReceiver {
public:
    enum class SoulState { CHASED = 0, FORCED = 1, GUIDED = 2, WANDER = 3, PORTAL = 4 };

    glm::vec3 targetDir{0.0f, 1.0f, 0.0f};
    float speed = 1.0f;
    float maxDirChange = 10.0f;
    float degreeDir = 0.0f;
    float YAxisLower = -3.9f, YAxisUpper = -1.9f, Xlen = 2.9f;
    SoulState myState = SoulState::WANDER;
    engine::ObjectRef<engine::GameObject> targetObjectTrans;

    void SetState(SoulState state) { myState = state; }
    void SetTargetObject(engine::GameObject* target) { targetObjectTrans = target; }
    void OnTriggerEnter(engine::physics::Collider& other) override;

protected:
    void FixedUpdate() override;

private:
    void Boundary(float roof);
};

class ImpBehaviour : public engine::Component {
public:
    engine::ObjectRef<MinigameObjectCreator> creator;
    glm::vec3 targetPos{0.0f};
    bool travelToTarget = true;
    float speed = 0.25f;
    bool chasingTool = false;
    float chaseTimer = 0.0f;
    glm::vec3 toolDir{0.0f};

    void ChaseTool(glm::vec3 toolDirection);

protected:
    void Update() override;
};

// The chase and guide tools: twins that differ in the state they give a soul they touch.
class GrabTool : public engine::Component, public engine::physics::ITriggerReceiver {
public:
    std::vector<engine::ObjectRef<engine::GameObject>> impTransforms;
    glm::vec3 startPos{0.0f};

    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnTriggerExit(engine::physics::Collider& other) override;

protected:
    virtual SoulBehaviour::SoulState GrabbedState() const = 0;
    void Update() override;
};

class GrabTool_Chase final : public GrabTool {
protected:
    SoulBehaviour::SoulState GrabbedState() const override {
        return SoulBehaviour::SoulState::CHASED;
    }
};

class GrabTool_Guide final : public GrabTool {
protected:
    void Start() override;
    SoulBehaviour::SoulState GrabbedState() const override {
        return SoulBehaviour::SoulState::GUIDED;
    }
};

class GrabTool_Force : public engine::Component, public engine::physics::ITriggerReceiver {
public:
    enum class ClawState { IDLE = 0, FOLLOW = 1, PAUSE = 2, RETRACT = 3, DESTROYED = 4 };

    engine::ObjectRef<engine::render::LineRenderer> chain;
    ClawState myState = ClawState::IDLE;
    fields::Chain path;
    glm::vec3 touchPos{0.0f};
    bool isTouch = false;
    float followSpeed = 2.5f;
    float returnSpeed = 10.0f;
    glm::vec3 followDir{0.0f};
    glm::vec3 originPoint{0.0f, 4.5f, 0.0f};

    void SetToDestroyed() { myState = ClawState::DESTROYED; }
    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnTriggerExit(engine::physics::Collider& other) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void ShowChain();
};

// Small triggers along the force tool's chain: an imp touching one destroys the tool.
class ChainCollision : public engine::Component, public engine::physics::ITriggerReceiver {
public:
    engine::ObjectRef<GrabTool_Force> toolScript;
    std::vector<engine::ObjectRef<engine::physics::SphereCollider>> impColliders;
    int32_t currCollidersCount = 0;

    void OnTriggerEnter(engine::physics::Collider& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    void RemoveAll();
};

// ---------------------------------------------------------------------------------------------
// The force claw field

class ForceClaw : public engine::Component, public engine::physics2d::ITrigger2DReceiver {
public:
    enum class ClawState { IDLE = 0, FOLLOW = 1, PAUSE = 2, RETRACT = 3, DRAG = 4 };

    engine::ObjectRef<engine::render::LineRenderer> myLine;
    engine::ObjectRef<engine::physics2d::Collider2D> myCollision;
    ClawState myState = ClawState::IDLE;
    fields::Chain path;
    glm::vec3 touchPos{0.0f};
    bool isTouch = false;
    float followSpeed = 10.5f;
    float returnSpeed = 31.5f;
    glm::vec3 followDir{0.0f};
    glm::vec3 originPoint{0.0f, -4.5f, 0.0f};

    void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void ShowChain();
};

class ForceObject : public engine::Component, public engine::physics2d::ITrigger2DReceiver {
public:
    glm::vec3 targetPos{0.0f};
    bool portal = false;
    bool clawed = false;
    engine::ObjectRef<engine::GameObject> targetObjectTrans;

    void SetTargetPos(glm::vec3 pos) { targetPos = pos; }
    void ActivateClawed(engine::GameObject* claw) {
        targetObjectTrans = claw;
        clawed = true;
    }
    void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override;

protected:
    void Update() override;
};

class CreatureSpawner : public engine::Component {
public:
    std::string imp, soul;  // templates
    glm::vec3 spawnPos{0.0f};
    glm::vec2 spawnTargetHeight{1.0f, 3.0f};
    float spawnTimer = 3.0f;

    // One cluster: two imps, or (one time in five) an imp and a soul and a third creature.
    void SpawnCluster();

protected:
    void Update() override;
};

// The claw field's controller: it keeps its fields and does nothing else.
class ForceMinigame : public engine::Component {
public:
    std::string impReference, soulReference;
    int32_t toolLivesLeft = 0;
    float objectSpeed = 0.0f;
    float spawnTimer = 0.0f;
};

}  // namespace murkle
