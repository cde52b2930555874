// Animation events, the evaluation order (after LateUpdate, then events, IK, look-at solver), and
// which animators are evaluated.
#include "tests/engine/anim/anim_fixture.h"

namespace engine::anim {
namespace {

using EventsTest = AnimTest;

// Answers one event name and records its argument. The log pointer has to be set before such an
// event arrives, because it is used without a check.
struct Receiver : Component, IAnimationEventReceiver {
    std::vector<std::string>* log = nullptr;
    bool HandleAnimationEvent(std::string_view name, const AnimationEvent& e) override {
        if (name != "PlayModeAnim") return false;
        log->push_back("component:" + e.stringParameter);
        return true;
    }
};

// A looping clip and a play-once clip run side by side on two layers, and each event is recorded
// with the number of the frame it fired in.
TEST_F(EventsTest, FireOncePerLoopOnTheFrameTheyArePassed) {
    auto loop = ClipBuilder("Loop").Length(1).Loop().Event(0, "Start").Event(0.5f, "Half").Build();
    auto once = ClipBuilder("Once").Length(1).Event(1, "End").Build();
    ControllerBuilder b("Events");
    b.Layer("Base").State("Loop", loop);
    b.Layer("Other").State("Once", once);
    Animator* a = Make(b.Build());
    std::vector<std::pair<uint64_t, std::string>> fired;
    // The name is captured by value because the loop variable changes with each pass; the rest is
    // captured by reference.
    for (const char* name : {"Start", "Half", "End"})
        a->OnEvent(name, [&, name](const AnimationEvent&) {
            fired.emplace_back(world.frameCount(), name);
        });
    Frames(12);  // times 0 .. 2.75
    // Frame n is at time (n - 1) * 0.25, so the loop's events at 0, 1 and 2 fall on frames 1, 5
    // and 9, and those at 0.5, 1.5 and 2.5 on frames 3, 7 and 11. The event at the very end of the
    // play-once clip fires on frame 5 and not again while the clip rests there. Within that frame
    // the first layer's event comes before the second layer's.
    const std::vector<std::pair<uint64_t, std::string>> expected{
        {1, "Start"}, {3, "Half"},  {5, "Start"}, {5, "End"},
        {7, "Half"},  {9, "Start"}, {11, "Half"}};
    EXPECT_EQ(fired, expected);
    EXPECT_TRUE(warnings.empty());
}

// An event goes to the handler registered under its name and to receiver components on the same
// object. It counts as unanswered only if neither takes it.
TEST_F(EventsTest, HandlersAndReceiversWithArgumentsAndUnansweredOnesWarnOnce) {
    auto clip = ClipBuilder("Punch")
                    .Length(1)
                    .Loop()
                    .Event(0.25f, "PlayModeAnim", "BagCheck")
                    .Event(0.5f, "CallGrowlSound")
                    .Event(0.75f, "NobodyHome")
                    .Build();
    ControllerBuilder b("Punch");
    b.Layer("Base").State("Punch", clip);
    Animator* a = Make(b.Build());
    std::vector<std::string> log;
    a->gameObject().AddComponent<Receiver>()->log = &log;
    a->OnEvent("PlayModeAnim",
               [&](const AnimationEvent& e) { log.push_back("handler:" + e.stringParameter); });
    a->OnEvent("CallGrowlSound", [&](const AnimationEvent&) { log.push_back("growl"); });
    Frames(9);  // two loops
    // Nine frames run from time 0 to 2, so each event is passed twice. The handler comes before
    // the component, and being handled does not stop the component from getting the event too.
    const std::vector<std::string> expected{"handler:BagCheck", "component:BagCheck", "growl",
                                            "handler:BagCheck", "component:BagCheck", "growl"};
    EXPECT_EQ(log, expected);
    // The receiver also refuses the growl event, but its handler answers it, so the event without
    // any taker is the only one to warn, once for its two passes.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("NobodyHome"), std::string::npos);
}

// Each stage appends to one log, so the order of the entries is the order of the stages within a
// single frame.
TEST_F(EventsTest, OrderIsLateUpdateClipsEventsIKThenSolver) {
    struct Late : Component {
        std::vector<std::string>* log = nullptr;
        void LateUpdate() override { log->push_back("late"); }
    };
    // The curve is a constant 7 and the event sits at time 0, so the event handler can tell
    // whether the pose was written before it ran.
    auto clip = ClipBuilder("Look")
                    .Length(1)
                    .Curve("", "localPosition.x", {{0, 7}})
                    .Event(0, "Mark")
                    .Build();
    ControllerBuilder b("Look");
    b.Layer("Base").IKPass().State("Look", clip);
    // The middle layer has no IK pass and must be skipped, yet the layer after it still reports
    // its own index, 2. A layer needs no states to get the callback.
    b.Layer("Arms");
    b.Layer("Head").IKPass();
    Animator* a = Make(b.Build());
    std::vector<std::string> log;
    a->gameObject().AddComponent<Late>()->log = &log;
    a->OnEvent("Mark", [&](const AnimationEvent&) {
        log.push_back("event x=" + std::to_string(int(a->transform().localPosition.x)));
    });
    a->onAnimatorIK = [&](Animator& self, int layer) {
        log.push_back("ik " + std::to_string(layer));
        self.SetLookAtWeight(0.5f, 0.1f, 1.0f, 0.2f, 0.3f);
        self.SetLookAtPosition({1, 2, 3});
    };
    // Both IK callbacks set the look-at, but the solver runs once, after the last of them, with
    // the values they left.
    a->lookAtSolver = [&](Animator&, const LookAt& look) {
        log.push_back("solver " + std::to_string(look.weight) + " " +
                      std::to_string(look.position.z));
    };
    Frames(1);
    const std::vector<std::string> expected{"late", "event x=7", "ik 0", "ik 2",
                                            "solver 0.500000 3.000000"};
    EXPECT_EQ(log, expected);
    // The clamp is the last of the five weights passed in the callback.
    EXPECT_FLOAT_EQ(a->lookAt().clamp, 0.3f);
}

// Both events sit at time 0, so they are due in the same frame, and the first destroys the object
// while the pass is still under way. The second event and the IK callback must then be dropped.
TEST_F(EventsTest, AnEventThatRemovesTheObjectEndsItsPass) {
    auto clip = ClipBuilder("End").Length(1).Event(0, "DestroyMe").Event(0, "After").Build();
    ControllerBuilder b("End");
    b.Layer("Base").IKPass().State("End", clip);
    Animator* a = Make(b.Build());
    bool after = false, ik = false;
    a->OnEvent("DestroyMe", [&](const AnimationEvent&) { world.Destroy(&a->gameObject()); });
    a->OnEvent("After", [&](const AnimationEvent&) { after = true; });
    a->onAnimatorIK = [&](Animator&, int) { ik = true; };
    // The second frame shows that the removed animator is not picked up again. The animator
    // pointer must not be used from here on, so the checks read locals only.
    Frames(2);
    EXPECT_FALSE(after);
    EXPECT_FALSE(ik);
}

// Compares animators that are hidden, running and disabled, then runs the three together to see
// their order.
TEST_F(EventsTest, OnlyActiveEnabledAnimatorsRunInCreationOrder) {
    auto clip = ClipBuilder("Tick").Length(1).Event(0, "Tick").Build();
    ControllerBuilder b("Tick");
    b.Layer("Base").State("Tick", clip);
    // One built controller is shared by the three animators, while each keeps its own playback and
    // handlers.
    const ControllerPtr controller = b.Build();
    std::vector<std::string> order;
    auto make = [&](const std::string& name, bool active) {
        auto* object = world.CreateObject(name);
        object->SetActive(active);
        auto* a = object->AddComponent<Animator>();
        a->SetController(controller);
        a->OnEvent("Tick", [&order, name](const AnimationEvent&) { order.push_back(name); });
        return a;
    };
    Animator* first = make("first", false);  // wakes only when shown, after the others
    Animator* second = make("second", true);
    Animator* third = make("third", true);
    third->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(order, std::vector<std::string>{"second"});
    order.clear();
    first->gameObject().SetActive(true);
    third->SetEnabled(true);
    // The clip does not loop and this animator has already passed time 0, so it has to be
    // restarted for its event to fire again.
    second->Play("Tick");
    third->Play("Tick");
    Frames(1);
    // The first one woke last but still runs first, so the order follows creation and not waking.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
}  // namespace engine::anim
