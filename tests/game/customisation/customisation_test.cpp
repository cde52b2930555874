// The dressing menu on a main-screen world with the real menu layout: buying (once, only what
// the player can pay, never twice), trying items on and the end of it, the equip rules and the
// pet's reaction timer, sorting, medals, price colours, dragging onto the pet, eye colours, the
// sets panel's grid and the quest reports of owned items.
#include <fstream>
#include <sstream>

#include "content/customisation.h"
#include "engine/services/services.h"
#include "game/customisation/customisation.h"
#include "game/quests/quests.h"
#include "tests/game/interface/interface_fixture.h"
#include "tests/support/log_capture.h"

namespace murkle::testing {
namespace {

using Slot = CustomisationCatalogue::Slot;

// The same string serves as the item's catalogue key, the name of its button and the text looked
// for in the analytics file.
constexpr const char* TattooSkull = "012_skull_stnd_tat";  // skull 1, 500 souls

// Adds the dressing screens to the shared interface world and fills the wallet, so a 500 soul item
// can be paid for once with 500 souls left over. A test that needs a poorer player lowers the
// balance before it opens a category.
class Dressing : public InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        content::BuildCustomisationScreens(*world, canvas);
        Step();
        overlay = CameraOverlayCust::Instance();
        // A missing overlay ends SetUp here, before ObjectContainer is read through it, and
        // googletest then skips the test body.
        ASSERT_NE(overlay, nullptr);
        list = overlay->ObjectContainer.get();
        gc->murkleData.currencySouls = 1000;
        gc->murkleData.currencyGems = 50;
    }

    void Open(const std::string& category) {
        // Only the first call has to open the menu. Later calls in the same test find the panel
        // active and just press the category, which is how tests move from one category to another
        // and back.
        if (!overlay->CustOverlayPanel->activeSelf()) {
            gui->OpenCustomisationMenu();
            Run(1.0f);
        }
        Press(category);
        Run(1.0f);
    }
    // Looks the button up among the world's objects by the item's key, so callers open the item's
    // category first.
    CustSelectButton& Button(const std::string& key) {
        engine::GameObject* b = world->Find(key);
        EXPECT_NE(b, nullptr) << key;
        return *b->GetComponent<CustSelectButton>();
    }
    // Returns a reference into the save data, so assigning to it grants or withdraws an item.
    // Tests that show the item in a category change the flags before calling Open, so the buttons
    // are made from the changed state.
    ItemStatus& Status(int slot, int index) {
        return gc->murkleData.murkleCust[static_cast<size_t>(slot)]
            .items[static_cast<size_t>(index)];
    }
    // The model the pet wears on a wearing point, by the last part of its path; "" for none.
    std::string Worn(int slot) {
        // The pet is read through the loader on each call and not kept, because changing its body
        // can replace the whole object.
        auto* points = loader->murkleReference->GetComponent<MurkleCustomSlots>();
        ItemSlot* point = points->slots[static_cast<size_t>(slot)].get();
        return point && point->childObject ? point->childObject->name : "";
    }
    // Cuts the path after its last slash so that it compares directly with Worn. A path without a
    // slash comes back whole, because npos + 1 wraps round to 0.
    static std::string Model(int slot, int index) {
        const std::string path = ModelOf(slot, index);
        return path.substr(path.rfind('/') + 1);
    }
    bool PopupOn() { return list->purchaseButtonControl->purchaseButtonOn; }
    // Counts pop-ups by their cancel buttons, since the flag behind PopupOn cannot tell one pop-up
    // from two. Objects already marked destroyed may still be in the list and are left out.
    size_t Popups() const {
        size_t n = 0;
        for (const auto& o : world->objects())
            n += !o->destroyed() && o->name == "CancelBuy" ? 1 : 0;
        return n;
    }
    // For presses that are expected to be refused: it reports the result instead of failing, and
    // hands back the reason so a test can check that the control was there but not interactable.
    bool TryPress(const std::string& control, std::string* why = nullptr) {
        std::string reason;
        const bool pressed = engine::ui::PressControl(*world, control, reason);
        if (why) *why = reason;
        return pressed;
    }

