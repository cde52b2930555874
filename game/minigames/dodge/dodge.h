// game/minigames/dodge: the dodge climb. A controller rises up a shaft at a speed that grows,
// carrying the pet on its guide; spikes stick out of the walls every 3 units (some switch walls
// as the pet nears), a tap sends the pet to the other wall, coins hang in the middle. The
// difficulty's growth is plain code (dodge::RaiseDifficulty) so it can be tested alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/minigames/jump/jump.h"

namespace murkle {

namespace dodge {

struct Difficulty {
    float speed = 2.5f;
    float maxSpeed = 6.5f;
    float recordedSpeed = 2.5f;
    float shifterChance = 0.0f;
    float shifterChanceTimer = 6.0f;
};
inline constexpr float MaxShifterChance = 0.75f;
// One frame's growth of the rise speed and of the share of switching spikes.
void RaiseDifficulty(Difficulty& d, float dt);

}  // namespace dodge

class SpikeCreator : public MinigameScript, public engine::physics2d::ITrigger2DReceiver {
public:
    std::string spikeRef, coinRef;  // templates (the coin's is a holder)
    float speed = 2.5f;
    float recordedSpeed = 2.5f;
    float maxSpeed = 6.5f;
    float spikeDist = 0.0f;  // not read
    float heightcheck = 0.0f;
    float currSpikeHeight = 0.0f, currCoinHeight = 0.0f;
    float distToNextSpike = 3.0f;
    float distToNextCoin = 3.0f;
    float spawnX = 2.25f;
    glm::vec3 spikeSpawnPos{0.0f, 3.0f, 1.0f};
    glm::vec3 coinSpawnPos{0.0f, 4.5f, 1.0f};
    float shifterChance = 0.0f;
    float maxShifterChance = dodge::MaxShifterChance;
    float shifterChanceTimer = 6.0f;
    engine::ObjectRef<engine::GameObject> murkleGuide;
    engine::ObjectRef<engine::anim::Animator> murkleAnim;
    engine::ObjectRef<engine::GameObject> murkleObject;
    float murklePosX = 1.5f;
    bool murkleShifting = false;
    float shiftSpeed = 20.0f;
    float startingPosY = 0.0f;
    bool gameover = false;
    bool isPaused = false;
    engine::ObjectRef<CameraFollow> cameraScore;
    bool eyeBehaviourUpdate = true;
    engine::ObjectRef<engine::GameObject> canvasRef;
    engine::ObjectRef<engine::ui::Text> scoreText;
    bool resetWalls = false;

    MinigameKind Kind() const override { return MinigameKind::Dodge; }
    void ResetGame() override;
    void SetToGameOver() override;
    // The argument is ignored: each call toggles.
    void PauseGame(bool p) override;
    // Each run (the first and every retry) waits on the shaft's floor for the first touch.
    bool waitingToStart() const override { return waiting_ && !gameover; }
    void BeginRun() override { waiting_ = false; }
    void AddBonus(int32_t amount) override;
    // The tap: the pet jumps to the other wall (a tap during a jump turns it back).
    void StartMurkleShift();
    void SetGameOver() { gameover = true; }
    void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    void SetGameDefaults();
    void SpawnSpikes();
    void SpawnCoins();
    std::vector<engine::ObjectRef<engine::GameObject>> made_;
    bool waiting_ = true;
};

class Spike : public engine::Component, public engine::physics2d::ITrigger2DReceiver {
public:
    engine::ObjectRef<engine::GameObject> creatorTrans;
    engine::ObjectRef<engine::anim::Animator> anim;
    float posX = 0.0f;
    bool willShift = false;
    float shiftSpeed = 20.0f;

    void GiveData(SpikeCreator* creator, bool shift);
    void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override;

protected:
    void Update() override;
};

// The shaft's endless walls: two pieces a side, 10 tall, leapfrogging as the camera climbs.
class WallScrolling : public engine::Component {
public:
    engine::ObjectRef<CameraFollow> camScript;
    engine::ObjectRef<SpikeCreator> gameScript;
    engine::ObjectRef<engine::GameObject> leftOne, leftTwo, rightOne, rightTwo;

protected:
    void Start() override;
    void Update() override;

private:
    void SetUp();
};

// Trails its target sideways, keeping its own height.
class FollowingSoul : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> murkleGuide;
    float followSpeed = 10.0f;

protected:
    void Update() override;
};

}  // namespace murkle
