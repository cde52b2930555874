// game/minigames/jump: the jump climb (the player body carrying the pet, the platform
// generator and its platforms, imps, the touch marker) and what both climbs share: the score
// camera that rises but never falls, its scrolling background panels, and the 2D contacts of
// coins. The platform choice is plain code (jump::ChoosePlatform) so it can be tested alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/anim.h"
#include "engine/core/world.h"
#include "engine/physics/2d/physics2d.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/minigames/minigames.h"

namespace murkle {

// ---------------------------------------------------------------------------------------------
// Shared by the climbs

// The score camera: follows its target up, never down; the score is twice the height climbed
// plus the bonus, recomputed only while rising. Scrolls and leapfrogs two background panels.
class CameraFollow : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> target;
    int32_t score = 0;
    int32_t bonus = 0;
    float startingY = 0.0f;
    float previousY = 0.0f;
    engine::ObjectRef<engine::ui::Text> text;
    engine::ObjectRef<engine::GameObject> background_1, background_2;
    float backgroundHeight = 10.0f;  // not read by the logic
    float backgroundDist = 0.0f;     // not read
    float scrollSpeed = 0.1f;
    bool swapped = false;
    bool resetBack = false;
    bool resetWall = false;  // set with resetBack, read by nobody

    // The camera's height above where it started.
    float height() const;

protected:
    void Start() override;
    void Update() override;
};

// Changes the two panels' pictures as the climb goes on: the start picture, then pictures 1 and
// 2 as the panels leapfrog; back to the start picture after a reset.
class BackgroundSwap : public engine::Component {
public:
    engine::ObjectRef<CameraFollow> script;
    std::vector<std::string> backgrounds;
    engine::ObjectRef<engine::render::SpriteRenderer> bg1, bg2;
    int32_t currIndex = 1;
    bool firstBG = true;

protected:
    void Update() override;
};

// Hands a 2D trigger contact on a coin's object to the coin, and switches the trigger off at
// the first collection, so a coin touched twice in quick succession counts once.
class CoinContact2D : public engine::Component, public engine::physics2d::ITrigger2DReceiver {
public:
    void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override;
};

// Where a finger (or the held mouse button) is this frame, in the world at depth 10 through the
// main camera; nullopt without one.
std::optional<glm::vec3> ClimbTouchPoint(engine::World& world);

// ---------------------------------------------------------------------------------------------
// The jump climb

namespace jump {

inline constexpr glm::quat Upright{1.0f, 0.0f, 0.0f, 0.0f};
inline constexpr int PlainKind = 0, LauncherKind = 1, BreakableKind = 2, MovingKind = 3;

// One in movePlatformFrequency - 1 of 30 platforms moves, by the score's band.
int MovePlatformFrequency(int32_t score);
// The kind of the next platform for a roll b (1..30) and a coin roll (0..19), and whether a
// coin sits above it; previousBroken is updated (never two breakable platforms in a row).
struct PlatformChoice {
    int kind = PlainKind;
    bool coin = false;
};
PlatformChoice ChoosePlatform(int32_t score, int b, int coinRoll, bool& previousBroken);
// The range of the imp roll (a 10 spawns one): 0 for none below 101.
int ImpRollRange(int32_t score);

}  // namespace jump

class MurkleJump : public engine::Component {
public:
    float moveSpeed = 5.0f;
    float targetPosX = 0.0f;
    glm::vec3 startingPos{0.0f, -3.0f, 0.0f};
    glm::vec3 touchPos{0.0f};
    bool isTouch = false;
    glm::vec2 recordedVelocity{0.0f};
    bool isPaused = false;
    bool startingState = true;
    engine::ObjectRef<engine::anim::Animator> murkleAnim;
    int32_t jumpIndex = 0;
    engine::ObjectRef<engine::GameObject> particleRef;
    bool eyeBehaviourUpdate = true;
    engine::ObjectRef<engine::GameObject> camTrans;
    engine::ObjectRef<engine::GameObject> myTrail;

    void SetDefaults();
    // Leaves the starting state: the body falls to its first bounce.
    void Begin();
    void SetPause(bool state);
    void Pause() { SetPause(!isPaused); }
    void PassParticleControl(engine::GameObject* particle);
    engine::physics2d::Rigidbody2D* rb() const;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ReadInput();
    // A finger that came down on an interface control or while the run was held (the help
    // button, the card's "Got it") neither starts nor steers the climb until it is lifted.
    void TrackFinger();
    bool fingerDown_ = false;
    bool fingerIgnored_ = false;
    engine::Routine DestroyAfter(engine::ObjectRef<engine::GameObject> particle, float seconds);
};

class Platform : public engine::Component, public engine::physics2d::ICollision2DReceiver {
public:
    float jumpForce = 10.0f;
    bool moving = false;
    bool isGiant = false;
    float moveDir = 1.0f;
    engine::ObjectRef<engine::anim::Animator> myAnim;
    engine::ObjectRef<MurkleJump> script;
    std::string highLaunchEffect;  // template
    std::string platformHalf;      // template of the remnant a plain platform leaves
    bool bounced = false;

    void OnCollisionEnter2D(const engine::physics2d::Collision2D& collision) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Remove(float seconds);
};

class ImpObstacleChase : public engine::Component, public engine::physics2d::ICollision2DReceiver {
public:
    bool flee = false;
    glm::vec3 fleeDir{0.0f};
    glm::vec3 targetPos{0.0f};

    void OnCollisionEnter2D(const engine::physics2d::Collision2D& collision) override;

protected:
    void Update() override;
};

// Marks where the finger is, riding at the camera's height.
class SideWalls : public engine::Component {
public:
    glm::vec3 touchPos{0.0f};
    bool isTouch = false;

protected:
    void Update() override;
};

// The generator and the jump run's controller.
class PlatformGeneration : public MinigameScript, public engine::physics2d::ITrigger2DReceiver {
public:
    engine::ObjectRef<MurkleJump> murkle;
    std::vector<std::string> platforms;  // kinds 0..3
    std::string imp;
    std::string groundPlatform;
    std::string coinRef;  // coin holder template
    float levelWidth = 2.0f;
    float minY = 1.1f, maxY = 1.36f;
    float heightcheck = 0.0f;
    float currHeight = 0.0f;
    float distToNextPlatform = 0.0f;
    glm::vec3 spawnPos{0.0f};
    int movePlatformFrequency = 1;
    bool previousBroken = true;
    engine::ObjectRef<CameraFollow> cameraScore;
    std::vector<engine::ObjectRef<engine::GameObject>> coins;
    engine::ObjectRef<engine::GameObject> canvasRef;
    engine::ObjectRef<engine::ui::Text> scoreText;

    MinigameKind Kind() const override { return MinigameKind::Jump; }
    void ResetGame() override;
    void SetToGameOver() override;
    void PauseGame(bool p) override;
    bool waitingToStart() const override;
    void BeginRun() override;
    void AddBonus(int32_t amount) override;
    void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override;

    // Platforms and imps made this run, for the dump and tests.
    size_t platformCount() const;

protected:
    void Start() override;
    void Update() override;

private:
    void SetGameDefaults();
    void FillPlatforms();
    void MakePlatform();
    std::vector<engine::ObjectRef<engine::GameObject>> made_;
};

}  // namespace murkle
