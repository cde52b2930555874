// The idle rewards screen, made from a template when the game opens with rewards to collect:
// a card over a dimmed screen with the time away, the pet's face and a clock, its energy bar,
// the souls and gems it reaped, the advert that doubles them and the collect button. Also the
// coin and gem bursts of collecting.
#include "content/interface.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "game/interface/interface.h"

namespace murkle::content::ui {

namespace {

using engine::ui::Style;

// A label hung from the top of the card.
engine::ui::Text* Label(engine::Transform* parent, const char* name, const char* text, float size,
                        glm::vec2 at, glm::vec2 box) {
    return ui::Label(parent, name, text, size, {0.5f, 1.0f}, at, box);
}

void BuildIdleScreen(engine::GameObject& root) {
    auto* screen = root.AddComponent<RectTransform>();
    screen->anchorMin = {0, 0};
    screen->anchorMax = {1, 1};
    screen->sizeDelta = {0, 0};
    auto* dim = engine::ui::CreatePanel(&root.transform(), "Dim", {0, 0});
    Fill(dim);
    dim->cornerRadius = 0;
    dim->shadow = 0;
    dim->color = {0.04f, 0.02f, 0.08f, 0.72f};  // catches every touch under the card

    auto* card = engine::ui::CreatePanel(&root.transform(), "IdleCard", {920, 1280});
    Place(card, {0.5f, 0.5f}, {0, 40});
    // Larger type widens the card to the screen's width.
    GrowWithType(card, {1.0f, 0.0f}, 1040.0f);
    engine::Transform* c = &card->transform();
    auto* idle = root.AddComponent<IdleCanvas>();

    const Style& style = Style::Current();
    auto* title =
        Label(c, "IdleTitle", "While you were away", style.titleFontSize, {0, -90}, {860, 110});
    title->bold = true;
    // Grows downward: a second line pushes the card's body down.
    title->gameObject().GetComponent<RectTransform>()->pivot.y = 1.0f;
    title->gameObject().GetComponent<RectTransform>()->anchoredPosition.y = -35.0f;
    GrowToText(title, 1000.0f, true);
    std::vector<engine::Component*> body;
    idle->timeAway = Label(c, "TimeAway", "", style.smallFontSize, {0, -185}, {860, 70});
    body.push_back(idle->timeAway.get());

    auto* face = engine::ui::CreateImage(c, "MurkleIcon", Icons::PetLively, {230, 230});
    Place(face, {0.5f, 1.0f}, {-120, -360});
    face->raycastTarget = false;
    body.push_back(face);
    idle->IconObject = face;
    idle->MurkleIconHigh = Icons::PetLively;
    idle->MurkleIconLow = Icons::PetTired;
    auto* clock = engine::ui::CreateImage(c, "Clock", Icons::ClockFace, {190, 190});
    Place(clock, {0.5f, 1.0f}, {140, -360});
    clock->raycastTarget = false;
    body.push_back(clock);
    auto* hand =
        engine::ui::CreateImage(&clock->transform(), "ClockHand", Icons::ClockHand, {190, 190});
    Place(hand, {0.5f, 0.5f}, {0, 0});
    hand->raycastTarget = false;
    idle->timerRotate = &hand->gameObject();

    body.push_back(Label(c, "EnergyCaption", "Energy spent reaping", style.smallFontSize, {0, -520},
                         {860, 60}));
    auto* bar = engine::ui::CreateFillBar(c, "IdleEnergy", {450, 100});
    Place(bar, {0.5f, 1.0f}, {0, -610});
    body.push_back(bar);
    idle->motivationBar = bar;

    struct Reward {
        const char* name;
        const char* icon;
        float x;
        engine::ObjectRef<engine::ui::Text>* label;
    };
    const Reward rewards[] = {{"SoulsCollected", Icons::Coin, -200, &idle->soulsCollected},
                              {"GemsCollected", Icons::Gem, 200, &idle->gemsCollected}};
    for (const Reward& r : rewards) {
        auto* icon = engine::ui::CreateImage(c, std::string(r.name) + "Icon", r.icon, {130, 130});
        Place(icon, {0.5f, 1.0f}, {r.x - 70, -780});
        icon->raycastTarget = false;
        auto* amount = Label(c, r.name, "0", style.titleFontSize, {r.x + 60, -780}, {220, 120});
        body.push_back(icon);
        body.push_back(amount);
        amount->bold = true;
        *r.label = amount;
    }

    Flow(card)->Grows(title)->Hangs(body);

    engine::ObjectRef<IdleCanvas> ref(idle);
    auto* ad = engine::ui::CreateButton(c, "WatchAd", "Double it with an advert", {760, 130});
    Place(ad, {0.5f, 0.0f}, {0, 300});
    GrowToText(ad, 1000.0f);
    ad->gameObject().GetComponent<engine::ui::Image>()->color = style.secondaryButtonColor;
    ad->onClick.AddListener([ref] {
        if (IdleCanvas* i = ref.get()) i->WatchAd();
    });
    ClickSound(ad);
    idle->adButton = &ad->gameObject();
    // Under the card, on the dimmed screen, clear of the rewards.
    idle->adNotice = AddAdvertNotice(&root.transform(), {0.5f, 0.0f}, {0, 210}, 860.0f);
    auto* collect = engine::ui::CreateButton(c, "Collect", "Collect", {520, 150});
    Place(collect, {0.5f, 0.0f}, {0, 120});
    collect->onClick.AddListener([ref] {
        if (IdleCanvas* i = ref.get()) i->UpdateMurkleInfo();
    });
    // The card pops in.
    AnimatePanel(card->gameObject(), false)->SetTrigger("Open");
}

// A shower of coins (or gems) in front of the camera, gone after a few seconds.
void BuildBurst(engine::GameObject& root, const char* picture) {
    root.transform().localPosition = {0.0f, 3.0f, -4.0f};
    auto* particles = root.AddComponent<engine::render::ParticleSystem>();
    particles->looping = false;
    particles->duration = 1.5f;
    particles->emissionRate = 0.0f;
    particles->bursts = {{0.0f, 24}};
    particles->maxParticles = 24;
    particles->picture = picture;
    particles->startLifetime = {1.0f, 1.6f};
    particles->startSpeed = {2.5f, 4.5f};
    particles->startSize = {0.35f, 0.5f};
    particles->spreadAngle = 60.0f;
    particles->gravityModifier = 0.6f;
    particles->startRotation = {0.0f, 360.0f};
    particles->angularVelocity = {-180.0f, 180.0f};
    particles->colorOverLife.keys = {
        {0.0f, glm::vec4(1)}, {0.8f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
    root.AddComponent<ParticleObjectSelfDestroy>();
}

}  // namespace

void RegisterIdleScreen() {
    engine::Resources& resources = engine::Resources::Shared();
    resources.RegisterTemplate(IdleScreenPath, BuildIdleScreen);
    resources.RegisterTemplate(CoinBurstPath,
                               [](engine::GameObject& root) { BuildBurst(root, Icons::Coin); });
    resources.RegisterTemplate(GemBurstPath,
                               [](engine::GameObject& root) { BuildBurst(root, Icons::Gem); });
}

}  // namespace murkle::content::ui
