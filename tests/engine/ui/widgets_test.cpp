// Widget state from code and from taps: slider values and their notifications, toggles, click
// lists, and controls that are not interactable.
#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using WidgetTest = UiTest;

// A value can change in two ways: a new one is set, or a limit moves past the one held. Both must
// reach the listener inside the setter call, which is why the notices are compared without
// stepping a frame.
TEST_F(WidgetTest, SliderClampsRoundsAndNotifiesOnEveryChange) {
    Slider* bar = CreateFillBar(root(), "Bar", {300, 50});
    // Set before anyone listens: nothing is told (the eye colour sliders rely on it).
    bar->SetMaxValue(420);
    // The maximum is raised first because setting a value clamps it to the limits in force at that
    // moment.
    bar->SetValue(100);
    std::vector<float> told;
    bar->onValueChanged.AddListener([&](float v) { told.push_back(v); });

    bar->SetWholeNumbers(true);  // 100 is whole already: no change, no notice
    struct Step {
        float set;
        float stored;
    };
    // Halves round to the even neighbour: 2.5 gives 2, while 3.5 and 4.5 both give 4. Starting
    // from 100, the stored values change five times, so the notices are 2, 4, 0, 420 and 8.
    const std::vector<Step> steps = {
        {2.4f, 2}, {2.5f, 2}, {3.5f, 4}, {4.5f, 4}, {-7, 0}, {1000, 420}, {419.6f, 420}, {7.9f, 8},
    };
    std::vector<float> expected;
    // The expected notices come from comparing stored values, not the ones asked for: 2.5 after
    // 2.4 is a new request but stores 2 again, so it adds nothing.
    for (const Step& s : steps) {
        const float before = bar->value();
        bar->SetValue(s.set);
        EXPECT_EQ(bar->value(), s.stored) << "set " << s.set;
        if (s.stored != before) expected.push_back(s.stored);
    }
    EXPECT_EQ(told, expected) << "one notice per change, at once, none for an unchanged value";

    told.clear();
    bar->SetValueWithoutNotify(300);
    bar->SetMaxValue(240);  // the limit moves under the value: clamped and told
    bar->SetMinValue(0);    // unchanged
    EXPECT_EQ(told, std::vector<float>{240});
    // Rounding has to go off first, or 60.25 would be stored as 60.
    bar->SetWholeNumbers(false);
    bar->SetValue(60.25f);
    EXPECT_EQ(bar->value(), 60.25f);
    EXPECT_FLOAT_EQ(bar->normalizedValue(), 60.25f / 240.0f);
    EXPECT_FLOAT_EQ(bar->fillRect->anchorMax.x, 60.25f / 240.0f) << "the fill follows the value";
}

// The track is 600 wide and centred on x = 540, so it starts at 240; half the 60-unit handle puts
// the value 0 at 270. The press at 30% of the travel is x = 432 and gives 3.
TEST_F(WidgetTest, SliderFollowsTheFinger) {
    Slider* slider = CreateSlider(root(), "Volume", {600, 60});
    At(slider->gameObject().GetComponent<RectTransform>(), {540, 600});
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> told;
    slider->onValueChanged.AddListener([&](float v) { told.push_back(v); });
    // The handle travels 540 units (the track less its height), from x = 270 to 810.
    Down({270 + 540 * 0.3f, 600});
    EXPECT_EQ(slider->value(), 3.0f) << "a press sets the value where it lands";
    // 72% of the way is 7.2, rounded to 7. The finger also drifts 10 units upward, which must not
    // matter.
    MoveTo({270 + 540 * 0.72f, 610});
    EXPECT_EQ(slider->value(), 7.0f) << "dragging follows at once, without a threshold";
    // Far past the end at 810: the held slider keeps following and stops at its maximum.
    MoveTo({2000, 600});
    EXPECT_EQ(slider->value(), 10.0f);
    Up();
    EXPECT_EQ(told, (std::vector<float>{3, 7, 10}));
}

TEST_F(WidgetTest, ToggleNotifiesWhenItsStateChanges) {
    Toggle* toggle = CreateToggle(root(), "Tutorial");
    At(toggle->gameObject().GetComponent<RectTransform>(), {540, 960});
    std::vector<bool> told;
    toggle->onValueChanged.AddListener([&](bool on) { told.push_back(on); });
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    // The silent change still has to update the graphic, as the check below shows; only the notice
    // is left out.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(told, std::vector<bool>{true}) << "set from code: told at once, once";
    EXPECT_FALSE(toggle->graphic->enabled()) << "the on graphic shows only while on";

    // The toggle was left off, so this tap turns it on and adds the second true.
    Tap({540, 960});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic->enabled());
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
    toggle->interactable = false;
    Tap({540, 960});
    EXPECT_TRUE(toggle->isOn()) << "a toggle that is not interactable ignores taps";
}

TEST_F(WidgetTest, ClickListsAddRemoveReplaceAndInvokeInOrder) {
    Button* button = CreateButton(root(), "Play", "Play");
    std::vector<std::string> ran;
    const auto a = button->onClick.AddListener([&] { ran.push_back("a"); });
    const auto b = button->onClick.AddListener([&] { ran.push_back("b"); });
    button->onClick.AddListener([&] { ran.push_back("c"); });
    EXPECT_TRUE(button->onClick.RemoveListener(b));
    EXPECT_FALSE(button->onClick.RemoveListener(b)) << "a handle removes once";
    button->onClick.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));

    // A listener that rebinds the list mid-call: the call finishes with the list it began with.
    ran.clear();
    // Replace discards the very listener that is running. The first Invoke still gives a, c and
    // rebind, and "new" runs only in the second.
    button->onClick.AddListener([&] {
        ran.push_back("rebind");
        button->onClick.Replace([&] { ran.push_back("new"); });
    });
    button->onClick.Invoke();
    button->onClick.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "rebind", "new"}));
    // This handle was never used to remove anything, but Replace dropped its listener, so it no
    // longer matches.
    EXPECT_FALSE(button->onClick.RemoveListener(a));
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
    button->onClick.RemoveAllListeners();
    button->onClick.Invoke();
    EXPECT_EQ(ran.size(), 4u);
}

// Both buttons sit at the canvas centre, (540, 960), with the later one on top. It covers x from
// 440 to 640 and the lower one from 340 to 740, so a tap at 690 reaches only the lower.
TEST_F(WidgetTest, AControlThatIsNotInteractableSwallowsTapsWithoutClicking) {
    Button* below = CreateButton(root(), "Below", "Below", {400, 400});
    Button* above = CreateButton(root(), "Above", "Above", {200, 200});
    int belowClicks = 0, aboveClicks = 0;
    below->onClick.AddListener([&] { ++belowClicks; });
    above->onClick.AddListener([&] { ++aboveClicks; });
    above->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(aboveClicks, 0);
    EXPECT_EQ(belowClicks, 0) << "the tap stops at the disabled control";
    Tap({540 + 150, 960});  // beside it, on the lower button
    EXPECT_EQ(belowClicks, 1);
    above->interactable = true;
    Tap({540, 960});
    EXPECT_EQ(aboveClicks, 1);
}

}  // namespace
}  // namespace engine::ui::testing
