/*
 * Shared helpers that the interface's builders use to place widgets, fit them to the canvas and
 * wire up their common behaviour. The builders that make a notice or a caption leave the outer
 * holder active and hide only the part that is seen, so the component on the holder can bring it
 * back. Animators go through FollowMotionSetting, which keeps a lively and a calm controller side
 * by side and lets MotionTwins change between them while the game runs. The change waits until the
 * animator rests in a named state, so both controllers need a state of that name.
 */
#include <algorithm>

#include "content/interface.h"
#include "game/audio/audio.h"
#include "game/comfort/comfort.h"
#include "game/interface/interface.h"

namespace murkle::content::ui {

// Both anchors meet at one point, so sizeDelta is the widget's real size and position is the
// offset of its pivot from that point. The size is left alone; callers set it through the returned
// transform. The object must already have a RectTransform.
RectTransform* Place(engine::Component* widget, glm::vec2 anchor, glm::vec2 position) {
    auto* r = widget->gameObject().GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->anchoredPosition = position;
    return r;
}

// With the anchors at the parent's corners, sizeDelta is the difference from the parent's size. A
// margin of 10 gives -20 on each axis, which is 10 a side when the pivot is in the middle.
RectTransform* Fill(engine::Component* widget, float margin) {
    auto* r = widget->gameObject().GetComponent<RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->anchoredPosition = {0, 0};
    r->sizeDelta = {-2.0f * margin, -2.0f * margin};
    return r;
}

engine::ui::Text* Label(engine::Transform* parent, const char* name, const std::string& text,
                        float size, glm::vec2 anchor, glm::vec2 at, glm::vec2 box) {
    auto* label = engine::ui::CreateLabel(parent, name, text, size);
    Place(label, anchor, at)->sizeDelta = box;
    return label;
}

// The largest scale at which the content fits on both axes, up to most. The margin is taken once
// from each axis, so it is the total for both sides. A canvas of 1080 by 1920, no margin and a
// size of 1200 by 1600 give 0.9 and 1.2, so the answer is 0.9 when most is 1. Without a canvas the
// scale stays 1.
float FitToScreen::Scale() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    const engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return 1.0f;
    const glm::vec2 room = canvas->size() - margin;
    const RectTransform* measured = measure.get();
    const glm::vec2 fit =
        room / glm::max(measured ? measured->rect().size() : size, glm::vec2(1.0f));
    // The size is at least 1 on each axis, so the division holds for an empty rect. The floor of
    // 0.1 keeps the scale positive even when the margin is larger than the canvas.
    return std::max(0.1f, std::min({most, fit.x, fit.y}));
}

void FitToScreen::Refit() {
    const float s = Scale();
    transform().localScale = glm::vec3(s, s, 1.0f);
}

engine::Transform* FitHolder(engine::Transform* parent, const char* name, glm::vec2 size,
                             glm::vec2 margin, float most) {
    auto* holder = engine::ui::CreateElement(parent, name, size);
    Place(holder, {0.5f, 0.5f}, {0, 0});
    auto* fit = holder->gameObject().AddComponent<FitToScreen>();
    fit->size = size;
    fit->margin = margin;
    fit->most = most;
    return &holder->transform();
}

// The audio centre is looked up at each press, so a button may be built before there is one.
void ClickSound(engine::ui::Button* button) {
    button->onClick.AddListener([] {
        if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("ButtonPress");
    });
}

namespace {

// Checks the setting when enabled and on each update, and gives the animator the matching
// controller.
class MotionTwins : public engine::Component {
public:
    engine::ObjectRef<engine::anim::Animator> animator;
    engine::anim::ControllerPtr lively, calm;
    std::string rest;
    bool isCalm = false;

protected:
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow() {
        const bool wanted = Comfort::Instance().settings().reducedMotion;
        engine::anim::Animator* a = animator.get();
        // A change that comes in the middle of an animation is not lost: isCalm keeps its old
        // value until the swap is made, so the next update tries again.
        if (wanted == isCalm || !a || a->IsInTransition() || !a->IsInState(rest)) return;
        a->SetController(wanted ? calm : lively);
        a->Play(rest, 0);
        isCalm = wanted;
    }
};

}  // namespace

