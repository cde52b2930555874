// The main screen's layout, split by panel. main_screen.cpp builds the interface canvas (with
// its "SafeArea"), the counters, the main buttons, the motivation bar and the idle rewards
// screen, and calls the builders below for the other panels, which it hands to the state
// machine. Every control has a plain object name so scripts can press it.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/anim/anim.h"
#include "engine/ui/ui.h"

namespace murkle::content::ui {

using engine::ui::RectTransform;

// Anchors a widget at a point of its parent (0..1) and offsets it by position (canvas units).
RectTransform* Place(engine::Component* widget, glm::vec2 anchor, glm::vec2 position);
// Stretches a widget over its parent, inset by margin on every side.
RectTransform* Fill(engine::Component* widget, float margin = 0.0f);
// Every button of the interface clicks audibly.
void ClickSound(engine::ui::Button* button);
// Gives a panel object the standard "Open"/"Close"/"On"/"Off" animation; returns its animator.
engine::anim::Animator* AnimatePanel(engine::GameObject& panel, bool startShown);

// ---- panels built in their own files; each returns its root object ----

// The reap menu ("ReapMenu"): hidden; the state machine shows it on entering the reap state.
engine::GameObject* BuildReapMenu(engine::Transform* parent);
// The motivation panel with the rank display ("MotivationPanel"), hidden; shown in the
// motivation state.
engine::GameObject* BuildMotivationPanel(engine::Transform* parent);
// The ceremony ("CeremonyController"), with the black-out and its wings; background is the
// main scene's background image, which the ceremony swaps.
engine::GameObject* BuildCeremony(engine::Transform* parent, engine::ui::Image* background);
// The help pages ("HelpPanel"), hidden.
engine::GameObject* BuildHelpPanel(engine::Transform* parent);
// The quests panel ("QuestsPanel"), hidden.
engine::GameObject* BuildQuestsPanel(engine::Transform* parent);

}  // namespace murkle::content::ui
