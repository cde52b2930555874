// The small interface components: the background picture that is saved or only shown, the
// self-destroying effect, one-of-several panels, the help pages, emptying a wearing point and
// items laid out on a circle.
#include <glm/gtc/epsilon.hpp>

#include "game/catalogues/catalogues.h"
#include "game/customisation/customisation.h"
#include "tests/game/interface/interface_fixture.h"

namespace murkle {
namespace {

using State = GUIStateController::State;
using testing::LogCapture;

using Components = testing::InterfaceWorld;

TEST_F(Components, ChangeSpriteSavesTheBackgroundAndTempSwitchSpriteOnlyShowsIt) {
    auto* image = engine::ui::CreateImage(canvas, "Background", "", {0, 0});
    loader->bgImage = image;
    auto* manipulator = image->gameObject().AddComponent<ImageManipulator>();
    // The manipulator picks up the image on its own object during this frame; the test never sets
    // myImage itself.
    Step();
    ASSERT_EQ(manipulator->myImage.get(), image);
    const AssetLoader& assets = AssetLoader::Instance();

    // Changes the saved key as well as the picture. The temporary switch below must leave that key
    // alone, so the forest stays saved while the skull background is on screen.
    manipulator->ChangeSprite("03_bg_forest");
    EXPECT_EQ(gc->murkleData.bg_main_set.value_or(""), "03_bg_forest");
    EXPECT_EQ(image->picture, assets.LoadSprite("03_bg_forest"));

    manipulator->TempSwitchSprite("bg_skull");
    EXPECT_EQ(gc->murkleData.bg_main_set.value_or(""), "03_bg_forest");
    EXPECT_EQ(image->picture, assets.LoadSprite("bg_skull"));

    LogCapture errors(engine::LogType::Error);
    manipulator->TempSwitchSprite("no_such_background");
    EXPECT_EQ(image->picture, assets.LoadSprite("bg_skull")) << "an unknown key changes nothing";
    EXPECT_FALSE(errors.messages.empty());
}

TEST_F(Components, AParticleObjectDestroysItselfAfterThreeSeconds) {
    // An ObjectRef turns false once its object is destroyed, so it can still be asked after the
    // effect has gone, where a plain pointer would dangle.
    engine::ObjectRef<engine::GameObject> effect(world->CreateObject("Sparks"));
    effect->AddComponent<ParticleObjectSelfDestroy>();
    Run(2.9f);
    EXPECT_TRUE(effect);
    Run(0.2f);
    EXPECT_FALSE(effect);
}

TEST_F(Components, PanelSwitchShowsOnlyTheListedPanelKeptOpen) {
    auto* owner = world->CreateObject("Switch")->AddComponent<PanelSwitch>();
    std::vector<engine::GameObject*> panels;
    for (const char* name : {"A", "B", "C"}) {
        panels.push_back(world->CreateObject(name));
        owner->panels.emplace_back(panels.back());
    }
    engine::GameObject* outsider = world->CreateObject("Outsider");
    const struct {
        engine::GameObject* keep;
        std::array<bool, 3> shown;
    } cases[] = {{panels[1], {false, true, false}},
                 {panels[0], {true, false, false}},
                 {outsider, {false, false, false}},  // not listed: every listed one hides
                 {nullptr, {false, false, false}}};
    for (const auto& c : cases) {
        // Each round starts with the last panel on and the middle one off, so SwitchPanel has to
        // hide one and, in the first case, show the other. Without this the later cases would find
        // the panels as the round before left them.
        panels[2]->SetActive(true);
        panels[1]->SetActive(false);
        owner->SwitchPanel(c.keep);
        for (size_t i = 0; i < panels.size(); ++i)
            EXPECT_EQ(panels[i]->activeSelf(), c.shown[i])
                << "keeping " << (c.keep ? c.keep->name : "none");
        EXPECT_TRUE(outsider->activeSelf());
    }
}

TEST_F(Components, HelpPagesOpenOneAtATimeAndTheMenuComesBackOnReopening) {
    engine::GameObject* help = content::ui::BuildHelpPanel(canvas);
    auto* navi = help->GetComponent<HelpMenuNavi>();
    help->SetActive(true);
    Run(0.6f);  // past the input lock of the first interface state
    // The topics menu is page 0 and the rest follow the order of the topics below, so topic i must
    // open page i + 1. Both lists have to be changed together.
    const std::vector<engine::GameObject*> pages = {
        navi->ButtonMenu.get(), navi->CarePage.get(), navi->CustPage.get(), navi->SetsPage.get(),
        navi->MiniPage.get(),   navi->PlayPage.get(), navi->QustPage.get()};
    // Lists the pages that are on, so comparing with a single index also proves that no second
    // page is open.
    auto shown = [&] {
        std::vector<size_t> open;
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->activeSelf()) open.push_back(i);
        return open;
    };
    EXPECT_EQ(shown(), std::vector<size_t>{0});
    const char* topics[] = {"HelpCare",      "HelpDress", "HelpSets",
                            "HelpMinigames", "HelpPlay",  "HelpQuests"};
    for (size_t i = 0; i < std::size(topics); ++i) {
        Press(topics[i]);
        EXPECT_EQ(shown(), std::vector<size_t>{i + 1}) << topics[i];
        // The page's words, in the scrolling view under its title.
        const engine::Transform* view = pages[i + 1]->transform().Find("TextScroll");
        ASSERT_TRUE(view) << topics[i];
        const auto* text =
            view->Find("Content")->Find("Text")->gameObject().GetComponent<engine::ui::Text>();
        EXPECT_GT(text->text.size(), 200u) << topics[i] << " explains itself";
        Press("HelpBack");
        EXPECT_EQ(shown(), std::vector<size_t>{0}) << "back from " << topics[i];
    }
    // The minigames page has a line for every minigame.
    const std::string& minigames = pages[4]
                                       ->transform()
                                       .Find("TextScroll")
                                       ->Find("Content")
                                       ->Find("Text")
                                       ->gameObject()
                                       .GetComponent<engine::ui::Text>()
                                       ->text;
    for (const MinigameRow& row : Minigames())
        EXPECT_NE(minigames.find(std::string("\u2022 ") + row.helpLine + "\n"), std::string::npos)
            << row.name;
    {
        LogCapture errors(engine::LogType::Error);
        // The seven pages end at 6, so 7 must log one error and leave the topics menu as it was.
        navi->OpenPage(7);
        EXPECT_EQ(shown(), std::vector<size_t>{0});
        EXPECT_EQ(errors.messages.size(), 1u);
    }

