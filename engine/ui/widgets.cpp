/*
 * Builds ready-made widget trees out of three helpers: Element makes a named child with a
 * RectTransform, Stretched makes one that fills its parent, and Flat puts a coloured, rounded
 * Image on it. The public functions stack these, add the behaviour component and point it at the
 * parts just made. Style values are copied into the parts while building. Bars and toggles are
 * refreshed last, once their references are in place.
 */
#include "engine/ui/widgets.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_module.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/style.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui {
namespace {

World& WorldOf(Transform* parent) {
    return parent ? parent->gameObject().world() : World::Current();
}

// Both sides must be positive, or the whole size is replaced: 300 x 0 gives the full fallback, not
// its height alone.
glm::vec2 OrDefault(glm::vec2 size, glm::vec2 fallback) {
    return size.x > 0.0f && size.y > 0.0f ? size : fallback;
}

RectTransform* Element(Transform* parent, std::string name, glm::vec2 size) {
    GameObject* o = WorldOf(parent).CreateObject(std::move(name), parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
}

RectTransform* Stretched(Transform* parent, std::string name) {
    RectTransform* rt = Element(parent, std::move(name), glm::vec2(0.0f));
    rt->StretchToParent();
    return rt;
}

Image* Flat(RectTransform* rt, glm::vec4 color, float radius, float shadow = 0.0f) {
    auto* image = rt->gameObject().AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->shadow = shadow;
    return image;
}

// A track with a fill area; the bar's parts shared by sliders and fill bars.
Slider* Bar(Transform* parent, std::string name, glm::vec2 size, bool withHandle) {
    const Style& s = Style::Current();
    size = OrDefault(size, s.sliderSize);
    // Taken after the fallback, so the ends are rounded for the final height: a bar 40 high gets
    // radius 20, a half circle at each end.
    const float radius = size.y * 0.5f;
    RectTransform* root = Element(parent, std::move(name), size);
    Flat(Stretched(&root->transform(), "Background"), s.trackColor, radius);
    RectTransform* area = Stretched(&root->transform(), "Fill Area");
    RectTransform* fill = Stretched(&area->transform(), "Fill");
    Flat(fill, s.accentColor, radius);
    auto* slider = root->gameObject().AddComponent<Slider>();
    slider->fillRect = fill;
    if (withHandle) {
        // The handle's centre travels the track's inner length.
        RectTransform* slide = Stretched(&root->transform(), "Handle Slide Area");
        // On a stretched rect sizeDelta is added to the parent's size, so a 400 x 40 bar gives a
        // slide area 360 wide.
        slide->sizeDelta.x = -size.y;
        RectTransform* handle = Stretched(&slide->transform(), "Handle");
        // Closing the horizontal anchors onto the left edge turns sizeDelta.x into a plain width,
        // while the height still adds to the parent's. For a bar 40 high that is 60 wide and 40 +
        // 20 = 60 high, a square that overhangs the track.
        handle->anchorMax.x = 0.0f;
        handle->sizeDelta = glm::vec2(size.y * 1.5f, size.y * 0.5f);
        Image* knob = Flat(handle, s.knobColor, size.y, s.buttonShadow * 0.5f);
        slider->handleRect = handle;
        slider->targetGraphic = knob;
    } else {
        slider->interactable = false;
    }
    slider->RefreshOnCanvas();
    return slider;
}

}  // namespace

Canvas* CreateCanvas(World& world, std::string name, int sortOrder) {
    GameObject* o = world.CreateObject(std::move(name));
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
}

EventSystem* CreateEventSystem(World& world) {
    GameObject* o = world.CreateObject("EventSystem");
    auto* es = o->AddComponent<EventSystem>();
    o->AddComponent<PointerInputModule>();
    return es;
}

RectTransform* CreateElement(Transform* parent, std::string name, glm::vec2 size) {
    return Element(parent, std::move(name), size);
}

Image* CreatePanel(Transform* parent, std::string name, glm::vec2 size) {
    const Style& s = Style::Current();
    return Flat(Element(parent, std::move(name), size), s.panelColor, s.panelRadius, s.panelShadow);
}

Image* CreateImage(Transform* parent, std::string name, std::string picture, glm::vec2 size) {
    Image* image = Flat(Element(parent, std::move(name), size), glm::vec4(1.0f), 0.0f);
    image->picture = std::move(picture);
    return image;
}

Text* CreateLabel(Transform* parent, std::string name, std::string text, float fontSize) {
    RectTransform* rt = Element(parent, std::move(name), glm::vec2(0.0f));
    auto* label = rt->gameObject().AddComponent<Text>();
    label->text = std::move(text);
    // Zero or less keeps the component's own font size. Text and size are both set before
    // PreferredSize measures them.
    if (fontSize > 0.0f) label->fontSize = fontSize;
    // Sized to its text until the game sizes it.
    rt->sizeDelta = label->PreferredSize();
    return label;
}

Button* CreateButton(Transform* parent, std::string name, std::string label, glm::vec2 size) {
    const Style& s = Style::Current();
    RectTransform* rt = Element(parent, std::move(name), OrDefault(size, s.buttonSize));
    Flat(rt, s.buttonColor, s.buttonRadius, s.buttonShadow);
    auto* button = rt->gameObject().AddComponent<Button>();
    RectTransform* labelRt = Stretched(&rt->transform(), "Label");
    labelRt->sizeDelta = glm::vec2(-2.0f * s.smallRadius, 0.0f);  // text keeps off the corners
    auto* text = labelRt->gameObject().AddComponent<Text>();
    text->text = std::move(label);
    text->bold = true;
    text->outline = s.labelOutline;
    return button;
}

Slider* CreateSlider(Transform* parent, std::string name, glm::vec2 size) {
    return Bar(parent, std::move(name), size, true);
}

Slider* CreateFillBar(Transform* parent, std::string name, glm::vec2 size) {
    return Bar(parent, std::move(name), size, false);
}

Toggle* CreateToggle(Transform* parent, std::string name, bool isOn, glm::vec2 asked) {
    const Style& s = Style::Current();
    const glm::vec2 size = asked.x > 0.0f && asked.y > 0.0f ? asked : s.toggleSize;
    RectTransform* rt = Element(parent, std::move(name), size);
    Flat(rt, s.trackColor, size.y * 0.5f);
    Image* on = Flat(Stretched(&rt->transform(), "On"), s.accentColor, size.y * 0.5f);
    // The track image on the root stays the target for presses, since the toggle sits on that
    // object; the knob is left out for the same reason.
    on->raycastTarget = false;
    // A tenth of the height is kept free around the knob: a switch 50 high has an inset of 5 and a
    // 40 x 40 knob.
    const float inset = size.y * 0.1f;
    RectTransform* knob = Element(&rt->transform(), "Knob", glm::vec2(size.y - 2.0f * inset));
    // Anchor and pivot share the left middle, so anchoredPosition.x is the gap between the track's
    // left edge and the knob's.
    knob->anchorMin = knob->anchorMax = knob->pivot = glm::vec2(0.0f, 0.5f);
    knob->anchoredPosition.x = inset;
    Image* knobImage = Flat(knob, s.knobColor, size.y, s.buttonShadow * 0.5f);
    knobImage->raycastTarget = false;
    auto* toggle = rt->gameObject().AddComponent<Toggle>();
    toggle->graphic = on;
    toggle->knob = knob;
    // Set once graphic and knob are known. No listener needs to hear about the starting state, so
    // the silent setter is used.
    toggle->SetIsOnWithoutNotify(isOn);
    toggle->RefreshOnCanvas();
    return toggle;
}

ScrollRect* CreateScrollView(Transform* parent, std::string name, glm::vec2 size, bool vertical) {
    const Style& s = Style::Current();
    RectTransform* rt = Element(parent, std::move(name), size);
    Flat(rt, s.trackColor, s.panelRadius);
    rt->gameObject().AddComponent<Mask>();
    RectTransform* content = Element(&rt->transform(), "Content", glm::vec2(0.0f));
    HorizontalOrVerticalLayoutGroup* group = nullptr;
    auto* fitter = content->gameObject().AddComponent<ContentSizeFitter>();
    if (vertical) {
        // Pinned to the viewport's top edge and as wide as it; with the pivot at the top, added
        // height extends the content downwards.
        content->anchorMin = {0.0f, 1.0f};
        content->anchorMax = {1.0f, 1.0f};
        content->pivot = {0.5f, 1.0f};
        group = content->gameObject().AddComponent<VerticalLayoutGroup>();
        group->childAlignment = Alignment::UpperCenter;
        // Only the scrolling axis is fitted; the other one stays tied to the viewport by the
        // anchors.
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    } else {
        content->anchorMin = {0.0f, 0.0f};
        content->anchorMax = {0.0f, 1.0f};
        content->pivot = {0.0f, 0.5f};
        group = content->gameObject().AddComponent<HorizontalLayoutGroup>();
        group->childAlignment = Alignment::MiddleLeft;
        fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    const float gap = s.smallRadius;
    // Both layouts share this through the base pointer. With a gap of 12, three rows of 100 need
    // 300 + 2 * 12 + 2 * 12 = 348.
    group->spacing = gap;
    group->padding = {gap, gap, gap, gap};
    auto* scroll = rt->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    return scroll;
}

}  // namespace engine::ui
