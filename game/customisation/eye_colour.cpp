// The eye colour sliders: the saved colour shown on opening, each move stored with alpha 1 and
// shown on the pet's irises; each track tinted along its gradient.
#include "game/core/game_control.h"
#include "game/customisation/customisation.h"
#include "game/pet/pet.h"

namespace murkle {

// Carries the eye colour from the saved record to three sliders and back. Start copies the stored
// colour into currColour, then SetupSliderData shows it and begins to listen. From then on a
// slider's change, also one made through ChangeRed and its siblings, reaches UpdateEyeColour,
// which stores the colour before it refreshes the irises. ColorSlider works apart from this and
// tints one image per frame.
void ColourSliders::Start() {
    if (const GameControl* gc = GameControl::Instance()) {
        const auto c = gc->GetEyeColour();
        currColour = glm::vec4(c[0], c[1], c[2], c[3]);
    }
    SetupSliderData();
}

void ColourSliders::SetupSliderData() {
    // Set before listening, so showing the saved colour stores nothing.
    if (red) red->SetValue(currColour.r);
    if (blue) blue->SetValue(currColour.b);
    if (green) green->SetValue(currColour.g);
    engine::ObjectRef<ColourSliders> self(this);
    for (auto* slider : {red.get(), green.get(), blue.get()})
        if (slider)
            slider->onValueChanged.AddListener([self](float) {
                if (ColourSliders* s = self.get()) s->UpdateEyeColour();
            });
}

void ColourSliders::UpdateEyeColour() {
    // Reads all three sliders, whichever one moved; a missing slider counts as 0.
    currColour = glm::vec4(red ? red->value() : 0.0f, green ? green->value() : 0.0f,
                           blue ? blue->value() : 0.0f, 1.0f);
    if (GameControl* gc = GameControl::Instance())
        gc->SetEyeColour(currColour.r, currColour.g, currColour.b, currColour.a);
    if (CustomisationLoader* loader = CustomisationLoader::Current())
        if (EyeBehaviour* eyes = loader->murkleEyesReference.get()) eyes->UpdateIrisColour();
}

void ColourSliders::ChangeRed(float r) {
    if (red) red->SetValue(r);
}
void ColourSliders::ChangeGreen(float g) {
    if (green) green->SetValue(g);
}
void ColourSliders::ChangeBlue(float b) {
    if (blue) blue->SetValue(b);
}

void ColorSlider::Start() {
    if (!mActualSlider) mActualSlider = gameObject().GetComponent<engine::ui::Slider>();
}

void ColorSlider::Update() {
    engine::ui::Slider* slider = mActualSlider.get();
    engine::ui::Image* image = m_ImageToChange.get();
    if (!slider || !image) return;
    const float max = slider->maxValue();
    // A maximum of 0 gives m_EmptyColor instead of a division by zero. A value of 64 with a
    // maximum of 256 gives 0.25, a quarter of the way to m_FullColor.
    const float f = max != 0.0f ? glm::clamp(slider->value() / max, 0.0f, 1.0f) : 0.0f;
    image->color = glm::mix(m_EmptyColor, m_FullColor, f);
}

}  // namespace murkle
