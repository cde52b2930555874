// Parameters, transitions, layers and state queries, seen through the world's frames.
#include <functional>

#include "tests/engine/anim/anim_fixture.h"

namespace engine::anim {
namespace {

using StateMachineTest = AnimTest;

// Two states joined by instant transitions, one trigger each way. The layer starts in A, and x
// reads 0 in A and 10 in B, so the position tells which state was written.
ControllerPtr TwoWay() {
    ControllerBuilder b("TwoWay");
    b.Trigger("Go").Trigger("Back");
    auto& l = b.Layer("Base");
    l.State("A", HoldX("a", 0)).State("B", HoldX("b", 10));
    l.Transition("A", "B").When("Go");
    l.Transition("B", "A").When("Back");
    return b.Build();
}

// Follows triggers through being consumed, waiting for a usable transition, and being reset.
TEST_F(StateMachineTest, TriggerStaysSetUntilATransitionConsumesIt) {
    Animator* a = Make(TwoWay());
    a->SetTrigger("Go");
    EXPECT_TRUE(a->GetTrigger("Go"));
    EXPECT_TRUE(a->IsInState("A")) << "nothing moves before the frame's animation pass";
    Frames(1);
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_FALSE(a->GetTrigger("Go")) << "consumed by the transition";
    EXPECT_EQ(a->transform().localPosition.x, 10.0f) << "the new state is written the same frame";

    // No transition out of B takes "Go": it waits, then fires on the first frame it can.
    a->SetTrigger("Go");
    Frames(3);
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_TRUE(a->GetTrigger("Go"));
    // Both triggers are now set. The first frame takes B to A and uses up only its own trigger;
    // the second then finds the waiting one and goes back to B.
    a->SetTrigger("Back");
    Frames(1);
    EXPECT_TRUE(a->IsInState("A")) << "one transition per layer per frame";
    Frames(1);
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_FALSE(a->GetTrigger("Go"));

    a->SetTrigger("Back");
    a->ResetTrigger("Back");
    Frames(2);
    EXPECT_TRUE(a->IsInState("B")) << "a reset trigger fires nothing";
}

// Component updates run before the animation pass of the same frame, so a trigger set there needs
// no extra frame to take effect.
TEST_F(StateMachineTest, TriggerSetInUpdateIsConsumedThatFrame) {
    struct Setter : Component {
        Animator* target = nullptr;
        void Update() override { target->SetTrigger("Go"); }
    };
    Animator* a = Make(TwoWay());
    a->gameObject().AddComponent<Setter>()->target = a;
    Frames(1);
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_FALSE(a->GetTrigger("Go")) << "consumed by the same frame's animation pass";
}

// One row of the table: the condition is put on the transition before the controller is built, the
// setter changes parameters before the single frame, and the flag says whether that frame should
// leave A.
struct ConditionCase {
    const char* what;
    std::function<void(TransitionBuilder&)> condition;
    std::function<void(Animator&)> set;
    bool moves;
};

// Runs each comparison with values that meet it or just miss it.
TEST_F(StateMachineTest, BoolIntAndFloatConditions) {
    // Parameters a row does not set keep their defaults, false and 0. That is why the negated bool
    // moves with no setter, and why the row with two conditions fails when only the bool is set: 0
    // is not greater than 0. Greater is strict, so equal values do not pass.
    const ConditionCase cases[] = {
        {"bool true", [](auto& t) { t.When("b"); }, [](Animator& a) { a.SetBool("b", true); },
         true},
        {"bool false", [](auto& t) { t.When("b"); }, [](Animator&) {}, false},
        {"bool not", [](auto& t) { t.WhenNot("b"); }, [](Animator&) {}, true},
        {"bool not set", [](auto& t) { t.WhenNot("b"); }, [](Animator& a) { a.SetBool("b", true); },
         false},
        {"int >", [](auto& t) { t.Greater("i", 2); }, [](Animator& a) { a.SetInteger("i", 3); },
         true},
        {"int > equal", [](auto& t) { t.Greater("i", 2); },
         [](Animator& a) { a.SetInteger("i", 2); }, false},
        {"int <", [](auto& t) { t.Less("i", 2); }, [](Animator& a) { a.SetInteger("i", 1); }, true},
        {"int ==", [](auto& t) { t.Equals("i", 2); }, [](Animator& a) { a.SetInteger("i", 2); },
         true},
        {"int == other", [](auto& t) { t.Equals("i", 2); },
         [](Animator& a) { a.SetInteger("i", 3); }, false},
        {"int !=", [](auto& t) { t.NotEqual("i", 2); }, [](Animator& a) { a.SetInteger("i", 2); },
         false},
        {"float >", [](auto& t) { t.Greater("f", 0.5f); },
         [](Animator& a) { a.SetFloat("f", 0.6f); }, true},
        {"float > equal", [](auto& t) { t.Greater("f", 0.5f); },
         [](Animator& a) { a.SetFloat("f", 0.5f); }, false},
        {"float <", [](auto& t) { t.Less("f", 0.5f); }, [](Animator& a) { a.SetFloat("f", 0.4f); },
         true},
        {"float ==", [](auto& t) { t.Equals("f", 0.5f); },
         [](Animator& a) { a.SetFloat("f", 0.5f); }, true},
        {"all must hold", [](auto& t) { t.When("b").Greater("i", 0); },
         [](Animator& a) { a.SetBool("b", true); }, false},
        {"all hold", [](auto& t) { t.When("b").Greater("i", 0); },
         [](Animator& a) {
             a.SetBool("b", true);
             a.SetInteger("i", 1);
         },
         true},
    };
    for (const auto& c : cases) {
        // A new world for each row keeps animators of earlier rows from being stepped again.
        World fresh;
        ControllerBuilder b("Conditions");
        b.Bool("b").Int("i").Float("f");
        auto& l = b.Layer("Base");
        l.State("A").State("B");
        auto t = l.Transition("A", "B");
        // Conditions must be added before the build below, which turns the description into the
        // controller.
        c.condition(t);
        auto* a = fresh.CreateObject("x")->AddComponent<Animator>();
        a->SetController(b.Build());
        c.set(*a);
        fresh.Step(0.25f);
        EXPECT_EQ(a->IsInState("B"), c.moves) << c.what;
    }
    // The log subscription is not tied to one world, so build errors from any row end up here.
    EXPECT_TRUE(errors.empty());
}

// The bool stays true and both transitions ask for it, so the layer swaps state on each frame, one
// transition at a time, and the value is left as it was.
TEST_F(StateMachineTest, BoolsAreNotConsumed) {
    ControllerBuilder b("Bools");
    b.Bool("b");
    auto& l = b.Layer("Base");
    l.State("A").State("B");
    l.Transition("A", "B").When("b");
    l.Transition("B", "A").When("b");
    Animator* a = Make(b.Build());
    a->SetBool("b", true);
    Frames(1);
    EXPECT_TRUE(a->IsInState("B"));
    Frames(1);
    EXPECT_TRUE(a->IsInState("A"));
    EXPECT_TRUE(a->GetBool("b"));
}

// Exit time is measured in lengths of the state's clip, so 1 means its end, and no parameter is
// needed.
TEST_F(StateMachineTest, ExitTimeOnAPlayOnceState) {
    ControllerBuilder b("Exit");
    auto& l = b.Layer("Base");
    l.State("A", HoldX("a", 0, 1.0f)).State("B", HoldX("b", 10));
    l.Transition("A", "B").ExitTime(1);
    Animator* a = Make(b.Build());
    Frames(4);  // times 0, 0.25, 0.5, 0.75
    EXPECT_TRUE(a->IsInState("A"));
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.75f);
    // The fifth frame reaches time 1.0, the full length of the clip, which is the first moment the
    // transition may fire.
    Frames(1);
    EXPECT_TRUE(a->IsInState("B"));
}

// On a looping state an exit time below one is a point to be crossed in each loop. Once missed, it
// is not made up for by simply being later than that point.
TEST_F(StateMachineTest, ExitTimeBelowOneOnALoopWaitsForTheNextPass) {
    ControllerBuilder b("Loop");
    b.Bool("ready");
    auto& l = b.Layer("Base");
    l.State("A", HoldX("a", 0, 1.0f, true)).State("B");
    l.Transition("A", "B").ExitTime(0.5f).When("ready");
    Animator* a = Make(b.Build());
    Frames(4);  // past 0.5 of the first loop without the condition
    a->SetBool("ready", true);
    // The condition holds from here on, but 1.0 and 1.25 are only 0 and 0.25 into the second loop.
    // The point 0.5 comes round again at 1.5.
    Frames(2);  // 1.0, 1.25
    EXPECT_TRUE(a->IsInState("A"));
    Frames(1);  // 1.5
    EXPECT_TRUE(a->IsInState("B"));
}

// The transition lasts one second, so the weight of B rises by 0.25 a frame, starting from 0 in
// the frame that consumes the trigger.
TEST_F(StateMachineTest, CrossFadeBlendsLinearlyThenSettles) {
    ControllerBuilder b("Fade");
    b.Trigger("Go");
    auto& l = b.Layer("Base");
    l.State("A", HoldX("a", 0)).State("B", HoldX("b", 10));
    l.Transition("A", "B").When("Go").Duration(1.0f);
    Animator* a = Make(b.Build());
    a->SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_TRUE(a->IsInState("A")) << "the source stays current while fading";
    EXPECT_EQ(a->GetNextStateName(), "B");
    EXPECT_FLOAT_EQ(a->transform().localPosition.x, 0.0f);
    Frames(2);
    // The third frame is 0.5 s into the fade, so x is half way from 0 to 10. Two more frames
    // complete it, and only then does B become the current state.
    EXPECT_FLOAT_EQ(a->transform().localPosition.x, 5.0f);
    Frames(2);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_FLOAT_EQ(a->transform().localPosition.x, 10.0f);
}

// Any-state transitions apply from whichever state is current. The option decides whether one may
// also lead from its target back into itself.
TEST_F(StateMachineTest, AnyStateTransitions) {
    auto build = [](bool toSelf) {
        ControllerBuilder b("Any");
        b.Trigger("Hit").Trigger("Go");
        auto& l = b.Layer("Base");
        // The hit clip is 4 seconds long, so it is still playing when the trigger is set a second
        // time, and its progress shows whether it was restarted.
        l.State("A", HoldX("a", 0)).State("B").State("Hit", HoldX("h", 0, 4.0f));
        l.Transition("A", "B").When("Go");
        l.Transition("A", "Hit").When("Hit");  // never reached: any-state ones come first
        l.AnyTransition("Hit").When("Hit").CanTransitionToSelf(toSelf);
        l.AnyTransition("B").When("Go");
        return b.Build();
    };
    Animator* a = Make(build(false));
    a->SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_FALSE(a->GetTrigger("Go"));
    a->SetTrigger("Hit");
    Frames(1);
    EXPECT_TRUE(a->IsInState("Hit"));
    Frames(2);
    a->SetTrigger("Hit");
    Frames(1);
    EXPECT_TRUE(a->GetTrigger("Hit")) << "not to itself: the trigger waits";
    // The state was entered at time 0 and has advanced three times by 0.25, which makes 0.75 of 4
    // seconds.
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.75f / 4.0f) << "and the state was not restarted";

