#include "content/interface/interface_internal.h"
#include "game/audio/audio.h"

namespace murkle::content::ui {

RectTransform* Place(engine::Component* widget, glm::vec2 anchor, glm::vec2 position) {
    auto* r = widget->gameObject().GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->anchoredPosition = position;
    return r;
}

RectTransform* Fill(engine::Component* widget, float margin) {
    auto* r = widget->gameObject().GetComponent<RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->anchoredPosition = {0, 0};
    r->sizeDelta = {-2.0f * margin, -2.0f * margin};
    return r;
}

void ClickSound(engine::ui::Button* button) {
    button->onClick.AddListener([] {
        if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("ButtonPress");
    });
}

engine::anim::Animator* AnimatePanel(engine::GameObject& panel, bool startShown) {
    // Two shared controllers, made once: one for panels that start shown, one hidden.
    auto make = [](bool shownAtStart) {
        engine::anim::PanelAnimation look;
        look.startShown = shownAtStart;
        return engine::anim::MakePanelController(look);
    };
    static const engine::anim::ControllerPtr shown = make(true);
    static const engine::anim::ControllerPtr hidden = make(false);
    auto* animator = panel.GetComponent<engine::anim::Animator>();
    if (!animator) animator = panel.AddComponent<engine::anim::Animator>();
    animator->SetController(startShown ? shown : hidden);
    return animator;
}

}  // namespace murkle::content::ui
