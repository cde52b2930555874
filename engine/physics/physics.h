// engine/physics: 3D physics-lite for touch rays and thrown objects. Box, sphere and capsule
// shapes as components, exact rays against one shape or a whole world (by layers), planes,
// trigger volumes with enter and exit reports, layers, and simple bodies moving under gravity.
// Each world owns its own Physics service; shapes and bodies join it while they are enabled.
// 2D physics for the minigames lives beside this, in physics/2d/ (on Box2D).
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/geometry.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"
