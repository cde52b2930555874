// The loops the pet lives in: idling by mood (a sad slump, calm breathing, a happy bounce, all
// three seconds long so they blend in step) and sleep (lying down, breathing asleep, waking).
#include "content/pet/motion.h"

namespace murkle::content::pet {

// Fills the resting and sleeping clips of the shared set, which PetClips builds once and then
// hands out as const. Each clip is a list of timed keys per body channel, written straight into
// its field of c, so nothing here depends on the other Make functions. Loops repeat their first
// key at the end so that they close without a jump. The idles are weighed against each other by
// EmotionState, and the three sleep clips are chained by matching end and start poses.
void MakeIdleClips(Clips& c) {
    // Everything sinks together at 1.5 s: the body from -0.08 to -0.13, its height from 0.95 to
    // 0.93, the chest from -9 to -11. The cloak has equal keys at both ends, which holds it
    // slightly drawn in.
    c.idleSad = Motion("IdleSad", 3.0f, true)
                    .Move({{0, {0, -0.08f, 0}}, {1.5f, {0, -0.13f, 0}}, {3, {0, -0.08f, 0}}})
                    .Squash({{0, {1.03f, 0.95f, 1.03f}},
                             {1.5f, {1.05f, 0.93f, 1.05f}},
                             {3, {1.03f, 0.95f, 1.03f}}})
                    .Chest({{0, {-9, 0, 0}}, {1.5f, {-11, 0, 0}}, {3, {-9, 0, 0}}})
                    .Head({{0, {-16, 0, 7}}, {1.5f, {-20, 0, 9}}, {3, {-16, 0, 7}}})
                    .Arms({{0, {-14, 8, 0}}, {1.5f, {-16, 10, 0}}, {3, {-14, 8, 0}}})
                    .Cloak({{0, {0.99f, 0.98f, 0.99f}}, {3, {0.99f, 0.98f, 0.99f}}})
                    .Build();

    // The chest sways to 2.5 at 0.75 s and -2.5 at 2.25 s; the head tilts the other way and 0.15 s
    // later at each, so the two don't move as one block. The arms are in opposite phase: the left
    // is raised at 1.5 s, just when the right is at zero.
    c.idleCalm = Motion("IdleCalm", 3.0f, true)
                     .Move({{0, {0, 0, 0}}, {1.5f, {0, 0.08f, 0}}, {3, {0, 0, 0}}})
                     .Cloak({{0, {1, 1, 1}}, {1.5f, {1.025f, 0.985f, 1.025f}}, {3, {1, 1, 1}}})
                     .Chest({{0, {0, 0, 0}},
                             {0.75f, {0, 0, 2.5f}},
                             {1.5f, {0, 0, 0}},
                             {2.25f, {0, 0, -2.5f}},
                             {3, {0, 0, 0}}})
                     .Head({{0, {0, 0, 0}},
                            {0.9f, {-2, 0, -4}},
                            {1.6f, {0, 0, 0}},
                            {2.4f, {-2, 0, 4}},
                            {3, {0, 0, 0}}})
                     .ArmL({{0, {0, 0, 0}}, {1.5f, {7, 4, 0}}, {3, {0, 0, 0}}})
                     .ArmR({{0, {4, 2, 0}}, {1.5f, {0, 0, 0}}, {3, {4, 2, 0}}})
                     .HandL({{0, {0, 0, 0}}, {1.5f, {0, 0, 8}}, {3, {0, 0, 0}}})
                     .Build();

    // Three floaty bounces, squashing a little at the bottom of each.
    Keys bounce, squash, chest, head;
    for (int i = 0; i < 3; ++i) {
        // Sides run 1, -1, 1, so the sway alternates from bounce to bounce.
        const float t = static_cast<float>(i), side = i % 2 == 0 ? 1.0f : -1.0f;
        bounce.push_back({t, {0, 0, 0}});
        bounce.push_back({t + 0.5f, {0, 0.3f, 0}});
        squash.push_back({t, {1.06f, 0.93f, 1.06f}});
        squash.push_back({t + 0.5f, {0.97f, 1.04f, 0.97f}});
        // Only the tops of the bounces get a sway key, at 0.5, 1.5 and 2.5 s with 4, -4 and 4; the
        // ends of the loop are added below.
        chest.push_back({t + 0.5f, {0, 0, 4 * side}});
        head.push_back({t + 0.5f, {5, 0, 7 * side}});
    }
    // The loop stops at 2.5 s, in the air. These keys at 3 s bring the body back to the values of
    // time 0.
    bounce.push_back({3, {0, 0, 0}});
    squash.push_back({3, {1.06f, 0.93f, 1.06f}});
    // Goes in at the front to keep the keys in order of time.
    chest.insert(chest.begin(), {0, {0, 0, 0}});
    chest.push_back({3, {0, 0, 0}});
    head.insert(head.begin(), {0, {2, 0, 0}});
    head.push_back({3, {2, 0, 0}});
    // The left arm pumps with every bounce, the right just once per loop. The minigame controller
    // also uses this clip as its idle.
    c.idleHappy = Motion("IdleHappy", 3.0f, true)
                      .Move(bounce)
                      .Squash(squash)
                      .Chest(chest)
                      .Head(head)
                      .ArmL({{0, {30, 5, 0}},
                             {0.5f, {55, 10, 0}},
                             {1, {30, 5, 0}},
                             {1.5f, {55, 10, 0}},
                             {2, {30, 5, 0}},
                             {2.5f, {55, 10, 0}},
                             {3, {30, 5, 0}}})
                      .ArmR({{0, {18, 5, 0}}, {1.5f, {32, 8, 0}}, {3, {18, 5, 0}}})
                      .Build();

    // Sleep: curled up low, head dropped to one side, breathing slowly. The head leans more
    // than it nods, so the face stays clear of the cape.
    const glm::vec3 low{0, -0.3f, 0}, curled{1.04f, 0.96f, 1.04f};
    // With low and curled, these form the sleeping pose that ends LieDown, opens and closes
    // Sleeping, and starts WakeUp. Changing a value here moves all three together.
    const glm::vec3 chestDown{-6, 0, 0}, headDown{-9, 0, 18}, hug{-10, 25, 0};
    // A small rise and stretch at 0.5 s comes before the drop to -0.3. The pose is reached at 1.3
    // s and held to 1.6, when the controller moves on to Sleeping.
    c.lieDown = Motion("LieDown", 1.6f)
                    .Move({{0, {0, 0, 0}}, {0.5f, {0, 0.08f, 0}}, {1.3f, low}, {1.6f, low}})
                    .Squash({{0, {1, 1, 1}}, {0.5f, {0.96f, 1.06f, 0.96f}}, {1.3f, curled}})
                    .Chest({{0, {0, 0, 0}}, {0.5f, {6, 0, 0}}, {1.3f, chestDown}})
                    .Head({{0, {0, 0, 0}}, {0.5f, {14, 0, -4}}, {1.3f, headDown}})
                    .Arms({{0, {0, 0, 0}}, {0.5f, {55, -5, 0}}, {1.3f, hug}})
                    .Build();
    // One breath per loop: at 1.8 s the body is at -0.36 and flattened to 0.91, with the head at
    // {-7, 0, 20}.
    c.sleeping =
        Motion("Sleeping", 3.6f, true)
            .Move({{0, low}, {1.8f, low + glm::vec3(0, -0.06f, 0)}, {3.6f, low}})
            .Squash({{0, curled}, {1.8f, {1.08f, 0.91f, 1.08f}}, {3.6f, curled}})
            .Cloak({{0, {1, 1, 1}}, {1.8f, {1.04f, 1, 1.04f}}, {3.6f, {1, 1, 1}}})
            .Chest({{0, chestDown}, {1.8f, chestDown + glm::vec3(2, 0, 0)}, {3.6f, chestDown}})
            .Head({{0, headDown}, {1.8f, headDown + glm::vec3(2, 0, 2)}, {3.6f, headDown}})
            .Arms({{0, hug}, {3.6f, hug}})
            .Build();
    // Springs up past standing height, then shakes the head at 0.75, 0.9 and 1.05 s. The
    // controller starts fading to idle at 0.9 of the clip, 1.26 s, so the shake is over by then.
    c.wakeUp = Motion("WakeUp", 1.4f)
                   .Move({{0, low}, {0.5f, {0, 0.12f, 0}}, {0.85f, {0, 0, 0}}, {1.4f, {0, 0, 0}}})
                   .Squash({{0, curled}, {0.5f, {0.95f, 1.08f, 0.95f}}, {0.85f, {1, 1, 1}}})
                   .Chest({{0, chestDown}, {0.5f, {6, 0, 0}}, {1.4f, {0, 0, 0}}})
                   .Head({{0, headDown},
                          {0.5f, {16, 0, 0}},
                          {0.75f, {0, 14, 0}},
                          {0.9f, {0, -14, 0}},
                          {1.05f, {0, 10, 0}},
                          {1.4f, {0, 0, 0}}})
                   .Arms({{0, hug}, {0.5f, {90, 0, 0}}, {0.9f, {30, 0, 0}}, {1.4f, {0, 0, 0}}})
                   .Build();
}

}  // namespace murkle::content::pet
