// The help panel's extras: a page, reached from the topic menu, that opens the two tool play
// fields. They are play areas of their own, with no rewards, for trying the methods' tools.
#include "content/interface.h"
#include "engine/core/world.h"

namespace murkle::content::ui {

// Builds the page hidden, and the button on the menu that opens it. Two listeners swap the page
// and the menu, turning one off before the other on.
void BuildExtrasPage(engine::Transform* card, engine::GameObject* menu) {
    const engine::ui::Style& style = engine::ui::Style::Current();
    engine::ui::RectTransform* page = engine::ui::CreateElement(card, "ExtrasPage", {0, 0});
    page->StretchToParent();
    engine::Transform* p = &page->transform();
    Label(p, "Title", "Extras", style.titleFontSize, {0.5f, 1.0f}, {0, -150}, {800, 100})->bold =
        true;
    auto* text = Label(p, "Text",
                       "Two play fields for trying out the reaper's tools. They give no rewards: "
                       "they are just for fun.",
                       style.smallFontSize * 1.05f, {0.5f, 1.0f}, {0, -300}, {820, 180});
    text->color = {style.textColor.r, style.textColor.g, style.textColor.b, 0.85f};
    struct Field {
        const char* button;
        const char* label;
        const char* scene;
        float y;
    };
    // The y values are offsets from the page's top edge. Buttons 150 tall at 200 apart leave a gap
    // of 50.
    const Field fields[] = {{"ExtrasToolField", "Soul Field", "ToolPlayField", -560},
                            {"ExtrasClawField", "Claw Field", "ForceClawField", -760}};
    for (const Field& f : fields) {
        auto* button = engine::ui::CreateButton(p, f.button, f.label, {620, 150});
        Place(button, {0.5f, 1.0f}, {0, f.y});
        // The listener keeps its own copy of the name, because the fields array is gone once this
        // function returns.
        const std::string scene = f.scene;
        button->onClick.AddListener([scene] { engine::World::Current().LoadScene(scene); });
        ClickSound(button);
    }
    // The listeners outlive this function, so they hold references and test them before each use.
    engine::ObjectRef<engine::GameObject> menuRef(menu), pageRef(&page->gameObject());
    auto* back = engine::ui::CreateButton(p, "ExtrasBack", "Back", {340, 130});
    Place(back, {0.5f, 0.0f}, {0, 110});
    back->gameObject().GetComponent<engine::ui::Image>()->color = style.secondaryButtonColor;
    back->onClick.AddListener([menuRef, pageRef] {
        if (pageRef) pageRef->SetActive(false);
        if (menuRef) menuRef->SetActive(true);
    });
    ClickSound(back);
    // Hidden last, so the topic menu is what shows first.
    page->gameObject().SetActive(false);

    // The way in: a button at the topic menu's foot, under the topics.
    auto* open = engine::ui::CreateButton(&menu->transform(), "Extras", "Extras", {360, ThumbSide});
    Place(open, {0.5f, 0.0f}, {0, 110});
    open->gameObject().GetComponent<engine::ui::Image>()->color = style.secondaryButtonColor;
    open->onClick.AddListener([menuRef, pageRef] {
        if (menuRef) menuRef->SetActive(false);
        if (pageRef) pageRef->SetActive(true);
    });
    ClickSound(open);
}

}  // namespace murkle::content::ui
