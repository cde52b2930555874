// The reap menu.
#include "game/interface/interface.h"

namespace murkle {

void ReapCanvas::OnEnable() {}
void ReapCanvas::ButtonPressed(int32_t) {}
void ReapCanvas::LoadMinigame(int32_t) {}
void ReapCanvas::BackToMainProcedure() {}

}  // namespace murkle
