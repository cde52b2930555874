// What the customisation screens' files share: resource paths of their templates and pictures,
// and the builders of each part.
#pragma once

#include "engine/core/world.h"

namespace murkle {
class GUIStateController;
}

namespace murkle::content::cust {

// The medal templates and their pictures share one path each: this prefix, a rank digit and a
// method code.
inline constexpr const char* MedalFolder = "Prefabs/UI/MedalImages/Medal_Rank";
inline constexpr const char* SetIconFolder = "ArtAssets/Sprites/UI/SetIcons/";

namespace Pictures {
inline constexpr const char* Tick = "ArtAssets/Sprites/UI/Customisation/tick";
inline constexpr const char* Lock = "ArtAssets/Sprites/UI/Customisation/lock";
inline constexpr const char* Hand = "ArtAssets/Sprites/UI/Customisation/hand";
inline constexpr const char* Plate = "ArtAssets/Sprites/UI/Customisation/price_plate";
inline constexpr const char* Remove = "ArtAssets/Sprites/UI/Customisation/remove";
inline constexpr const char* Card = "ArtAssets/Sprites/UI/Customisation/item_card";
inline constexpr const char* CardGrey = "ArtAssets/Sprites/UI/Customisation/item_card_unavailable";
inline constexpr const char* Ramp = "ArtAssets/Sprites/UI/Customisation/colour_ramp";
}  // namespace Pictures

namespace Templates {
inline constexpr const char* ItemButton = "Prefabs/UI/Customisation/ItemButton";
inline constexpr const char* RemoveButton = "Prefabs/UI/Customisation/RemoveButton";
inline constexpr const char* Tick = "Prefabs/UI/Customisation/EquippedTick";
inline constexpr const char* Lock = "Prefabs/UI/Customisation/Lock";
inline constexpr const char* Hand = "Prefabs/UI/Customisation/TutorialHand";
inline constexpr const char* Plaque = "Prefabs/UI/Customisation/PricePlaque";
inline constexpr const char* Popup = "Prefabs/UI/Customisation/PurchasePopup";
inline constexpr const char* SetRow = "Prefabs/UI/Sets/ItemRow";
inline constexpr const char* RarityButton = "Prefabs/UI/Sets/RarityButton";
}  // namespace Templates

// Sizes in canvas units.
inline constexpr float ItemButtonSide = 230.0f;  // four and more across a phone
inline constexpr float SetButtonSide = 270.0f;

void PaintCustomisationArt();
void RegisterCustomisationTemplates();
// The overlay's canvas and its component's object; popupParent is where pop-ups open (over the
// item models).
engine::GameObject* BuildOverlay(engine::World& world, engine::Transform* popupParent);
// The sets panel on a canvas of its own; returns the panel (which hides itself on its first
// frame).
engine::GameObject* BuildSetsPanel(engine::World& world);

}  // namespace murkle::content::cust
