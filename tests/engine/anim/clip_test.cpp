// Curves, and clips driving transforms, colours, visibility and other floats of an object and
// its children.
#include <cmath>

#include "tests/engine/anim/anim_fixture.h"

namespace engine::anim {
namespace {

using ClipTest = AnimTest;

// Checks the three interpolations at hand-computed points, then the limits of the smooth one.
// Curves are evaluated directly here, without a world or an animator.
TEST(CurveTest, Interpolations) {
    auto curve = [](Interpolation i, std::vector<Keyframe> keys) {
        return anim::Curve{"", "p", i, std::move(keys)};
    };
    const auto linear = curve(Interpolation::Linear, {{0, 0}, {1, 10}, {2, 0}});
    const auto step = curve(Interpolation::Constant, {{0, 0}, {1, 10}});
    const auto smooth = curve(Interpolation::Smooth, {{0, 0}, {1, 1}});
    struct Case {
        const anim::Curve* c;
        float t, v;
    };
    // Times outside the keys take the nearest end key: -1 gives the first value and 9 the last. A
    // constant curve holds its value right up to the next key, so 0.99 still gives 0 and 1 gives
    // 10. The last smooth case is 3t² - 2t³ at 0.25: 0.1875 - 0.03125 = 0.15625.
    const Case cases[] = {
        {&linear, -1, 0},      {&linear, 0.25f, 2.5f},     {&linear, 1.5f, 5},
        {&linear, 9, 0},       {&step, 0.99f, 0},          {&step, 1, 10},
        {&smooth, 0.5f, 0.5f}, {&smooth, 0.25f, 0.15625f},  // eases in: two flat ends
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.c->Evaluate(c.t), c.v) << c.t;

    // Automatic tangents never carry a segment past its keys.
    const auto plateau = curve(Interpolation::Smooth, {{0, 0}, {1, 1}, {2, 1}, {3, 4}});
    // The two middle keys both hold 1, and the steep rise to 4 comes after them. A tangent at the
    // key at 2 that followed that rise would bend the flat segment away from 1. The upper bound
    // therefore applies up to 2 only, while the lower bound covers the whole curve. The small
    // tolerance absorbs float rounding.
    for (float t = 0; t <= 3; t += 0.05f) {
        const float v = plateau.Evaluate(t);
        if (t <= 2) {
            EXPECT_LE(v, 1.0f + 1e-6f) << t;
        }
        EXPECT_GE(v, -1e-6f) << t;
    }
}

// One clip drives a grandchild, a child and the animator's own object through paths relative to
// that object. The second state has no clip, so entering it has to put back the values the first
// one changed.
TEST_F(ClipTest, ClipMovesTransformsByPathAndRestoresWhatTheNextStateLeavesAlone) {
    auto move = ClipBuilder("Wave")
                    .Vec3("Arm/Hand", "localPosition", {{0, glm::vec3(0)}, {1, glm::vec3(2, 4, 6)}})
                    .Curve("Arm", "localEulerAngles.z", {{0, 0}, {1, 90}})
                    .Vec3("", "localScale", {{0, glm::vec3(1)}, {1, glm::vec3(3)}})
                    .Build();
    ControllerBuilder b("Wave");
    b.Trigger("Stop");
    auto& l = b.Layer("Base");
    // The first state added is the one the layer starts in, so the wave plays without any trigger.
    l.State("Wave", move).State("Rest");
    l.Transition("Wave", "Rest").When("Stop");
    auto* root = world.CreateObject("Pet");
    auto* arm = Child(*root, "Arm");
    auto* hand = Child(*arm, "Hand");
    // Set before the animator exists, so these angles are what it finds as rest values. The clip
    // drives z alone, and x and y must come through unchanged.
    arm->transform().SetLocalEulerAngles({10, 20, 0});
    auto* a = root->AddComponent<Animator>();
    a->SetController(b.Build());

    Frames(3);  // times 0, 0.25, 0.5
    // Half way through a one-second clip each value is half way between its keys: the hand between
    // 0 and (2, 4, 6) is at x 1 and z 3, the arm between 0 and 90 is at 45, and the scale between
    // 1 and 3 is at 2.
    EXPECT_NEAR(hand->transform().localPosition.x, 1.0f, 1e-5f);
    EXPECT_NEAR(hand->transform().localPosition.z, 3.0f, 1e-5f);
    const glm::vec3 e = arm->transform().localEulerAngles();
    EXPECT_NEAR(e.z, 45.0f, 1e-3f);
    EXPECT_NEAR(e.x, 10.0f, 1e-3f) << "the Euler angles not animated keep their rest values";
    EXPECT_NEAR(e.y, 20.0f, 1e-3f);
    EXPECT_NEAR(root->transform().localScale.y, 2.0f, 1e-5f);

    // The transition has no duration, so one frame is enough to enter the resting state and undo
    // the pose.
    a->SetTrigger("Stop");
    Frames(1);
    EXPECT_EQ(hand->transform().localPosition, glm::vec3(0));
    EXPECT_NEAR(arm->transform().localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_EQ(root->transform().localScale, glm::vec3(1));
    EXPECT_TRUE(warnings.empty());
}

// Covers a full colour curve, a curve on one channel, and a target that has no tintable component.
TEST_F(ClipTest, ColourGoesThroughTheTintable) {
    auto fade = ClipBuilder("Fade")
                    .Color("Icon", {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}})
                    .Curve("Label", "color.a", {{0, 0.5f}})
                    .Curve("Bare", "color.a", {{0, 0.5f}})
                    .Build();
    ControllerBuilder b("Fade");
    b.Layer("Base").State("Fade", fade);
    auto* root = world.CreateObject("Panel");
    auto* icon = Child(*root, "Icon")->AddComponent<TintProbe>();
    auto* label = Child(*root, "Label")->AddComponent<TintProbe>();
    // Distinct values in the other channels show that writing alpha reads the present tint first
    // and keeps the rest of it.
    label->tint = {0.2f, 0.3f, 0.4f, 1.0f};
    Child(*root, "Bare");
    root->AddComponent<Animator>()->SetController(b.Build());
    // Time 0.5 is half way from opaque red to transparent blue, so red, blue and alpha are each
    // 0.5.
    Frames(3);
    EXPECT_FLOAT_EQ(icon->tint.r, 0.5f);
    EXPECT_FLOAT_EQ(icon->tint.b, 0.5f);
    EXPECT_FLOAT_EQ(icon->tint.a, 0.5f);
    EXPECT_EQ(label->tint, glm::vec4(0.2f, 0.3f, 0.4f, 0.5f)) << "only alpha is animated";
    // Five frames have now tried to tint the bare object, which is what makes a count of one
    // meaningful.
    Frames(2);
    ASSERT_EQ(warnings.size(), 1u) << "the object with nothing to tint, once";
    EXPECT_NE(warnings[0].find("Bare"), std::string::npos);
}

// The animator sits on the parent, so it keeps running while the clip hides the child and can show
// it again.
TEST_F(ClipTest, VisibilityKeys) {
    auto blink =
        ClipBuilder("Blink").Length(1).Loop().Active("Lid", {{0, true}, {0.5f, false}}).Build();
    ControllerBuilder b("Blink");
    b.Trigger("Stop");
    auto& l = b.Layer("Base");
    l.State("Blink", blink).State("Open");
    l.Transition("Blink", "Open").When("Stop");
    auto* root = world.CreateObject("Eyes");
    auto* lid = Child(*root, "Lid");
    lid->SetActive(false);  // its rest value
    auto* a = root->AddComponent<Animator>();
    a->SetController(b.Build());
    // Each key holds until the next one: shown at 0 and 0.25, hidden at 0.5 and 0.75. At time 1
    // the loop wraps to 0 and the lid shows again.
    const bool expected[] = {true, true, false, false, true, true, false};  // times 0 .. 1.5
    for (bool shown : expected) {
        Frames(1);
        EXPECT_EQ(lid->activeSelf(), shown) << world.frameCount();
    }
    a->SetTrigger("Stop");
    Frames(1);
    EXPECT_FALSE(lid->activeSelf()) << "back to its rest value";
}

// Covers the two routes for floats that are not built in: a component that answers to a property
// name, and a getter and setter pair bound on the animator.
TEST_F(ClipTest, OtherFloatsThroughBindingsAndComponents) {
    struct Fill : Component, IAnimatedProperties {
        float amount = 1;
        bool GetAnimatedFloat(std::string_view p, float& v) const override {
            // False tells the caller that the name does not belong to this component; the setter
            // follows the same rule, so the two must accept the same names.
            if (p != "fillAmount") return false;
            v = amount;
            return true;
        }
        bool SetAnimatedFloat(std::string_view p, float v) override {
            if (p != "fillAmount") return false;
            amount = v;
            return true;
        }
    };
    auto clip = ClipBuilder("Fill")
                    .Curve("Bar", "fillAmount", {{0, 0}, {1, 1}})
                    .Curve("", "glow", {{0, 2}, {1, 4}})
                    .Build();
    ControllerBuilder b("Fill");
    b.Layer("Base").State("Fill", clip);
    auto* root = world.CreateObject("Meter");
    auto* fill = Child(*root, "Bar")->AddComponent<Fill>();
    float glow = 0;
    auto* a = root->AddComponent<Animator>();
    // The path and name must match those of the clip's curve. The lambdas hold a reference to the
    // local, so it has to outlive the frames that are stepped.
    a->BindFloat(
        "", "glow", [&] { return glow; }, [&](float v) { glow = v; });
    a->SetController(b.Build());
    Frames(2);
    // The second frame is at time 0.25, giving 0.25 between 0 and 1, and 2 + 0.25 * 2 = 2.5
    // between 2 and 4. Neither equals its starting value, so both must have been written.
    EXPECT_FLOAT_EQ(fill->amount, 0.25f);
    EXPECT_FLOAT_EQ(glow, 2.5f);
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace engine::anim
