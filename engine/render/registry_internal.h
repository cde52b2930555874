// Every live camera and drawable component of the program, in creation order. Components add
// themselves when made and leave when freed, so the back ends never search the object tree.
#pragma once

#include <vector>

namespace engine::render {

class Camera;
class Renderable;

struct Registry {
    static std::vector<Camera*>& Cameras();
    static std::vector<Renderable*>& Renderables();
};

}  // namespace engine::render
