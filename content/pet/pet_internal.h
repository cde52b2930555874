// Inside the pet's body models: the looks of each evolution method and the proportions of each
// rank (tables in looks.cpp), the cloak and hood mesh generators and their digests, the
// skeleton every body shares, the look-at solver and the animation clips. Bone paths are fixed here
// so the one controller animates every body.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/common.h"
#include "engine/anim/anim.h"
#include "engine/core/object.h"
#include "engine/render/render.h"

namespace murkle::content::pet {

// A "Zzz" while the pet sleeps and a twinkle at its happiest, on the model's root.
void AddMoodMarks(engine::GameObject& root);

// ---- bone paths, relative to the model's root ----
// Bones animated by clips rest at zero rotation, unit scale; only Body moves, and it rests at
// the root, so the same keys fit every rank.
inline constexpr const char* BodyPath = "Body";
inline constexpr const char* CloakPath = "Body/Cloak";
inline constexpr const char* HemPath = "Body/Cloak/Hem";
inline constexpr const char* ChestPath = "Body/Chest";
inline constexpr const char* HeadPath = "Body/Chest/Head";
inline constexpr const char* ArmLPath = "Body/Chest/ArmL";
inline constexpr const char* HandLPath = "Body/Chest/ArmL/HandL";
inline constexpr const char* ArmRPath = "Body/Chest/ArmR";
inline constexpr const char* HandRPath = "Body/Chest/ArmR/HandR";

// ---- looks by method ----

struct MethodLook {
    std::string_view method;  // the model name's method word; "Baby" for the baby body
    glm::vec4 cloak;          // main cloth
    glm::vec4 trim;           // bands, rims, pads
    glm::vec4 accent;         // collar points, bobbles
    glm::vec3 glow;           // emission of lantern bobbles (zero: none)
    float bulk;               // body radius factor
    float flare;              // extra hem radius, as a share of the body radius
    float hoodPeak;           // height of the hood's tip, as a share of the hood radius
    float hoodLean;           // degrees the tip leans back
    int hemPoints;
    float hemLift;   // how far the hem rises between its points, as a share of the body height
    bool sharpHem;   // zig-zag points rather than round scallops
    float backDrop;  // extra length of the back of the hem (a train)
    bool pads;       // shoulder pads
    bool spikes;     // a pointed collar
    float sleeveFlare;
};

struct RankShape {
    std::string_view rank;  // "Baby", "Child", "Teen", "Adult"
    float height;           // floor to hood tip, about
    float headY, headR;     // hood centre above the floor, hood radius
    float shoulderY, shoulderX;
    float hemY, topY;      // the cloak body's lower and upper ends
    float bodyR;           // the cloak's radius at the hem
    glm::vec2 profile[5];  // (radius share of bodyR, height share of topY - hemY), hem first
    float armLength;
    float armSpread;  // degrees out from hanging straight down
    float handR;
    float scytheScale;  // of the hand wearing points
    bool mantle;        // a shoulder cape over the body
    float trimBand;     // height of the hem's band (0: none)
    bool hoodTrim;
    bool collar;   // a high collar behind the hood
    float tatter;  // hem raggedness, 0..1
};

const MethodLook& FindLook(std::string_view method);  // the Neutral look for an unknown one
const RankShape& FindRank(std::string_view rank);     // the Child shape for an unknown one

inline constexpr glm::vec4 Lining{0.10f, 0.08f, 0.15f, 1.0f};  // inside the cloak and hood
inline constexpr glm::vec4 Bone{0.97f, 0.94f, 0.87f, 1.0f};    // hands

// ---- meshes ----

// A cloth surface turned around the y axis: the body of the cloak, the shoulder cape, a collar.
struct DrapeShape {
    std::vector<glm::vec2> profile;  // (radius, height) from the lower edge up, smooth through
    float depth = 0.88f;             // front-to-back radius as a share of the side-to-side one
    int points = 0;                  // hem points (0: a level edge)
    float lift = 0.0f;               // how far the edge rises between points
    bool sharp = false;
    float tatter = 0.0f;     // uneven point lengths and notches, 0..1
    float backDrop = 0.0f;   // the back hangs this much lower
    float lining = 0.94f;    // inner surface radius share (0: no lining)
    float liningTop = 0.5f;  // how far up the inner surface goes, share of the height
    glm::vec4 outer{1.0f}, inner = Lining, band{1.0f};
    float bandHeight = 0.0f;  // band colour above the lower edge
};
engine::render::MeshPtr Drape(const DrapeShape& shape);
// Where the drape's lower edge is at an angle (radians about y, 3/4 turn straight in front).
glm::vec3 DrapeEdgePoint(const DrapeShape& shape, float phi);

// The hood: a shell round the head open at the front (-z), lined inside, a tip up and back.
struct HoodShape {
    float radius = 1.0f;
    glm::vec2 opening{0.72f, 0.78f};  // half width and height of the face opening, share of radius
    float peak = 0.2f, lean = 40.0f;  // tip height share and backward lean in degrees
    float thickness = 0.08f;          // share of the radius
    glm::vec4 outer{1.0f}, inner = Lining, rim{1.0f};
    bool rimBand = false;  // a trim band round the opening
};
engine::render::MeshPtr Hood(const HoodShape& shape);

// ---- digests of the cloth (cloth_digest.cpp), for their copies kept on disk ----

uint64_t DigestOf(const DrapeShape& shape);
uint64_t DigestOf(const HoodShape& shape);

// ---- the model ----

// The objects the body parts and the components need, filled in by BuildSkeleton.
struct Skeleton {
    engine::GameObject* body = nullptr;
    engine::GameObject* cloak = nullptr;
    engine::GameObject* hem = nullptr;
    engine::GameObject* chest = nullptr;
    engine::GameObject* head = nullptr;
    engine::GameObject* face = nullptr;
    engine::GameObject* armL = nullptr;
    engine::GameObject* armR = nullptr;
    engine::GameObject* handL = nullptr;
    engine::GameObject* handR = nullptr;
    glm::vec3 armDirL{0.0f}, armDirR{0.0f};  // rest direction of each sleeve, chest space
};

// Builds the bones, wearing points, shapes and eyes under root and fills the components of the
// root (which must carry them already).
Skeleton BuildSkeleton(engine::GameObject& root, const RankShape& rank);
// Hangs the cloak, hood, sleeves and hands of a look and rank on the skeleton.
void DressBody(const Skeleton& skeleton, const MethodLook& look, const RankShape& rank,
               const std::string& meshKey);

// Turns the chest and head toward the look target on top of the animated pose.
void InstallLookAtSolver(engine::anim::Animator& animator);
// The largest turn of the head from the animated pose, degrees, for a look-at clamp value.
float MaxLookAngle(float clamp);

// On every body: tells its animator whether the player asked for less motion, for the calm
// twins of its clips ("Liveliness" 0, and its blends moved to their calm children), from the
// mood, reaction and item type the game sets.
class FollowsMotionSetting : public engine::Component {
protected:
    void LateUpdate() override;  // after the game's Update set them, before the animator plays
};

// ---- clips ----

struct Clips {
    engine::anim::ClipPtr idleSad, idleCalm, idleHappy;
    engine::anim::ClipPtr lookAround, hop, wave, yawn, twirl;      // idle reactions
    engine::anim::ClipPtr happyBounce, spin, wiggle, scytheSwing;  // climaxes
    // The same for less motion: the body barely bounces, sways or turns; the arms still cheer.
    engine::anim::ClipPtr calmBounce, calmSpin, calmWiggle, calmSwing;
    engine::anim::ClipPtr bellyInto, bellyLoop, bellyOut;
    engine::anim::ClipPtr highFiveRaise, highFiveHold, highFiveSlap, highFiveDroop;
    engine::anim::ClipPtr lieDown, sleeping, wakeUp;
    engine::anim::ClipPtr reapReady, reap, playReady;
    engine::anim::ClipPtr reachToy, reachBrush, reachBag, watchToy, watchBag;
    engine::anim::ClipPtr catchHug, putDown, headShake, punch, bagWin;
    engine::anim::ClipPtr proud, surprise;
};
const Clips& PetClips();  // made on first use

// The clips make gives, read back from the data folder's copy when this build made one.
Clips KeptClips(const std::function<Clips()>& make);

// Clip makers by group (clips_*.cpp), each filling its part of Clips.
void MakeIdleClips(Clips& clips);
void MakeReactionClips(Clips& clips);
void MakeInteractionClips(Clips& clips);
void MakePlayClips(Clips& clips);
// A calmer twin of a clip: every curve but the arms' and hands' keeps only `share` of its moves
// away from where it starts, and a curve that turns the pet right round is left out.
engine::anim::ClipPtr Calmer(const engine::anim::ClipPtr& clip, float share);
inline constexpr float CalmShare = 0.3f;  // what less motion leaves of the pet's big moves

}  // namespace murkle::content::pet
