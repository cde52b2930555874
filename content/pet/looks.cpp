// The bodies' data: a look per evolution method (colours and shape traits; the mixed methods take
// after both parents) and the proportions of each rank (the baby smallest and roundest, the adult
// tallest with the most detail).
#include "content/pet/pet_internal.h"

namespace murkle::content::pet {
namespace {

// Chase is red and sleek, Force blue and bulky, Guide golden and flowing with lantern bobbles;
// each pair takes the blend of its parents' colours and a trait from each.
// clang-format off
const MethodLook Looks[] = {
    // method        cloak                      trim                      accent
    //   glow                 bulk   flare  peak   lean   points lift   sharp  train  pads   spikes cuff
    {"Baby",       {0.66f, 0.62f, 0.86f, 1}, {0.93f, 0.88f, 1.00f, 1}, {1.00f, 0.80f, 0.88f, 1},
     {},                  1.00f, 0.00f, 0.20f, 18.0f, 0,     0.00f, false, 0.00f, false, false, 1.20f},
    {"Neutral",    {0.38f, 0.36f, 0.50f, 1}, {0.70f, 0.67f, 0.84f, 1}, {0.86f, 0.84f, 0.96f, 1},
     {},                  1.00f, 0.05f, 0.22f, 28.0f, 6,     0.10f, false, 0.00f, false, false, 1.30f},
    {"Chase",      {0.84f, 0.27f, 0.34f, 1}, {1.00f, 0.66f, 0.58f, 1}, {1.00f, 0.86f, 0.80f, 1},
     {},                  0.90f, 0.02f, 0.40f, 20.0f, 7,     0.16f, true,  0.00f, false, true,  1.15f},
    {"Force",      {0.26f, 0.40f, 0.84f, 1}, {1.00f, 0.80f, 0.32f, 1}, {0.80f, 0.90f, 1.00f, 1},
     {},                  1.16f, 0.06f, 0.12f, 30.0f, 5,     0.07f, false, 0.00f, true,  false, 1.45f},
    {"Guide",      {0.97f, 0.72f, 0.26f, 1}, {1.00f, 0.95f, 0.74f, 1}, {1.00f, 0.97f, 0.80f, 1},
     {0.95f, 0.72f, 0.30f}, 1.00f, 0.16f, 0.26f, 34.0f, 5,   0.14f, false, 0.28f, false, false, 1.60f},
    {"ChaseForce", {0.58f, 0.30f, 0.78f, 1}, {1.00f, 0.72f, 0.50f, 1}, {1.00f, 0.84f, 0.72f, 1},
     {},                  1.06f, 0.04f, 0.36f, 24.0f, 6,     0.14f, true,  0.00f, true,  true,  1.30f},
    {"ForceGuide", {0.22f, 0.64f, 0.54f, 1}, {1.00f, 0.86f, 0.46f, 1}, {0.92f, 1.00f, 0.86f, 1},
     {0.85f, 0.80f, 0.35f}, 1.10f, 0.12f, 0.18f, 30.0f, 5,   0.10f, false, 0.20f, true,  false, 1.50f},
    {"GuideChase", {0.98f, 0.50f, 0.26f, 1}, {1.00f, 0.90f, 0.64f, 1}, {1.00f, 0.92f, 0.78f, 1},
     {0.98f, 0.62f, 0.30f}, 0.96f, 0.10f, 0.34f, 26.0f, 7,   0.16f, true,  0.18f, false, true,  1.45f},
};

// Heights floor to tip: baby 3.6, child 4.0, teen 4.4, adult 4.8; the hood's centre 1.2 below.
// The profile runs from the hem up: (radius share of bodyR, height share of the cloak).
const RankShape RanksTable[] = {
    // rank     height headY  headR  shoulderY/X    hemY   topY   bodyR
    //   profile
    //   arm length/spread  hand   scythe cape   band   hoodTrim collar tatter
    {"Baby",  3.6f, 2.40f, 1.05f, 1.55f, 0.48f, 0.78f, 1.78f, 0.92f,
     {{0.78f, 0.0f}, {0.98f, 0.24f}, {0.94f, 0.52f}, {0.74f, 0.82f}, {0.50f, 1.0f}},
     0.50f, 62.0f,      0.20f, 1.25f, false, 0.10f, false,   false, 0.00f},
    {"Child", 4.0f, 2.80f, 1.00f, 1.86f, 0.52f, 0.66f, 2.10f, 0.98f,
     {{1.00f, 0.0f}, {0.95f, 0.20f}, {0.82f, 0.50f}, {0.62f, 0.82f}, {0.46f, 1.0f}},
     0.62f, 55.0f,      0.21f, 1.35f, true,  0.00f, false,   false, 0.00f},
    {"Teen",  4.4f, 3.20f, 0.97f, 2.22f, 0.56f, 0.56f, 2.46f, 1.06f,
     {{1.00f, 0.0f}, {0.92f, 0.20f}, {0.78f, 0.50f}, {0.58f, 0.82f}, {0.43f, 1.0f}},
     0.74f, 52.0f,      0.22f, 1.50f, true,  0.14f, true,    false, 0.25f},
    {"Adult", 4.8f, 3.60f, 0.95f, 2.58f, 0.60f, 0.46f, 2.82f, 1.16f,
     {{1.00f, 0.0f}, {0.90f, 0.18f}, {0.74f, 0.50f}, {0.55f, 0.82f}, {0.41f, 1.0f}},
     0.86f, 50.0f,      0.23f, 1.65f, true,  0.16f, true,    true,  0.70f},
};
// clang-format on

}  // namespace

const MethodLook& FindLook(std::string_view method) {
    for (const MethodLook& look : Looks)
        if (look.method == method) return look;
    return Looks[1];
}

const RankShape& FindRank(std::string_view rank) {
    for (const RankShape& shape : RanksTable)
        if (shape.rank == rank) return shape;
    return RanksTable[1];
}

}  // namespace murkle::content::pet