    CameraOverlayCust* overlay = nullptr;
    CreateCustButtons* list = nullptr;
};

TEST_F(Dressing, BuyingChargesOnceMarksTheItemOwnedAndWearsIt) {
    const std::string events = ::testing::TempDir() + "cust_analytics.jsonl";
    // Events left by an earlier run would count as a second purchase in the check at the end, so
    // the file is removed before the path is set.
    std::remove(events.c_str());
    engine::Analytics::Instance().path = events;
    const std::vector<QuestGoal>& goals =
        *QuestsManager::Instance()
             .rankQuests[static_cast<size_t>(QuestsManager::Instance().CurrentlyActiveQuestIndex)]
             .questGoals;
    // Adds up the progress of the active rank's own-an-item goals. Comparing sums before and after
    // shows one step of progress without knowing which goal took it.
    auto owned = [&] {
        float sum = 0.0f;
        for (const QuestGoal& g : goals)
            if (g.goal == QGoal::OwnItemType) sum += g.goalCurrentValue;
        return sum;
    };
    const float ownedBefore = owned();

    Open("Skulls");
    ASSERT_TRUE(Press(TattooSkull));
    Run(0.7f);
    ASSERT_TRUE(PopupOn());
    EXPECT_TRUE(list->isPreviewingItem);
    EXPECT_EQ(Worn(Slot::Skulls), Model(Slot::Skulls, 1));  // tried on
    ASSERT_TRUE(Press("Buy"));
    std::string why;
    // No time has run since the first press, so the pop-up is still closing. Its button must
    // already be dead, or a quick double tap would confirm twice.
    EXPECT_FALSE(TryPress("Buy", &why)) << "a second confirm during the close";
    EXPECT_NE(why.find("not interactable"), std::string::npos) << why;
    // Goes round the button and straight into the purchase code. The 500 souls left would pay for
    // the skull again, so a balance of 500 at the end, and not 0, shows that ownership stopped the
    // second charge and not lack of money.
    Button(TattooSkull).PurchaseItem();  // and an owned item is never bought again
    Run(0.5f);

    const ReaperData& d = gc->murkleData;
    EXPECT_EQ(d.currencySouls, 500);
    EXPECT_TRUE(Status(Slot::Skulls, 1).isPurchased);
    EXPECT_TRUE(d.g_equipped[Slot::Skulls]);
    EXPECT_EQ(d.g_itemID[Slot::Skulls], 1);
    EXPECT_EQ(gc->purchasedCount, 1);
    EXPECT_FALSE(PopupOn());
    EXPECT_FALSE(list->isPreviewingItem);
    EXPECT_EQ(Worn(Slot::Skulls), Model(Slot::Skulls, 1));  // the bought item stays on
    EXPECT_EQ(owned(), ownedBefore + 1.0f);

    std::ifstream in(events);
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    EXPECT_NE(log.find("Purchased Customisation"), std::string::npos) << log;
    EXPECT_NE(log.find(TattooSkull), std::string::npos);
    // The first and last match being at the same place means the event was written once. Two
    // failed searches would also be equal, so this relies on the check above that the event is
    // there.
    EXPECT_EQ(log.find("Purchased Customisation"), log.rfind("Purchased Customisation"));
}

