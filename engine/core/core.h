// engine/core: the foundation every other module and the game stand on. This header is the
// module's face; each concept lives in its own header beside it.
#pragma once

#include "engine/core/datetime.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
