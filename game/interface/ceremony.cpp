// The rank display and the rank-up ceremony.
#include "game/interface/interface.h"

namespace murkle {

void RankCanvas::GoToCeremony() {}
void RankCanvas::BackToMain() {}
void CeremonyProcess::Start() {}
void CeremonyProcess::GoToCeremony() {}

}  // namespace murkle
