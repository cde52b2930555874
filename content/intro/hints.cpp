// The hint holder: a ghostly pointing hand that bobs on what the player should touch, and a
// caption card saying what to do.
#include <algorithm>
#include <cmath>

#include "content/interface.h"
#include "content/intro.h"
#include "content/intro/intro_internal.h"
#include "engine/physics/physics.h"
#include "engine/render/pictures.h"
#include "engine/render/render.h"

namespace murkle::content::first_run {

namespace {

using engine::render::PictureCanvas;

// Builds hint holders and keeps them on their targets. MakeHint assembles the pointer, hand and
// caption card under one holder and gives it an animator and a HintPointer. The animator's clips
// decide when Pointer and Caption show and how the hand moves, while LateUpdate matches the
// current state's name to a step and sets the words and the pointer's place. ScreenPointOf turns
// the step's target name into the window pixel this needs.
constexpr glm::vec2 HandSize{180.0f, 240.0f};
constexpr glm::vec2 CaptionSize{920.0f, 150.0f};

// A hand with its index finger raised, fingertip at the top centre: drawn twice, a dark
// outline and the pale hand inside it.
void PaintHand(PictureCanvas& c) {
    const glm::vec4 edge{0.14f, 0.07f, 0.2f, 1.0f}, skin{0.97f, 0.94f, 1.0f, 1.0f},
        shade{0.82f, 0.76f, 0.9f, 1.0f};
    // Growing each shape and its corner radius by the same amount keeps the border even: 5 pixels
    // of the dark pass show round the pale one, which must be drawn second.
    auto hand = [&](float grow, const glm::vec4& colour, const glm::vec4& fold) {
        c.FillRoundedRect({66 - grow, 92 - grow}, {98 + grow, 188 + grow}, 16 + grow, colour, 1.5f);
        c.FillRoundedRect({34 - grow, 14 - grow}, {130 + grow, 112 + grow}, 30 + grow, colour,
                          1.5f);
        c.FillRoundedRect({14 - grow, 52 - grow}, {54 + grow, 78 + grow}, 13 + grow, colour, 1.5f);
        for (int k = 0; k < 3; ++k) {  // the folded fingers' knuckles
            const float y = 98.0f - 26.0f * static_cast<float>(k);
            c.FillCircle({116, y}, 16 + grow, fold, 1.5f);
        }
    };
    hand(5.0f, edge, edge);
    hand(0.0f, skin, shade);
    c.FillRoundedRect({72, 168}, {92, 182}, 6, {1, 0.86f, 0.9f, 1}, 1.5f);  // the nail
}

// A soft glowing ember for the pit's fire and its flare.
void PaintEmber(PictureCanvas& c) {
    c.RadialGradient({32, 32}, 31, {1, 1, 1, 1}, {1, 1, 1, 0});
    c.FillCircle({32, 32}, 7, {1, 1, 1, 1}, 5);
}

// Where the named object is on the screen, in window pixels.
bool ScreenPointOf(const std::string& name, glm::vec2& pixel) {
    // An interface control gives its pixels directly; another object is projected through the main
    // camera. On false LateUpdate hides the hand but keeps the caption.
    const engine::World& world = engine::World::Current();
    const engine::GameObject* object = world.Find(name);
    if (!object) return false;
    if (auto* rect = object->GetComponent<engine::ui::RectTransform>()) {
        pixel = rect->PixelRect().center();
        return true;
    }
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return false;
    glm::vec3 at = object->transform().position();
    if (const auto* shape = object->GetComponent<engine::physics::Collider>())
        at = shape->bounds().center;
    const glm::vec3 p = camera->WorldToScreenPoint(at);
    // A point behind the camera has no place on the screen, so its pixel is not used.
    if (p.z <= 0.0f) return false;
    pixel = glm::vec2(p);
    return true;
}

}  // namespace

void PaintHintPictures() {
    auto& pictures = engine::render::Pictures::Shared();
    // Both pictures are registered together, so the hand's name answers for the ember too.
    if (pictures.Known(PointingHand)) return;
    pictures.RegisterPainter(PointingHand, 150, 200, PaintHand);
    pictures.RegisterPainter(EmberPicture, 64, 64, PaintEmber);
}

void HintPointer::LateUpdate() {
    if (!animator || !root || !pointer) return;
    const std::string_view state = animator->GetCurrentStateName();
    const auto step = std::find_if(steps.begin(), steps.end(),
                                   [&](const HintStep& s) { return s.state == state; });
    // A state without a step, such as Hidden, leaves the words and the place as they were.
    if (step == steps.end()) return;
    if (caption && caption->text != step->caption) caption->text = step->caption;
    glm::vec2 pixel, local;
    const bool onTarget = !step->target.empty() && ScreenPointOf(step->target, pixel) &&
                          root->ScreenPointToLocal(pixel, local);
    // This switches Hand, while the clips switch its parent Pointer, so neither undoes the other.
    if (hand && hand->activeSelf() != onTarget) hand->SetActive(onTarget);
    if (!onTarget) return;
    // The fingertip rests just off the target's centre; from above the hand is turned over.
    pointer->anchoredPosition = local + glm::vec2(0.0f, step->fromBelow ? -60.0f : 10.0f);
    // Turning Pointer also turns the motion of its child: a clip offset of -45 lifts the turned
    // hand 45 above the target and drops the upright one 45 below it.
    pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, step->fromBelow ? 0.0f : 180.0f});
}

HintPointer* MakeHint(engine::Transform* parent, const char* name,
                      engine::anim::ControllerPtr controller, std::vector<HintStep> steps,
                      float captionY) {
    PaintHintPictures();
    auto* root = engine::ui::CreateElement(parent, name, {0, 0});
    root->StretchToParent();
    engine::GameObject& holder = root->gameObject();

    // The clips find their parts by path, so the names Pointer, Hand and Caption must match those
    // in the controllers.
    auto* pointer = engine::ui::CreateElement(&root->transform(), "Pointer", {0, 0});
    ui::Place(pointer, {0.5f, 0.5f}, {0, 0});
    auto* hand = engine::ui::CreateImage(&pointer->transform(), "Hand", PointingHand, HandSize);
    // The hand lies over the control it points at and must let the touch through.
    hand->raycastTarget = false;
    auto* handRect = hand->gameObject().GetComponent<engine::ui::RectTransform>();
    // With the pivot on the top edge, Pointer's half turn swings the hand about its fingertip.
    handRect->pivot = {0.5f, 1.0f};  // the fingertip
    handRect->anchoredPosition = {0, 0};

    auto* card = engine::ui::CreatePanel(&root->transform(), "Caption", CaptionSize);
    ui::Place(card, {0.5f, 1.0f}, {0, captionY});
    card->raycastTarget = false;
    card->color.a = 0.92f;
    auto* text = ui::Label(&card->transform(), "Text", "", 52.0f, {0.5f, 0.5f}, {0, 0},
                           CaptionSize - glm::vec2(60, 20));
    text->bold = true;
    text->raycastTarget = false;

    auto* animator = holder.AddComponent<engine::anim::Animator>();
    animator->SetController(std::move(controller));
    auto* hint = holder.AddComponent<HintPointer>();
    hint->steps = std::move(steps);
    hint->animator = animator;
    hint->root = root;
    hint->pointer = pointer;
    hint->hand = &hand->gameObject();
    hint->caption = text;
    return hint;
}

}  // namespace murkle::content::first_run
