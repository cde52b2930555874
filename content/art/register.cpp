// Which picture and template each path of the game's asset tables gets: a picture recipe by the
// path's last word, a decoration model by the setting word in its name.
#include <algorithm>

#include "content/art.h"
#include "content/art/art_internal.h"
#include "engine/core/log.h"
#include "game/catalogues/catalogues.h"

namespace murkle::content {
namespace {

constexpr std::string_view DecorationPrefix = "Prefabs/Customisations/AssetFiles/Backgrounds/";

std::string_view LastWord(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void PaintTablePictures() {
    std::vector<art::PictureRecipe> recipes;
    art::AddBackgroundRecipes(recipes);
    art::AddBackdropRecipes(recipes);
    art::AddInterfaceRecipes(recipes);
    AssetLoader loader;
    loader.SetSpriteAddressStrings();
    // Each picture is painted when it is first looked up (a run shows one background at a
    // time, and a headless run none).
    for (const auto& [key, path] : loader.spriteResources) {
        const std::string_view file =
            LastWord(path);  // a lambda may not capture a binding (clang 14)
        const auto recipe = std::find_if(recipes.begin(), recipes.end(),
                                         [&file](const auto& r) { return r.file == file; });
        if (recipe == recipes.end()) {
            engine::Log::Error("No picture is painted for " + key + " (" + path + ").");
            continue;
        }
        engine::render::Pictures::Shared().RegisterPainter(
            path, [path = path, paint = recipe->paint] { paint().Register(path); });
    }
}

}  // namespace

std::vector<std::string> DecorationModelPaths() {
    AssetLoader loader;
    loader.SetModelAddressStrings();
    std::vector<std::string> paths;
    for (const auto& [key, path] : loader.modelResources)
        if (path.starts_with(DecorationPrefix) &&
            std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    return paths;
}

void RegisterArt() {
    PaintTablePictures();
    art::PaintEyes();
    art::RegisterParticles();
    for (const std::string& path : DecorationModelPaths()) {
        const std::string_view name = LastWord(path);  // "bg_grave_deco_BGPREFAB"
        const auto& settings = art::Settings();
        const auto found = std::find_if(settings.begin(), settings.end(), [&](const auto& s) {
            return name.starts_with("bg_" + std::string(s.word) + "_");
        });
        if (found == settings.end()) {
            engine::Log::Error("No decoration model for " + path + ".");
            continue;
        }
        art::RegisterDecoration(path, found->setting);
    }
}

}  // namespace murkle::content
