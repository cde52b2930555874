// The visible body: the cloak with its hem, the shoulder cape and collar, the hood, the sleeves
// and the little bone hands, shaped by the method's look and the rank's proportions. Meshes are
// made once per body model and shared by its copies; the cloth is also kept on disk for the
// next start.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/common.h"
#include "content/pet/pet_internal.h"
#include "engine/core/world.h"

namespace murkle::content::pet {
namespace {

using engine::GameObject;
using engine::render::MeshPtr;
using engine::render::MeshRenderer;
namespace Shapes = engine::render::Shapes;
using content::Cached;

// DressBody hangs meshes on the joints of a finished skeleton, taking style from the method's look
// and proportions from the rank. It computes the cloak's outline once and passes it on, so the
// cape and collar are sized from the same cloak they sit on. Each step fills in a shape, fetches
// its mesh through the shared cache and attaches it with Part. A cached mesh is not rebuilt, so
// whatever changes a mesh's shape or built-in colours has to be reflected in its key.
enum class Surface { Cloth, Bone, Glow };

// Drapes and hoods carry their colours in the mesh and keep the white default here; balls, sleeves
// and cuffs are tinted through color. Position, turn and scale are relative to the parent joint.
MeshRenderer* Part(GameObject& parent, const char* name, MeshPtr mesh, Surface surface,
                   glm::vec4 color = glm::vec4(1.0f), glm::vec3 at = {}, glm::vec3 euler = {},
                   glm::vec3 scale = glm::vec3(1.0f), glm::vec3 glow = {}) {
    engine::render::Material look;
    look.baseColor = color;
    look.emission = glow;
    switch (surface) {
        case Surface::Cloth:  // soft cloth: a broad, faint sheen
            look.shininess = 10.0f;
            look.specular = 0.12f;
            look.rim = 1.1f;
            break;
        case Surface::Bone:
            look.shininess = 32.0f;
            look.specular = 0.3f;
            break;
        // Sets only the sheen. The light itself comes from the glow argument, which is zero unless
        // the caller passes one.
        case Surface::Glow:
            look.shininess = 40.0f;
            look.specular = 0.4f;
            look.rim = 0.5f;
            break;
    }
    return engine::render::AddMeshPart(parent, name, std::move(mesh), look, at, euler, scale);
}

MeshPtr Ball() {
    return Cached("pet/ball", [] { return Shapes::Sphere(1.0f, 24, 16); });
}
// For the hem's bobbles, a dozen pixels across on a phone: a quarter of a ball's triangles.
MeshPtr Bead() {
    return Cached("pet/bead", [] { return Shapes::Sphere(1.0f, 12, 8); });
}

// The cloak body's outline in body space: the rank's profile, widened by the method's bulk,
// the hem flared.
std::vector<glm::vec2> CloakProfile(const MethodLook& look, const RankShape& rank) {
    std::vector<glm::vec2> profile;
    const float height = rank.topY - rank.hemY;
    // In the rank's profile, y is a fraction of the way from hem (0) to top (1) and x a multiple
    // of bodyR.
    for (int i = 0; i < 5; ++i) {
        const glm::vec2 p = rank.profile[i];
        // The square keeps the flare near the hem: with look.flare = 0.2 the factor is 1.2 at the
        // hem, 1.05 halfway up and 1 at the top.
        const float flare = 1.0f + look.flare * std::pow(1.0f - p.y, 2.0f);
        profile.push_back({p.x * rank.bodyR * look.bulk * flare, rank.hemY + p.y * height});
    }
    return profile;
}

// The cloak's radius at a height (linear between the profile's points; good enough to place
// things on it).
float CloakRadiusAt(const std::vector<glm::vec2>& profile, float y) {
    // Needs a profile that is not empty and runs upward. Heights beyond either end get the end's
    // radius.
    if (y <= profile.front().y) return profile.front().x;
    // Two points at one height cannot cause a division by zero, since the earlier of them has
    // already caught that y.
    for (size_t i = 1; i < profile.size(); ++i)
        if (y <= profile[i].y)
            return glm::mix(profile[i - 1].x, profile[i].x,
                            (y - profile[i - 1].y) / (profile[i].y - profile[i - 1].y));
    return profile.back().x;
}

void DressCloak(const Skeleton& s, const MethodLook& look, const RankShape& rank,
                const std::string& key, const std::vector<glm::vec2>& profile) {
    const float height = rank.topY - rank.hemY;
    DrapeShape cloak;
    cloak.profile = profile;
    cloak.points = look.hemPoints + (rank.tatter > 0.5f ? 2 : 0);
    cloak.lift = look.hemLift * height * (rank.rank == "Baby" ? 0.8f : 1.0f);
    cloak.sharp = look.sharpHem;
    cloak.tatter = rank.tatter;
    cloak.backDrop = look.backDrop * height * 0.5f;
    cloak.outer = look.cloak;
    cloak.band = look.trim;
    cloak.bandHeight = rank.trimBand;
    cloak.liningTop = 0.55f;
    Part(*s.cloak, "Cloth",
         content::Kept(key + "/cloak", DigestOf(cloak), [&] { return Drape(cloak); }),
         Surface::Cloth);

    // Lantern bobbles at the hem's points.
    if (glm::length(look.glow) > 0.0f && cloak.points > 0) {
        for (int k = 0; k < cloak.points; ++k) {
            const float phi =
                glm::three_over_two_pi<float>() +
                glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(cloak.points);
            const glm::vec3 at =
                DrapeEdgePoint(cloak, phi) - glm::vec3(0.0f, rank.hemY + 0.04f, 0.0f);
            Part(*s.hem, "Lantern", Bead(), Surface::Glow, look.accent, at, {},
                 glm::vec3(0.075f + 0.02f * rank.height / 4.8f), look.glow);
        }
    }
}

void DressShoulders(const Skeleton& s, const MethodLook& look, const RankShape& rank,
                    const std::string& key, const std::vector<glm::vec2>& profile) {
    const float shoulder = rank.shoulderY;
    if (rank.mantle) {
        // A short cape over the shoulders, its edge echoing the hem.
        const float low = -0.46f - 0.1f * (rank.height - 4.0f), high = 0.34f;
        DrapeShape cape;
        const float edge = CloakRadiusAt(profile, shoulder + low) * 1.06f + 0.08f;
        const float neck = CloakRadiusAt(profile, shoulder + high) * 1.02f;
        cape.profile = {{edge, low},
                        {glm::mix(edge, neck, 0.45f), low * 0.25f},
                        {glm::mix(edge, neck, 0.8f), high * 0.6f},
                        {neck, high}};
        cape.points = look.hemPoints - 1;
        cape.lift = 0.12f;
        cape.sharp = look.sharpHem;
        cape.outer = look.cloak * glm::vec4(1.06f, 1.06f, 1.06f, 1.0f);
        cape.band = look.trim;
        cape.bandHeight = rank.trimBand > 0.0f ? 0.08f : 0.0f;
        cape.liningTop = 0.6f;
        Part(*s.chest, "Cape",
             content::Kept(key + "/cape", DigestOf(cape), [&] { return Drape(cape); }),
             Surface::Cloth);
    }
    if (look.pads) {
        for (float side : {1.0f, -1.0f}) {
            const glm::vec3 at{side * (rank.shoulderX + 0.06f), 0.1f, 0.0f};
            Part(*s.chest, "Pad", Ball(), Surface::Bone, look.trim, at, {0, 0, side * -18.0f},
                 glm::vec3(0.34f, 0.2f, 0.34f) * (0.8f + 0.2f * rank.headR));
            Part(*s.chest, "Stud", Ball(), Surface::Bone, look.accent,
                 at + glm::vec3(side * 0.08f, 0.14f, -0.16f), {}, glm::vec3(0.06f));
        }
    }
    if (rank.collar) {
        // A high collar behind the hood: a funnel turned upside down, its edge (pointed for the
        // chasing methods) on top, tilted back.
        DrapeShape collar;
        const float neck = CloakRadiusAt(profile, rank.topY) * 1.05f;
        collar.profile = {{neck * 1.75f, 0.0f}, {neck * 1.35f, 0.3f}, {neck * 1.08f, 0.62f}};
        collar.points = look.spikes ? 7 : (look.pads ? 0 : 5);
        collar.lift = 0.12f;
        collar.sharp = look.spikes;
        collar.backDrop = -0.32f;  // upside down, this lowers the front below the chin
        collar.outer = look.cloak;
        collar.inner = look.trim * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
        collar.band = look.trim;
        collar.bandHeight = 0.07f;
        collar.liningTop = 1.0f;
        const float y = rank.topY - rank.shoulderY + 0.55f;
        Part(*s.chest, "Collar",
             content::Kept(key + "/collar", DigestOf(collar), [&] { return Drape(collar); }),
             Surface::Cloth, glm::vec4(1.0f), {0.0f, y, 0.22f}, {180.0f + 10.0f, 0.0f, 0.0f});
    }
}

void DressHead(const Skeleton& s, const MethodLook& look, const RankShape& rank,
               const std::string& key) {
    HoodShape hood;
    hood.radius = rank.headR;
    hood.peak = look.hoodPeak + (rank.rank == "Adult" ? 0.05f : 0.0f);
    hood.lean = look.hoodLean;
    hood.outer = look.cloak;
    hood.rim = rank.hoodTrim ? look.trim : look.cloak;
    hood.rimBand = rank.hoodTrim;
    Part(*s.head, "Hood", content::Kept(key + "/hood", DigestOf(hood), [&] { return Hood(hood); }),
         Surface::Cloth);
}

void DressArm(GameObject& arm, GameObject& hand, glm::vec3 dir, float side, const MethodLook& look,
              const RankShape& rank, const std::string& key) {
    // With bulk 1 the sleeve starts at radius 0.16; a sleeveFlare of 1.5 opens it to 0.24 at the
    // cuff.
    const float base = 0.12f + 0.04f * look.bulk, cuff = base * look.sleeveFlare;
    // The arm's direction is built into the tube's points, so the two sides cannot share a mesh.
    const std::string sleeveKey = key + (side > 0 ? "/sleeveL" : "/sleeveR");
    Part(arm, "Sleeve",
         Cached(sleeveKey,
                [&] {
                    std::vector<glm::vec3> points;
                    std::vector<float> radii;
                    // Seven rings from 0.05 of the arm's length behind the joint, which hides the
                    // seam at the shoulder, to 0.83 along it, where the cuff goes. The squared t
                    // delays the flare: halfway, 0.16 has only grown to 0.18 on the way to 0.24.
                    for (int i = 0; i <= 6; ++i) {
                        const float t = static_cast<float>(i) / 6.0f;
                        points.push_back(dir * (rank.armLength * (0.88f * t - 0.05f)));
                        radii.push_back(base + (cuff - base) * t * t);
                    }
                    return content::Tube(points, radii, 14);
                }),
         Surface::Cloth, look.cloak);
    // The angles turn the ring's axis from straight down to the arm's direction, which has to be
    // of unit length for asin to hold. An arm hanging at (0, -1, 0) gives zero for all three.
    if (rank.hoodTrim)
        Part(arm, "Cuff", Cached("pet/cuff", [] { return Shapes::Torus(1.0f, 0.24f, 24, 8); }),
             Surface::Cloth, look.trim, dir * rank.armLength * 0.83f,
             glm::degrees(glm::vec3(std::atan2(-dir.z, -dir.y), 0.0f, std::asin(dir.x))),
             glm::vec3(cuff * 0.95f));
    // A round mitten of bone with a thumb up front.
    Part(hand, "Mitten", Ball(), Surface::Bone, Bone, {}, {}, glm::vec3(rank.handR));
    // Offset and size both scale with handR. The thumb's centre lies about 0.93 handR from the
    // mitten's, just under its surface, so the two balls merge. The sign of side puts it on the
    // inner side.
    Part(hand, "Thumb", Ball(), Surface::Bone, Bone,
         glm::vec3(-side * 0.55f, 0.45f, -0.6f) * rank.handR, {}, glm::vec3(rank.handR * 0.45f));
}

}  // namespace

// The skeleton's joints are dereferenced unchecked, so they have to exist already. meshKey has to
// differ between any two combinations of look and rank, or one body would wear the other's cached
// meshes.
void DressBody(const Skeleton& s, const MethodLook& look, const RankShape& rank,
               const std::string& meshKey) {
    const std::vector<glm::vec2> profile = CloakProfile(look, rank);
    DressCloak(s, look, rank, meshKey, profile);
    DressShoulders(s, look, rank, meshKey, profile);
    DressHead(s, look, rank, meshKey);
    DressArm(*s.armL, *s.handL, s.armDirL, 1.0f, look, rank, meshKey);
    DressArm(*s.armR, *s.handR, s.armDirR, -1.0f, look, rank, meshKey);
}

}  // namespace murkle::content::pet
