// Play mode's templates: each toy (its one mesh on a child), the burst bag's two halves with
// their bodies, the sparkle of a used-up item and the sand, the two controls of a picked item and
// the price plaque of the toy buttons.
#include <glm/gtc/constants.hpp>

#include "content/common.h"
#include "content/interface.h"
#include "content/play/play_internal.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/play/play.h"

namespace murkle::content::play {
namespace {

using engine::GameObject;
using engine::render::ParticleSystem;

// The mesh brings its own vertex colours, so the base colour is plain white and each part keeps
// the tint it was built with. The mesh sits on a child named "Model", which leaves the root's
// transform free for whoever places the toy.
void ToyTemplate(GameObject& root, const Toy& toy) {
    engine::render::Material look = ItemFinish();
    look.baseColor = glm::vec4(1.0f);
    engine::render::AddMeshPart(root, "Model", ToyMesh(toy), look);
}

// The body goes on the root and the mesh on a child, so whatever moves the root carries the
// visible half with it. No velocity is set here, so a half only flies apart if the code that
// creates it gives it a push.
void BagHalf(GameObject& root, bool top) {
    engine::render::Material look = ItemFinish();
    look.baseColor = glm::vec4(1.0f);
    engine::render::AddMeshPart(root, "Half", BagHalfMesh(top), look);
    auto* body = root.AddComponent<engine::physics::Rigidbody>();
    body->angularDrag = 0.5f;
}

// A one-shot puff: the emission rate is zero, so every particle comes from the single burst at
// time 0. The particle limit equals that count, so the whole burst fits. Speed and size are upper
// ends of a range: a speed of 3.0 gives 1.2 to 3.0, and a size of 0.2 gives 0.12 to 0.2.
void Burst(GameObject& root, int count, glm::vec4 from, glm::vec4 to, float gravity, float speed,
           float size) {
    auto* p = root.AddComponent<ParticleSystem>();
    p->looping = false;
    p->duration = 1.2f;
    p->emissionRate = 0.0f;
    p->bursts = {{0.0f, count}};
    p->maxParticles = count;
    p->startLifetime = {0.6f, 1.3f};
    p->startSpeed = {speed * 0.4f, speed};
    p->startSize = {size * 0.6f, size};
    p->startColor = {from, to};
    p->spreadAngle = 180.0f;
    p->gravityModifier = gravity;
    p->drag = 0.8f;
    p->sizeOverLife.keys = {{0.0f, 1.0f}, {1.0f, 0.2f}};
    // Full opacity holds for the first 60% of a life and then fades out, so a particle living one
    // second starts to vanish after 0.6 seconds.
    p->colorOverLife.keys = {
        {0.0f, glm::vec4(1)}, {0.6f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
}

// The drag control lies over the floating item, wherever it floats, so a press on the item
// takes it.
class OverPlayItem : public engine::Component {
public:
    static constexpr int ExecutionOrder = 900;  // before the canvases lay out

protected:
    // Repeated each frame because the item moves. With no play, no held item, no camera or no
    // canvas the control stays where it was last put.
    void LateUpdate() override {
        const CameraOverlayPlay* play = CameraOverlayPlay::Instance();
        const engine::render::Camera* camera = engine::render::Camera::main();
        auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
        engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
        if (!play || !play->toyObject || !camera || !canvas) return;
        const glm::vec3 p = camera->WorldToScreenPoint(play->toyObject->transform().position());
        // Both anchors go to the parent's (0, 0) corner, so the offset below is a plain distance
        // from that corner.
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        // Screen pixels become canvas units: at a scale factor of 0.5, pixel (270, 400) is
        // position (540, 800). The depth in p.z is dropped.
        rect->anchoredPosition = glm::vec2(p) / canvas->scaleFactor();
    }
};

void DragControl(GameObject& root) {
    auto* rect = root.AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = {300, 300};
    auto* catcher = root.AddComponent<engine::ui::Image>();
    catcher->color = {1, 1, 1, 0};  // unseen: the item itself is what the player sees
    auto* button = root.AddComponent<engine::ui::Button>();
    root.AddComponent<InitButton>()->isItem = true;
    root.AddComponent<OverPlayItem>();
    // The listener holds an ObjectRef instead of a raw pointer, and a press does nothing once the
    // component is gone. InitButton must be added before this line, or there is nothing to refer
    // to.
    engine::ObjectRef<InitButton> control(root.GetComponent<InitButton>());
    button->onClick.AddListener([control] {
        if (InitButton* c = control.get()) c->Pressed();
    });
}

void PutBackControl(GameObject& root) {
    auto* rect = root.AddComponent<engine::ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
    rect->sizeDelta = {360, 120};
    rect->anchoredPosition = {0, 120};
    auto* image = root.AddComponent<engine::ui::Image>();
    const engine::ui::Style& style = engine::ui::Style::Current();
    image->color = style.secondaryButtonColor;
    // Half of the 120 height, which rounds the ends completely; change both together.
    image->cornerRadius = 60.0f;
    image->shadow = 8.0f;
    auto* button = root.AddComponent<engine::ui::Button>();
    auto* label = engine::ui::CreateLabel(&root.transform(), "Label", "Put back", 48.0f);
    label->bold = true;
    label->outline = style.labelOutline;
    ui::Fill(label);
    // The label covers the whole button, so it must not take the press meant for the button under
    // it.
    label->raycastTarget = false;
    root.AddComponent<InitButton>()->isItem = false;
    engine::ObjectRef<InitButton> control(root.GetComponent<InitButton>());
    button->onClick.AddListener([control] {
        if (InitButton* c = control.get()) c->Pressed();
    });
    ui::ClickSound(button);
}

// The backing, coin and amount all refuse raycasts, so the plaque never takes a press from the toy
// button it lies on.
void Plaque(GameObject& root) {
    auto* rect = root.AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = {150, 58};
    auto* backing = root.AddComponent<engine::ui::Image>();
    backing->cornerRadius = 29.0f;
    backing->shadow = 4.0f;
    backing->raycastTarget = false;
    auto* coin = engine::ui::CreateImage(&root.transform(), "Coin", ui::Icons::Coin, {54, 54});
    coin->raycastTarget = false;
    ui::Place(coin, {0.0f, 0.5f}, {30, 0});
    auto* amount = engine::ui::CreateLabel(&root.transform(), "Amount", "0", 40.0f);
    amount->bold = true;
    amount->raycastTarget = false;
    amount->gameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta = {90, 58};
    ui::Place(amount, {0.5f, 0.5f}, {22, 0});
    auto* plaque = root.AddComponent<ToyPricePlaque>();
    plaque->amountText = amount;
    plaque->backing = backing;
}

}  // namespace

// Safe to call again: the plaque is registered last, so finding it means everything before it is
// there too. Keep it last when adding templates.
void RegisterPlayTemplates() {
    engine::Resources& r = engine::Resources::Shared();
    if (r.FindTemplate(PlaquePath)) return;
    for (const Toy& toy : Toys()) {
        // The lambda keeps this pointer long after the loop. It stays valid because Toys() returns
        // a static list that nobody can change.
        const Toy* t = &toy;
        r.RegisterTemplate(std::string(ToyFolder) + toy.name,
                           [t](GameObject& root) { ToyTemplate(root, *t); });
    }
    r.RegisterTemplate(BagTopPath, [](GameObject& root) { BagHalf(root, true); });
    r.RegisterTemplate(BagLowerPath, [](GameObject& root) { BagHalf(root, false); });
    r.RegisterTemplate(SparklePath, [](GameObject& root) {
        // Slightly negative gravity lets the sparkle drift up, while the sand below uses 0.6 and
        // falls.
        Burst(root, 36, {1.0f, 0.95f, 0.55f, 1}, {1.0f, 0.75f, 0.95f, 1}, -0.1f, 3.0f, 0.2f);
        root.GetComponent<ParticleSystem>()->additive = true;
    });
    r.RegisterTemplate(SandPath, [](GameObject& root) {
        Burst(root, 90, {0.92f, 0.80f, 0.55f, 1}, {0.75f, 0.60f, 0.38f, 1}, 0.6f, 4.5f, 0.16f);
    });
    r.RegisterTemplate(DragControlPath, DragControl);
    r.RegisterTemplate(PutBackControlPath, PutBackControl);
    r.RegisterTemplate(PlaquePath, Plaque);
}

}  // namespace murkle::content::play