    // The panel is closed from a page and not from the topics, otherwise the check after reopening
    // would pass without anything being reset.
    Press("HelpQuests");
    Press("HelpClose");
    // The main state is requested at once, while the panel itself stays until its animation has
    // run.
    EXPECT_EQ(gui->requestedStates.back(), State::MAIN);
    Run(0.3f);
    EXPECT_FALSE(help->activeSelf()) << "put away after its close animation";
    help->SetActive(true);
    EXPECT_EQ(shown(), std::vector<size_t>{0}) << "reopened on the topics";
}

TEST_F(Components, ATopicTappedInTheFrameTheHelpPanelOpensAnswers) {
    engine::GameObject* help = content::ui::BuildHelpPanel(canvas);
    auto* navi = help->GetComponent<HelpMenuNavi>();
    // Switching the panel off and on again makes the press below fall before any frame of the
    // reopened panel, so the pages must be ready without waiting for an update.
    help->SetActive(false);
    Run(0.6f);  // past the input lock of the first interface state
    LogCapture errors(engine::LogType::Error);
    help->SetActive(true);
    Press("HelpSets");  // before the panel's first frame
    EXPECT_TRUE(navi->SetsPage->activeSelf());
    EXPECT_FALSE(navi->ButtonMenu->activeSelf());
    // The streamed front() is evaluated only when the expectation fails, so it is never called on
    // an empty list.
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

TEST_F(Components, EmptyingAWearingPointUnequipsAndRemovesTheItem) {
    auto* slots = loader->murkleReference->GetComponent<MurkleCustomSlots>();
    ItemSlot* skull = slots->skull.get();
    ASSERT_TRUE(skull->childObject);
    auto* remove = world->CreateObject("Remove")->AddComponent<EmptySlotItem>();
    // Both arguments are needed: the wearing point tells which model to remove, and the catalogue
    // slot which equipped flag to clear.
    remove->SetSlotRef(skull, CustomisationCatalogue::Skulls);
    remove->EmptyObject();
    EXPECT_FALSE(gc->murkleData.g_equipped[CustomisationCatalogue::Skulls]);
    EXPECT_FALSE(skull->childObject);
}

TEST_F(Components, ItemMenuLaysButtonsAndModelsOnACircle) {
    auto& resources = engine::Resources::Shared();
    resources.RegisterTemplate("Test/ItemCanvas", [](engine::GameObject& root) {
        root.AddComponent<engine::ui::RectTransform>();
    });
    resources.RegisterTemplate("Test/ItemButton", [](engine::GameObject& root) {
        root.AddComponent<engine::ui::RectTransform>();
        root.AddComponent<ItemButton>();
    });
    constexpr int slot = CustomisationCatalogue::Horns;
    auto& entries = gc->murkleData.murkleCust[slot].items;
    // Four entries from the catalogue and one made-up key give five in the list, but only four
    // with a model to lay out.
    entries.resize(4);
    entries.push_back(ItemStatus{"not_an_item", true, true});
    auto* menu = world->CreateObject("ItemMenu")->AddComponent<ItemMenuController>();
    menu->buttonReference = "Test/ItemButton";
    menu->canvasReference = "Test/ItemCanvas";
    LogCapture errors(engine::LogType::Error);
    menu->OpenMurkleItemList(slot);

    EXPECT_EQ(errors.messages.size(), 1u) << "the key without a model";
    // The bad key must not leave a gap on the circle: four places are 90 degrees apart, where five
    // would be 72 apart and miss the positions below.
    ASSERT_EQ(menu->buttons.size(), 4u);
    ASSERT_EQ(menu->items.size(), 4u);
    const glm::vec2 around[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // clockwise from the top
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec3 button = menu->buttons[i]->transform().localPosition;
        const glm::vec3 item = menu->items[i]->transform().position();
        // Buttons lie at radius 200 and models at radius 2, so place 1 is at (200, 0) and (2, 0).
        // The sine and cosine of a right angle are not exact in floats, hence the tolerances,
        // wider for the larger circle.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(button, glm::vec3(around[i] * 200.0f, 0), 1e-3f)))
            << i;
        EXPECT_TRUE(glm::all(glm::epsilonEqual(item, glm::vec3(around[i] * 2.0f, 0), 1e-4f))) << i;
        EXPECT_EQ(menu->items[i]->transform().localScale, glm::vec3(2.0f));
        // Each button must hold the model of its own place, so the two lists have to stay in step.
        EXPECT_EQ(menu->buttons[i]->GetComponent<ItemButton>()->GetItem(), menu->items[i].get());
    }
    menu->DestroyObjects();
    EXPECT_TRUE(menu->buttons.empty());
}

}  // namespace
}  // namespace murkle
