// Which template each item model path gets: the path's words name the slot, the family and the
// variant ("Prefabs/Customisations/Objects/Horns/Horns_Demon_Dark"); palettes by variant.
#include <map>

#include "content/items.h"
#include "content/items/items_internal.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/catalogues/catalogues.h"

namespace murkle::content {
namespace items {
namespace {

// Registers a building function for each item model path the asset loader lists under this prefix.
// RegisterItemModels splits the file name into words, picks a row of Slots by the first and a
// palette by the third, and stores a function that runs when the template is used. That function
// adds the parts first and the silhouette last, because the silhouette is measured from the parts
// already under the root. Names that match no builder or palette are logged and skipped, and the
// rest still register.
constexpr std::string_view ItemPrefix = "Prefabs/Customisations/Objects/";

// Rows may leave out trailing palette fields, which then keep their defaults of no glow and no
// extra detail. A row that wants the extra detail without a glow writes {} in the glow's place.
struct VariantPalette {
    std::string_view slot, variant;
    Palette palette;
};

// Bone, ink, painted and glowing looks for each slot with variants.
const VariantPalette Palettes[] = {
    {"Skull",
     "Standard",
     {{0.95f, 0.92f, 0.84f, 1}, {0.16f, 0.12f, 0.18f, 1}, {0.8f, 0.76f, 0.68f, 1}}},
    {"Skull",
     "Tribal",
     {{0.86f, 0.74f, 0.56f, 1}, {0.10f, 0.08f, 0.08f, 1}, {0.78f, 0.22f, 0.16f, 1}, {}, true}},
    {"Skull",
     "SanteMuerte",
     {{0.98f, 0.96f, 0.98f, 1}, {0.12f, 0.08f, 0.22f, 1}, {0.95f, 0.35f, 0.62f, 1}, {}, true}},
    {"Skull",
     "Special",
     {{0.42f, 0.86f, 0.90f, 1},
      {0.05f, 0.10f, 0.22f, 1},
      {0.70f, 1.0f, 0.95f, 1},
      {0.10f, 0.35f, 0.40f}}},
    {"Horns",
     "Standard",
     {{0.90f, 0.84f, 0.70f, 1}, {0.74f, 0.66f, 0.52f, 1}, {0.6f, 0.5f, 0.4f, 1}}},
    {"Horns",
     "Dark",
     {{0.24f, 0.20f, 0.26f, 1}, {0.14f, 0.11f, 0.16f, 1}, {0.45f, 0.40f, 0.50f, 1}}},
    {"Horns",
     "Fancy",
     {{0.96f, 0.92f, 0.86f, 1}, {0.90f, 0.80f, 0.70f, 1}, {1.0f, 0.78f, 0.25f, 1}, {}, true}},
    {"Horns",
     "Special",
     {{0.62f, 0.38f, 0.95f, 1},
      {0.40f, 0.22f, 0.75f, 1},
      {0.9f, 0.7f, 1.0f, 1},
      {0.30f, 0.12f, 0.45f}}},
    {"Wings",
     "White",
     {{0.97f, 0.96f, 0.98f, 1}, {0.86f, 0.86f, 0.92f, 1}, {0.75f, 0.78f, 0.88f, 1}}},
    {"Wings",
     "Black",
     {{0.17f, 0.15f, 0.21f, 1}, {0.28f, 0.25f, 0.33f, 1}, {0.45f, 0.40f, 0.52f, 1}}},
    {"Wings",
     "Evolution",
     {{0.36f, 0.80f, 0.62f, 1},
      {0.96f, 0.78f, 0.30f, 1},
      {1.0f, 0.95f, 0.7f, 1},
      {0.10f, 0.28f, 0.20f}}},
    {"Wings",
     "Special",
     {{0.98f, 0.46f, 0.66f, 1},
      {0.55f, 0.35f, 0.95f, 1},
      {1.0f, 0.85f, 0.95f, 1},
      {0.40f, 0.12f, 0.30f}}},
    {"Scythe",
     "Standard",
     {{0.78f, 0.80f, 0.86f, 1}, {0.44f, 0.30f, 0.22f, 1}, {0.30f, 0.28f, 0.32f, 1}}},
    {"Scythe",
     "Extra",
     {{0.86f, 0.88f, 0.94f, 1}, {0.22f, 0.16f, 0.26f, 1}, {0.98f, 0.76f, 0.26f, 1}, {}, true}},
    {"Scythe",
     "Special",
     {{0.55f, 0.35f, 0.98f, 1},
      {0.18f, 0.12f, 0.28f, 1},
      {0.85f, 0.7f, 1.0f, 1},
      {0.28f, 0.12f, 0.55f}}},
    {"Scythe",
     "Evolution",
     {{0.40f, 0.95f, 0.70f, 1},
      {0.20f, 0.30f, 0.30f, 1},
      {0.95f, 1.0f, 0.7f, 1},
      {0.12f, 0.45f, 0.28f}}},
};

struct SlotBuilder {
    std::string_view slot;  // the first word of the model name
    // When true, the model name must have exactly three words, and the third must name a palette.
    bool variants;
    void (*build)(Parts&, std::string_view family, const Palette& palette);
};

// Builders that take no palette are wrapped in lambdas that drop it, so that one function pointer
// type serves each slot.
const SlotBuilder Slots[] = {
    {"Skull", true, BuildSkull},
    {"Hat", false, [](Parts& p, std::string_view f, const Palette&) { BuildHat(p, f); }},
    {"Horns", true, BuildHorns},
    {"Glasses", false, [](Parts& p, std::string_view f, const Palette&) { BuildGlasses(p, f); }},
    {"Neck", false, [](Parts& p, std::string_view f, const Palette&) { BuildNeck(p, f); }},
    {"Wings", true, BuildWings},
    {"Scythe", true, BuildScythe},
};

// "Horns_Demon_Dark" -> {"Horns", "Demon", "Dark"}.
std::vector<std::string> Words(std::string_view name) {
    std::vector<std::string> words;
    size_t start = 0;
    // With <= a trailing underscore yields an empty last word, and an empty name yields one empty
    // word, so words[0] always exists. For "Hat_Bow" the words end at 3 and 7; start then becomes
    // 8 and the loop stops.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('_', start), name.size());
        words.emplace_back(name.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The first mesh of an item spans all its parts: menus size an item by its first mesh. It is a
// box around the parts that is never drawn.
void AddSilhouette(engine::GameObject& root, const std::string& path) {
    // Measured once per path and reused for later instances, so the parts built for a path must
    // not vary between instances.
    static std::map<std::string, std::pair<engine::render::MeshPtr, glm::vec3>> boxes;
    auto found = boxes.find(path);
    if (found == boxes.end()) {
        // Starts inside out, so the first corner sets both ends, and lo.x > hi.x still holds if no
        // mesh was found.
        glm::vec3 lo(1e30f), hi(-1e30f);
        // Looks at the root's direct children only; LocalMatrix then takes a mesh's bounds
        // straight into the root's space.
        for (engine::Transform* child : root.transform().children())
            if (auto* r = child->gameObject().GetComponent<engine::render::MeshRenderer>();
                r && r->mesh) {
                const glm::mat4 m = child->LocalMatrix();
                const engine::render::Bounds& b = r->mesh->bounds;
                // The bits of i choose min or max per axis: 5 is max x, min y, max z. A rotated
                // part needs all eight corners, since its two extreme ones may no longer be the
                // extremes.
                for (int i = 0; i < 8; ++i) {
                    const glm::vec3 corner(i & 1 ? b.max().x : b.min().x,
                                           i & 2 ? b.max().y : b.min().y,
                                           i & 4 ? b.max().z : b.min().z);
                    const glm::vec3 p(m * glm::vec4(corner, 1.0f));
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
            }
        // Leaves before the map is touched, so an empty result is not remembered for the path.
        if (lo.x > hi.x) return;  // no parts
        // The box is sized by the extent and placed at its middle: y from -0.1 to 0.5 gives height
        // 0.6 at offset 0.2.
        found = boxes
                    .emplace(path,
                             std::make_pair(engine::render::Shapes::Box(hi - lo), (lo + hi) * 0.5f))
                    .first;
    }
    engine::render::MeshRenderer* box = engine::render::AddMeshPart(
        root, "Silhouette", found->second.first, ItemFinish(), found->second.second);
    box->SetEnabled(false);
    // The box is created after the parts, so it has to be moved to the front to be found first.
    box->transform().SetAsFirstSibling();
}

}  // namespace

// Both names must match exactly. The pointer goes into the constant table, so callers may keep it.
const Palette* FindPalette(std::string_view slot, std::string_view variant) {
    for (const VariantPalette& row : Palettes)
        if (row.slot == slot && row.variant == variant) return &row.palette;
    return nullptr;
}

}  // namespace items

std::vector<std::string> ItemModelPaths() {
    AssetLoader loader;
    loader.SetModelAddressStrings();
    std::vector<std::string> paths;
    for (const auto& [key, path] : loader.modelResources) {
        if (!path.starts_with(items::ItemPrefix)) continue;  // cloaks, background decorations
        // Several keys may lead to the same path; it is kept once, at its first place.
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    }
    return paths;
}

void RegisterItemModels() {
    using namespace items;
    // Static because the registered functions keep a pointer to it after this function has
    // returned.
    static const Palette plain{};
    for (const std::string& path : ItemModelPaths()) {
        const std::vector<std::string> words = Words(path.substr(path.rfind('/') + 1));
        const SlotBuilder* slot = nullptr;
        for (const SlotBuilder& s : Slots)
            if (s.slot == words[0]) slot = &s;
        const Palette* palette = &plain;
        // "Horns_Demon_Dark" looks up "Dark" for "Horns"; a two-word name gives nullptr and is
        // reported below. Slots without variants keep the plain palette and ignore further words.
        if (slot && slot->variants)
            palette = words.size() == 3 ? FindPalette(words[0], words[2]) : nullptr;
        // Fewer than two words is refused here because words[1] is read below.
        if (!slot || words.size() < 2 || !palette) {
            engine::Log::Error("No item model builder for " + path + ".");
            continue;
        }
        // The function runs later, so it copies the family and path; only the palette is held by
        // pointer, into static data.
        engine::Resources::Shared().RegisterTemplate(
            path,
            [build = slot->build, family = words[1], palette, path](engine::GameObject& root) {
                Parts parts(root);
                build(parts, family, *palette);
                AddSilhouette(root, path);
            });
    }
}

}  // namespace murkle::content
