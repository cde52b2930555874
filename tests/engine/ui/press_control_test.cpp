// Scripted presses by control name or label, and the reasons they fail.
#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using PressControlTest = UiTest;

// Three buttons share the label Play, and the first two share a name as well, so each press has to
// choose. The hidden one was created first and would win on order alone; a "hidden" entry in the
// list would mean inactive controls are no longer passed over.
TEST_F(PressControlTest, PressesByNameOrLabelTheFirstUsableMatch) {
    std::vector<std::string> pressed;
    Button* hiddenPlay = CreateButton(root(), "PlayButton", "Play");
    hiddenPlay->onClick.AddListener([&] { pressed.push_back("hidden"); });
    hiddenPlay->gameObject().SetActive(false);
    Button* play = CreateButton(root(), "PlayButton", "Play");
    play->onClick.AddListener([&] { pressed.push_back("play"); });
    Button* later = CreateButton(root(), "Other", "Play");
    later->onClick.AddListener([&] { pressed.push_back("later"); });

    std::string why;
    EXPECT_TRUE(PressControl(world, "PlayButton", why)) << why;
    EXPECT_TRUE(PressControl(world, "Play", why)) << why;
    EXPECT_EQ(pressed, (std::vector<std::string>{"play", "play"}))
        << "the first active match in creation order, by name and then by its label";
    // Now every match is unusable, two inactive and one locked. The size staying at 2 shows that a
    // refused press runs no listener.
    later->interactable = false;
    play->gameObject().SetActive(false);
    EXPECT_FALSE(PressControl(world, "Play", why));
    EXPECT_EQ(pressed.size(), 2u);
}

// A switch is pressed as a tap on it works: it flips and tells its listeners; a locked one
// refuses like a button.
TEST_F(PressControlTest, APressFlipsASwitch) {
    Toggle* toggle = CreateToggle(root(), "Skip");
    std::vector<bool> told;
    toggle->onValueChanged.AddListener([&](bool on) { told.push_back(on); });
    std::string why;
    EXPECT_TRUE(PressControl(world, "Skip", why)) << why;
    EXPECT_TRUE(PressControl(world, "Skip", why)) << why;
    // The switch starts off, so two presses must report on and then off.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    toggle->interactable = false;
    EXPECT_FALSE(PressControl(world, "Skip", why));
    EXPECT_EQ(why, "cannot press Skip: the control Skip (\"Skip\") is not interactable");
    EXPECT_FALSE(toggle->isOn());
}

// Each control is unusable for one reason only, so each message can be tied to a single cause. The
// Fine button has nothing wrong with it and serves for the input checks at the end.
TEST_F(PressControlTest, SaysWhyAPressCannotHappen) {
    Button* hidden = CreateButton(root(), "Hidden", "Hide");
    hidden->gameObject().SetActive(false);
    Button* locked = CreateButton(root(), "Locked", "Lock");
    locked->interactable = false;
    Button* off = CreateButton(root(), "Off", "Off");
    off->SetEnabled(false);
    Button* fine = CreateButton(root(), "Fine", "Fine");
    int fineClicks = 0;
    fine->onClick.AddListener([&] { ++fineClicks; });
    // Plain text is not a control, so asking for its words must give the same answer as a name
    // that does not exist.
    CreateLabel(root(), "Caption", "Just words");

    struct Case {
        const char* name;
        const char* reason;
    };
    // The quoted part of a message repeats the word asked for: the button labelled Lock, asked for
    // as Locked, is reported as ("Locked").
    const std::vector<Case> cases = {
        {"Nothing", "there is no interface control named or labelled Nothing"},
        {"Just words", "there is no interface control named or labelled Just words"},
        {"Hide", "cannot press Hide: the control Hidden (\"Hide\") is hidden"},
        {"Locked", "cannot press Locked: the control Locked (\"Locked\") is not interactable"},
        {"Off", "cannot press Off: the control Off (\"Off\") is switched off"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(PressControl(world, c.name, why)) << c.name;
        EXPECT_EQ(why, c.reason);
    }

    // Input switched off (as the interface does during a screen change): a tap would not land.
    std::string why;
    // The module goes off first, while the event system still runs, so that its own message can be
    // seen.
    eventSystem->GetInputModules().at(0)->SetEnabled(false);
    EXPECT_FALSE(PressControl(world, "Fine", why));
    EXPECT_EQ(why,
              "cannot press Fine: interface input is off (every pointer input module is disabled)");
    // Both are off now and the message names the event system, so that reason takes precedence
    // over the module's.
    eventSystem->SetEnabled(false);
    EXPECT_FALSE(PressControl(world, "Fine", why));
    EXPECT_EQ(why, "cannot press Fine: interface input is off (the event system is disabled)");
    EXPECT_EQ(fineClicks, 0);
    // Both have to be on again before a press lands. The single click that follows shows the
    // refused presses were not stored up and delivered late.
    eventSystem->SetEnabled(true);
    eventSystem->GetInputModules().at(0)->SetEnabled(true);
    EXPECT_TRUE(PressControl(world, "Fine", why)) << why;
    EXPECT_EQ(fineClicks, 1);
}

}  // namespace
}  // namespace engine::ui::testing
