// The pet model's helpers (wearing points, spinning, gliding) and the customisation loader that
// builds the live pet from the saved choices.
#include "engine/ui/ui.h"
#include "game/catalogues/catalogues.h"
#include "tests/game/pet/pet_fixture.h"

namespace murkle::testing {
namespace {

using Catalogue = CustomisationCatalogue;

// Loaded models are named after the last part of their path. A path without a slash comes back
// whole: find_last_of then gives npos, and adding 1 wraps it to 0.
std::string LastPart(std::string_view path) {
    return std::string(path.substr(path.find_last_of('/') + 1));
}

// A body model: an animator and the nine wearing points, one child each, in slot order.
void BuildBody(engine::GameObject& root) {
    root.AddComponent<engine::anim::Animator>();
    root.AddComponent<EyeBehaviour>();
    root.AddComponent<MurkleAnimationController>();
    auto* points = root.AddComponent<MurkleCustomSlots>();
    engine::ObjectRef<ItemSlot>* fields[] = {&points->skull, &points->hat,     &points->horns,
                                             &points->pin,   &points->glasses, &points->neck,
                                             &points->wings, &points->hand_R,  &points->hand_L};
    // Each member is filled through its pointer with the ItemSlot of its own new child, Point0 to
    // Point8.
    for (size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = root.world()
                         .CreateObject("Point" + std::to_string(i), &root.transform())
                         ->AddComponent<ItemSlot>();
}

class ModelHelpersTest : public PetFixture {};

// Adding a second item must replace the first, and an item that cannot be loaded must still remove
// the one being worn instead of leaving it in place.
TEST_F(ModelHelpersTest, AWearingPointHoldsOneItemAtMostSittingOnThePoint) {
    for (const char* path : {"Tests/Models/HornsA", "Tests/Models/HornsB"})
        engine::Resources::Shared().RegisterTemplate(path, [](engine::GameObject&) {});
    // A point on a turned pet away from the origin.
    pet->transform().SetPosition({1.0f, -0.5f, 0.5f});
    // With the pet moved and turned, an item left at the world's origin or unrotated cannot pass
    // by luck.
    pet->transform().RotateAroundUp(30.0f);
    engine::GameObject* point = world->CreateObject("HornsPoint", &pet->transform());
    point->transform().localPosition = {0.4f, 1.8f, 0.2f};
    auto* slot = point->AddComponent<ItemSlot>();
    slot->AddItem("Tests/Models/HornsA");
    slot->AddItem("Tests/Models/HornsB");
    Frame();
    ASSERT_EQ(point->transform().childCount(), 1u);
    engine::Transform& item = *point->transform().GetChild(0);
    EXPECT_EQ(item.gameObject().name, "HornsB");
    EXPECT_EQ(slot->childObject.get(), &item.gameObject());
    EXPECT_LT(glm::length(item.position() - point->transform().position()), 1e-5f);
    EXPECT_GT(glm::dot(item.rotation(), point->transform().rotation()), 0.99999f)
        << "turned with the point";

    // A model that does not exist empties the point and says so.
    LogCapture log;
    slot->AddItem("Tests/Models/Missing");
    Frame();
    EXPECT_EQ(point->transform().childCount(), 0u);
    EXPECT_FALSE(slot->childObject);
    EXPECT_TRUE(log.HasError("Tests/Models/Missing"));
}

TEST_F(ModelHelpersTest, ASpinCoastsOnlyWhenTheDragEndsMoving) {
    struct Case {
        float endX;
        bool coasting;
    };
    for (const Case c : {Case{540.0f, false}, Case{580.0f, true}}) {
        SCOPED_TRACE(::testing::Message() << "drag ends at " << c.endX);
        Rebuild();
        auto* loader = world->CreateObject("Loader")->AddComponent<CustomisationLoader>();
        loader->murkleReference = &pet->gameObject();
        gc->customLoader = loader;
        auto* spinner = world->CreateObject("DragArea")->AddComponent<RotateMurkle>();
        engine::ui::PointerEventData event;
        event.position = {500.0f, 300.0f};
        spinner->OnBeginDrag(event);
        event.position = {540.0f, 300.0f};
        spinner->OnDrag(event);
        const float turned = pet->transform().localEulerAngles().y;
        EXPECT_NEAR(turned, 350.0f, 1e-3f) << "a drag to the right turns by a negative angle";
        event.position = {c.endX, 300.0f};
        spinner->OnEndDrag(event);
        // Both endings set the flag; the next frame decides whether it stays on.
        EXPECT_TRUE(spinner->isScrolling);
        Frame();
        EXPECT_EQ(spinner->isScrolling, c.coasting);
        const float expected = c.coasting ? turned - 10.0f * 0.95f : turned;
        EXPECT_NEAR(pet->transform().localEulerAngles().y, expected, 1e-3f);
    }
}

TEST_F(ModelHelpersTest, AGlideEndsExactlyOnItsPreset) {
    struct Case {
        int index;
        glm::vec3 target;
    };
    // An index without a preset, too high or negative, glides to the origin instead of reading
    // outside the list.
    const Case cases[] = {{0, {0.0f, -2.0f, 2.0f}},
                          {1, {1.5f, -2.0f, 2.0f}},
                          {2, {1.0f, -2.0f, 0.0f}},
                          {7, {0.0f, 0.0f, 0.0f}},
                          {-1, {0.0f, 0.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "preset " << c.index);
        engine::GameObject* object = world->CreateObject("Glider");
        const glm::vec3 start{3.0f, 1.0f, 1.0f};
        object->transform().SetPosition(start);
        auto* glide = object->AddComponent<ShiftMurklePos>();
        Frame();  // the presets are set on the first frame
        glide->StartShift(c.index);
        Seconds(0.1f);
        const glm::vec3 early = object->transform().position();
        EXPECT_GT(glm::length(early - start), 0.1f);
        EXPECT_GT(glm::length(early - c.target), 0.5f) << "on its way, easing out";
        Seconds(2.0f);
        // Compared exactly: easing alone only gets closer and closer, so the glide has to set the
        // target itself at the end and then clear shift.
        EXPECT_EQ(object->transform().position(), c.target);
        EXPECT_FALSE(glide->shift);
        world->Destroy(object);
    }
}

// ---- the customisation loader ----

class LoaderTest : public PetFixture {
protected:
    // Registers a template for each item in the catalogue, so the loader can build whichever one a
    // test saves: full bodies for Cloaks, empty objects for the slots numbered below it. The
    // record is then cleared, leaving body 1 and nothing worn.
    void SetUp() override {
        PetFixture::SetUp();
        const Catalogue& catalogue = Catalogue::Instance();
        for (const CustItemDetails& body : catalogue.Items(Catalogue::Cloaks))
            engine::Resources::Shared().RegisterTemplate(body.fileAddress, BuildBody);
        for (int slot = 0; slot < Catalogue::Cloaks; ++slot)
            for (const CustItemDetails& item : catalogue.Items(slot))
                engine::Resources::Shared().RegisterTemplate(item.fileAddress,
                                                             [](engine::GameObject&) {});
        loader = world->CreateObject("Loader")->AddComponent<CustomisationLoader>();
        // BuildBody gives its animator no controller; this one brings the EmotionState parameter
        // to the loaded body.
        loader->AnimController = PetAnimations();
        loader->bgImage = world->CreateObject("Background")->AddComponent<engine::ui::Image>();
        data().g_equipped = {};
        data().g_itemID = {};
        data().g_itemID[Catalogue::Cloaks] = 1;
    }
    static const CustItemDetails& Item(int slot, int index) {
        return Catalogue::Instance().Item(slot, index);
    }
    // The live model's wearing point of a slot.
    engine::Transform& Point(int slot) {
        // Looked up afresh each time, because loading a model replaces the body and its points. A
        // model must have been loaded before.
        return loader->murkleReference->GetComponent<MurkleCustomSlots>()
            ->slots[static_cast<size_t>(slot)]
            ->transform();
    }

    // Owned by the world. Rebuild() makes a new world without running SetUp() again, so this
    // pointer would be stale after it.
    CustomisationLoader* loader = nullptr;
};

// The model is loaded first, as its wearing points are what the items are put on. Dressing it a
// second time has to leave one item per worn slot and none elsewhere, and the loader's stored
// controller and eyes must be those of the live body.
TEST_F(LoaderTest, DressingTwiceDoesNotDuplicateItems) {
    data().g_equipped[Catalogue::Hats] = true;
    data().g_itemID[Catalogue::Hats] = 0;
    data().g_equipped[Catalogue::Wings] = true;
    data().g_itemID[Catalogue::Wings] = 2;
    data().emotionalState = 3;
    loader->LoadMurkleModel();
    loader->LoadMurkleCustomisations();
    loader->LoadMurkleCustomisations();
    Frame();
    ASSERT_TRUE(loader->murkleReference);
    EXPECT_EQ(loader->murkleAnimController.get(),
              loader->murkleReference->GetComponent<MurkleAnimationController>());
    EXPECT_EQ(loader->murkleEyesReference.get(),
              loader->murkleReference->GetComponent<EyeBehaviour>());
    for (int slot = 0; slot < 9; ++slot) {
        SCOPED_TRACE(::testing::Message() << "slot " << slot);
        const bool worn = slot == Catalogue::Hats || slot == Catalogue::Wings;
        ASSERT_EQ(Point(slot).childCount(), worn ? 1u : 0u);
        if (worn) {
            EXPECT_EQ(Point(slot).GetChild(0)->gameObject().name,
                      LastPart(Item(slot, slot == Catalogue::Hats ? 0 : 2).fileAddress));
        }
    }
    EXPECT_EQ(
        loader->murkleReference->GetComponent<engine::anim::Animator>()->GetFloat("EmotionState"),
        3.0f);
}

// A saved index past the end or below zero leaves its slot empty and is named in the log. It must
// not stop the dressing of the remaining slots.
TEST_F(LoaderTest, AnItemOutsideItsSlotIsSkippedAndLogged) {
    for (const int index : {999, -1}) {
        SCOPED_TRACE(::testing::Message() << "item " << index);
        LogCapture log;
        data().g_equipped[Catalogue::Horns] = true;
        data().g_itemID[Catalogue::Horns] = index;
        data().g_equipped[Catalogue::Hats] = true;
        data().g_itemID[Catalogue::Hats] = 1;
        loader->LoadMurkleModel();
        loader->LoadMurkleCustomisations();
        Frame();
        EXPECT_EQ(Point(Catalogue::Horns).childCount(), 0u);
        EXPECT_EQ(Point(Catalogue::Hats).childCount(), 1u) << "the other slots are dressed";
        EXPECT_TRUE(log.HasError(std::to_string(index)));
    }
}

// Unlike a worn item, the body cannot be left out, so 999 and -3 both fall back to body 1 with an
// error logged. Indices 0 and 2 load as saved, without one.
TEST_F(LoaderTest, ABodyOutsideTheCatalogueLoadsTheNewGameBody) {
    struct Case {
        int32_t index, loaded;
        bool logged;
    };
    const Case cases[] = {{999, 1, true}, {-3, 1, true}, {0, 0, false}, {2, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "body " << c.index);
        LogCapture log;
        data().g_itemID[Catalogue::Cloaks] = c.index;
        loader->LoadMurkleModel();
        Frame();
        ASSERT_TRUE(loader->murkleReference);
        EXPECT_EQ(loader->murkleReference->name,
                  LastPart(Item(Catalogue::Cloaks, c.loaded).fileAddress));
        EXPECT_EQ(log.Errors() > 0, c.logged);
        int bodies = 0;
        // The list can still hold destroyed objects, so those are skipped. The fixture's own pet
        // has no MurkleCustomSlots and is not counted, which leaves the loader's bodies.
        for (const auto& object : world->objects())
            if (!object->destroyed() && object->GetComponent<MurkleCustomSlots>()) ++bodies;
        EXPECT_EQ(bodies, 1) << "the old body is gone";
    }
}

TEST_F(LoaderTest, ABackgroundWithoutDecorationShowsOnlyItsPicture) {
    const AssetLoader& assets = AssetLoader::Instance();
    const std::string grave = assets.modelResources.at("01_bg_grave");
    engine::Resources::Shared().RegisterTemplate(grave, [](engine::GameObject&) {});
    // The case depends on bg_skull having a picture but no decoration model; if it gains one,
    // another background is needed here.
    ASSERT_EQ(assets.modelResources.count("bg_skull"), 0u);

    data().bg_main_set = "01_bg_grave";
    loader->LoadEnvironCustomisations();
    EXPECT_EQ(loader->bgImage->picture, assets.spriteResources.at("01_bg_grave"));
    ASSERT_TRUE(loader->backgroundParallax);
    // Kept apart from the loader's own reference, which is cleared, so that the removal of the old
    // object itself can be checked.
    const engine::ObjectRef<engine::GameObject> decoration = loader->backgroundParallax;

    LogCapture log;
    loader->SetNextBackgroundImage("bg_skull");
    loader->ChangeBackgroundImage();
    Frame();
    EXPECT_EQ(loader->bgImage->picture, assets.spriteResources.at("bg_skull"));
    EXPECT_FALSE(loader->backgroundParallax);
    EXPECT_FALSE(decoration) << "the previous decoration is removed";
    // A background without a decoration is a normal choice, not a failed load.
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
}  // namespace murkle::testing