    Animator* b = Make(build(true), "Other");
    b->SetTrigger("Hit");
    Frames(3);
    // By now the state has played for 0.5 s. With the option on, the trigger is consumed and the
    // time returns to 0.
    b->SetTrigger("Hit");
    Frames(1);
    EXPECT_FALSE(b->GetTrigger("Hit"));
    EXPECT_FLOAT_EQ(b->GetNormalizedTime(), 0.0f) << "restarted";
}

// A blend state places clips along a float and mixes the two whose positions enclose the present
// value.
TEST_F(StateMachineTest, BlendByAFloatWeighsNeighbouringClips) {
    ControllerBuilder b("Blend");
    b.Float("Reaction");
    // The clips are listed out of order on purpose: neighbours are found by position, not by order
    // in the list.
    b.Layer("Base").Blend("React", "Reaction",
                          {{3, HoldX("c", 20)}, {0, HoldX("a", 0)}, {1, HoldX("b", 10)}});
    Animator* a = Make(b.Build());
    // Weights depend on the distance between neighbours: 2 is half way from 1 to 3, so x is half
    // way from 10 to 20, which is 15. Values beyond the ends, such as -1 and 9, take the nearest
    // end clip.
    const std::pair<float, float> cases[] = {{-1, 0}, {0, 0},  {0.5f, 5}, {1, 10},
                                             {2, 15}, {3, 20}, {9, 20}};
    for (auto [value, x] : cases) {
        a->SetFloat("Reaction", value);
        Frames(1);
        EXPECT_FLOAT_EQ(a->transform().localPosition.x, x) << value;
    }
}

