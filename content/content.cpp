// Registration of the embedded content with the engine's resource registry.
#include "content/content.h"

#include <string>

#include "content/embedded_internal.h"
#include "engine/core/resources.h"

namespace murkle::content {

void RegisterData() {
    engine::Resources& resources = engine::Resources::Shared();
    for (const EmbeddedFile& file : EmbeddedFiles()) {
        // The registry replaces an entry of the same path, so a second run re-registers the
        // same bytes.
        resources.RegisterData(std::string(file.path),
                               {reinterpret_cast<const char*>(file.bytes), file.size});
    }
}

}  // namespace murkle::content
