// The main screen's layout on a 9:16 phone: every label of the main buttons inside the screen,
// and the settings panel's version line clear of its Close button.
#include "content/scenes.h"
#include "engine/input/input.h"
#include "engine/render/draw2d.h"
#include "game/session/session.h"
#include "tests/game/interface/interface_fixture.h"

namespace murkle {
namespace {

struct Box {
    glm::vec2 min, max;
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// An element's box in window pixels. A label's box is as wide as its widest line (a word too
// long for its frame spills out of it) and as tall as its lines, about the frame's centre.
Box BoxOf(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    const engine::ui::Rect pixels = rect->PixelRect();
    glm::vec2 size = pixels.max - pixels.min;
    if (const auto* text = object.GetComponent<engine::ui::Text>()) {
        const float scale = size.x / std::max(rect->width(), 1e-3f);
        size = {engine::render::TextWidth(text->text, text->fontSize, text->bold) * scale,
                std::min(size.y, text->PreferredSize().y * scale)};
    }
    const glm::vec2 centre = 0.5f * (pixels.min + pixels.max);
    return {centre - 0.5f * size, centre + 0.5f * size};
}

bool Within(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        if (t == &ancestor.transform()) return true;
    return false;
}

class MainLayout : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Of(world).SetScreenSize({540.0f, 960.0f});
        content::RegisterData();
        auto* control = world.CreateObject("GameControl")->AddComponent<GameControl>();
        InstallSession(*control);
        control->loadSavedData = false;
        content::BuildMainInterface(world);
        for (int i = 0; i < 90; ++i)
            world.Step(1.0f / 60.0f);  // the main buttons have opened
        engine::ui::UpdateCanvasLayouts(world);
    }
    engine::GameObject* Named(const std::string& name, const engine::GameObject* under = nullptr) {
        for (const auto& o : world.objects())
            if (o->name == name && (!under || Within(*o, *under))) return o.get();
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    engine::World world;
};

TEST_F(MainLayout, MainButtonLabelsStayInsideTheScreen) {
    const engine::GameObject* row = Named("MainButtons");
    ASSERT_NE(row, nullptr);
    for (const char* button : {"Customise", "Toys", "Reap", "Quests", "Sets"}) {
        SCOPED_TRACE(button);
        engine::GameObject* control = Named(button, row);
        ASSERT_NE(control, nullptr);
        engine::Transform* label = control->transform().Find("Caption");
        ASSERT_NE(label, nullptr);
        const Box box = BoxOf(label->gameObject());
        EXPECT_GE(box.min.x, 8.0f) << "a little margin from the screen's edge";
        EXPECT_LE(box.max.x, 540.0f - 8.0f);
    }
}

TEST_F(MainLayout, TheVersionLineIsClearOfClose) {
    engine::GameObject* panel = Named("SettingsPanel");
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    world.Step(1.0f / 60.0f);
    engine::ui::UpdateCanvasLayouts(world);
    engine::GameObject* version = Named("Version", panel);
    engine::GameObject* close = Named("Close", panel);
    ASSERT_TRUE(version && close);
    ASSERT_FALSE(version->GetComponent<engine::ui::Text>()->text.empty());
    EXPECT_FALSE(BoxOf(*version).Overlaps(BoxOf(*close)));
}

}  // namespace
}  // namespace murkle
