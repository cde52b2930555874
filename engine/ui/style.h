// The look of the interface in one table: colours, corner radii, shadow sizes and type sizes,
// in canvas units (reference pixels of the 1080 x 1920 canvas). Widgets take their defaults
// from the current world's table when they are made; set a field afterwards to override it.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine::ui {

struct Style {
    // The current world's table (a service: a fresh world starts from these defaults).
    static Style& Current();

    // ---- colours ----
    glm::vec4 panelColor{0.17f, 0.13f, 0.25f, 0.97f};  // dusk violet cards and sheets
    glm::vec4 buttonColor{0.99f, 0.58f, 0.22f, 1.0f};  // warm pumpkin primary action
    glm::vec4 secondaryButtonColor{0.38f, 0.31f, 0.55f, 1.0f};
    glm::vec4 textColor{0.98f, 0.96f, 1.0f, 1.0f};
    glm::vec4 darkTextColor{0.15f, 0.10f, 0.21f, 1.0f};
    glm::vec4 accentColor{0.42f, 0.88f, 0.62f, 1.0f};  // fills, switches that are on
    glm::vec4 trackColor{0.06f, 0.04f, 0.10f, 0.55f};  // bar and switch backgrounds
    glm::vec4 knobColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 shadowColor{0.03f, 0.0f, 0.08f, 0.45f};

    // ---- button states: multiply the target graphic's own colour ----
    glm::vec4 normalTint{1.0f};
    glm::vec4 pressedTint{0.76f, 0.74f, 0.80f, 1.0f};
    glm::vec4 disabledTint{0.62f, 0.62f, 0.66f, 0.55f};
    float pressedScale = 0.94f;       // a pressed control shrinks a little about its pivot
    float transitionSeconds = 0.08f;  // press feedback eases in and out over this time

    // ---- shapes ----
    float panelRadius = 48.0f;
    float buttonRadius = 36.0f;
    float smallRadius = 20.0f;
    float panelShadow = 28.0f;
    float buttonShadow = 14.0f;

    // ---- type ----
    float titleFontSize = 72.0f;
    float bodyFontSize = 50.0f;
    float smallFontSize = 38.0f;
    float labelOutline = 3.0f;  // on button labels, so they read on any colour
    // Every label's type grows by this (large text); a label whose box cannot hold the larger
    // type shrinks back toward its own size as far as needed, never below it.
    float textScale = 1.0f;
    // The words a label shows for the text it holds (the player's language); unset: as held.
    std::function<std::string(const std::string&)> translate;
    unsigned translateVersion = 0;  // bumped whenever translate changes, so labels look again

    // ---- default sizes of made widgets ----
    glm::vec2 buttonSize{420.0f, 140.0f};
    glm::vec2 sliderSize{600.0f, 56.0f};
    glm::vec2 toggleSize{150.0f, 84.0f};
};

}  // namespace engine::ui
