// What the first run's two builders share: the pointing hand's picture and the hint holder, a
// pointing hand and a caption whose place and words follow the state its animator is in.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/ui/ui.h"

namespace murkle::content::first_run {

// What one hint state shows: the hand on a named object (an interface control, or a scene
// object seen through the main camera; none: no hand) and a caption.
struct HintStep {
    std::string state;   // the animator state that shows it
    std::string target;  // object name, or empty
    std::string caption;
    bool fromBelow = false;  // the hand points up at the target from under it
};

// Follows its animator: in a state of its table the caption reads that state's words and the
// hand (a child "Hand" of "Pointer") sits on the target, pointing at it from above (or from
// below).
class HintPointer : public engine::Component {
public:
    std::vector<HintStep> steps;
    engine::ObjectRef<engine::anim::Animator> animator;
    engine::ObjectRef<engine::ui::RectTransform> root, pointer;
    engine::ObjectRef<engine::GameObject> hand;
    engine::ObjectRef<engine::ui::Text> caption;

protected:
    void LateUpdate() override;
};

void PaintHintPictures();

// The two halves of the first run's content (first_run.cpp, tutorial.cpp).
void BuildIntroduction(engine::World& world);
void BuildTutorial(engine::World& world);

// A hint holder filling parent: "Pointer/Hand" and the caption card "Caption/Text", with an
// animator playing controller. The caption sits at captionY below the top of parent.
HintPointer* MakeHint(engine::Transform* parent, const char* name,
                      engine::anim::ControllerPtr controller, std::vector<HintStep> steps,
                      float captionY);

}  // namespace murkle::content::first_run
