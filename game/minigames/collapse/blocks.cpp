// The collapse puzzle's blocks (their highlight pulse and slash) and the tap buttons over them.
#include <cmath>

#include "game/minigames/minigames.h"

namespace murkle {

// Looks the image up once and keeps it. A block without one still works but shows no pulse.
void Block::GiveData(int32_t color, int32_t col, int32_t row) {
    myColor = color;
    UpdateData(col, row);
    if (!myRenderer) myRenderer = gameObject().GetComponent<engine::ui::Image>();
}

void Block::UpdateData(int32_t col, int32_t row) {
    myCol = col;
    myRow = row;
}

void Block::SelectBlock() {
    isSelected = true;
}

// Resets the timer too, so the next highlight starts from white.
void Block::DeselectBlock() {
    isSelected = false;
    timer = 0.0f;
    if (myRenderer) myRenderer->color = glm::vec4(1.0f);
}

// Only plays the animation; BlockControl destroys the object later.
void Block::Slash() {
    if (auto* anim = gameObject().GetComponent<engine::anim::Animator>()) anim->SetTrigger("Slash");
}

void Block::Update() {
    if (!isSelected) return;
    // The negative half of the sine is clamped to 0, so in each cycle of about 2.1 seconds the
    // block pulses for one half and stays white for the other.
    timer += world().deltaTime();
    // Pulses between white and gray while highlighted.
    const float f = glm::clamp(std::sin(3.0f * timer), 0.0f, 1.0f);
    if (myRenderer)
        myRenderer->color = glm::mix(glm::vec4(1.0f), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f), f);
}

void SelectBlockButton::SetButtonData(int32_t col, int32_t row, BlockControl* control) {
    myCol = col;
    myRow = row;
    controlRef = control;
}

void SelectBlockButton::SelectBlock() {
    if (BlockControl* control = controlRef.get()) control->SelectBlock(myCol, myRow);
}

}  // namespace murkle
