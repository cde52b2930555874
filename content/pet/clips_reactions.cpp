// Short reactions: the idle ones (a look round, a hop, a wave, a yawn, a scythe twirl) and the
// big ones after a pat or a rub (a happy bounce, a spin, a wiggle) or a poke of the scythe (a
// swing). A full turn ends by jumping from 360 back to 0 within a thousandth of a second, the
// same pose, so the fade out never unwinds it.
#include <algorithm>
#include <memory>

#include "content/pet/motion.h"

namespace murkle::content::pet {

using engine::anim::Interpolation;

// Fills the idle and the big reactions. Each track here starts and ends at rest, with zero turn
// and offset or a scale of one, so a reaction can begin from and return to the plain pose. Calmer
// depends on this as well, since it takes a curve's first key as the rest value. Right arm keys
// also move the scythe hand: Motion::Build adds the turn that keeps the scythe upright, and HandR
// keys are turns of the scythe on top of that.
void MakeReactionClips(Clips& c) {
    // The head leads with about 28 to 30 degrees while the chest adds 12 the same way. Each side
    // is held for 0.4 to 0.5 seconds, and the left arm and the small lift peak at 1.3, in the
    // middle of the swing from one side to the other.
    c.lookAround = Motion("LookAround", 2.6f)
                       .Chest({{0, {0, 0, 0}},
                               {0.5f, {0, 12, 0}},
                               {1.0f, {0, 12, 0}},
                               {1.6f, {0, -12, 0}},
                               {2.0f, {0, -12, 0}},
                               {2.6f, {0, 0, 0}}})
                       .Head({{0, {0, 0, 0}},
                              {0.5f, {6, 28, -6}},
                              {1.0f, {4, 30, -4}},
                              {1.6f, {6, -28, 6}},
                              {2.0f, {4, -30, 4}},
                              {2.6f, {0, 0, 0}}})
                       .ArmL({{0, {0, 0, 0}}, {1.3f, {18, 10, 0}}, {2.6f, {0, 0, 0}}})
                       .Move({{0, {0, 0, 0}}, {1.3f, {0, 0.06f, 0}}, {2.6f, {0, 0, 0}}})
                       .Build();

    // The scale follows the jump: flattened in the crouch at 0.25, stretched at 0.5 just before
    // the top, plain again at 0.75 on the way down and flattened on landing at 0.9. A small
    // rebound at 1.1 settles it. Move and Squash share the landing time, so shift them together,
    // or the pet flattens in the air. The cloak does the reverse of a stiff body, narrow at the
    // top and spread on landing. The right arm rises less than the left, 50 against 80.
    c.hop = Motion("Hop", 1.3f)
                .Move({{0, {0, 0, 0}},
                       {0.25f, {0, -0.08f, 0}},
                       {0.55f, {0, 0.85f, 0}},
                       {0.9f, {0, 0, 0}},
                       {1.1f, {0, 0.04f, 0}},
                       {1.3f, {0, 0, 0}}})
                .Squash({{0, {1, 1, 1}},
                         {0.25f, {1.12f, 0.84f, 1.12f}},
                         {0.5f, {0.9f, 1.12f, 0.9f}},
                         {0.75f, {1, 1, 1}},
                         {0.9f, {1.12f, 0.86f, 1.12f}},
                         {1.1f, {0.97f, 1.04f, 0.97f}},
                         {1.3f, {1, 1, 1}}})
                .Cloak({{0, {1, 1, 1}},
                        {0.55f, {0.94f, 1.05f, 0.94f}},
                        {0.9f, {1.07f, 0.95f, 1.07f}},
                        {1.3f, {1, 1, 1}}})
                .ArmL({{0, {0, 0, 0}},
                       {0.25f, {-10, 0, 0}},
                       {0.55f, {80, 10, 0}},
                       {0.9f, {30, 0, 0}},
                       {1.3f, {0, 0, 0}}})
                .ArmR({{0, {0, 0, 0}},
                       {0.25f, {-8, 0, 0}},
                       {0.55f, {50, 10, 0}},
                       {0.9f, {20, 0, 0}},
                       {1.3f, {0, 0, 0}}})
                .Head({{0, {0, 0, 0}},
                       {0.25f, {-8, 0, 0}},
                       {0.55f, {12, 0, 0}},
                       {0.9f, {-6, 0, 0}},
                       {1.3f, {0, 0, 0}}})
                .Build();

    // The off hand waves hello.
    c.wave =
        Motion("Wave", 2.2f)
            .ArmL({{0, {0, 0, 0}}, {0.35f, {88, 28, 0}}, {1.8f, {88, 28, 0}}, {2.2f, {0, 0, 0}}})
            .HandL({{0.35f, {0, 0, 0}},
                    {0.55f, {0, 0, 28}},
                    {0.8f, {0, 0, -22}},
                    {1.05f, {0, 0, 28}},
                    {1.3f, {0, 0, -22}},
                    {1.55f, {0, 0, 24}},
                    {1.8f, {0, 0, 0}}})
            .Chest({{0, {0, 0, 0}}, {0.4f, {0, 0, -4}}, {1.8f, {0, 0, -4}}, {2.2f, {0, 0, 0}}})
            .Head({{0, {0, 0, 0}}, {0.4f, {4, 0, -10}}, {1.8f, {4, 0, -10}}, {2.2f, {0, 0, 0}}})
            .Move({{0, {0, 0, 0}},
                   {0.4f, {0, 0.14f, 0}},
                   {0.75f, {0, 0.02f, 0}},
                   {1.1f, {0, 0.12f, 0}},
                   {1.5f, {0, 0.02f, 0}},
                   {2.2f, {0, 0, 0}}})
            .Event(0.35f, "CallGreetingSound")
            .Build();

    // The stretch builds up to 0.8 or 0.9 and lasts until about 1.5. Then the head drops forward
    // to -6 and the body sags to 0.94 of its height at 2.1, before both return to rest. The hands
    // get opposite signs so that they turn as mirror images.
    c.yawn =
        Motion("Yawn", 2.8f)
            .Arms({{0, {0, 0, 0}},
                   {0.8f, {95, -10, 0}},
                   {1.6f, {100, -12, 0}},
                   {2.3f, {0, 0, 0}},
                   {2.8f, {0, 0, 0}}})
            .HandL({{0, {0, 0, 0}}, {0.8f, {0, 0, 20}}, {1.6f, {0, 0, 20}}, {2.3f, {0, 0, 0}}})
            .HandR({{0, {0, 0, 0}}, {0.8f, {0, 0, -20}}, {1.6f, {0, 0, -20}}, {2.3f, {0, 0, 0}}})
            .Head({{0, {0, 0, 0}},
                   {0.8f, {22, 0, 0}},
                   {1.5f, {24, 0, 3}},
                   {2.1f, {-6, 0, 0}},
                   {2.8f, {0, 0, 0}}})
            .Chest({{0, {0, 0, 0}}, {0.9f, {8, 0, 0}}, {1.5f, {8, 0, 0}}, {2.2f, {0, 0, 0}}})
            .Squash({{0, {1, 1, 1}},
                     {0.9f, {0.95f, 1.09f, 0.95f}},
                     {1.5f, {0.95f, 1.1f, 0.95f}},
                     {2.1f, {1.05f, 0.94f, 1.05f}},
                     {2.8f, {1, 1, 1}}})
            .Build();

    // The scythe hand lifts and spins the scythe twice like a baton.
    c.twirl =
        Motion("ScytheTwirl", 2.2f)
            .ArmR({{0, {0, 0, 0}}, {0.35f, {35, 40, 0}}, {1.8f, {35, 40, 0}}, {2.2f, {0, 0, 0}}})
            .SpinHandR({{0, {0, 0, 0}},
                        {0.35f, {0, 0, 0}},
                        {1.8f, {0, 0, 720}},
                        {1.801f, {0, 0, 0}},
                        {2.2f, {0, 0, 0}}})
            .Head({{0, {0, 0, 0}}, {0.4f, {8, 16, 8}}, {1.8f, {8, 16, 8}}, {2.2f, {0, 0, 0}}})
            .Chest({{0, {0, 0, 0}}, {0.4f, {0, 10, 0}}, {1.8f, {0, 10, 0}}, {2.2f, {0, 0, 0}}})
            .Move({{0, {0, 0, 0}},
                   {0.7f, {0, 0.1f, 0}},
                   {1.2f, {0, 0.02f, 0}},
                   {1.7f, {0, 0.1f, 0}},
                   {2.2f, {0, 0, 0}}})
            .Build();

    // ---- after a pat or a rub ----

    c.happyBounce = Motion("HappyBounce", 1.8f)
                        .Move({{0, {0, 0, 0}},
                               {0.35f, {0, 0.55f, 0}},
                               {0.7f, {0, 0, 0}},
                               {1.05f, {0, 0.45f, 0}},
                               {1.4f, {0, 0, 0}},
                               {1.8f, {0, 0, 0}}})
                        .Squash({{0, {1, 1, 1}},
                                 {0.3f, {0.92f, 1.1f, 0.92f}},
                                 {0.7f, {1.1f, 0.88f, 1.1f}},
                                 {1.0f, {0.93f, 1.08f, 0.93f}},
                                 {1.4f, {1.08f, 0.9f, 1.08f}},
                                 {1.8f, {1, 1, 1}}})
                        .ArmL({{0, {0, 0, 0}},
                               {0.3f, {95, 10, 0}},
                               {0.7f, {80, 10, 0}},
                               {1.05f, {95, 10, 0}},
                               {1.4f, {70, 5, 0}},
                               {1.8f, {0, 0, 0}}})
                        .ArmR({{0, {0, 0, 0}},
                               {0.3f, {75, 10, 0}},
                               {0.7f, {60, 10, 0}},
                               {1.05f, {75, 10, 0}},
                               {1.4f, {50, 5, 0}},
                               {1.8f, {0, 0, 0}}})
                        .Head({{0, {0, 0, 0}},
                               {0.35f, {14, 0, 6}},
                               {0.7f, {5, 0, 0}},
                               {1.05f, {14, 0, -6}},
                               {1.8f, {0, 0, 0}}})
                        .Build();

    // The turn is linear, so it runs at a steady 360 / 0.9 = 400 degrees a second, and the jump
    // back to 0 at 1.101 stays a straight drop that cannot bend the curve around it. The cloak and
    // hem are widest at 0.65, halfway between the turn's start at 0.2 and its end at 1.1, and the
    // pet lands just as the turn ends.
    c.spin = Motion("Spin", 1.6f)
                 .Turn({{0, {0, 0, 0}},
                        {0.2f, {0, 0, 0}},
                        {1.1f, {0, 360, 0}},
                        {1.101f, {0, 0, 0}},
                        {1.6f, {0, 0, 0}}},
                       Interpolation::Linear)
                 .Move({{0, {0, 0, 0}},
                        {0.6f, {0, 0.35f, 0}},
                        {1.1f, {0, 0, 0}},
                        {1.3f, {0, 0.05f, 0}},
                        {1.6f, {0, 0, 0}}})
                 .Arms({{0, {0, 0, 0}}, {0.3f, {42, 0, 0}}, {1.0f, {42, 0, 0}}, {1.6f, {0, 0, 0}}})
                 .Cloak({{0, {1, 1, 1}}, {0.65f, {1.08f, 0.96f, 1.08f}}, {1.2f, {1, 1, 1}}})
                 .Hem({{0, {1, 1, 1}}, {0.65f, {1.1f, 1, 1.1f}}, {1.3f, {1, 1, 1}}})
                 .Head({{0, {0, 0, 0}}, {0.6f, {10, 0, 0}}, {1.3f, {0, 0, 6}}, {1.6f, {0, 0, 0}}})
                 .Build();

    Keys sway, tilt, arms;
    // Seven keys from 0.15 to 1.35, 0.2 apart, with the side changing at each one, so a full sway
    // takes 0.4 seconds. The head tilts 9 against the body's 7. The arms swing around 30: 44 on
    // the positive side and 16 on the negative.
    for (int i = 0; i < 7; ++i) {
        const float t = 0.15f + 0.2f * static_cast<float>(i), side = i % 2 == 0 ? 1.0f : -1.0f;
        sway.push_back({t, {0, 0, 7 * side}});
        tilt.push_back({t, {4, 0, -9 * side}});
        arms.push_back({t, {30 + 14 * side, 10, 0}});
    }
    // Adds the rest pose at both ends. The first key goes in at the front to keep the keys in
    // order of time; without it the clip would open already leaning by 7 degrees.
    for (Keys* k : {&sway, &tilt, &arms}) {
        k->insert(k->begin(), {0, {0, 0, 0}});
        k->push_back({1.6f, {0, 0, 0}});
    }
    // The swaying ends at 1.6, and the last 0.2 seconds are left to the body's sinking back to its
    // height.
    c.wiggle = Motion("Wiggle", 1.8f)
                   .Turn(sway)
                   .Head(tilt)
                   .Arms(arms)
                   .Cloak({{0, {1, 1, 1}},
                           {0.4f, {1.05f, 0.96f, 1.05f}},
                           {0.8f, {1, 1, 1}},
                           {1.2f, {1.05f, 0.96f, 1.05f}},
                           {1.6f, {1, 1, 1}}})
                   .Move({{0, {0, 0, 0}},
                          {0.5f, {0, 0.08f, 0}},
                          {1.0f, {0, 0, 0}},
                          {1.4f, {0, 0.06f, 0}},
                          {1.8f, {0, 0, 0}}})
                   .Build();

    // A poke of the scythe: a growl, the blade drawn back over the head and swung out and down.
    c.scytheSwing =
        Motion("ScytheSwing", 1.5f)
            .ArmR({{0, {0, 0, 0}},
                   {0.35f, {70, 10, 0}},
                   {0.55f, {40, 25, 0}},
                   {0.8f, {30, 20, 0}},
                   {1.5f, {0, 0, 0}}})
            .HandR({{0, {0, 0, 0}},
                    {0.35f, {0, 0, -35}},
                    {0.55f, {0, 0, 95}},
                    {0.8f, {0, 0, 85}},
                    {1.5f, {0, 0, 0}}})
            .Chest({{0, {0, 0, 0}},
                    {0.35f, {4, 12, -4}},
                    {0.55f, {-6, -14, 6}},
                    {0.8f, {-4, -16, 5}},
                    {1.5f, {0, 0, 0}}})
            .Head({{0, {0, 0, 0}}, {0.35f, {-6, 8, 0}}, {0.55f, {-10, -8, 0}}, {1.5f, {0, 0, 0}}})
            .Move({{0, {0, 0, 0}},
                   {0.35f, {0, 0.1f, 0.05f}},
                   {0.55f, {0, 0, -0.18f}},
                   {1.5f, {0, 0, 0}}})
            // The poke's growl is played by the controller itself; the swing whooshes here.
            .Event(0.55f, "CallScytheSound")
            .Build();
}

// Makes a gentler copy of a clip: whole turns are taken out and the other movements shrink to the
// given share of their size, except on the arms. Times, length and events stay as they are, so the
// copy lasts as long as the original and fires the same events. A share of 1 keeps the sizes, and
// 0 would freeze each scaled curve at its first key.
engine::anim::ClipPtr Calmer(const engine::anim::ClipPtr& clip, float share) {
    // The clip is shared, so the work is done on a full copy with its own curves. The pointer must
    // not be null.
    auto calm = std::make_shared<engine::anim::AnimationClip>(*clip);
    calm->name += "Calm";
    // A full turn cannot be made smaller: half of a 360 spin would end facing backward and then
    // snap to the front. Such curves are dropped whole, and the rest of the clip still plays.
    // Since each axis has a curve of its own, only the spinning one goes.
    std::erase_if(calm->curves, [](const engine::anim::Curve& curve) {
        // Empty curves are kept and must be turned away here, because there would be no lowest or
        // highest key to read below.
        if (curve.keys.empty() || curve.property.find("EulerAngles") == std::string::npos)
            return false;
        const auto [low, high] =
            std::minmax_element(curve.keys.begin(), curve.keys.end(),
                                [](const auto& a, const auto& b) { return a.value < b.value; });
        // The range of the keys decides, not the last value, since a spin ends back at 0. Spin's
        // turn covers 360 and is removed; the left arm in Hop covers 80 - (-10) = 90 and stays.
        return high->value - low->value > 180.0f;
    });
    for (engine::anim::Curve& curve : calm->curves) {
        // Arms keep their full movement, and so does anything whose path runs through an arm node.
        // The scythe hand's keys undo the arm's turn, so shrinking one without the other would
        // tilt the scythe.
        if (curve.path.find("/Arm") != std::string::npos || curve.keys.empty()) continue;
        // Scaling around the first key instead of zero lets offsets and scales use the same
        // formula. With a share of 0.5, Hop's height of 0.85 becomes 0.425, and its squash of 0.84
        // becomes 1 + (0.84 - 1) * 0.5 = 0.92. A clip that did not start at rest would be drawn
        // toward its starting pose instead.
        const float rest = curve.keys.front().value;
        for (engine::anim::Keyframe& key : curve.keys)
            key.value = rest + (key.value - rest) * share;
    }
    return calm;
}

}  // namespace murkle::content::pet
