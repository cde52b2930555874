// Which template each body model path gets: "Prefabs/MurkleModels/Cloak_<Method>_<Rank>" (and
// "Cloak_Baby") names the look and the proportions; every body carries the pet's components on
// its root, in the order the game expects them.
#include <algorithm>

#include "content/pet.h"
#include "content/pet/pet_internal.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/catalogues/catalogues.h"
#include "game/pet/pet.h"

namespace murkle::content {
namespace {

// Turns the catalogue's model paths into templates that can be instantiated. Each path is split
// into a method and a rank, both are checked against the known looks and shapes, and a builder is
// registered under the full path. A path that fails is logged and skipped, so the rest still
// register.
constexpr std::string_view ModelPrefix = "Cloak_";

struct BodyName {
    std::string method, rank;
};

// "Cloak_ChaseForce_Teen" -> {"ChaseForce", "Teen"}; "Cloak_Baby" -> {"Baby", "Baby"}.
bool ParseBodyName(std::string_view path, BodyName& out) {
    // With no slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the name.
    std::string_view name = path.substr(path.rfind('/') + 1);
    if (!name.starts_with(ModelPrefix)) return false;
    name.remove_prefix(ModelPrefix.size());
    // Only the first underscore splits; later ones stay in the rank.
    const size_t split = name.find('_');
    out.method = std::string(name.substr(0, split));
    out.rank = split == std::string_view::npos ? out.method : std::string(name.substr(split + 1));
    return !out.method.empty() && !out.rank.empty();
}

}  // namespace

std::vector<std::string> BodyModelPaths() {
    AssetLoader loader;
    if (!loader.CloakStringAddress()) return {};
    std::vector<std::string> paths;
    for (const auto& [key, path] : loader.modelResources)
        paths.push_back(path);
    return paths;
}

void RegisterPetModels() {
    for (const std::string& path : BodyModelPaths()) {
        BodyName name;
        // The lookups' results are compared with the names asked for, so an entry under another
        // name counts as unknown.
        if (!ParseBodyName(path, name) || pet::FindRank(name.rank).rank != name.rank ||
            pet::FindLook(name.method).method != name.method) {
            engine::Log::Error("No body model builder for " + path + ".");
            continue;
        }
        const pet::MethodLook& look = pet::FindLook(name.method);
        const pet::RankShape& rank = pet::FindRank(name.rank);
        engine::Resources::Shared().RegisterTemplate(
            path, [&look, &rank, path](engine::GameObject& root) {
                auto* animator = root.AddComponent<engine::anim::Animator>();
                root.AddComponent<MurkleAnimationController>();
                root.AddComponent<EyeBehaviour>();
                root.AddComponent<MurkleCustomSlots>();
                // BuildSkeleton fetches the controller, eyes and slots from the root and fills
                // them unchecked, so they must be added first.
                const pet::Skeleton skeleton = pet::BuildSkeleton(root, rank);
                pet::DressBody(skeleton, look, rank, path);
                pet::InstallLookAtSolver(*animator);
                pet::AddMoodMarks(root);
                root.AddComponent<pet::FollowsMotionSetting>();
            });
    }
}

}  // namespace murkle::content
