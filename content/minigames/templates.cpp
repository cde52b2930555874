// The minigames' templates: blocks with their slash, tap buttons, chance flames, score labels
// and sparkles, coins with their pickup sparkle, the results screen's coin burst and the star
// rows for 0 to 3 stars.
#include <glm/gtc/constants.hpp>

#include "content/interface.h"
#include "content/minigames/minigames_internal.h"
#include "engine/core/resources.h"
#include "engine/physics/2d/physics2d.h"
#include "engine/render/render.h"
#include "game/comfort/comfort.h"
#include "game/minigames/jump/jump.h"
#include "game/minigames/minigames.h"

namespace murkle::content::minigames {
namespace {

using engine::anim::ClipBuilder;
using engine::anim::ControllerBuilder;
using engine::anim::ControllerPtr;
using engine::anim::Interpolation;

// Each builder below receives an empty root object and fills it with components, and
// RegisterMinigameTemplates hands those builders to the shared Resources under the template names.
// The animated templates take their controller from a function static, so copies of a template
// share one controller. Clips reach objects by path, "" for the object with the Animator or a
// child's name, so names and clip paths have to agree. Labels and coins store the names of other
// templates registered here, which ties them to the sparkles, the pickup effect and the score
// label.
constexpr float BlockSize = 84.0f;  // within a 90 cell: a thin gap between blocks

// ---- animations ----

// Whether the player asked for less motion: the templates made now take their calm animations.
bool Calm() {
    return Comfort::Instance().settings().reducedMotion;
}

// A slashed block swells, turns and shrinks away under its streak; for less motion it fades
// where it is.
ControllerPtr BlockController(bool wanted) {
    auto make = [](bool calm) {
        ControllerBuilder b("Block");
        b.Trigger("Slash");
        auto& base = b.Layer("Base");
        ClipBuilder slash("Slash");
        slash.Length(0.5f);
        if (calm)
            slash.Curve("", "color.a", {{0, 1}, {0.5f, 0}});
        else
            slash
                .Vec3("", "localScale",
                      {{0, glm::vec3(1)}, {0.12f, glm::vec3(1.15f)}, {0.5f, glm::vec3(0)}},
                      Interpolation::Smooth)
                .Curve("", "localEulerAngles.z", {{0, 0}, {0.5f, -25}})
                .Active("Streak", {{0.0f, true}})
                .Vec3("Streak", "localScale",
                      {{0, glm::vec3(0.3f)}, {0.18f, glm::vec3(1.5f)}, {0.5f, glm::vec3(1.9f)}})
                .Color("Streak",
                       {{0, {1, 1, 1, 1}}, {0.35f, {1, 1, 1, 0.9f}}, {0.5f, {1, 1, 1, 0}}});
        base.State("Idle").State("Slashed", slash.Build());
        base.Transition("Idle", "Slashed").When("Slash");
        return b.Build();
    };
    static const ControllerPtr lively = make(false), still = make(true);
    return wanted ? still : lively;
}

// A chance burnt: the flame flares up and dies; for less motion it only dies down.
ControllerPtr ChanceController(bool wanted) {
    auto make = [](bool calm) {
        ControllerBuilder b("Chance");
        b.Trigger("Remove");
        auto& base = b.Layer("Base");
        ClipBuilder remove("Remove");
        remove.Length(0.5f);
        if (!calm)
            remove.Vec3("", "localScale",
                        {{0, glm::vec3(1)}, {0.15f, glm::vec3(1.5f)}, {0.5f, glm::vec3(0.2f)}},
                        Interpolation::Smooth);
        remove.Color("", {{0, {1, 0.6f, 0.5f, 1}}, {0.5f, {1, 0.3f, 0.3f, 0}}});
        base.State("Lit").State("Removed", remove.Build());
        base.Transition("Lit", "Removed").When("Remove");
        return b.Build();
    };
    static const ControllerPtr lively = make(false), still = make(true);
    return wanted ? still : lively;
}

// A label pops up, rises and fades over two seconds; for less motion it fades in and out
// where it is.
ControllerPtr LabelController(bool wanted) {
    auto make = [](bool calm) {
        ControllerBuilder b("ScoreLabel");
        auto& base = b.Layer("Base");
        ClipBuilder rise("Rise");
        rise.Length(2.0f);
        if (calm)
            rise.Curve("", "color.a", {{0, 0}, {0.2f, 1}, {1.4f, 1}, {2.0f, 0}});
        else
            rise.Vec3("", "localScale",
                      {{0, glm::vec3(0.4f)},
                       {0.15f, glm::vec3(1.25f)},
                       {0.3f, glm::vec3(1.0f)},
                       {2.0f, glm::vec3(0.9f)}},
                      Interpolation::Smooth)
                .Curve("", "localPosition.y", {{0, 0}, {2.0f, 150}}, Interpolation::Smooth)
                .Curve("", "color.a", {{0, 1}, {1.4f, 1}, {2.0f, 0}});
        base.State("Rise", rise.Build());
        return b.Build();
    };
    static const ControllerPtr lively = make(false), still = make(true);
    return wanted ? still : lively;
}

// The results' stars pop up past their size and settle; for less motion they fade in.
ControllerPtr StarsController(bool wanted) {
    auto make = [](bool calm) {
        ControllerBuilder b("Stars");
        ClipBuilder pop("Pop");
        pop.Length(0.5f);
        if (calm)
            for (const char* star : {"Star1", "Star2", "Star3"})
                pop.Curve(star, "color.a", {{0, 0}, {0.5f, 1}}, Interpolation::Smooth);
        else
            pop.Vec3("", "localScale",
                     {{0, glm::vec3(0.3f)}, {0.3f, glm::vec3(1.1f)}, {0.5f, glm::vec3(1)}},
                     Interpolation::Smooth);
        b.Layer("Base").State("Pop", pop.Build());
        return b.Build();
    };
    static const ControllerPtr lively = make(false), still = make(true);
    return wanted ? still : lively;
}

// ---- templates ----

void BuildBlock(engine::GameObject& root, int colour) {
    auto* rect = root.AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = glm::vec2(BlockSize);
    auto* image = root.AddComponent<engine::ui::Image>();
    image->picture = BlockPictures[static_cast<size_t>(colour)];
    image->raycastTarget = false;  // the tap button over it takes the touch
    auto* streak = engine::ui::CreateImage(&root.transform(), "Streak", SlashPicture,
                                           glm::vec2(BlockSize * 1.3f));
    streak->raycastTarget = false;
    streak->gameObject().SetActive(false);
    root.AddComponent<engine::anim::Animator>()->SetController(BlockController(Calm()));
    auto* block = root.AddComponent<Block>();
    block->myRenderer = image;
    block->myColor = colour;
}

void BuildCellButton(engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::ui::RectTransform>();
    // A full cell rather than BlockSize, so a touch in the gap between two blocks still lands on a
    // button.
    rect->sizeDelta = glm::vec2(collapse::CellSpacing);
    auto* image = root.AddComponent<engine::ui::Image>();
    image->color = glm::vec4(0.0f);  // unseen: the block under it shows
    auto* button = root.AddComponent<engine::ui::Button>();
    // Pressing leaves the size at 1, so the touch area does not shrink under the finger.
    button->pressedScale = 1.0f;
    root.AddComponent<SelectBlockButton>();
}

// A lit flame; the spent ones behind it are the bar's own (it keeps its place when hidden).
void BuildChance(engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = glm::vec2(ChanceSize);
    auto* image = root.AddComponent<engine::ui::Image>();
    image->picture = ChanceLit;
    image->raycastTarget = false;
    root.AddComponent<engine::anim::Animator>()->SetController(ChanceController(Calm()));
}

void BuildScoreLabel(engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = {360, 110};
    auto* text = root.AddComponent<engine::ui::Text>();
    text->fontSize = 64.0f;
    text->bold = true;
    text->outline = 5.0f;
    text->raycastTarget = false;
    text->color = {1.0f, 0.92f, 0.5f, 1.0f};
    auto* anim = root.AddComponent<engine::anim::Animator>();
    anim->SetController(LabelController(Calm()));
    auto* display = root.AddComponent<PointsGainedDisplay>();
    display->myText = text;
    display->myAnim = anim;
    display->sparkles = SparklesTemplate;
}

// A light burst: 14 sparks with low speed and weak gravity. The root has no area of its own.
void BuildSparkles(engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>()->sizeDelta = glm::vec2(0.0f);
    auto* burst = root.AddComponent<InterfaceBurst>();
    burst->picture = SparkPicture;
    burst->count = 14;
    burst->duration = 1.6f;
    burst->speed = {250.0f, 650.0f};
    burst->size = {26.0f, 52.0f};
    burst->gravity = 500.0f;
    burst->color = {1.0f, 0.9f, 0.45f, 1.0f};
}

// Coins leave two to three times as fast as the sparkles (700 to 1400 against 250 to 650) and fall
// over four times as hard (2200 against 500), which makes them look heavy.
void BuildCoinBurst(engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>()->sizeDelta = glm::vec2(0.0f);
    auto* burst = root.AddComponent<InterfaceBurst>();
    burst->picture = content::ui::Icons::Coin;
    burst->count = 22;
    burst->duration = 1.5f;
    burst->speed = {700.0f, 1400.0f};
    burst->size = {60.0f, 90.0f};
    burst->gravity = 2200.0f;
    burst->spread = 60.0f;
}

// A soft shower of sparks where a coin was picked up.
void BuildCoinPickup(engine::GameObject& root) {
    root.layer = EffectsLayer;
    auto* sparks = root.AddComponent<engine::render::ParticleSystem>();
    sparks->looping = false;
    sparks->duration = 0.6f;
    // Nothing is emitted over time; the sparks come from the single burst at time 0. Its 14
    // particles fill maxParticles exactly, so raise both numbers together.
    sparks->emissionRate = 0.0f;
    sparks->bursts = {{0.0f, 14}};
    sparks->maxParticles = 14;
    sparks->picture = SparkPicture;
    sparks->additive = true;
    // A spark may live 0.8 s, longer than the 0.6 s duration, so some can still be visible when
    // the duration is over.
    sparks->startLifetime = {0.4f, 0.8f};
    sparks->startSpeed = {1.5f, 3.5f};
    sparks->startSize = {0.25f, 0.45f};
    sparks->spreadAngle = 180.0f;
    sparks->startColor = {{1.0f, 0.85f, 0.35f, 1.0f}, {1.0f, 1.0f, 0.8f, 1.0f}};
    // The keys stay white and only alpha falls, so a spark fades out without changing hue.
    sparks->colorOverLife.keys = {{0.0f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
}

// A coin in a holder: the holder is what its maker moves and destroys.
void BuildCoin(engine::GameObject& root) {
    root.layer = EffectsLayer;
    engine::World& world = root.world();
    // Three levels: the holder, the coin with its collider and logic, and the sprite with its
    // spin. The spin squeezes localScale.x, and on a separate child it cannot squeeze the collider
    // too. The layer is set on each of the three.
    engine::GameObject* coinObject = world.CreateObject("Coin", &root.transform());
    coinObject->layer = EffectsLayer;
    engine::GameObject* sprite = world.CreateObject("Sprite", &coinObject->transform());
    sprite->layer = EffectsLayer;
    auto* renderer = sprite->AddComponent<engine::render::SpriteRenderer>();
    renderer->picture = content::ui::Icons::Coin;
    renderer->size = glm::vec2(2.2f);
    auto* spin = sprite->AddComponent<engine::anim::Animator>();
    // A flat picture seems to turn by narrowing to 0.15 and widening again, twice per 0.8 s loop.
    // The first and last keys are both 1, so the loop has no jump, and no key reaches 0, where the
    // picture would vanish.
    static const ControllerPtr spinning = [] {
        ControllerBuilder b("CoinSpin");
        b.Layer("Base").State(
            "Spin", ClipBuilder("Spin")
                        .Loop()
                        .Length(0.8f)
                        .Curve("", "localScale.x",
                               {{0, 1}, {0.2f, 0.15f}, {0.4f, 1}, {0.6f, 0.15f}, {0.8f, 1}},
                               Interpolation::Smooth)
                        .Build());
        return b.Build();
    }();
    spin->SetController(spinning);
    auto* coin = coinObject->AddComponent<Coin>();
    // In the climbs the pet's body touches it through a trigger; what falls out of the view is
    // cleared away with its holder (tag "Spook").
    coinObject->tag = "Spook";
    auto* touch = coinObject->AddComponent<engine::physics2d::CircleCollider2D>();
    // Much smaller than the picture, whose half-width is 1.1, so brushing the coin's edge does not
    // count as touching it.
    touch->radius = 0.4f;
    // A trigger reports the overlap without pushing the body that enters it.
    touch->isTrigger = true;
    coinObject->AddComponent<CoinContact2D>();
    coin->mySprite = sprite;
    coin->pickupEffect = CoinPickupTemplate;
    coin->scoreLabel = ScoreLabelTemplate;
}

// A row of three stars, the earned ones lit, the middle one raised.
void BuildStars(engine::GameObject& root, int earned) {
    auto* rect = root.AddComponent<engine::ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = {0.0f, 330.0f};
    rect->sizeDelta = {600, 240};
    for (int i = 0; i < 3; ++i) {
        const bool middle = i == 1;
        const float size = middle ? 230.0f : 180.0f;
        auto* star = engine::ui::CreateImage(&root.transform(), "Star" + std::to_string(i + 1),
                                             i < earned ? StarLit : StarDim, glm::vec2(size));
        star->raycastTarget = false;
        content::ui::Place(star, {0.5f, 0.5f},
                           {static_cast<float>(i - 1) * 200.0f, middle ? 30.0f : -10.0f});
        star->transform().SetLocalEulerAngles({0, 0, static_cast<float>(1 - i) * 12.0f});
    }
    root.AddComponent<engine::anim::Animator>()->SetController(StarsController(Calm()));
}

}  // namespace

// Call this before anything asks for one of these templates by name. It only hands over builders
// and creates no scene objects itself.
void RegisterMinigameTemplates() {
    engine::Resources& resources = engine::Resources::Shared();
    for (size_t i = 0; i < BlockTemplates.size(); ++i) {
        // Captured by value, because the builder runs after this loop's variables are gone.
        const int colour = static_cast<int>(i);
        resources.RegisterTemplate(
            BlockTemplates[i], [colour](engine::GameObject& root) { BuildBlock(root, colour); });
    }
    resources.RegisterTemplate(CellButtonTemplate, BuildCellButton);
    resources.RegisterTemplate(ChanceTemplate, BuildChance);
    resources.RegisterTemplate(ScoreLabelTemplate, BuildScoreLabel);
    resources.RegisterTemplate(SparklesTemplate, BuildSparkles);
    resources.RegisterTemplate(CoinTemplate, BuildCoin);
    resources.RegisterTemplate(CoinPickupTemplate, BuildCoinPickup);
    resources.RegisterTemplate(CoinBurstTemplate, BuildCoinBurst);
    for (size_t i = 0; i < StarTemplates.size(); ++i) {
        // The position in StarTemplates is the number of stars earned, so that array's order
        // carries meaning.
        const int earned = static_cast<int>(i);
        resources.RegisterTemplate(
            StarTemplates[i], [earned](engine::GameObject& root) { BuildStars(root, earned); });
    }
}

}  // namespace murkle::content::minigames