// Layers are applied in order, each moving the value so far towards its own by its weight. The
// base starts from the rest value, here 0.
TEST_F(StateMachineTest, LayersCombineByWeight) {
    ControllerBuilder b("Layers");
    b.Layer("Base").State("Base", ClipBuilder("base")
                                      .Length(1)
                                      .Curve("", "localPosition.x", {{0, 10}})
                                      .Curve("", "localPosition.y", {{0, 3}})
                                      .Build());
    b.Layer("Over", 0.0f).State("Over", HoldX("over", 20));
    Animator* a = Make(b.Build());
    a->transform().localPosition = glm::vec3(0);
    struct Case {
        float base, over, x;
    };
    // With weights 1 and 0.5 the base gives 10 and the second layer moves it half way to 20, so
    // 15. With 0.5 and 0 the base goes half way from rest to 10, so 5. The row of two zeros
    // follows it and must give 0, which shows that a frame starts from the rest value and not from
    // the last result.
    const Case cases[] = {{1, 0, 10},   {1, 0.5f, 15}, {1, 1, 20},
                          {0.5f, 0, 5}, {0, 0, 0},     {0, 1, 20}};
    for (const Case& c : cases) {
        a->SetLayerWeight(0, c.base);
        a->SetLayerWeight(1, c.over);
        Frames(1);
        EXPECT_FLOAT_EQ(a->transform().localPosition.x, c.x) << c.base << " " << c.over;
    }
    // The upper layer is still at full weight from the last row, so its x covers the base while y,
    // for which it has no curve, must still come from the base.
    a->SetLayerWeight(0, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(a->transform().localPosition.y, 3.0f) << "the override layer leaves y alone";
    EXPECT_EQ(a->GetLayerIndex("Over"), 1);
    EXPECT_EQ(a->GetLayerWeight(1), 1.0f);
}

// Checks what can be asked and changed between frames: state names, playing a state by name, and
// the length of the first clip found.
TEST_F(StateMachineTest, StateQueriesPlayAndFirstClipLength) {
    ControllerBuilder b("Queries");
    auto& base = b.Layer("Base");
    base.State("Empty").State("Idle", HoldX("idle", 0, 2.5f)).State("Sleeping", HoldX("s", 0, 4));
    // Overrides the rule that the first state added is the starting one. The state before it has
    // no clip, so the length query has to pass over it.
    base.Default("Idle");
    b.Layer("Face").State("Blink", HoldX("blink", 0, 0.5f));
    Animator* a = Make(b.Build());
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle") << "known before the first frame";
    EXPECT_EQ(a->GetCurrentStateName(1), "Blink");
    // A layer index out of range gives an empty name.
    EXPECT_EQ(a->GetCurrentStateName(7), "");
    EXPECT_FLOAT_EQ(a->FirstClipLength(), 2.5f) << "the first state with a clip";
    Frames(2);
    // Playing a state takes effect at once, without waiting for a frame, and starts at time 0
    // unless told otherwise.
    a->Play("Sleeping");
    EXPECT_TRUE(a->IsInState("Sleeping"));
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.0f);
    // Layer -1 looks for the state across the layers and finds it on the second one. The last
    // argument is a share of the clip's length, not seconds; the first layer keeps its own state.
    a->Play("Blink", -1, 0.5f);
    EXPECT_TRUE(a->IsInState("Blink", 1));
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(1), 0.5f);
    // An unknown state changes nothing and warns once for its name, however often it is asked for.
    a->Play("Nowhere");
    a->Play("Nowhere");
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(a->IsInState("Sleeping"));
}

