// engine/anim: animation state machines for scene objects. Clips (clip.h) and controllers
// (controller.h) are shared, immutable data made in code; an Animator component (animator.h)
// owns the play state of one object and writes its pose once per frame after LateUpdate. Panels'
// standard "Open"/"Close"/"On"/"Off" controller is in panel.h.
//
// Building a controller:
//   ControllerBuilder b("Pet");
//   b.Trigger("Idle").Trigger("Reset").Float("Reaction").Bool("Falling").Int("JumpIndex");
//   LayerBuilder& base = b.Layer("Base").IKPass();
//   base.State("Idle", idleClip)                       // the first state is the default
//       .Blend("React", "Reaction", {{1, waveClip}, {2, spinClip}, {5, hopClip}})
//       .State("BellyRubLoop", rubClip);
//   base.Transition("Idle", "React").When("Idle").Duration(0.15f);
//   base.Transition("React", "Idle").ExitTime(1).Duration(0.2f);
//   base.AnyTransition("Idle").When("Reset");          // any state, not to itself by default
//   ControllerPtr controller = b.Build();
//   object->AddComponent<Animator>()->SetController(controller);
#pragma once

#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/anim/controller.h"
#include "engine/anim/panel.h"
#include "engine/anim/receivers.h"
