// The jump run: platforms made above the view as the camera climbs (their kinds by the score),
// coins above some plain ones, imps once the score passes 100, the game-over trigger riding
// with the generator, and the run's reset.
#include <algorithm>

#include "engine/render/render.h"
#include "game/audio/audio.h"
#include "game/core/game_control.h"
#include "game/minigames/jump/jump.h"

namespace murkle {
namespace jump {

// Builds the climb ahead of the camera and runs it from start to results. Each Update moves the
// generator to the camera's height, fills the space above with platforms, coins and imps, then
// copies the camera's score to the label and star bar. The odds depend on that score, while the
// random rolls are drawn outside the choice function and passed in. The pet touching the
// generator's trigger ends the run; a reset destroys what was made and restores the starting
// layout.
int MovePlatformFrequency(int32_t score) {
    if (score < 51) return 1;
    if (score < 101) return 3;
    if (score <= 200) return 7;
    return 16;
}

PlatformChoice ChoosePlatform(int32_t score, int b, int coinRoll, bool& previousBroken) {
    PlatformChoice choice;
    // Three rolls of 30 ask for a breakable platform. Right after a breakable one the result is a
    // plain platform without a coin, which also clears the flag, so the next such roll can break
    // again.
    if (b >= 17 && b <= 19) {
        choice.kind = previousBroken ? PlainKind : BreakableKind;
        previousBroken = choice.kind == BreakableKind;
        return choice;
    }
    previousBroken = false;
    if (b == 20) {
        choice.kind = LauncherKind;
        return choice;
    }
    // Rolls 17 to 20 are already taken, so the largest limit, 16, fits below them. At score 150
    // the limit is 7 and rolls 1 to 6 move; below 51 it is 1 and none do.
    if (b < MovePlatformFrequency(score)) {
        choice.kind = MovingKind;
        return choice;
    }
    choice.kind = PlainKind;
    // Coin rolls 0 to 3 out of 0 to 19 give a coin to one in five of these platforms.
    choice.coin = coinRoll <= 3;
    return choice;
}

// The chance of an imp is one in 20 for scores 101 to 200 and one in 15 above that; the caller
// must skip the roll when the range is 0.
int ImpRollRange(int32_t score) {
    if (score <= 100) return 0;
    return score <= 200 ? 20 : 15;
}

}  // namespace jump

namespace {
// The ground lies just under the player's start, so the pet stands on it until the first touch.
constexpr glm::vec3 GroundPosition{0.0f, -3.55f, 0.0f};
constexpr float FirstPlatformRise = 1.9f;
}  // namespace

void PlatformGeneration::Start() {
    MinigameScript::Start();
    coins.clear();
    SetGameDefaults();
    // Needs the thresholds that MinigameScript::Start has taken from the minigame's row.
    if (starBarUpdate) starBarUpdate->SetupLimits(oneStarScore, twoStarScore, threeStarScore);
}

void PlatformGeneration::SetGameDefaults() {
    if (cameraScore) {
        cameraScore->score = cameraScore->bonus = 0;
        cameraScore->transform().SetPosition({0.0f, 0.0f, -10.0f});
    }
    transform().SetPosition(glm::vec3(0.0f));
    spawnPos = {0.0f, -3.0f, 0.0f};
    currHeight = -3.0f;
    distToNextPlatform = minY;
    // startingState is still set at this point, so lifting the pause leaves the body frozen until
    // the first touch.
    if (murkle) murkle->SetPause(false);
    // The first platform clears the waiting pet's hood.
    spawnPos.y += FirstPlatformRise;
    if (!groundPlatform.empty())
        made_.emplace_back(
            world().Instantiate(groundPlatform, nullptr, GroundPosition, jump::Upright));
}

void PlatformGeneration::Update() {
    const engine::render::Camera* camera = engine::render::Camera::main();
    const float cameraY = camera ? camera->transform().position().y : 0.0f;
    heightcheck = cameraY + 5.0f;
    transform().SetPosition({0.0f, cameraY, 0.0f});
    // Runs before currScore is refreshed, so the odds come from the score copied on the previous
    // update.
    FillPlatforms();
    currScore = cameraScore ? cameraScore->score : 0;
    if (scoreText) scoreText->text = std::to_string(currScore);
    if (starBarUpdate) starBarUpdate->StarFill(currScore);
    std::erase_if(made_, [](const auto& ref) { return !ref; });
}

void PlatformGeneration::FillPlatforms() {
    engine::Random& random = world().random;
    // currHeight is the height of the next platform to place, not of the last one. On a new run
    // the first stands at -1.1, and gaps of minY to maxY follow until the next would reach 5 above
    // the camera.
    while (currHeight < heightcheck) {
        distToNextPlatform = random.Range(minY, maxY);
        MakePlatform();
        spawnPos.y += distToNextPlatform;
        spawnPos.x = random.Range(-levelWidth, levelWidth);
        currHeight = spawnPos.y;
        if (const int range = jump::ImpRollRange(currScore); range > 0 && !imp.empty())
            if (random.Range(0, range) == 10) {
                // spawnPos has already moved on, so the imp appears one more gap above the
                // platform that comes next.
                const glm::vec3 at{random.Range(-levelWidth, levelWidth),
                                   spawnPos.y + distToNextPlatform, 0.0f};
                const glm::quat turned =
                    glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
                made_.emplace_back(world().Instantiate(imp, nullptr, at, turned));
            }
    }
}

void PlatformGeneration::MakePlatform() {
    engine::Random& random = world().random;
    movePlatformFrequency = jump::MovePlatformFrequency(currScore);
    const int b = random.Range(1, 31);
    // The coin roll is drawn only for a plain platform, as the rules draw it.
    int coinRoll = 19;
    // Mirrors the branches of ChoosePlatform and must change with them; for other rolls the value
    // 19 stands in and no random number is used up.
    const bool plainRoll = !(b >= 17 && b <= 20) && b >= movePlatformFrequency;
    if (plainRoll) coinRoll = random.Range(0, 20);
    const jump::PlatformChoice choice =
        jump::ChoosePlatform(currScore, b, coinRoll, previousBroken);
    // A kind without a template leaves a gap: nothing is made, but the caller still moves spawnPos
    // up.
    if (static_cast<size_t>(choice.kind) >= platforms.size()) return;
    engine::GameObject* platform = world().Instantiate(platforms[static_cast<size_t>(choice.kind)],
                                                       nullptr, spawnPos, jump::Upright);
    if (!platform) return;
    if (auto* p = platform->GetComponent<Platform>()) p->script = murkle;
    made_.emplace_back(platform);
    if (choice.coin && !coinRef.empty()) {
        engine::GameObject* holder = world().Instantiate(
            coinRef, nullptr, spawnPos + glm::vec3(0.0f, 1.0f, 0.0f), jump::Upright);
        if (!holder) return;
        if (Coin* coin = holder->GetComponentInChildren<Coin>()) {
            coin->canvasRef = canvasRef;
            coin->scriptRef = this;
        }
        coins.emplace_back(holder);
    }
}

// Counts entries that still exist and carry a Platform component, so imps without one and
// platforms already removed are left out.
size_t PlatformGeneration::platformCount() const {
    size_t n = 0;
    for (const auto& ref : made_)
        if (ref && ref->GetComponent<Platform>()) ++n;
    return n;
}

void PlatformGeneration::OnTriggerEnter2D(engine::physics2d::Collider2D& other) {
    if (other.gameObject().tag != "Soul") return;
    const MinigameComplete* results = MinigameComplete::Instance();
    // The crash sounds only while the results are hidden; SetToGameOver makes the same test and
    // ignores further contacts.
    if (!(results && results->shown()))
        if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("Crash");
    SetToGameOver();
}

bool PlatformGeneration::waitingToStart() const {
    return murkle && murkle->startingState;
}

void PlatformGeneration::BeginRun() {
    if (murkle) murkle->Begin();
}

void PlatformGeneration::SetToGameOver() {
    MinigameComplete* results = MinigameComplete::Instance();
    if (results && results->shown()) return;
    // The score on screen is the camera's: the results take the same number.
    if (cameraScore) currScore = cameraScore->score;
    if (scoreText) scoreText->text = std::to_string(currScore);
    // Uses the currScore just taken from the camera, and fills the results before the screen is
    // switched on.
    CalculateScore();
    if (results) results->gameObject().SetActive(true);
    KeepBestScore();
    if (murkle) murkle->SetPause(true);
}

void PlatformGeneration::PauseGame(bool p) {
    if (murkle) murkle->SetPause(p);
}

// The bonus reaches the score when the camera next rises: 12.3 units climbed and a bonus of 10
// give 24 + 10 = 34.
void PlatformGeneration::AddBonus(int32_t amount) {
    if (cameraScore) cameraScore->bonus += amount;
}

void PlatformGeneration::ResetGame() {
    MinigameScript::ResetGame();  // coins found back to 0
    if (MinigameComplete* results = MinigameComplete::Instance()) results->ResetMenu();
    // Must come before SetGameDefaults, which adds the new ground to made_; clearing later would
    // lose track of it.
    for (auto& ref : made_)
        if (ref) world().Destroy(ref.get());
    made_.clear();
    for (auto& ref : coins)
        if (ref) world().Destroy(ref.get());
    coins.clear();
    if (murkle) murkle->SetDefaults();
    SetGameDefaults();
}

}  // namespace murkle