TEST_F(Dressing, AnItemThePlayerCannotPayOffersADeadBuyAndTheTryOnEnds) {
    // The price is 500, so the player is short by 400. Trying the item on must still work; only
    // the confirm is refused.
    gc->murkleData.currencySouls = 100;
    Open("Skulls");
    ASSERT_TRUE(Press(TattooSkull));
    ASSERT_TRUE(Press(TattooSkull));  // a second tap opens no second pop-up
    Run(0.7f);
    ASSERT_TRUE(PopupOn());
    EXPECT_EQ(Popups(), 1u);
    EXPECT_EQ(Worn(Slot::Skulls), Model(Slot::Skulls, 1));
    std::string why;
    EXPECT_FALSE(TryPress("Buy", &why));
    EXPECT_NE(why.find("not interactable"), std::string::npos) << why;
    ASSERT_TRUE(Press("CancelBuy"));
    Run(0.4f);
    EXPECT_FALSE(PopupOn());
    EXPECT_EQ(gc->murkleData.currencySouls, 100);
    EXPECT_FALSE(Status(Slot::Skulls, 1).isPurchased);
    // Cancelling has to undo the try-on as well as close the pop-up, otherwise the pet would go on
    // wearing a skull that was never paid for.
    EXPECT_EQ(Worn(Slot::Skulls), Model(Slot::Skulls, 0));  // the equipped skull is back
    EXPECT_EQ(Popups(), 0u);
}

TEST_F(Dressing, TheEquippedItemStaysPutAndABackgroundAlwaysEquipsAgain) {
    // Owning the skull beforehand means the tap equips it directly, with no pop-up in between.
    Status(Slot::Skulls, 1).isPurchased = true;
    Open("Skulls");
    ASSERT_TRUE(Press("011_skull_stnd_std"));
    Run(0.7f);
    // The timer still holds -1, the value it has before a first reaction. Any equip would have
    // changed it, as the first one always sets it.
    EXPECT_EQ(list->murkleAnimTimer, -1.0f) << "tapping the equipped item equips nothing";
    ASSERT_TRUE(Press(TattooSkull));
    Run(0.7f);
    EXPECT_EQ(gc->murkleData.g_itemID[Slot::Skulls], 1);
    // The first reaction sets the timer to 5 seconds. At most 0.7 of them have run by now, which
    // leaves about 4.3, so 4 is a bound with some room.
    EXPECT_GT(list->murkleAnimTimer, 4.0f) << "the first equip always makes the pet react";

    auto* background = world->CreateObject("Bg")->AddComponent<engine::ui::Image>();
    loader->bgImage = background;
    Open("Backgrounds");
    const std::string key = *gc->murkleData.bg_main_set;
    // The picture is spoilt by hand while the saved key stays the same. It can match the sprite
    // again only if tapping the background already in use applies it once more, unlike the skull
    // above.
    background->picture = "something else";
    ASSERT_TRUE(Press(key));
    Run(0.7f);
    EXPECT_EQ(background->picture, AssetLoader::Instance().LoadSprite(key));
}

TEST_F(Dressing, ThePetReactsToTheFirstEquipThenThreeTimesInFourAfterAPause) {
    Status(Slot::Skulls, 1).isPurchased = true;
    Open("Skulls");
    CustSelectButton& button = Button(TattooSkull);
    button.EquipItem();
    EXPECT_EQ(list->murkleAnimTimer, 5.0f);
    button.EquipItem();
    EXPECT_EQ(list->murkleAnimTimer, 5.0f) << "no reaction while the timer runs";
    // Outlasts the 5 second timer, so the next equip is no longer the first one and no longer
    // blocked.
    Run(5.1f);
    int reactions = 0;
    for (int i = 0; i < 400; ++i) {
        // Putting the timer to 0 stands for a finished pause, so each round gets its own draw. A
        // later reaction sets 3 seconds, not the 5 of the first, and that value is what is
        // counted.
        list->murkleAnimTimer = 0.0f;
        button.EquipItem();
        reactions += list->murkleAnimTimer == 3.0f ? 1 : 0;
    }
    // Three in four of 400 gives 300 on average, with a standard deviation of about 8.7. The
    // limits lie 40 away on each side, more than four deviations, so chance alone hardly ever
    // fails this.
    EXPECT_GT(reactions, 260);
    EXPECT_LT(reactions, 340);
}

