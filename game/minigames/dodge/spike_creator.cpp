// The dodge run: the rising controller with its guide, spikes and coins made above the view,
// the wall jump, the spikes that switch walls, the walls and the follower.
#include <algorithm>
#include <cmath>

#include "engine/render/render.h"
#include "game/audio/audio.h"
#include "game/core/game_control.h"
#include "game/minigames/dodge/dodge.h"
#include "game/pet/pet.h"

namespace murkle {
namespace dodge {

// Speed grows by 0.075 a second, so 2.5 reaches 6.5 after about 53 seconds. The last step can pass
// the limit by a little; the next call sets speed back to it.
void RaiseDifficulty(Difficulty& d, float dt) {
    if (d.speed < d.maxSpeed)
        d.speed += dt * 0.075f;
    else
        d.speed = d.maxSpeed;
    d.recordedSpeed = d.speed;
    if (d.shifterChance < MaxShifterChance) {
        // The first rise waits out the timer's 6 seconds; after that the chance gains 0.015 about
        // once a second, so some 50 steps lead to 0.75.
        if (d.shifterChanceTimer > 0.0f) {
            d.shifterChanceTimer -= dt;
        } else {
            d.shifterChanceTimer = 1.0f;
            d.shifterChance += 0.015f;
        }
    } else {
        d.shifterChance = MaxShifterChance;
    }
}

}  // namespace dodge

void SpikeCreator::Start() {
    MinigameScript::Start();
    if (murkleGuide && !murkleAnim)
        murkleAnim = murkleGuide->GetComponentInChildren<engine::anim::Animator>();
    maxShifterChance = dodge::MaxShifterChance;
    shifterChanceTimer = 6.0f;
    murklePosX = 1.5f;
    shiftSpeed = 20.0f;
    distToNextSpike = 3.0f;
    distToNextCoin = 3.0f;
    SetGameDefaults();
    if (starBarUpdate) {
        starBarUpdate->SetupLimits(oneStarScore, twoStarScore, threeStarScore);
        starBarUpdate->StarFill(0);
    }
}

// Serves the first run and each retry. It removes no spikes or coins, so ResetGame destroys the
// old ones before calling it.
void SpikeCreator::SetGameDefaults() {
    transform().SetPosition(glm::vec3(0.0f));
    speed = 2.5f;
    shifterChance = 0.0f;
    maxSpeed = 6.5f;
    spikeSpawnPos = {0.0f, 3.0f, 1.0f};
    coinSpawnPos = {0.0f, 4.5f, 1.0f};
    spawnX = 2.25f;
    currSpikeHeight = currCoinHeight = 0.0f;
    if (murkleAnim) murkleAnim->SetTrigger("Reset");
    if (murkleGuide) murkleGuide->transform().SetPosition({1.5f, -3.0f, 0.0f});
    gameover = false;
    murklePosX = 1.5f;
    murkleShifting = false;
    if (cameraScore) {
        cameraScore->transform().SetPosition({0.0f, 0.0f, -10.0f});
        cameraScore->score = cameraScore->bonus = 0;
    }
    startingPosY = murkleGuide ? murkleGuide->transform().position().y : 0.0f;
    isPaused = false;
    // WallScrolling::Update takes this flag and clears it. The walls otherwise leap only upwards,
    // so without it they would stay at the height where the last run ended.
    resetWalls = true;
    waiting_ = true;
}

// Tests for a finished run first, then for a waiting one; both return early, so the rise, the
// growth and the jump happen only in a started run.
void SpikeCreator::Update() {
    if (murkleGuide && !murkleAnim) {
        murkleAnim = murkleGuide->GetComponentInChildren<engine::anim::Animator>();
        if (murkleGuide->transform().childCount() > 0)
            murkleObject = &murkleGuide->transform().GetChild(0)->gameObject();
    }
    if (eyeBehaviourUpdate && murkleGuide)
        if (auto* eyes = murkleGuide->GetComponentInChildren<EyeBehaviour>()) {
            eyes->ChangeDelegateFunction(&EyeBehaviour::LookAhead);
            eyeBehaviourUpdate = false;
        }
    if (gameover) {
        speed = maxSpeed = 0.0f;
        MinigameComplete* results = MinigameComplete::Instance();
        // The test on shown() keeps the score from being worked out and saved again on each frame
        // the results are up.
        if (results && !results->shown()) {
            // The score on screen is the camera's: the results take the same number.
            if (cameraScore) currScore = cameraScore->score;
            if (scoreText) scoreText->text = std::to_string(currScore);
            CalculateScore();
            results->gameObject().SetActive(true);
            KeepBestScore();
        }
        return;
    }
    currScore = cameraScore ? cameraScore->score : 0;
    if (scoreText) scoreText->text = std::to_string(currScore);
    if (starBarUpdate) starBarUpdate->StarFill(currScore);
    if (waiting_) {  // the first spikes and coins stand ready above the waiting pet
        // With the controller at 0 the limit is 5, so one spike is made at 3 + 3 = 6 and one coin
        // at 4.5 + 3 = 7.5; later waiting frames find both above the limit.
        heightcheck = transform().position().y + 5.0f;
        SpawnSpikes();
        SpawnCoins();
        return;
    }
    const float dt = world().deltaTime();
    // This runs during a pause too; the controller stands still then because PauseGame has set
    // speed to 0.
    transform().SetPosition(transform().position() + glm::vec3(0.0f, speed * dt, 0.0f));
    // Growth must stop during a pause: with speed and maxSpeed at 0, RaiseDifficulty would write 0
    // into recordedSpeed and the run would resume without its speed.
    if (!isPaused) {
        dodge::Difficulty d{speed, maxSpeed, recordedSpeed, shifterChance, shifterChanceTimer};
        dodge::RaiseDifficulty(d, dt);
        speed = d.speed;
        recordedSpeed = d.recordedSpeed;
        shifterChance = d.shifterChance;
        shifterChanceTimer = d.shifterChanceTimer;
        heightcheck = transform().position().y + 5.0f;
        SpawnSpikes();
        SpawnCoins();
    }
    if (murkleShifting && murkleGuide) {
        engine::Transform& guide = murkleGuide->transform();
        const glm::vec3 at = guide.position();
        // The exact compare relies on MoveTowards ending on murklePosX itself. At 20 units a
        // second the 3 units across take 0.15 seconds.
        if (at.x == murklePosX)
            murkleShifting = false;
        else
            guide.SetPosition(MoveTowards(at, {murklePosX, at.y, 0.0f}, shiftSpeed * dt));
    }
    std::erase_if(made_, [](const auto& ref) { return !ref; });
}

void SpikeCreator::SpawnSpikes() {
    engine::Random& random = world().random;
    // The newest spike ends up 5 to 8 units above the controller, and the loop fills each gap of 3
    // even when one long frame covers several.
    while (currSpikeHeight < heightcheck) {
        spikeSpawnPos.y += distToNextSpike;
        spikeSpawnPos.x = random.Value() > 0.5f ? spawnX : -spawnX;
        engine::GameObject* spike =
            world().Instantiate(spikeRef, nullptr, spikeSpawnPos, jump::Upright);
        const bool shift = random.Value() < shifterChance;
        if (spike)
            if (Spike* s = spike->GetComponentInChildren<Spike>()) s->GiveData(this, shift);
        if (spike) made_.emplace_back(spike);
        currSpikeHeight = spikeSpawnPos.y;
        if (!spike) break;  // no template: nothing more to make
    }
}

void SpikeCreator::SpawnCoins() {
    engine::Random& random = world().random;
    while (currCoinHeight < heightcheck) {
        coinSpawnPos.y += distToNextCoin;
        // Drawn after use, so it sets the gap to the coin after this one: 9, 12, 15 or 18 units.
        // Counted from 7.5, such steps keep coins halfway between the spikes at 6, 9, 12 and so
        // on.
        distToNextCoin = 3.0f * static_cast<float>(random.Range(3, 7));
        engine::GameObject* holder =
            world().Instantiate(coinRef, nullptr, coinSpawnPos, jump::Upright);
        if (holder) {
            if (Coin* coin = holder->GetComponentInChildren<Coin>()) {
                coin->canvasRef = canvasRef;
                coin->scriptRef = this;
            }
            made_.emplace_back(holder);
        }
        currCoinHeight = coinSpawnPos.y;
        if (!holder) break;
    }
}

void SpikeCreator::StartMurkleShift() {
    // Without this a tap would still flip murklePosX, and the pet would cross during the pause or
    // as soon as the run begins.
    if (gameover || isPaused || waiting_) return;
    murkleShifting = true;
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("Bounce");
    if (murkleAnim) murkleAnim->SetTrigger("Jump");
    murklePosX = -murklePosX;
}

// Only marks the end; Update brings up the results. A Reset trigger still pending is withdrawn so
// that it can't compete with Death.
void SpikeCreator::SetToGameOver() {
    gameover = true;
    if (murkleAnim) {
        murkleAnim->ResetTrigger("Reset");
        murkleAnim->SetTrigger("Death");
    }
}

void SpikeCreator::PauseGame(bool) {
    isPaused = !isPaused;
    if (isPaused) {
        speed = maxSpeed = 0.0f;
    } else {
        // A run paused at 6.3 resumes at 6.3, and the next RaiseDifficulty pulls it down to the
        // new limit of 6.
        speed = recordedSpeed;
        maxSpeed = 6.0f;  // a resumed run tops out a little lower than a fresh one
    }
}

void SpikeCreator::AddBonus(int32_t amount) {
    // Goes to the camera's count, since Update overwrites currScore from the camera.
    if (cameraScore) cameraScore->bonus += amount;
}

void SpikeCreator::OnTriggerEnter2D(engine::physics2d::Collider2D& other) {
    // Clean-up: what falls out of the bottom of the view goes with its holder.
    if (other.gameObject().tag != "Spook") return;
    engine::Transform* parent = other.transform().parent();
    world().Destroy(parent ? &parent->gameObject() : &other.gameObject());
}

void SpikeCreator::ResetGame() {
    MinigameScript::ResetGame();
    for (auto& ref : made_)
        if (ref) world().Destroy(ref.get());
    made_.clear();
    SetGameDefaults();
    if (MinigameComplete* results = MinigameComplete::Instance()) results->ResetMenu();
}

// ---- spikes ----

void Spike::GiveData(SpikeCreator* creator, bool shift) {
    willShift = shift;
    creatorTrans = creator ? &creator->gameObject() : nullptr;
    // The opposite wall is the mirror of where the spike stands now, 2.25 to -2.25, so the spike
    // must be in place before this call.
    posX = -transform().position().x;
    if (!anim) anim = gameObject().GetComponentInChildren<engine::anim::Animator>();
}

void Spike::Update() {
    if (!willShift || !creatorTrans) return;
    const glm::vec3 at = transform().position();
    const float creatorY = creatorTrans->transform().position().y;
    if (at.y < creatorY + 9.0f && anim) anim->SetTrigger("Shift");
    // The crossing starts once the controller is within 2 units below the spike; 4.5 units at 20 a
    // second take 0.225 seconds.
    if (at.y < creatorY + 2.0f)
        transform().SetPosition(
            MoveTowards(at, {posX, at.y, at.z}, shiftSpeed * world().deltaTime()));
}

void Spike::OnTriggerEnter2D(engine::physics2d::Collider2D& other) {
    if (other.gameObject().tag != "Soul" || !creatorTrans) return;
    if (auto* creator = creatorTrans->GetComponent<SpikeCreator>()) {
        // Tested before SetToGameOver sets the flag, so a spike touched after the end makes no
        // sound.
        if (!creator->gameover)
            if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("Spike");
        creator->SetToGameOver();
    }
}

// ---- walls ----

void WallScrolling::Start() {
    SetUp();
}

// Each side gets one piece at 0 and one at 10, to suit a camera back at 0; the pieces keep their
// own depth.
void WallScrolling::SetUp() {
    auto place = [](engine::ObjectRef<engine::GameObject>& piece, glm::vec2 at) {
        if (!piece) return;
        const float z = piece->transform().position().z;
        piece->transform().SetPosition({at.x, at.y, z});
    };
    place(leftOne, {-2.7f, 0.0f});
    place(leftTwo, {-2.7f, 10.0f});
    place(rightOne, {2.7f, 0.0f});
    place(rightTwo, {2.7f, 10.0f});
}

void WallScrolling::Update() {
    if (gameScript && gameScript->resetWalls) {
        gameScript->resetWalls = false;
        SetUp();
        return;
    }
    if (!camScript || !leftOne || !leftTwo || !rightOne || !rightTwo) return;
    const float cameraY = camScript->transform().position().y;
    engine::Transform &l1 = leftOne->transform(), &l2 = leftTwo->transform();
    engine::Transform &r1 = rightOne->transform(), &r2 = rightTwo->transform();
    const float l1y = l1.position().y, l2y = l2.position().y;  // read at the start of the frame
    // A piece 10 below the camera goes on top of its partner: at camera height 10, the pair 0 and
    // 10 becomes 20 and 10. If the camera leaps to 20, the second move builds on the first, giving
    // 20 and 30. The left heights decide for the right side too.
    if (cameraY - l1y >= 10.0f) {
        l1.SetPosition(l2.position() + glm::vec3(0.0f, 10.0f, 0.0f));
        r1.SetPosition(r2.position() + glm::vec3(0.0f, 10.0f, 0.0f));
    }
    if (cameraY - l2y >= 10.0f) {
        l2.SetPosition(l1.position() + glm::vec3(0.0f, 10.0f, 0.0f));
        r2.SetPosition(r1.position() + glm::vec3(0.0f, 10.0f, 0.0f));
    }
}

// ---- follower ----

void FollowingSoul::Update() {
    if (!murkleGuide) return;
    const glm::vec3 at = transform().position();
    const float x = murkleGuide->transform().position().x;
    // At 10 units a second the follower needs 0.3 seconds for the 3 units the pet crosses in 0.15,
    // so it lags behind each jump.
    transform().SetPosition(MoveTowards(at, {x, at.y, at.z}, followSpeed * world().deltaTime()));
}

}  // namespace murkle
