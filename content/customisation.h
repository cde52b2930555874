// The customisation screens of the main scene: the dressing menu (categories, item lists, eye
// colours, the purchase pop-up) and the sets panel, with the pictures and templates they use
// and the cameras that draw item models inside their buttons.
#pragma once

#include "engine/core/world.h"

namespace murkle::content {

// Builds both screens; popupParent is the main interface's area over everything. Returns the
// sets panel, a menu of the main screen with a close of its own.
engine::GameObject* BuildCustomisationScreens(engine::World& world, engine::Transform* popupParent);

}  // namespace murkle::content
