// Things whose colour animation clips can drive: interface graphics, sprites, materials. The
// animation system only knows this interface, so it depends on neither drawing nor widgets.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual glm::vec4 GetTint() const = 0;
    virtual void SetTint(const glm::vec4& rgba) = 0;
};

}  // namespace engine
