// Clips of play mode: reaching for the picked toy (eager arms, a wiggle for the brush, fists up
// for the sandbag), watching it, catching and hugging it, putting it down, shaking the head at
// a miss, punching the sandbag (the hit asks play mode whether the bag was there) and the
// victory hops after bursting it.
#include "content/pet/motion.h"

namespace murkle::content::pet {

// Fills the clips of play mode, from reaching for an item to the hug, the put-down, the miss or
// the burst bag. Toys and the sandbag each have a pose of their own, set by the constants at the
// top, and the clips for each pass it along from reach to watch to outcome. The controller chooses
// the reach and watch clips by blend values and the outcomes by triggers. Two clips also send
// events to play mode at set times, so their keys and event times belong together.
void MakePlayClips(Clips& c) {
    // The toy clips share reach and lean, the sandbag clips guard and turned. The step forward,
    // {0, 0.04f, -0.1f}, is no constant: it is repeated as numbers in the reach, watch and outcome
    // clips and has to be changed in all of them.
    const glm::vec3 reach{30, 65, 0}, lean{-12, 0, 0}, guard{25, 80, 0}, turned{0, -10, 0};
    // Placed at both 0 and 2 in the controller's blend, so all item types in that range get this
    // same reach. The three reach clips are all 0.6 s long and so blend in step.
    c.reachToy = Motion("ReachToy", 0.6f)
                     .Arms({{0, {0, 0, 0}}, {0.6f, reach}})
                     .Chest({{0, {0, 0, 0}}, {0.6f, lean}})
                     .Head({{0, {0, 0, 0}}, {0.6f, {4, 0, 6}}})
                     .Move({{0, {0, 0, 0}}, {0.3f, {0, 0.12f, -0.1f}}, {0.6f, {0, 0.04f, -0.1f}}})
                     .Build();
    // The wiggle is back at zero by 0.6 s. The brush has no watch clip of its own, so the arms
    // move on from {60, 20, 0} to a watch pose during the controller's fade.
    c.reachBrush =
        Motion("ReachBrush", 0.6f)
            .Arms({{0, {0, 0, 0}}, {0.6f, {60, 20, 0}}})
            .Head({{0, {0, 0, 0}}, {0.6f, {8, 0, 12}}})
            .Turn({{0, {0, 0, 0}}, {0.2f, {0, 0, 5}}, {0.4f, {0, 0, -5}}, {0.6f, {0, 0, 0}}})
            .Move({{0, {0, 0, 0}}, {0.6f, {0, 0.04f, -0.1f}}})
            .Build();
    // Ends in a slight crouch, 0.96 high, which WatchBag holds with equal keys.
    c.reachBag = Motion("ReachBag", 0.6f)
                     .Arms({{0, {0, 0, 0}}, {0.6f, guard}})
                     .Chest({{0, {0, 0, 0}}, {0.6f, turned}})
                     .Head({{0, {0, 0, 0}}, {0.6f, {-6, 0, 0}}})
                     .Squash({{0, {1, 1, 1}}, {0.6f, {1.03f, 0.96f, 1.03f}}})
                     .Move({{0, {0, 0, 0}}, {0.6f, {0, 0.04f, -0.1f}}})
                     .Build();
    // The body bobs from 0.04 to 0.12 but stays 0.1 forward, so the hands remain near the toy.
    c.watchToy =
        Motion("WatchToy", 2.0f, true)
            .Arms({{0, reach}, {1.0f, reach + glm::vec3(0, 6, 0)}, {2.0f, reach}})
            .Chest({{0, lean}, {2.0f, lean}})
            .Head({{0, {4, 0, 6}}, {1.0f, {6, 0, -4}}, {2.0f, {4, 0, 6}}})
            .Move({{0, {0, 0.04f, -0.1f}}, {1.0f, {0, 0.12f, -0.1f}}, {2.0f, {0, 0.04f, -0.1f}}})
            .Build();
    // Two quick bounces per loop, at 0.3 and 0.9 s, with the fists moving to {29, 74, 0} on each;
    // the chest turns just once, from -10 to -4.
    c.watchBag = Motion("WatchBag", 1.2f, true)
                     .Arms({{0, guard},
                            {0.3f, guard + glm::vec3(4, -6, 0)},
                            {0.6f, guard},
                            {0.9f, guard + glm::vec3(4, -6, 0)},
                            {1.2f, guard}})
                     .Chest({{0, turned}, {0.6f, turned + glm::vec3(0, 6, 0)}, {1.2f, turned}})
                     .Head({{0, {-6, 0, 0}}, {1.2f, {-6, 0, 0}}})
                     .Squash({{0, {1.03f, 0.96f, 1.03f}}, {1.2f, {1.03f, 0.96f, 1.03f}}})
                     .Move({{0, {0, 0.04f, -0.1f}},
                            {0.3f, {0, 0.14f, -0.1f}},
                            {0.6f, {0, 0.04f, -0.1f}},
                            {0.9f, {0, 0.14f, -0.1f}},
                            {1.2f, {0, 0.04f, -0.1f}}})
                     .Build();

    // The toy arrives in front of the hands: arms close round it, a squeeze and a sway.
    const glm::vec3 hugArms{12, 70, 0};
    // The arms close by 0.25 s and stay closed until 1.5 s. Head and body sway in opposite
    // directions at 0.5, 0.9 and 1.3 s, with squeezes at 0.5 and 1.1 s.
    c.catchHug = Motion("CatchHug", 1.8f)
                     .Arms({{0, reach}, {0.25f, hugArms}, {1.5f, hugArms}, {1.8f, {0, 0, 0}}})
                     .Chest({{0, lean}, {0.25f, {6, 0, 0}}, {1.5f, {4, 0, 0}}, {1.8f, {0, 0, 0}}})
                     .Head({{0, {4, 0, 6}},
                            {0.5f, {-8, 0, 12}},
                            {0.9f, {-8, 0, -10}},
                            {1.3f, {-8, 0, 10}},
                            {1.8f, {0, 0, 0}}})
                     .Turn({{0, {0, 0, 0}},
                            {0.5f, {0, 0, -5}},
                            {0.9f, {0, 0, 5}},
                            {1.3f, {0, 0, -4}},
                            {1.8f, {0, 0, 0}}})
                     .Move({{0, {0, 0.04f, -0.1f}},
                            {0.25f, {0, 0.15f, 0}},
                            {0.6f, {0, 0, 0}},
                            {1.8f, {0, 0, 0}}})
                     .Squash({{0, {1, 1, 1}},
                              {0.5f, {1.06f, 0.95f, 1.06f}},
                              {0.8f, {1, 1, 1}},
                              {1.1f, {1.06f, 0.95f, 1.06f}},
                              {1.8f, {1, 1, 1}}})
                     .Build();
    // Bends down to 0.45 s, the arms dropping from 30 to -5, then straightens up empty-handed.
    c.putDown = Motion("PutDown", 1.0f)
                    .Arms({{0, reach}, {0.45f, {-5, 40, 0}}, {1.0f, {0, 0, 0}}})
                    .Chest({{0, lean}, {0.45f, {-15, 0, 0}}, {1.0f, {0, 0, 0}}})
                    .Head({{0, {4, 0, 6}}, {0.45f, {-12, 0, 0}}, {1.0f, {0, 0, 0}}})
                    .Move({{0, {0, 0.04f, -0.1f}}, {1.0f, {0, 0, 0}}})
                    .Build();
    // The swings shrink from 18 to 14 so the shake dies out. Arms and chest start and end on guard
    // because a missed punch leads here and the controller then returns to WatchItem. The minigame
    // controller also plays this clip for a death.
    c.headShake = Motion("HeadShake", 1.3f)
                      .Head({{0, {0, 0, 0}},
                             {0.2f, {-8, 18, 0}},
                             {0.4f, {-8, -18, 0}},
                             {0.6f, {-8, 16, 0}},
                             {0.8f, {-8, -14, 0}},
                             {1.0f, {-6, 0, 0}},
                             {1.3f, {0, 0, 0}}})
                      .Chest({{0, turned}, {0.4f, {-5, 0, 0}}, {1.3f, turned}})
                      .Arms({{0, guard}, {0.4f, {-5, 5, 0}}, {1.0f, {-5, 5, 0}}, {1.3f, guard}})
                      .Build();

    // A jab of the off hand toward the camera; the hit frame asks play mode about the bag.
    c.punch =
        Motion("Punch", 0.9f)
            .ArmL({{0, guard},
                   {0.2f, {30, 55, 0}},
                   {0.35f, {35, 98, 0}},
                   {0.6f, {28, 75, 0}},
                   {0.9f, guard}})
            .ArmR({{0, guard}, {0.35f, {20, 60, 0}}, {0.9f, guard}})
            .Chest({{0, turned}, {0.2f, {0, -20, 0}}, {0.35f, {-6, 15, 0}}, {0.9f, turned}})
            .Move({{0, {0, 0.04f, -0.1f}}, {0.35f, {0, 0.04f, -0.35f}}, {0.9f, {0, 0.04f, -0.1f}}})
            .Event(0.35f, "PlayModeAnim", "BagCheck")
            .Build();
    // The second hop is lower than the first, 0.3 after 0.5, and so is its landing squash. The
    // event at 1.5 s must stay ahead of the controller's timed exit at 0.9 of the clip, 1.62 s, or
    // the fade could begin before play mode hears that the bag is gone.
    c.bagWin =
        Motion("SandbagWin", 1.8f)
            .Arms({{0, guard},
                   {0.3f, {95, 10, 0}},
                   {0.6f, {80, 10, 0}},
                   {0.9f, {95, 10, 0}},
                   {1.4f, {40, 5, 0}},
                   {1.8f, {0, 0, 0}}})
            .Move({{0, {0, 0.04f, -0.1f}},
                   {0.3f, {0, 0.5f, 0}},
                   {0.6f, {0, 0, 0}},
                   {0.9f, {0, 0.3f, 0}},
                   {1.2f, {0, 0, 0}},
                   {1.8f, {0, 0, 0}}})
            .Squash({{0, {1, 1, 1}},
                     {0.3f, {0.92f, 1.1f, 0.92f}},
                     {0.6f, {1.1f, 0.9f, 1.1f}},
                     {0.9f, {0.95f, 1.06f, 0.95f}},
                     {1.2f, {1.06f, 0.94f, 1.06f}},
                     {1.8f, {1, 1, 1}}})
            .Head({{0, {-6, 0, 0}}, {0.3f, {14, 0, 0}}, {0.9f, {12, 0, 8}}, {1.8f, {0, 0, 0}}})
            .Chest({{0, turned}, {0.3f, {6, 0, 0}}, {1.8f, {0, 0, 0}}})
            .Event(1.5f, "PlayModeAnim", "SandbagDestroyed")
            .Build();
}

}  // namespace murkle::content::pet
