// The live state mid-run as one JSON object (the script command `dump FILE`): the scene, the
// interface state, the record, and one section per screen, null while its screen is not up.
// It reads state and changes nothing.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace murkle {

std::string LiveStateJson(engine::World& world);

}  // namespace murkle
