// `murkle --scene ItemShowcase`: every item family laid out in a grid, each slot in its own
// rows, with the variants of one family of each slot beside them, rocking slowly so their
// shapes show. Hats, horns, glasses and neck pieces sit on a plain stand-in head.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/items.h"
#include "content/items/items_internal.h"
#include "engine/core/world.h"

namespace murkle::content {
namespace {

using namespace engine::render;

class Rock : public engine::Component {
public:
    float phase = 0.0f;

protected:
    void Update() override {
        const float t = world().time() + phase;
        transform().SetLocalEulerAngles({0, 35.0f * std::sin(t * 0.8f), 0});
    }
};

// Where an item sits in its cell, and where the stand-in head is from the item's origin: the
// head and what it wears kept inside the cell, so rows do not run into each other.
struct SlotLook {
    std::string_view folder;
    glm::vec3 offset;
    float scale;
    bool head;
    glm::vec3 headAt;
};

const SlotLook Looks[] = {
    {"Skulls/", {0, 0, 0}, 1.0f, false, {}},
    {"Hats/", {0, 0.12f, 0}, 1.0f, true, {0, -0.42f, 0}},
    {"Horns/", {0, 0.12f, 0}, 1.0f, true, {0, -0.4f, 0}},
    {"Glasses/", {0, 0.05f, -0.3f}, 1.0f, true, {0, 0, 0.46f}},
    {"Neck/", {0, -0.35f, 0}, 1.0f, true, {0, 0.55f, 0}},
    {"Wings/", {0, -0.05f, 0}, 0.75f, false, {}},
    {"Scythes/", {0, -0.2f, 0}, 0.6f, false, {}},
};

// Each slot's families in their first variant, then the other variants of the first family.
std::vector<std::string> ShownPaths() {
    std::vector<std::string> shown, variants, families;
    std::string folder;
    std::vector<std::string> paths = ItemModelPaths();
    // By slot, then family, the plain variant first.
    auto order = [](std::string p) {
        for (const char* plain : {"_Standard", "_White"})
            if (p.ends_with(plain)) p.replace(p.size() - std::string(plain).size(), 1, "_!");
        return p;
    };
    std::sort(paths.begin(), paths.end(),
              [&](const std::string& a, const std::string& b) { return order(a) < order(b); });
    for (const std::string& path : paths) {
        const size_t slash = path.rfind('/');
        const size_t second = path.find('_', path.find('_', slash) + 1);
        const std::string family = path.substr(0, second);  // the whole path without variant
        if (path.substr(0, slash) != folder) {
            shown.insert(shown.end(), variants.begin(), variants.end());
            variants.clear();
            families.clear();
            folder = path.substr(0, slash);
        }
        if (std::find(families.begin(), families.end(), family) == families.end()) {
            families.push_back(family);
            shown.push_back(path);
        } else if (family == families.front()) {
            variants.push_back(path);
        }
    }
    shown.insert(shown.end(), variants.begin(), variants.end());
    return shown;
}

void BuildShowcase(engine::World& world) {
    RegisterItemModels();
    constexpr int Columns = 7;
    constexpr float Cell = 1.45f, Row = 1.8f;  // a head and its hat or horns are taller than wide
    const std::vector<std::string> paths = ShownPaths();
    const int rows = (static_cast<int>(paths.size()) + Columns - 1) / Columns;

    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // Far enough back for the grid to fill a portrait screen's width and height.
    const float half = std::tan(glm::radians(20.0f));
    const float distance = std::max(static_cast<float>(rows) * Row / (2.0f * half),
                                    static_cast<float>(Columns) * Cell / (2.0f * half * 0.5625f));
    cam->transform().localPosition = {0, 0, -distance - 0.5f};
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->backgroundColor = {0.30f, 0.24f, 0.42f, 1.0f};

    const MeshPtr head = Shapes::Sphere(0.48f, 20, 14);
    for (size_t i = 0; i < paths.size(); ++i) {
        const int col = static_cast<int>(i) % Columns, row = static_cast<int>(i) / Columns;
        const glm::vec3 at{(static_cast<float>(col) - (Columns - 1) * 0.5f) * Cell,
                           (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * Row,
                           0};
        const SlotLook* look = &Looks[0];
        for (const SlotLook& l : Looks)
            if (paths[i].find(l.folder) != std::string::npos) look = &l;
        engine::GameObject* stand = world.CreateObject("Stand");
        stand->transform().localPosition = at + look->offset;
        stand->transform().localScale = glm::vec3(look->scale);
        stand->AddComponent<Rock>()->phase = static_cast<float>(i) * 0.7f;
        if (engine::GameObject* item = world.Instantiate(paths[i]))
            item->transform().SetParent(&stand->transform(), /*worldPositionStays=*/false);
        if (look->head) {
            engine::GameObject* h = world.CreateObject("Head", &stand->transform());
            h->transform().localPosition = look->headAt;
            auto* r = h->AddComponent<MeshRenderer>();
            r->mesh = head;
            r->material.baseColor = {0.55f, 0.5f, 0.66f, 1.0f};
        }
    }
}

}  // namespace

void RegisterItemShowcase(engine::World& world) {
    world.RegisterScene(ItemShowcaseSceneName, BuildShowcase);
}

}  // namespace murkle::content
