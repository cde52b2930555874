// Small interface components.
#include "game/interface/interface.h"

namespace murkle {

void ImageManipulator::Start() {}
void ImageManipulator::ChangeSprite(const std::string&) {}
void ImageManipulator::TempSwitchSprite(const std::string&) {}
void DeactivateObject::StartAnimClose() {}
void EmptySlotItem::SetSlotRef(ItemSlot*, int32_t) {}
void EmptySlotItem::EmptyObject() {}
void ParticleObjectSelfDestroy::Update() {}
void ScrollMenuButton::Update() {}
void HelpMenuNavi::Start() {}
void HelpMenuNavi::OpenPage(int32_t) {}
void PanelSwitch::SwitchPanel(engine::GameObject*) {}
void ItemMenuController::OpenMurkleItemList(int32_t) {}
void ItemMenuController::DestroyObjects() {}

}  // namespace murkle
