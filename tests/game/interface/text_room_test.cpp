// The layout helpers that make room for larger type: with the type scaled up, a card's title
// takes a second line and what hangs under it moves down as the card grows, a button widens to
// its name, and a grid of names goes to fewer columns; at the normal size each stays as built.
#include "engine/render/draw2d.h"
#include "tests/game/interface/interface_fixture.h"

namespace murkle {
namespace {

using engine::ui::RectTransform;
using TextRoom = testing::InterfaceWorld;

RectTransform* RectOf(engine::Component* c) {
    return c->gameObject().GetComponent<RectTransform>();
}

TEST_F(TextRoom, LargerTypeGrowsTheCardTheButtonAndTheGridThatHoldIt) {
    namespace ui = content::ui;
    const std::string words = "A title that fills its line";
    // One line at the normal size, too wide for it when 1.3 times larger.
    const float line = engine::render::TextWidth(words, 60.0f, true) * 1.1f;
    auto* card = engine::ui::CreatePanel(canvas, "Card", {line, 400});
    auto* title =
        ui::Label(&card->transform(), "Title", words, 60.0f, {0.5f, 1.0f}, {0, -20}, {line, 80});
    title->bold = true;
    RectOf(title)->pivot.y = 1.0f;
    ui::GrowToText(title, 0.0f, true)->width = false;
    auto* body = ui::Label(&card->transform(), "Body", "Under it", 40.0f, {0.5f, 1.0f}, {0, -150},
                           {line, 60});
    ui::Flow(card)->Grows(title)->HangsTheRest();

    auto* button = engine::ui::CreateButton(&card->transform(), "Go", "Carry on", {0, 100});
    const auto* label = button->gameObject().GetComponentInChildren<engine::ui::Text>();
    const float type = label->fontSize;
    RectOf(button)->sizeDelta.x =
        engine::render::TextWidth("Carry on", type, label->bold) + 41.0f;  // holds it
    ui::GrowToText(button);

    auto* grid = engine::ui::CreateElement(canvas, "Grid", {1020, 100});
    auto* layout = grid->gameObject().AddComponent<engine::ui::GridLayoutGroup>();
    layout->cellSize = {320, 100};
    layout->spacing = {30, 20};
    layout->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->gameObject().AddComponent<ui::FitGridColumns>();
    for (const char* name : {"Evolution", "Horns", "Scythes", "Skulls", "Wings", "Misc"})
        engine::ui::CreateButton(&grid->transform(), name, name, {320, 100});
    const float widest = engine::render::TextWidth("Evolution", type, label->bold) + 46.0f;
    ASSERT_LT(widest, 320.0f) << "three across at the normal size";
    ASSERT_GT(widest * 1.3f, 320.0f) << "not at the larger size";

    const glm::vec2 cardBuilt = RectOf(card)->sizeDelta;
    const float bodyBuilt = RectOf(body)->anchoredPosition.y;
    const float buttonBuilt = RectOf(button)->sizeDelta.x;
    const struct {
        float scale;
        bool grown;
    } cases[] = {{1.0f, false}, {1.3f, true}, {1.0f, false}};  // and back again
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        engine::ui::Style::Current().textScale = c.scale;
        Run(0.1f);
        const float titleGrowth = RectOf(title)->sizeDelta.y - 80.0f;
        EXPECT_FLOAT_EQ(title->ShownFontSize(), 60.0f * c.scale) << "the whole growth";
        EXPECT_TRUE(title->ShownFits());
        EXPECT_EQ(titleGrowth > 0.0f, c.grown) << "a second line";
        EXPECT_FLOAT_EQ(RectOf(body)->anchoredPosition.y, bodyBuilt - titleGrowth);
        EXPECT_FLOAT_EQ(RectOf(card)->sizeDelta.y, cardBuilt.y + titleGrowth);
        EXPECT_FLOAT_EQ(label->ShownFontSize(), type * c.scale);
        EXPECT_EQ(RectOf(button)->sizeDelta.x > buttonBuilt, c.grown);
        EXPECT_EQ(layout->constraintCount, c.grown ? 2 : 3);
        EXPECT_FLOAT_EQ(RectOf(grid)->sizeDelta.y, c.grown ? 340.0f : 220.0f) << "its rows";
    }
}

}  // namespace
}  // namespace murkle