// Using a name that does not exist is ignored with a warning, and reading it gives 0.
TEST_F(StateMachineTest, UnknownParametersWarnOncePerName) {
    Animator* a = Make(TwoWay());
    a->SetFloat("Missing", 1);
    a->SetFloat("Missing", 2);
    a->SetTrigger("Missing");
    EXPECT_EQ(a->GetFloat("Missing"), 0.0f);
    // The warning is kept per name and not per call or type: two float writes, a trigger and a
    // read share this one.
    EXPECT_EQ(warnings.size(), 1u);
    // The name exists but with another type, which is a separate warning. The trigger must stay
    // unset, or the frame below would move to B.
    a->SetBool("Go", true);  // a trigger, not a bool
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_FALSE(a->GetTrigger("Go"));
    EXPECT_FALSE(a->HasParameter("Missing"));
    EXPECT_TRUE(a->HasParameter("Go"));
    Frames(1);
    EXPECT_TRUE(a->IsInState("A"));
}

// An animator without a controller accepts the usual calls and reports no layers, no state and a
// clip length of 0.
TEST_F(StateMachineTest, NullControllerIsHarmless) {
    Animator* a = Make(nullptr);
    a->SetTrigger("Open");
    a->SetFloat("Reaction", 2);
    a->SetLayerWeight(0, 1);
    a->Play("Sleeping");
    a->speed = 0.6f;
    Frames(2);
    EXPECT_EQ(a->GetCurrentStateName(), "");
    // The state name is empty as well, but that must not count as being in a state with an empty
    // name.
    EXPECT_FALSE(a->IsInState(""));
    EXPECT_EQ(a->FirstClipLength(), 0.0f);
    EXPECT_EQ(a->layerCount(), 0);
    a->SetTrigger("Open");
    // The names used are Open, Reaction and Sleeping; setting the Open trigger again adds no
    // further warning.
    EXPECT_EQ(warnings.size(), 3u) << "one per name";

    // Taking the controller away later leaves the pose where it was.
    Animator* b = Make(TwoWay(), "Other");
    b->SetTrigger("Go");
    Frames(1);
    b->SetController(nullptr);
    // The last frame wrote x as 10 and its rest value is 0. Keeping 3 shows that the animator
    // neither goes on writing its old pose nor restores the rest one.
    b->transform().localPosition.x = 3;
    Frames(1);
    EXPECT_EQ(b->transform().localPosition.x, 3.0f);
    EXPECT_EQ(b->GetCurrentStateName(), "");
}