// The first controller is set at once, without waiting for the rest state. A second call on the
// same object reuses its MotionTwins and replaces the pair.
void FollowMotionSetting(engine::anim::Animator& animator, engine::anim::ControllerPtr lively,
                         engine::anim::ControllerPtr calm, const char* rest) {
    auto* twins = animator.gameObject().GetComponent<MotionTwins>();
    if (!twins) twins = animator.gameObject().AddComponent<MotionTwins>();
    twins->animator = &animator;
    twins->lively = std::move(lively);
    twins->calm = std::move(calm);
    twins->rest = rest;
    twins->isCalm = Comfort::Instance().settings().reducedMotion;
    animator.SetController(twins->isCalm ? twins->calm : twins->lively);
}

void AddCaptions(engine::Transform* parent, glm::vec2 anchor, glm::vec2 at) {
    const engine::ui::Style& style = engine::ui::Style::Current();
    // The holder stays active to follow the captions; the card under it comes and goes.
    engine::GameObject* holder = parent->gameObject().world().CreateObject("Captions", parent);
    Place(holder->AddComponent<RectTransform>(), anchor, at)->sizeDelta = {700, 110};
    auto* card = engine::ui::CreatePanel(&holder->transform(), "CaptionCard", {700, 110});
    Fill(card);
    card->color = {0.06f, 0.03f, 0.10f, 0.78f};
    card->cornerRadius = 40.0f;
    card->raycastTarget = false;
    auto* text = Label(&card->transform(), "SoundCaption", "", style.bodyFontSize, {0.5f, 0.5f},
                       {0, 0}, {660, 100});
    text->bold = true;
    auto* view = holder->AddComponent<CaptionView>();
    view->label = engine::ObjectRef<engine::Component>(text);
    view->card = &card->gameObject();
    card->gameObject().SetActive(false);
}

engine::anim::Animator* AnimatePanel(engine::GameObject& panel, bool startShown, bool vanish) {
    // Eight shared controllers, made once each: shown or hidden at first, fading or shrinking
    // away to nothing (for holders of several widgets, which have no colour of their own), and
    // for less motion a plain fade (or, with nothing to fade, at once) with no change of size.
    auto make = [](bool shownAtStart, bool toNothing, bool calm) {
        engine::anim::PanelAnimation look;
        look.startShown = shownAtStart;
        if (toNothing) {
            look.hiddenScale = glm::vec3(0.0f);
            look.fade = false;
            if (calm) look.duration = 0.0f;
        } else if (calm) {
            look.hiddenScale = look.shownScale;
        }
        return engine::anim::MakePanelController(look);
    };
    // Indexed by shown at start, then vanish, then calm. For startShown false and vanish true the
    // pair is controllers[0][1], whose second entry is the calm one.
    static const engine::anim::ControllerPtr controllers[2][2][2] = {
        {{make(false, false, false), make(false, false, true)},
         {make(false, true, false), make(false, true, true)}},
        {{make(true, false, false), make(true, false, true)},
         {make(true, true, false), make(true, true, true)}}};
    auto* animator = panel.GetComponent<engine::anim::Animator>();
    if (!animator) animator = panel.AddComponent<engine::anim::Animator>();
    const auto& twins = controllers[startShown ? 1 : 0][vanish ? 1 : 0];
    FollowMotionSetting(*animator, twins[0], twins[1]);
    return animator;
}

AdvertNotice* AddAdvertNotice(engine::Transform* parent, glm::vec2 anchor, glm::vec2 at,
                              float width) {
    const engine::ui::Style& style = engine::ui::Style::Current();
    // The holder stays active to keep time; the box under it comes and goes.
    engine::GameObject* holder = parent->gameObject().world().CreateObject("AdvertNotice", parent);
    Place(holder->AddComponent<RectTransform>(), anchor, at)->sizeDelta = {width, 120};
    auto* panel = engine::ui::CreatePanel(&holder->transform(), "AdvertNoticeBox", {width, 120});
    Fill(panel);
    panel->color = {0.16f, 0.08f, 0.22f, 0.92f};
    panel->raycastTarget = false;
    auto* text = Label(&panel->transform(), "AdvertNoticeText", "", style.smallFontSize,
                       {0.5f, 0.5f}, {0, 0}, {width - 40.0f, 110});
    text->raycastTarget = false;
    auto* notice = holder->AddComponent<AdvertNotice>();
    notice->message = text;
    notice->box = &panel->gameObject();
    panel->gameObject().SetActive(false);
    return notice;
}

}  // namespace murkle::content::ui
