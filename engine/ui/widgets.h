// Ready-made widgets in the house style: each call builds a small object tree under parent and
// returns its main component. Every look value comes from Style::Current() and can be changed
// on the returned objects. Sizes are canvas units; a zero size takes the style's default.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/object.h"

namespace engine {
class World;
}

namespace engine::ui {

class Button;
class Canvas;
class EventSystem;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;

Canvas* CreateCanvas(World& world, std::string name, int sortOrder = 0);
// An event system with one pointer input module.
EventSystem* CreateEventSystem(World& world);

// A bare element (a holder for other elements).
RectTransform* CreateElement(Transform* parent, std::string name, glm::vec2 size);
// A rounded card with a soft shadow.
Image* CreatePanel(Transform* parent, std::string name, glm::vec2 size);
Image* CreateImage(Transform* parent, std::string name, std::string picture, glm::vec2 size);
Text* CreateLabel(Transform* parent, std::string name, std::string text, float fontSize = 0.0f);
// A rounded button with a bold, outlined label child named "Label" that fills it.
Button* CreateButton(Transform* parent, std::string name, std::string label,
                     glm::vec2 size = glm::vec2(0.0f));
// A pill-shaped track with a fill ("Fill Area/Fill") and a round handle
// ("Handle Slide Area/Handle").
Slider* CreateSlider(Transform* parent, std::string name, glm::vec2 size = glm::vec2(0.0f));
// The same track and fill without a handle, not interactable.
Slider* CreateFillBar(Transform* parent, std::string name, glm::vec2 size = glm::vec2(0.0f));
// A switch: a track, an accent fill shown while on, and a sliding knob.
// size 0 takes the style's toggle size.
Toggle* CreateToggle(Transform* parent, std::string name, bool isOn = false,
                     glm::vec2 size = glm::vec2(0.0f));
// A masked viewport with a "Content" child that stacks its children (a vertical or horizontal
// layout group) and grows to fit them.
ScrollRect* CreateScrollView(Transform* parent, std::string name, glm::vec2 size,
                             bool vertical = true);

}  // namespace engine::ui
