// game/core: the game controller and its saved state (record, file encoding, save and load),
// the application services of the scenes, and the main screen's state as the folders below the
// interface see it. This header is the subsystem's face.
#pragma once

#include "game/catalogues/crash_control.h"
#include "game/core/app_services.h"
#include "game/core/game_control.h"
#include "game/core/main_screen.h"
#include "game/core/reaper_data.h"
#include "game/core/record_limits.h"
#include "game/core/save_codec.h"
#include "game/core/save_load.h"
#include "game/core/wallet.h"
