// The controls on screen as a finger meets them: what is listed, in what order, with what
// rectangle, and which take a press.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

class ControlsTest : public UiTest {
protected:
    Button* ButtonAt(Transform* parent, const char* name, glm::vec2 centre, glm::vec2 size) {
        Button* b = CreateButton(parent, name, "", size);
        At(b->gameObject().GetComponent<RectTransform>(), centre);
        return b;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const ControlOnScreen& c : VisibleControls(world))
            out.push_back(c.name);
        return out;
    }
    const ControlOnScreen* Find(const std::vector<ControlOnScreen>& all, const char* name) {
        const auto it = std::find_if(all.begin(), all.end(),
                                     [&](const ControlOnScreen& c) { return c.name == name; });
        return it == all.end() ? nullptr : &*it;
    }
};

TEST_F(ControlsTest, ListsWhatShowsInDrawingOrderWithWhatAFingerCanPress) {
    ButtonAt(root(), "Low", {200, 200}, {100, 50});
    ButtonAt(root(), "Off", {400, 200}, {100, 100})->interactable = false;
    ButtonAt(root(), "Hidden", {600, 200}, {100, 100})->gameObject().SetActive(false);
    ButtonAt(root(), "Covered", {800, 200}, {100, 100});
    At(CreateImage(root(), "Cover", "", {200, 200})->gameObject().GetComponent<RectTransform>(),
       {800, 200});
    // A masked view: one button inside it, one scrolled far outside it.
    RectTransform* view = CreateElement(root(), "View", {200, 200});
    At(view, {300, 800});
    view->gameObject().AddComponent<Mask>();
    ButtonAt(&view->transform(), "Inside", {100, 100}, {100, 100});
    ButtonAt(&view->transform(), "Outside", {900, 100}, {100, 100});
    // A canvas drawn above the first one comes last.
    Canvas* top = CreateCanvas(world, "Top", 5);
    ButtonAt(&top->transform(), "OnTop", {900, 1700}, {120, 120});
    Frames(1);

    EXPECT_EQ(Names(), (std::vector<std::string>{"Low", "Off", "Covered", "Inside", "OnTop"}));
    const std::vector<ControlOnScreen> all = VisibleControls(world);
    struct Case {
        const char* name;
        bool interactable;
    };
    for (const Case c : {Case{"Low", true}, Case{"Off", false}, Case{"Covered", false},
                         Case{"Inside", true}, Case{"OnTop", true}}) {
        const ControlOnScreen* found = Find(all, c.name);
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->interactable, c.interactable) << c.name;
    }
    // 540 x 960 pixels, half a pixel a unit: "Low" spans 150..250 x 175..225 units.
    const Rect low = Find(all, "Low")->rect;
    EXPECT_NEAR(low.min.x, 75.0f / 540.0f, 1e-4f);
    EXPECT_NEAR(low.width(), 50.0f / 540.0f, 1e-4f);
    EXPECT_NEAR(low.min.y, 1.0f - 112.5f / 960.0f, 1e-4f);  // from the top
    EXPECT_NEAR(low.height(), 25.0f / 960.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::ui::testing