TEST(ItemSorting, OwnedFirstGemsCountTenThousandSoulsAndEmptyPlacesLast) {
    using Mode = CreateCustButtons::SortingMode;
    auto pack = [](int souls, int gems, bool owned) {
        CustItemDataPack p;
        p.soulCost = souls;
        p.gemCost = gems;
        p.isPurchased = owned;
        return p;
    };
    // One gem counts as 10000 souls, so b must come just above a at 9999; a smaller rate would
    // swap them. The equal prices of d and e show whether ties keep their order.
    const CustItemDataPack a = pack(9999, 0, false), b = pack(0, 1, false), c = pack(500, 0, true),
                           d = pack(300, 0, false), e = pack(300, 0, false);
    const std::vector<const CustItemDataPack*> places = {&a, &b, nullptr, &c, &d, &e};
    struct Case {
        Mode mode;
        std::vector<int32_t> order;
    };
    // Lowest first gives the owned c, then 300, 300, 9999 and 10000. Highest first gives 10000,
    // 9999, 300, 300 and only then the owned c, although it costs 500. The empty place 2 ends
    // both. By item type nothing moves, and the empty place stays in the middle.
    const Case cases[] = {{Mode::LowestFirst, {3, 4, 5, 0, 1, 2}},
                          {Mode::HighestFirst, {1, 0, 4, 5, 3, 2}},
                          {Mode::ItemType, {0, 1, 2, 3, 4, 5}}};
    for (const Case& row : cases) {
        std::vector<int32_t> got;
        for (const ItemSort& s : CreateCustButtons::SortKeys(places, row.mode))
            got.push_back(s.index);
        EXPECT_EQ(got, row.order) << static_cast<int>(row.mode);
    }
}

TEST_F(Dressing, OnlyAvailableItemsGetButtonsAndSortingThreeTimesComesBack) {
    Open("Skulls");
    const auto names = [&] {
        std::vector<std::string> out;
        for (engine::GameObject* b : list->DisplayOrder())
            out.push_back(b->name);
        return out;
    };
    const std::vector<std::string> start = names();
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(start.front(), "RemoveItem");
    size_t available = 0;
    for (const ItemStatus& s : gc->murkleData.murkleCust[Slot::Skulls].items)
        available += s.isAvailable ? 1 : 0;
    // The extra one is the RemoveItem button, which stands for no item.
    EXPECT_EQ(start.size(), available + 1);
    // There are three sorting modes, so three presses go once round and must give back the order
    // the category opened with.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Press("Sort"));
    EXPECT_EQ(names(), start);

    // A new game: the baby body on offer and the child body the pet wears (ticked); no remove
    // button.
    Open("Cloaks");
    EXPECT_EQ(names(), (std::vector<std::string>{"1_cloak_0", "1_cloak_1_n"}));
    EXPECT_TRUE(list->ticktracker);
}

