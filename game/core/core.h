// game/core: the saved game state and its file encoding, and the crash reporter. Later the game
// controller and save/load join here. This header is the subsystem's face.
#pragma once

#include "game/core/crash_control.h"
#include "game/core/game_control.h"
#include "game/core/reaper_data.h"
#include "game/core/save_codec.h"
#include "game/core/save_load.h"
