// Clips of the touch interactions and menus: the belly rub (lean back, giggle, settle), the high
// five (offer the off hand, wait, slap or droop), the reap menu's ready stance and swing, the
// play menu's open arms, the proud pose after equipping an item and the jump back in surprise.
#include "content/pet/motion.h"

namespace murkle::content::pet {

// Fills the belly rub, high five, menu, proud and surprise fields of the set. Clips meant to
// follow one another meet in a shared pose, held in the constants before each group: the first
// clip ends on it, the loop starts and ends on it, and the closing clip leaves from it. Where a
// seam pose is written out as numbers, such as the high five's head turn of {6, 0, 8}, the same
// numbers must be changed in every clip of the group, or the pet jumps at the seam.
void MakeInteractionClips(Clips& c) {
    // ---- belly rub ----
    const glm::vec3 leanBack{12, 0, 0}, headBack{10, 0, 0}, armsUp{45, 8, 0}, up{0, 0.1f, 0};
    // A slight squash, wider and lower, which bellyInto ends on, the loop returns to at each low
    // point and bellyOut starts from.
    const glm::vec3 wide{1.04f, 0.96f, 1.04f};
    c.bellyInto = Motion("BellyRubInto", 0.4f)
                      .Chest({{0, {0, 0, 0}}, {0.4f, leanBack}})
                      .Head({{0, {0, 0, 0}}, {0.4f, headBack}})
                      .Arms({{0, {0, 0, 0}}, {0.4f, armsUp}})
                      .Move({{0, {0, 0, 0}}, {0.4f, up}})
                      .Squash({{0, {1, 1, 1}}, {0.4f, wide}})
                      .Build();
    // One cycle is a single sway of the body to both sides with two bounces. At 0.3 and 0.9 the
    // body is 0.07 higher and back at its plain scale, and between them it sinks into the wide
    // squash. The head tilts against the body's roll, 7 one way while the body has 5 the other.
    // The arms take turns: at 0.3 the left is at 45 + 14 = 59 and the right at 45 - 6 = 39, and at
    // 0.9 they swap. The last key of each track repeats its first, so the loop closes without a
    // jump.
    c.bellyLoop =
        Motion("BellyRubLoop", 1.2f, true)
            .Turn({{0, {0, 0, 0}},
                   {0.3f, {0, 0, 5}},
                   {0.6f, {0, 0, 0}},
                   {0.9f, {0, 0, -5}},
                   {1.2f, {0, 0, 0}}})
            .Chest({{0, leanBack}, {0.6f, leanBack + glm::vec3(3, 0, 0)}, {1.2f, leanBack}})
            .Head({{0, headBack},
                   {0.3f, headBack + glm::vec3(0, 0, -7)},
                   {0.6f, headBack},
                   {0.9f, headBack + glm::vec3(0, 0, 7)},
                   {1.2f, headBack}})
            .ArmL({{0, armsUp},
                   {0.3f, armsUp + glm::vec3(14, 0, 0)},
                   {0.6f, armsUp},
                   {0.9f, armsUp + glm::vec3(-6, 0, 0)},
                   {1.2f, armsUp}})
            .ArmR({{0, armsUp},
                   {0.3f, armsUp + glm::vec3(-6, 0, 0)},
                   {0.6f, armsUp},
                   {0.9f, armsUp + glm::vec3(14, 0, 0)},
                   {1.2f, armsUp}})
            .HandL({{0, {0, 0, 0}},
                    {0.3f, {0, 0, 22}},
                    {0.6f, {0, 0, 0}},
                    {0.9f, {0, 0, 22}},
                    {1.2f, {0, 0, 0}}})
            .HandR({{0, {0, 0, 0}},
                    {0.3f, {0, 0, -22}},
                    {0.6f, {0, 0, 0}},
                    {0.9f, {0, 0, -22}},
                    {1.2f, {0, 0, 0}}})
            .Move({{0, up},
                   {0.3f, up + glm::vec3(0, 0.07f, 0)},
                   {0.6f, up},
                   {0.9f, up + glm::vec3(0, 0.07f, 0)},
                   {1.2f, up}})
            .Squash({{0, wide}, {0.3f, {1, 1, 1}}, {0.6f, wide}, {0.9f, {1, 1, 1}}, {1.2f, wide}})
            .Cloak({{0, {1, 1, 1}},
                    {0.3f, {1.04f, 0.98f, 1.04f}},
                    {0.6f, {1, 1, 1}},
                    {0.9f, {1.04f, 0.98f, 1.04f}},
                    {1.2f, {1, 1, 1}}})
            .Build();
    // Undoes only what bellyInto set up. The loop's own turn, hand and cloak tracks need no keys
    // here, because they are at rest at the loop's seam.
    c.bellyOut = Motion("BellyRubOut", 0.6f)
                     .Chest({{0, leanBack}, {0.6f, {0, 0, 0}}})
                     .Head({{0, headBack}, {0.6f, {0, 0, 0}}})
                     .Arms({{0, armsUp}, {0.6f, {0, 0, 0}}})
                     .Move({{0, up}, {0.6f, {0, 0, 0}}})
                     .Squash({{0, wide}, {0.6f, {1, 1, 1}}})
                     .Build();

    // ---- high five: the off hand (left) goes out beside the hood, a little toward the camera,
    // palm to it, so it reads at once at phone size ----
    const glm::vec3 offer{62, -15, 0}, eager{0, 0.08f, 0};
    // The arm and the lift both overshoot before settling: the arm reaches 62 + 6 = 68 at 0.25 and
    // drops back to 62, the body rises to 0.12 and sinks to 0.08. The final values are the hold's
    // first ones.
    c.highFiveRaise =
        Motion("HighFiveRaise", 0.35f)
            .ArmL({{0, {0, 0, 0}}, {0.25f, offer + glm::vec3(6, 0, 0)}, {0.35f, offer}})
            .HandL({{0, {0, 0, 0}}, {0.35f, {0, 0, -10}}})
            .Chest({{0, {0, 0, 0}}, {0.35f, {0, 0, -6}}})
            .Head({{0, {0, 0, 0}}, {0.35f, {6, 0, 8}}})
            .Move({{0, {0, 0, 0}}, {0.2f, {0, 0.12f, 0}}, {0.35f, eager}})
            .Build();
    // The chest has two equal keys because the lean of -6 from the raise has to be driven here
    // too; without them this clip would carry no chest track. The body bobs twice for each slow
    // sway of the arm.
    c.highFiveHold = Motion("HighFiveHold", 1.6f, true)
                         .ArmL({{0, offer}, {0.8f, offer + glm::vec3(5, 0, 0)}, {1.6f, offer}})
                         .HandL({{0, {0, 0, -10}}, {0.8f, {0, 0, 6}}, {1.6f, {0, 0, -10}}})
                         .Chest({{0, {0, 0, -6}}, {1.6f, {0, 0, -6}}})
                         .Head({{0, {6, 0, 8}}, {0.8f, {8, 0, 5}}, {1.6f, {6, 0, 8}}})
                         .Move({{0, eager},
                                {0.4f, eager + glm::vec3(0, 0.08f, 0)},
                                {0.8f, eager},
                                {1.2f, eager + glm::vec3(0, 0.08f, 0)},
                                {1.6f, eager}})
                         .Build();
    // The hit comes at 0.12: the arm goes from 62 to 75, the hand flips from -10 to 10 and the
    // body lunges 0.2 forward, which is negative z. A jump follows, highest at 0.45, landing at
    // 0.75 with the flattest squash. The right arm is keyed without HandR keys, so Motion::Build
    // takes the scythe's own turn as zero and keeps it upright while that arm rises to 60.
    c.highFiveSlap =
        Motion("HighFiveSlap", 1.2f)
            .ArmL({{0, offer},
                   {0.12f, {75, -25, 0}},
                   {0.4f, {60, 5, 0}},
                   {0.8f, {40, 5, 0}},
                   {1.2f, {0, 0, 0}}})
            .ArmR({{0, {0, 0, 0}}, {0.4f, {60, 10, 0}}, {0.8f, {20, 0, 0}}, {1.2f, {0, 0, 0}}})
            .HandL({{0, {0, 0, -10}}, {0.12f, {0, 0, 10}}, {0.5f, {0, 0, 0}}})
            .Move({{0, eager},
                   {0.12f, {0, 0.1f, -0.2f}},
                   {0.45f, {0, 0.5f, -0.1f}},
                   {0.75f, {0, 0, 0}},
                   {1.2f, {0, 0, 0}}})
            .Squash({{0, {1, 1, 1}},
                     {0.4f, {0.93f, 1.08f, 0.93f}},
                     {0.75f, {1.08f, 0.9f, 1.08f}},
                     {1.2f, {1, 1, 1}}})
            .Chest({{0, {0, 0, -6}}, {0.4f, {4, 0, 0}}, {1.2f, {0, 0, 0}}})
            .Head({{0, {6, 0, 8}}, {0.45f, {14, 0, -6}}, {1.2f, {0, 0, 0}}})
            .Build();
    const glm::vec3 slump{-12, 0, 0}, hung{-18, 0, 10};
    // Starts from the same offered pose as the slap, so either can follow the hold. The arm falls
    // past its rest to -12, and the equal keys at 0.5 (0.6 for the left arm) and 1.1 hold the
    // slump before everything returns to rest.
    c.highFiveDroop =
        Motion("HighFiveDroop", 1.5f)
            .ArmL({{0, offer},
                   {0.35f, {20, 5, 0}},
                   {0.6f, {-12, 5, 0}},
                   {1.1f, {-12, 5, 0}},
                   {1.5f, {0, 0, 0}}})
            .ArmR({{0, {0, 0, 0}}, {0.5f, {-12, 5, 0}}, {1.1f, {-12, 5, 0}}, {1.5f, {0, 0, 0}}})
            .Chest({{0, {0, 0, -6}}, {0.5f, slump}, {1.1f, slump}, {1.5f, {0, 0, 0}}})
            .Head({{0, {6, 0, 8}}, {0.5f, hung}, {1.1f, hung}, {1.5f, {0, 0, 0}}})
            .Move({{0, eager}, {0.5f, {0, -0.1f, 0}}, {1.1f, {0, -0.1f, 0}}, {1.5f, {0, 0, 0}}})
            .Squash({{0, {1, 1, 1}},
                     {0.5f, {1.04f, 0.95f, 1.04f}},
                     {1.1f, {1.04f, 0.95f, 1.04f}},
                     {1.5f, {1, 1, 1}}})
            .Build();

    // ---- menus ----
    const glm::vec3 ready{80, 25, 0}, readyHand{0, 0, -25}, stance{-4, -10, 0};
    // The hand's two equal keys give the scythe a steady tilt of -25, although the arm moves
    // between 80 and 86: Motion::Build works the arm's turn out of the hand at each sampled time.
    c.reapReady = Motion("ReapReady", 2.0f, true)
                      .ArmR({{0, ready}, {1.0f, ready + glm::vec3(6, 0, 0)}, {2.0f, ready}})
                      .HandR({{0, readyHand}, {2.0f, readyHand}})
                      .ArmL({{0, {30, 30, 0}}, {1.0f, {34, 34, 0}}, {2.0f, {30, 30, 0}}})
                      .Chest({{0, stance}, {1.0f, stance + glm::vec3(-2, 0, 0)}, {2.0f, stance}})
                      .Head({{0, {-6, 6, -5}}, {1.0f, {-4, 6, -5}}, {2.0f, {-6, 6, -5}}})
                      .Move({{0, {0, 0.05f, 0}}, {1.0f, {0, 0.12f, 0}}, {2.0f, {0, 0.05f, 0}}})
                      .Build();
    // Starts and ends in reapReady's first pose rather than at rest, so the stance can go on
    // afterwards. The wind-up lasts until 0.3 and the cut until 0.55, when the scythe goes from
    // -50 to 110. That is 160 degrees in a quarter second, about 21 for each of Build's steps of a
    // thirtieth, well below the half turn at which its unwrapping would pick the wrong way. The
    // body moves 0.1 back, then 0.25 forward with the cut.
    c.reap = Motion("Reap", 1.4f)
                 .ArmR({{0, ready},
                        {0.3f, {95, 10, 0}},
                        {0.55f, {40, 25, 0}},
                        {0.9f, {35, 20, 0}},
                        {1.4f, ready}})
                 .HandR({{0, readyHand},
                         {0.3f, {0, 0, -50}},
                         {0.55f, {0, 0, 110}},
                         {0.9f, {0, 0, 95}},
                         {1.4f, readyHand}})
                 .ArmL({{0, {30, 30, 0}}, {0.55f, {50, 10, 0}}, {1.4f, {30, 30, 0}}})
                 .Chest({{0, stance},
                         {0.3f, {4, 14, -4}},
                         {0.55f, {-10, -18, 6}},
                         {0.9f, {-8, -16, 5}},
                         {1.4f, stance}})
                 .Head({{0, {-6, 6, -5}},
                        {0.3f, {-2, 12, 0}},
                        {0.55f, {-10, -10, 0}},
                        {1.4f, {-6, 6, -5}}})
                 .Move({{0, {0, 0.05f, 0}},
                        {0.3f, {0, 0.2f, 0.1f}},
                        {0.55f, {0, 0, -0.25f}},
                        {1.4f, {0, 0.05f, 0}}})
                 .Build();
    const glm::vec3 open{45, 40, 0};
    // Each hand turns outward at 0.5 and 1.5, on the two high points of the bob, while the head
    // tilts across and back only once. The constant chest keys hold a slight forward lean for the
    // whole loop.
    c.playReady = Motion("PlayReady", 2.0f, true)
                      .Arms({{0, open}, {1.0f, open + glm::vec3(6, 0, 0)}, {2.0f, open}})
                      .HandL({{0, {0, 0, 0}},
                              {0.5f, {0, 0, 12}},
                              {1.0f, {0, 0, 0}},
                              {1.5f, {0, 0, 12}},
                              {2.0f, {0, 0, 0}}})
                      .HandR({{0, {0, 0, 0}},
                              {0.5f, {0, 0, -12}},
                              {1.0f, {0, 0, 0}},
                              {1.5f, {0, 0, -12}},
                              {2.0f, {0, 0, 0}}})
                      .Head({{0, {6, 0, 5}}, {1.0f, {6, 0, -5}}, {2.0f, {6, 0, 5}}})
                      .Chest({{0, {-4, 0, 0}}, {2.0f, {-4, 0, 0}}})
                      .Move({{0, {0, 0.06f, 0}},
                             {0.5f, {0, 0.14f, 0}},
                             {1.0f, {0, 0.06f, 0}},
                             {1.5f, {0, 0.14f, 0}},
                             {2.0f, {0, 0.06f, 0}}})
                      .Build();

    // ---- proud and surprised ----
    const glm::vec3 puffed{10, 0, 0}, chinUp{12, 0, 8}, akimbo{48, -14, 0};
    // The pose is held from 0.3 to 1.6, and only the head moves in it, rolling from 8 to 8 - 14 =
    // -6 and back. The little hop is over by 0.6, so the rest of the pose is held on the ground.
    c.proud =
        Motion("Proud", 2.0f)
            .Chest({{0, {0, 0, 0}}, {0.3f, puffed}, {1.6f, puffed}, {2.0f, {0, 0, 0}}})
            .Head({{0, {0, 0, 0}},
                   {0.3f, chinUp},
                   {1.0f, chinUp + glm::vec3(0, 0, -14)},
                   {1.6f, chinUp},
                   {2.0f, {0, 0, 0}}})
            .Arms({{0, {0, 0, 0}}, {0.3f, akimbo}, {1.6f, akimbo}, {2.0f, {0, 0, 0}}})
            .Move({{0, {0, 0, 0}}, {0.3f, {0, 0.18f, 0}}, {0.6f, {0, 0, 0}}, {2.0f, {0, 0, 0}}})
            .Squash({{0, {1, 1, 1}},
                     {0.3f, {0.96f, 1.06f, 0.96f}},
                     {1.6f, {0.96f, 1.06f, 0.96f}},
                     {2.0f, {1, 1, 1}}})
            .Build();
    // Positive z is backward. The leap covers 0.6 in 0.15 seconds, lands at 0.4 with a squash and
    // keeps its distance until 0.9, before the slower return to the starting place. The arms stay
    // up until that return begins.
    c.surprise =
        Motion("JumpBack", 1.3f)
            .Move({{0, {0, 0, 0}},
                   {0.15f, {0, 0.45f, 0.6f}},
                   {0.4f, {0, 0, 0.55f}},
                   {0.9f, {0, 0, 0.5f}},
                   {1.3f, {0, 0, 0}}})
            .Squash({{0, {1, 1, 1}},
                     {0.15f, {0.9f, 1.12f, 0.9f}},
                     {0.4f, {1.1f, 0.9f, 1.1f}},
                     {0.6f, {1, 1, 1}}})
            .Arms({{0, {0, 0, 0}}, {0.15f, {85, 30, 0}}, {0.9f, {75, 30, 0}}, {1.3f, {0, 0, 0}}})
            .Head({{0, {0, 0, 0}}, {0.15f, {16, 0, 0}}, {0.9f, {10, 0, 0}}, {1.3f, {0, 0, 0}}})
            .Chest({{0, {0, 0, 0}}, {0.15f, {10, 0, 0}}, {0.9f, {6, 0, 0}}, {1.3f, {0, 0, 0}}})
            .Build();
}

}  // namespace murkle::content::pet