TEST(Medals, EveryRankWordAndMethodCodeNamesItsMedal) {
    const std::string medal = CustSelectButton::MedalPath;
    struct Case {
        const char* path;
        std::string name;
    };
    // The rank word gives the digit, from Baby 0 to Adult 3, and the method word gives the
    // letters: ChaseForce and Adult make 3_CF. A baby has no method and so no letters. The double
    // methods matter, because a search that stopped at Force would turn ForceGuide into F.
    const Case cases[] = {
        {"Prefabs/MurkleModels/Cloak_Baby", medal + "0"},
        {"Prefabs/MurkleModels/Cloak_Neutral_Child", medal + "1_N"},
        {"Prefabs/MurkleModels/Cloak_Chase_Teen", medal + "2_C"},
        {"Prefabs/MurkleModels/Cloak_ChaseForce_Adult", medal + "3_CF"},
        {"Prefabs/MurkleModels/Cloak_Force_Child", medal + "1_F"},
        {"Prefabs/MurkleModels/Cloak_ForceGuide_Teen", medal + "2_FG"},
        {"Prefabs/MurkleModels/Cloak_Guide_Adult", medal + "3_G"},
        {"Prefabs/MurkleModels/Cloak_GuideChase_Child", medal + "1_GC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustSelectButton::MedalName(c.path), c.name) << c.path;
    testing::LogCapture errors;
    // Without a rank word the digit is left out and one error is logged, but the method letters
    // are still added. The capture starts after the good paths, so the count of one belongs to
    // this call.
    EXPECT_EQ(CustSelectButton::MedalName("Prefabs/Odd_Force_"), medal + "_F");
    ASSERT_EQ(errors.ErrorMessages().size(), 1u);
    EXPECT_NE(errors.ErrorMessages()[0].find("did not have a rank name in it"), std::string::npos);
}

// Trying the baby body does not lose the child body the pet wore: it stays on offer and can be
// worn again.
TEST_F(Dressing, ChangingBodiesKeepsTheOwnedBodyOnOffer) {
    auto listed = [&](const std::string& key) {
        for (engine::GameObject* b : list->DisplayOrder())
            if (b->name == key) return true;
        return false;
    };
    Open("Cloaks");
    // No Buy press follows: the tap alone puts the baby body on.
    ASSERT_TRUE(Press("1_cloak_0"));
    Run(0.7f);
    EXPECT_EQ(gc->murkleData.g_itemID[Slot::Cloaks], 0);
    // Going to another category and back has the body list shown afresh after the change, which is
    // when a body no longer worn could drop out of it.
    Open("Skulls");
    Open("Cloaks");
    ASSERT_TRUE(listed("1_cloak_1_n"));
    ASSERT_TRUE(Press("1_cloak_1_n"));
    Run(0.7f);
    EXPECT_EQ(gc->murkleData.g_itemID[Slot::Cloaks], 1);
    Open("Skulls");
    Open("Cloaks");
    EXPECT_TRUE(listed("1_cloak_0"));
    EXPECT_TRUE(listed("1_cloak_1_n"));
}

TEST_F(Dressing, EveryBodyOfTheCatalogueHasItsMedal) {
    // Ties the catalogue to the registered templates: a new body whose path leads to a medal name
    // without a template fails here, and the message gives its path.
    for (const CustItemDetails& body : CustomisationCatalogue::Instance().Items(Slot::Cloaks))
        EXPECT_NE(
            engine::Resources::Shared().FindTemplate(CustSelectButton::MedalName(body.fileAddress)),
            nullptr)
            << body.fileAddress;
}

TEST(PricePlaque, ThePriceShowsInItsCurrencyColouredByWhatThePlayerHas) {
    engine::World world;
    auto* plaque = world.CreateObject("Plaque")->AddComponent<PricePlaqueSetup>();
    auto* plate = plaque->gameObject().AddComponent<engine::ui::Image>();
    plaque->price = world.CreateObject("Price")->AddComponent<engine::ui::Text>();
    plaque->icon = world.CreateObject("Icon")->AddComponent<engine::ui::Image>();
    plaque->icons = {"souls", "gems"};
    plaque->affordableColor = {1, 1, 0.9f, 1};
    plaque->tooExpensiveColor = {0.4f, 0.4f, 0.4f, 1};
    // The plate behind a price that is too high turns this fixed gray, not tooExpensiveColor,
    // which colours only the text.
    const glm::vec4 gray(0.5f, 0.5f, 0.5f, 1.0f);
    struct Case {
        bool souls;
        int price, balance;
        const char* icon;
        bool affordable;
    };
    // A balance equal to the price is enough, and one soul less is not: 500 against 500 is
    // affordable, 499 is not.
    const Case cases[] = {{true, 500, 500, "souls", true},
                          {true, 500, 499, "souls", false},
                          {false, 20, 50, "gems", true},
                          {false, 20, 0, "gems", false}};
    for (const Case& c : cases) {
        plaque->Setup(c.souls, c.price, c.balance);
        EXPECT_EQ(plaque->price->text, std::to_string(c.price));
        EXPECT_EQ(plaque->icon->picture, c.icon);
        EXPECT_EQ(plaque->price->color,
                  c.affordable ? plaque->affordableColor : plaque->tooExpensiveColor);
        EXPECT_EQ(plate->color, c.affordable ? plaque->affordableColor : gray);
    }
}

TEST_F(Dressing, AHeldItemIsLiftedAndEquipsOnlyWhenDroppedOnThePet) {
    Status(Slot::Skulls, 1).isPurchased = true;
    Open("Skulls");
    CustSelectButton& button = Button(TattooSkull);
    engine::GameObject& picture = button.transform().GetChild(0)->gameObject();
    struct Case {
        glm::vec3 drop;
        bool equips;
    };
    // The miss has to come first. Once the skull is equipped it stays so, and a miss tried after
    // the hit would find item 1 worn whatever the drop did.
    for (const Case c : {Case{{1.5f, 0.0f, -9.0f}, false}, Case{{0.3f, -0.2f, -9.0f}, true}}) {
        overlay->touchPos = c.drop;  // where the finger is let go
        button.StartButtonPress();
        Run(0.25f);
        EXPECT_FALSE(overlay->isDragging) << "not lifted before 0.3 s";
        Run(0.2f);  // lifted at 0.3 s; with no finger down the copy is dropped at once
        EXPECT_FALSE(overlay->isDragging);
        EXPECT_FALSE(overlay->dragDrop);
        EXPECT_EQ(gc->murkleData.g_itemID[Slot::Skulls] == 1, c.equips);
        EXPECT_TRUE(picture.activeSelf());
    }
}

TEST_F(Dressing, EyeColoursAreStoredOnlyWhenASliderMovesAlwaysOpaque) {
    // The alpha of 0.3 is a tell-tale. If opening the panel wrote the slider values back, it would
    // become 1 and the first check would fail.
    gc->murkleData.eyeColour = {0.2f, 0.4f, 0.6f, 0.3f};
    Open("Eyes");
    EXPECT_EQ(gc->murkleData.eyeColour, (std::array<float, 4>{0.2f, 0.4f, 0.6f, 0.3f}));
    auto* red = world->Find("EyeRed")->GetComponent<engine::ui::Slider>();
    red->SetValue(0.9f);
    EXPECT_EQ(gc->murkleData.eyeColour, (std::array<float, 4>{0.9f, 0.4f, 0.6f, 1.0f}));
}

TEST_F(Dressing, TheSetsGridShowsOwnedThenForSaleThenGreyedItems) {
    SetsPanel* sets = SetsPanel::Instance();
    ASSERT_NE(sets, nullptr);
    sets->TurnOnMenu();
    Step();
    // Seven skulls, listed in catalogue order: 2 owned, 0 and 4 for sale, the rest not
    // available.
    ItemSet set;
    std::vector<std::string> keys;
    for (int i = 0; i < 7; ++i) {
        keys.push_back(CustomisationCatalogue::Instance().Item(0, i).nameKey);
        set.AddItem(keys.back());
        // Items 0, 2 and 4 are available and 2 is also owned, so the grid order must be 2, 0, 4
        // and then four places without a model.
        Status(0, i).isAvailable = i == 0 || i == 2 || i == 4;
        Status(0, i).isPurchased = i == 2;
    }
    // The seven places have to exist before the set's items are put into them.
    sets->CreateItemButtons(7);
    sets->AddItemsToButtons(set);
    std::vector<int> perRow;
    for (const auto& row : sets->currentItemButtons) {
        int active = 0;
        for (engine::Transform* b : row->transform().children())
            active += b->gameObject().activeSelf() ? 1 : 0;
        // Rows that are switched off are not counted, so seven places must show as 3, 3 and 1 with
        // no empty row after them.
        if (row->activeSelf()) perRow.push_back(active);
    }
    EXPECT_EQ(perRow, (std::vector<int>{3, 3, 1}));
    const std::vector<engine::GameObject*> grid = sets->GridButtons();
    // The first two children of a place are its marks, so a model, if there is one, is the third.
    // A greyed place has none and gives an empty name.
    auto model = [&](int at) {
        const auto& children = grid[static_cast<size_t>(at)]->transform().children();
        return children.size() > 2 ? children[2]->gameObject().name : std::string();
    };
    // Mark 0 is on for an owned item and mark 1 for one on sale.
    auto mark = [&](int at, int which) {
        return grid[static_cast<size_t>(at)]
            ->transform()
            .GetChild(which)
            ->gameObject()
            .activeSelf();
    };
    EXPECT_EQ(model(0), keys[2]);  // the owned one first
    EXPECT_TRUE(mark(0, 0));
    EXPECT_EQ(model(1), keys[0]);  // then those for sale, in the set's order
    EXPECT_EQ(model(2), keys[4]);
    EXPECT_TRUE(mark(1, 1) && !mark(1, 0));
    for (int at = 3; at < 7; ++at) {
        EXPECT_EQ(model(at), "");
        EXPECT_FALSE(
            grid[static_cast<size_t>(at)]->GetComponent<engine::ui::Button>()->interactable);
    }

    testing::LogCapture errors;
    SetsLog::Instance().itemSets[static_cast<size_t>(ItemSetTypes::Wings)].clear();
    sets->SetupSetsPage(ItemSetTypes::Wings);
    EXPECT_EQ(errors.ErrorMessages(),
              std::vector<std::string>{"Error! Set-type: Wings has no rarities!"});
}

TEST_F(Dressing, AnItemAQuestGivesCountsAsOwnedOnce) {
    const std::vector<QuestGoal>& goals =
        *QuestsManager::Instance()
             .rankQuests[static_cast<size_t>(QuestsManager::Instance().CurrentlyActiveQuestIndex)]
             .questGoals;
    auto owned = [&] {
        float sum = 0.0f;
        for (const QuestGoal& g : goals)
            if (g.goal == QGoal::OwnItemType) sum += g.goalCurrentValue;
        return sum;
    };
    const float before = owned();
    QuestsManager::Instance().ChangeItemStatus(TattooSkull, true, true);
    // The second call brings no change of ownership, so the goal must not move again; counting
    // calls would give 2.
    QuestsManager::Instance().ChangeItemStatus(TattooSkull, true, true);
    EXPECT_EQ(owned(), before + 1.0f);
}

TEST_F(Dressing, AnUnknownBackgroundKeepsTheSceneAndItsDecoration) {
    auto* background = world->CreateObject("Bg")->AddComponent<engine::ui::Image>();
    loader->bgImage = background;
    // A known background goes first, so there is a decoration and a picture that the unknown key
    // could wrongly remove.
    loader->SetNextBackgroundImage("03_bg_forest");
    loader->ChangeBackgroundImage();
    engine::GameObject* decoration = loader->backgroundParallax.get();
    ASSERT_NE(decoration, nullptr);
    const std::string picture = background->picture;
    testing::LogCapture errors;
    loader->SetNextBackgroundImage("99_bg_nowhere");
    loader->ChangeBackgroundImage();
    Step();
    EXPECT_EQ(loader->backgroundParallax.get(), decoration);
    EXPECT_EQ(background->picture, picture);
    EXPECT_FALSE(errors.ErrorMessages().empty());
}

TEST_F(Dressing, BuyingABodyReloadsThePet) {
    Status(Slot::Cloaks, 2).isAvailable = true;
    Status(Slot::Cloaks, 2).isPurchased = false;
    const std::string key = CustomisationCatalogue::Instance().Item(Slot::Cloaks, 2).nameKey;
    // Kept only to compare addresses, as the old pet may be gone by the time of the check.
    engine::GameObject* before = loader->murkleReference.get();
    Open("Cloaks");
    ASSERT_TRUE(Press(key));
    Run(0.7f);
    ASSERT_TRUE(Press("Buy"));
    Run(0.5f);
    EXPECT_EQ(gc->murkleData.g_itemID[Slot::Cloaks], 2);
    EXPECT_TRUE(Status(Slot::Cloaks, 2).isPurchased);
    ASSERT_TRUE(loader->murkleReference);
    EXPECT_NE(loader->murkleReference.get(), before);
}

}  // namespace
}  // namespace murkle::testing
