// Play mode's content: the ten toys and treats (models, prices, what each gives), the toy list
// with its models on the buttons, the controls of a picked item, the effects of a used-up item
// and a burst sandbag, and the overlay object that runs it all in the main scene.
#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace murkle::content {

// Builds play mode into the main scene: the overlay, its back button under the interface's
// safe area, the toy list on its own canvas and the punch area in front of the pet (the stage
// must be built first).
void BuildPlayMode(engine::World& world, engine::Transform* safe);

}  // namespace murkle::content
