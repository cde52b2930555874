// The panels' standard controller: in and out by scale and alpha on "Open"/"On" and
// "Close"/"Off", with stray triggers absorbed.
#include "tests/engine/anim/anim_fixture.h"

namespace engine::anim {
namespace {

using PanelTest = AnimTest;

// Walks the standard controller through shown, closing, hidden and back, with a clip of two
// 0.25-second steps.
TEST_F(PanelTest, ClosesAndOpensByScaleAndAlpha) {
    PanelAnimation look;
    look.duration = 0.5f;
    Animator* a = Make(MakePanelController(look), "Menu");
    auto* tint = a->gameObject().AddComponent<TintProbe>();
    EXPECT_FLOAT_EQ(a->FirstClipLength(), 0.5f);
    Frames(1);
    EXPECT_TRUE(a->IsInState("Shown"));
    EXPECT_EQ(a->transform().localScale, glm::vec3(1));

    a->SetTrigger("Close");
    Frames(2);  // entered, then half way
    EXPECT_TRUE(a->IsInState("Closing"));
    // Half way between full scale 1 and hidden scale 0.85 is 0.925, and alpha is half way between
    // 1 and 0.
    EXPECT_NEAR(a->transform().localScale.x, 0.925f, 1e-5f);
    EXPECT_NEAR(tint->tint.a, 0.5f, 1e-5f);
    Frames(1);
    EXPECT_TRUE(a->IsInState("Hidden"));
    EXPECT_NEAR(a->transform().localScale.x, 0.85f, 1e-5f);
    EXPECT_FLOAT_EQ(tint->tint.a, 0.0f);

    a->SetTrigger("Off");  // already out: absorbed, not kept for later
    Frames(1);
    EXPECT_FALSE(a->GetTrigger("Off"));
    a->SetTrigger("On");
    // The first frame enters the opening at time 0 and the third reaches 0.5, its full length,
    // which leads on to the shown state.
    Frames(3);
    EXPECT_TRUE(a->IsInState("Shown"));
    EXPECT_FLOAT_EQ(tint->tint.a, 1.0f);
    // Had the earlier trigger been kept, it would close the panel within these frames.
    Frames(2);
    EXPECT_TRUE(a->IsInState("Shown")) << "no stray trigger closes it again";
    EXPECT_TRUE(warnings.empty());
}

// Starts hidden and without fading, reverses an opening that has only begun, then uses a state and
// trigger added by the caller.
TEST_F(PanelTest, TurnsBackHalfWayAndCanBeExtended) {
    ControllerBuilder b("ReapMenu");
    PanelAnimation look;
    look.duration = 1.0f;
    look.startShown = false;
    look.fade = false;
    LayerBuilder& layer = AddPanelLayer(b, look);
    b.Trigger("Return");
    // The returned layer can still be extended until the controller is built. States and triggers
    // have separate names, so the same word can serve for both.
    layer.State("Return").Transition("Shown", "Return").When("Return");
    Animator* a = Make(b.Build());
    Frames(1);
    EXPECT_TRUE(a->IsInState("Hidden"));
    EXPECT_NEAR(a->transform().localScale.x, 0.85f, 1e-5f);
    a->SetTrigger("Open");
    Frames(1);
    // The opening was entered one frame ago and is still at its start. The reversal is a
    // crossfade, so the closing state is reported as next and not yet as current.
    a->SetTrigger("Close");
    Frames(1);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_EQ(a->GetNextStateName(), "Closing");
    Frames(4);
    EXPECT_TRUE(a->IsInState("Hidden"));
    a->SetTrigger("Open");
    // With a duration of 1, five frames are needed: entry at time 0, then four advances of 0.25.
    Frames(5);
    EXPECT_TRUE(a->IsInState("Shown"));
    a->SetTrigger("Return");
    Frames(1);
    EXPECT_TRUE(a->IsInState("Return"));
}

}  // namespace
}  // namespace engine::anim
