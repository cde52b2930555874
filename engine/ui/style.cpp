/*
 * Looks the style table up among the current world's services.
 */
#include "engine/ui/style.h"

#include "engine/core/world.h"

namespace engine::ui {

Style& Style::Current() {
    return World::Current().Service<Style>();
}

}  // namespace engine::ui
