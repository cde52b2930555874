// game/core: the game controller and its saved state (record, file encoding, save and load),
// and the application services of the scenes. This header is the subsystem's face.
#pragma once

#include "game/core/app_services.h"
#include "game/core/crash_control.h"
#include "game/core/game_control.h"
#include "game/core/live_state.h"
#include "game/core/reaper_data.h"
#include "game/core/record_limits.h"
#include "game/core/save_codec.h"
#include "game/core/save_load.h"
#include "game/core/wallet.h"
