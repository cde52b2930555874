// engine/ui: the interface toolkit. Canvases (screen overlays in reference pixels of a
// 1080 x 1920 portrait screen), rect transforms, graphics (images, texts), widgets (buttons,
// sliders and fill bars, toggles, scroll areas), layout groups, masks, and the event system
// with its pointer input module. Objects own their components as everywhere in the engine; a
// host draws the canvases with BuildCanvasDrawList after the 3D scene.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_module.h"
#include "engine/ui/layout.h"
#include "engine/ui/listeners.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/press_control.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/style.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/widgets.h"
