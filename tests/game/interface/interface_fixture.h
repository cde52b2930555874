// A main-screen world for the interface tests: the game controller started on a new game, the
// state machine, an event system, a canvas to build panels on, and a live pet (a plain body
// with its nine wearing points, a skull worn) dressed by its customisation loader.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/interface.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/interface/interface.h"
#include "game/pet/pet.h"
#include "game/session/session.h"
#include "tests/support/log_capture.h"

namespace murkle::testing {

// Gives each test a running main-screen world and the means to advance it, press its controls and
// look at its pet. SetUp works in a fixed order: the data and the controller come first, one step
// fills the catalogues, models are registered from those catalogues, and only then does the loader
// build and dress the pet. The world owns the objects, so the raw pointers kept here are good only
// while it and those objects live. Time moves only through Step and Run, which lets a test check a
// result before the next frame. A derived fixture calls this SetUp first and stops if it failed
// fatally.
class InterfaceWorld : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        world = std::make_unique<engine::World>();
        content::RegisterData();
        auto* control = world->CreateObject("GameControl")->AddComponent<GameControl>();
        InstallSession(*control);
        // Set before the first step, because start-up reads it there; otherwise the tests could
        // begin from a saved game.
        control->loadSavedData = false;
        engine::ui::CreateEventSystem(*world);
        gui = world->CreateObject("GUIStateController")->AddComponent<GUIStateController>();
        loader = world->CreateObject("Loader")->AddComponent<CustomisationLoader>();
        loader->AnimController = PetController();
        canvas = &engine::ui::CreateCanvas(*world, "MainCanvas")->transform();
        Step();  // start-up: the catalogues, a new game's state
        // Has to come after the step, which fills the catalogue it reads, and before
        // RunMurkleSetup, which builds the pet from these templates.
        RegisterModels();
        gc = GameControl::Instance();
        // Worn before the loader runs, so that the pet is dressed with skull item 0 from the
        // start.
        gc->murkleData.g_equipped[CustomisationCatalogue::Skulls] = true;
        gc->murkleData.g_itemID[CustomisationCatalogue::Skulls] = 0;
        loader->RunMurkleSetup();
        pet = loader->murkleAnimController.get();
        ASSERT_NE(pet, nullptr);
    }

    void Step() { world->Step(Frame); }
    void Run(float seconds) {
        // The small tolerance keeps rounding in the summed time from adding a frame: Run(0.1f)
        // makes 6 steps, not 7. Zero or negative seconds make none.
        for (float t = 0.0f; t < seconds - 1e-4f; t += Frame)
            Step();
    }
    // Takes no step, so two presses in a row fall in the same frame. A press that fails marks the
    // test as failed with its reason, but the test goes on.
    bool Press(const std::string& control) {
        std::string why;
        const bool pressed = engine::ui::PressControl(*world, control, why);
        EXPECT_TRUE(pressed) << why;
        return pressed;
    }
    engine::anim::Animator& PetAnimator() { return *pet->anim; }
    static std::string ModelOf(int slot, int index) {
        return CustomisationCatalogue::Instance().Item(slot, index).fileAddress;
    }

    std::unique_ptr<engine::World> world;
    GameControl* gc = nullptr;
    GUIStateController* gui = nullptr;
    CustomisationLoader* loader = nullptr;
    MurkleAnimationController* pet = nullptr;
    engine::Transform* canvas = nullptr;

private:
    static engine::anim::ControllerPtr PetController() {
        // One state and no transitions, so no transition here uses up a trigger before a test can
        // read it.
        engine::anim::ControllerBuilder b("Pet");
        b.Trigger("Interact").Trigger("Surprise").Float("ReapMenu").Float("EmotionState");
        b.Layer("Base").State("Idle");
        return b.Build();
    }

    // Every body the catalogue names is the same plain body; every item and background
    // decoration an empty model.
    static void RegisterModels() {
        auto& resources = engine::Resources::Shared();
        const CustomisationCatalogue& catalogue = CustomisationCatalogue::Instance();
        for (const CustItemDetails& body : catalogue.Items(CustomisationCatalogue::Cloaks))
            resources.RegisterTemplate(body.fileAddress, [](engine::GameObject& root) {
                root.AddComponent<engine::anim::Animator>();
                root.AddComponent<MurkleAnimationController>();
                root.AddComponent<EyeBehaviour>();
                auto* slots = root.AddComponent<MurkleCustomSlots>();
                engine::ObjectRef<ItemSlot>* points[] = {
                    &slots->skull, &slots->hat,   &slots->horns,  &slots->pin,   &slots->glasses,
                    &slots->neck,  &slots->wings, &slots->hand_R, &slots->hand_L};
                // Each point is created under the body's root, in the world where that body is
                // being built.
                for (auto* point : points)
                    *point = root.world()
                                 .CreateObject("Point", &root.transform())
                                 ->AddComponent<ItemSlot>();
            });
        // Cloaks are left out because they already have the full body above; an empty model would
        // have no animator or wearing points.
        for (int slot = 0; slot < CustomisationCatalogue::SlotCount; ++slot) {
            if (slot == CustomisationCatalogue::Cloaks) continue;
            for (const CustItemDetails& item : catalogue.Items(slot))
                resources.RegisterTemplate(item.fileAddress, [](engine::GameObject&) {});
        }
    }
};

}  // namespace murkle::testing