// The third argument of the state is its own speed, which is multiplied by the animator's speed.
TEST_F(StateMachineTest, SpeedScalesTime) {
    ControllerBuilder b("Speed");
    b.Layer("Base").State("A", HoldX("a", 0, 1.0f), 2.0f);
    Animator* a = Make(b.Build());
    a->speed = 0.5f;
    Frames(3);
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.5f) << "two advances of 0.25 s at 0.5 × 2";
}

// Building with faulty names reports each one and still yields a controller that works with what
// remains.
TEST_F(StateMachineTest, BuildReportsBadNames) {
    ControllerBuilder b("Bad");
    b.Trigger("Go").Float("f");
    auto& l = b.Layer("Base");
    l.State("A").State("B");
    l.Transition("A", "Nowhere").When("Go");
    l.Transition("A", "B").When("f");  // a float cannot be a trigger condition
    l.Transition("A", "B").When("Unknown");
    l.Default("Ghost");
    Animator* a = Make(b.Build());
    // One error each for the missing target state, the float used as a trigger or bool, the
    // unknown parameter and the missing default state. With no valid default the layer starts in
    // its first state.
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_TRUE(a->IsInState("A"));
    a->SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(a->IsInState("A")) << "the faulty transitions were left out";
}

}  // namespace
}  // namespace engine::anim
