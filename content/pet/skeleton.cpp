// The skeleton every body shares: the same object names at every rank, only their rest places
// differ. The nine wearing points, the four touch shapes, the eye pivots and the toy hold are
// placed on it, and the components on the root are given them.
#include <algorithm>
#include <cmath>

#include "content/pet/pet_internal.h"
#include "engine/core/world.h"
#include "game/pet/pet.h"

namespace murkle::content::pet {
namespace {

using engine::GameObject;

// The standard skull's measures (its origin is the head's centre): eye sockets of radius 0.12 at
// (±0.18, 0.02) about 0.42 in front, a cranium of radius 0.5. The worn skull sits low and
// forward in the hood, scaled to fill its opening. The eye turns about a point close behind the
// iris, so even a look far to the side keeps the iris inside its socket.
constexpr float SocketX = 0.18f, SocketY = 0.02f, SocketDepth = 0.46f;
constexpr float IrisAhead = 0.04f, IrisSize = 0.19f;

struct HeadFit {
    glm::vec3 skullAt;
    float skullScale;
};

HeadFit FitHead(const RankShape& rank) {
    return {{0.0f, -0.08f * rank.headR, -0.30f * rank.headR}, 1.42f * rank.headR};
}

GameObject* Child(GameObject& parent, const char* name, glm::vec3 at, glm::vec3 euler = {},
                  float scale = 1.0f) {
    GameObject* o = parent.world().CreateObject(name, &parent.transform());
    o->transform().localPosition = at;
    o->transform().SetLocalEulerAngles(euler);
    o->transform().localScale = glm::vec3(scale);
    return o;
}

ItemSlot* WearingPoint(GameObject& parent, const char* name, glm::vec3 at, float scale) {
    return Child(parent, name, at, {}, scale)->AddComponent<ItemSlot>();
}

// A pivot for one eye looking along its +z, with the iris just in front, turned to be seen.
GameObject* EyePivot(GameObject& face, const char* name, float x) {
    GameObject* pivot = Child(face, name, {x, SocketY, SocketDepth});
    GameObject* iris = Child(*pivot, "Iris", {0.0f, 0.0f, IrisAhead}, {0.0f, 180.0f, 0.0f});
    auto* sprite = iris->AddComponent<engine::render::SpriteRenderer>();
    sprite->size = glm::vec2(IrisSize);
    sprite->sortingOrder = -1;  // under glasses' lenses: sunglasses hide the eyes
    return pivot;
}

}  // namespace

Skeleton BuildSkeleton(GameObject& root, const RankShape& rank) {
    Skeleton s;
    const float bodyFront = rank.bodyR * 0.88f;  // the cloak's front at the hem
    s.body = Child(root, "Body", {});
    s.cloak = Child(*s.body, "Cloak", {});
    s.hem = Child(*s.cloak, "Hem", {0.0f, rank.hemY, 0.0f});
    s.chest = Child(*s.body, "Chest", {0.0f, rank.shoulderY, 0.0f});
    s.head = Child(*s.chest, "Head", {0.0f, rank.headY - rank.shoulderY, 0.0f});

    // Arms hang out and a little forward; the sleeve's lean is in its mesh, so the bones rest at
    // zero and clips turn them from there.
    for (float side : {1.0f, -1.0f}) {
        const float spread = glm::radians(rank.armSpread);
        const glm::vec3 dir =
            glm::normalize(glm::vec3(side * std::sin(spread), -std::cos(spread), -0.22f));
        GameObject* arm =
            Child(*s.chest, side > 0 ? "ArmL" : "ArmR", {side * rank.shoulderX, -0.02f, 0.0f});
        GameObject* hand = Child(*arm, side > 0 ? "HandL" : "HandR", dir * rank.armLength);
        (side > 0 ? s.armL : s.armR) = arm;
        (side > 0 ? s.handL : s.handR) = hand;
        (side > 0 ? s.armDirL : s.armDirR) = dir;
    }

    // Touch shapes. A finger held still must stay on what it touches while the pet floats up
    // and down (0.7 in all) and leans into the touch, so each shape reaches past what it
    // stands for: the head round the hood; the belly on the front of the cloak from under the
    // hem up behind the lower hood (a first touch there is a pat, as the head is tried first,
    // but a rub that slides up keeps rubbing); the scythe hand round the grip; the off hand
    // raised for a high five.
    auto* headShape = s.head->AddComponent<engine::physics::SphereCollider>();
    headShape->radius = rank.headR;
    const float bellyTop = rank.headY - 0.35f * rank.headR, bellyBottom = rank.hemY - 0.45f;
    GameObject* belly =
        Child(*s.body, "Belly", {0.0f, (bellyTop + bellyBottom) * 0.5f, -bodyFront * 0.45f});
    auto* bellyShape = belly->AddComponent<engine::physics::BoxCollider>();
    bellyShape->size = {rank.bodyR * 1.3f, bellyTop - bellyBottom, bodyFront * 0.9f};
    GameObject* scythe = Child(*s.handR, "Scythe", {0.0f, 0.1f, 0.0f});
    auto* scytheShape = scythe->AddComponent<engine::physics::CapsuleCollider>();
    scytheShape->radius = 0.55f;
    scytheShape->height = 1.6f;
    GameObject* hand = Child(*s.handL, "Hand", {});
    auto* handShape = hand->AddComponent<engine::physics::CapsuleCollider>();  // upright at rest
    handShape->radius = std::max(rank.handR * 1.9f, 0.5f);
    handShape->height = 2.1f;

    // The face: the eyes' parent turned round so an eye at rest looks out of the face (-z).
    const HeadFit fit = FitHead(rank);
    s.face = Child(*s.head, "Face", fit.skullAt, {0.0f, 180.0f, 0.0f}, fit.skullScale);
    GameObject* eyeLeft = EyePivot(*s.face, "EyeLeft", -SocketX);  // the pet's left is +x
    GameObject* eyeRight = EyePivot(*s.face, "EyeRight", SocketX);

    // Wearing points, scaled from the items' head of radius 0.48 to this hood.
    const float headItems = rank.headR / 0.48f;
    const float R = rank.headR, neckY = rank.headY - R * 0.92f - rank.shoulderY;
    auto* slots = root.GetComponent<MurkleCustomSlots>();
    slots->skull = WearingPoint(*s.head, "skull", fit.skullAt, fit.skullScale);
    slots->hat = WearingPoint(*s.head, "hat", {0.0f, 0.9f * R, -0.08f * R}, 0.92f * headItems);
    slots->horns = WearingPoint(*s.head, "horns", {0.0f, 0.8f * R, -0.04f * R}, headItems);
    slots->glasses = WearingPoint(*s.head, "glasses",
                                  fit.skullAt + fit.skullScale * glm::vec3(0.0f, SocketY, -0.5f),
                                  fit.skullScale);
    slots->neck = WearingPoint(*s.chest, "neck", {0.0f, neckY, -0.04f}, 2.1f * R);
    slots->pin =
        WearingPoint(*s.chest, "pin", {0.3f * rank.bodyR, -0.2f, -0.62f * rank.bodyR}, 1.4f * R);
    // Wings on the back, clear of the hood behind the head.
    const float wingsY = 0.3f, belowHead = rank.shoulderY + wingsY - rank.headY;
    const float hoodBack = std::sqrt(std::max(0.0f, R * R - belowHead * belowHead));
    slots->wings = WearingPoint(
        *s.chest, "wings", {0.0f, wingsY, std::max(0.5f * rank.bodyR, hoodBack + 0.02f)}, 1.8f * R);
    // The scythe leans out a little, clear of the hood.
    slots->hand_R = WearingPoint(*s.handR, "hand_R", {0.0f, 0.0f, -0.08f}, rank.scytheScale);
    slots->hand_R->transform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    slots->hand_L = WearingPoint(*s.handL, "hand_L", {0.0f, 0.0f, -0.02f}, rank.scytheScale);

    // A caught toy is held in front of the hands.
    GameObject* toy = Child(*s.chest, "PlayItemSlot",
                            {0.0f, -rank.armLength * 0.8f, -(bodyFront * 0.8f + 0.35f)});

    auto* pet = root.GetComponent<MurkleAnimationController>();
    pet->colliders = {headShape, bellyShape, scytheShape, handShape};
    pet->bodyWeight = 0.25f;
    pet->eyeWeight = 0.0f;
    pet->clampWeight = 0.5f;
    pet->playItemSlot = toy;
    auto* eyes = root.GetComponent<EyeBehaviour>();
    eyes->eyeLeft = eyeLeft;
    eyes->eyeRight = eyeRight;
    return s;
}

}  // namespace murkle::content::pet
