// `murkle --scene ArtShowcase`: the art of this folder as the game shows it. Page by page, each
// main background behind the camera with its decoration model around a stand-in pet, the five
// particle effects playing over it and the eye sheet along the bottom; the last page lays out
// the other pictures (minigame backdrops, fire, skull circle, panels, button icons).
#include <cmath>

#include "content/art.h"
#include "content/art/art_internal.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/catalogues/catalogues.h"

namespace murkle::content {
namespace {

using namespace engine::render;
using engine::ui::RectTransform;
namespace show = art_showcase;

constexpr glm::vec4 IrisColour{0.0f, 1.0f, 1.0f, 1.0f};  // a new game's eye colour

// Anchors and pivot share one point, so the position is the offset between that point of the
// parent and the same point of the element: {0.5, 1} with {0, -40} hangs the title's top edge 40
// units below the canvas top. The component's object must already have a RectTransform, as the
// result is used unchecked.
RectTransform* Place(engine::Component* c, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* r = c->gameObject().GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

// A plain figure where the pet floats, for judging the framing: a hooded body, a skull with two
// dark sockets, and the eye sprites in them.
void BuildStandIn(engine::World& world, std::vector<SpriteRenderer*>& eyes) {
    engine::GameObject* pet = world.CreateObject("Stand-in Pet");
    pet->transform().localPosition = {0.0f, -3.0f, 0.0f};
    auto add = [&](const char* name, MeshPtr mesh, glm::vec4 color, glm::vec3 at, glm::vec3 scale) {
        engine::GameObject* o = world.CreateObject(name, &pet->transform());
        o->transform().localPosition = at;
        o->transform().localScale = scale;
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material.baseColor = color;
        return o;
    };
    add("Cloak",
        Shapes::Lathe(
            {{0.0f, 0.3f}, {1.15f, 0.3f}, {1.0f, 0.9f}, {0.78f, 1.8f}, {0.7f, 2.5f}, {0.0f, 2.7f}},
            28),
        {0.26f, 0.20f, 0.36f, 1}, {}, glm::vec3(1));
    add("Skull", Shapes::Sphere(1.0f, 28, 18), {0.94f, 0.91f, 0.84f, 1}, {0, 3.3f, 0},
        {1.05f, 0.98f, 1.0f});
    const std::vector<Sprite>* sheet = Pictures::Shared().FindSheet(art::EyeSheetPath);
    // The two sides mirror each other across x = 0, one socket and one eye for each.
    for (float side : {-1.0f, 1.0f}) {
        add("Socket", Shapes::Sphere(1.0f, 16, 10), {0.10f, 0.08f, 0.12f, 1},
            {side * 0.4f, 3.32f, -0.9f}, {0.3f, 0.3f, 0.12f});
        engine::GameObject* eye = world.CreateObject("Eye", &pet->transform());
        // The flattened socket reaches to about z = -1.02 (-0.9 less its 0.12 scale), so the
        // sprite at -1.04 sits just in front and is not buried in it.
        eye->transform().localPosition = {side * 0.4f, 3.32f, -1.04f};
        auto* sprite = eye->AddComponent<SpriteRenderer>();
        sprite->size = glm::vec2(0.52f);
        sprite->color = IrisColour;
        // Without a loaded sheet the eye keeps no picture; Director::Update assigns one later if a
        // full sheet is found.
        if (sheet && !sheet->empty()) sprite->picture = sheet->front().picture;
        // The eye must stay a direct child of the pet, because Turn finds the pet through this
        // sprite's parent.
        eyes.push_back(sprite);
    }
}

// Turns the pages and plays the effects on each.
class Director : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Image> backdrop;
    engine::ObjectRef<engine::ui::Text> title;
    engine::ObjectRef<engine::GameObject> extras;
    std::vector<SpriteRenderer*> eyes;
    // Parallel lists indexed by page number: entry i of each belongs to the same background.
    std::vector<std::string> backgrounds, decorations;

protected:
    // The page follows from world time alone, with no counter to advance, and wraps to the first
    // after the last. Were a page 10 seconds long, t = 23 would give page 2 (before wrapping) and
    // 3 seconds into it.
    void Update() override {
        const float t = world().time();
        const int page = static_cast<int>(t / show::PageSeconds) % show::PageCount;
        const float into = t - std::floor(t / show::PageSeconds) * show::PageSeconds;
        // Has to come before the effects, because Turn clears the flags that let them play again.
        // As page_ starts at -1, the first update also turns and so fills the initial page.
        if (page != page_) Turn(page);
        if (page < show::BackgroundPages) {
            // The time test stays true for the rest of the page, so the flag is what limits each
            // group to one playing. Testing with >= rather than equality means a long frame cannot
            // step over the moment.
            if (!playedFirst_ && into >= show::FirstEffects) {
                playedFirst_ = true;
                Play("Heart", 3);
                Play("Splash", 3);
                Play("Pulse", 1);
            }
            if (!playedSecond_ && into >= show::SecondEffects) {
                playedSecond_ = true;
                Play("Soul", 3);
                Play("Equip", 3);
            }
        }
        // The eyes show each pair in turn, open then closed.
        const std::vector<Sprite>* sheet = Pictures::Shared().FindSheet(art::EyeSheetPath);
        // The index below runs up to 3 * 2 + 1 = 7, so a sheet of another size is left alone.
        if (sheet && sheet->size() == 8) {
            // Two pairs fit on a page, one per half, and the four repeat every two pages: page 1
            // shows pairs 2 and 3, and page 2 starts again at 4 % 4 = 0.
            const int pair = (page * 2 + (into >= show::PageSeconds * 0.5f ? 1 : 0)) % 4;
            // Within each half page the eyes are open for the first 0.38 of a page length and
            // closed for the remaining 0.12.
            const bool closed =
                std::fmod(into, show::PageSeconds * 0.5f) > show::PageSeconds * 0.38f;
            for (SpriteRenderer* eye : eyes)
                eye->picture = (*sheet)[static_cast<size_t>(pair * 2 + (closed ? 1 : 0))].picture;
        }
    }

private:
    void Turn(int page) {
        page_ = page;
        playedFirst_ = playedSecond_ = false;
        // The old model goes before a new one is made, and the reference is cleared because the
        // last page, or a page without a decoration, creates no replacement.
        if (decoration_) world().Destroy(decoration_.get());
        decoration_ = nullptr;
        // A page without a path in the list falls through to the layout of the last page instead
        // of indexing past the end.
        const bool background =
            page < show::BackgroundPages && page < static_cast<int>(backgrounds.size());
        if (background) {
            backdrop->picture = backgrounds[static_cast<size_t>(page)];
            if (page < static_cast<int>(decorations.size()))
                decoration_ = world().Instantiate(decorations[static_cast<size_t>(page)]);
            const std::string& path = backgrounds[static_cast<size_t>(page)];
            // Keeps what follows the last slash, such as "bg_grave_deco_BG". With no slash, rfind
            // gives npos, and npos + 1 wraps to 0, which keeps the whole string.
            title->text = path.substr(path.rfind('/') + 1);
        } else {
            backdrop->picture = "ArtAssets/Sprites/Backgrounds/Skullcircle_Background";
            title->text = "Backdrops, panels and icons";
        }
        if (extras) extras->SetActive(!background);
        for (SpriteRenderer* eye : eyes)
            eye->gameObject().transform().parent()->gameObject().SetActive(background);
    }

    // Builds the effect's path from its short name, so "Heart" loads "Heart_Particles". An effect
    // that cannot be instantiated is skipped.
    void Play(const std::string& name, int amount) {
        engine::GameObject* copy =
            world().Instantiate("ArtAssets/Sprites/Particles/" + name + "_Particles");
        if (!copy) return;
        if (auto* system = copy->GetComponentInChildren<ParticleSystem>()) {
            // The amount caps how many particles this copy may have, and the delayed destroy
            // removes it after the system's own duration, so copies do not pile up as the pages
            // repeat.
            system->maxParticles = amount;
            world().Destroy(copy, system->duration);
        }
    }

    int page_ = -1;
    bool playedFirst_ = false, playedSecond_ = false;
    // The model made for the current page, kept so that the next Turn can destroy it.
    engine::ObjectRef<engine::GameObject> decoration_;
};

void BuildShowcase(engine::World& world) {
    if (!Pictures::Shared().FindSheet(art::EyeSheetPath)) RegisterArt();
    AssetLoader loader;
    loader.SetSpriteAddressStrings();

    // Three layers are stacked by depth: this camera only clears the screen, the backdrop canvas
    // draws after it, and the main camera draws the models on top. Its culling mask of 0 keeps it
    // from drawing any object itself.
    engine::GameObject* backCam = world.CreateObject("Background Camera");
    auto* back = backCam->AddComponent<Camera>();
    back->depth = -1.0f;
    back->cullingMask = 0;
    back->backgroundColor = {0.05f, 0.04f, 0.08f, 1};
    engine::ui::Canvas* under = engine::ui::CreateCanvas(world, "Backdrop Canvas", -100);
    under->afterCameraDepth = -1.0f;
    auto* backdrop = engine::ui::CreateImage(&under->transform(), "Backdrop", "", {0, 0});
    auto* r = backdrop->gameObject().GetComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the backdrop over its whole
    // canvas, whatever the screen size.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    backdrop->raycastTarget = false;

    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = show::CameraPosition;
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = show::FieldOfView;
    // Clearing colour here would wipe out the backdrop already drawn beneath the models.
    camera->clearFlags = Camera::ClearFlags::DepthOnly;

    auto* director = world.CreateObject("Art Showcase")->AddComponent<Director>();
    // Turn uses backdrop and title unchecked, so both must be set before the first update; extras
    // is tested first.
    director->backdrop = backdrop;
    BuildStandIn(world, director->eyes);
    // Each word adds one entry to both lists, which keeps them aligned; the order here is the page
    // order, from grave on page 0 to temple on page 5.
    for (const char* word : {"grave", "moon", "forest", "cliff", "beach", "temple"}) {
        director->backgrounds.push_back(
            std::string("ArtAssets/Sprites/Backgrounds/Prefab_SeparatedBGs/bg_") + word +
            "_deco_BG");
        director->decorations.push_back(
            std::string("Prefabs/Customisations/AssetFiles/Backgrounds/bg_") + word +
            "_deco_BGPREFAB");
    }

    // Over everything: the page's name and the eye sheet on dark sockets along the bottom.
    engine::ui::Canvas* over = engine::ui::CreateCanvas(world, "Showcase Canvas", 10);
    auto* title = engine::ui::CreateLabel(&over->transform(), "Title", "", 44);
    Place(title, {0.5f, 1}, {0, -40}, {1000, 70});
    title->outline = 3.0f;
    director->title = title;
    auto* strip = engine::ui::CreatePanel(&over->transform(), "Eye Sheet", {1040, 170});
    Place(strip, {0.5f, 0}, {0, 24}, {1040, 170});
    strip->color = {0.08f, 0.06f, 0.12f, 0.85f};
    strip->cornerRadius = 40;
    if (const std::vector<Sprite>* sheet = Pictures::Shared().FindSheet(art::EyeSheetPath))
        for (size_t i = 0; i < sheet->size(); ++i) {
            // Eight eyes, 130 apart, run from -455 to 455 and so are centred; the outer sockets
            // end at 513, inside the strip's half width of 520.
            const glm::vec2 at{-455.0f + 130.0f * static_cast<float>(i), 0};
            auto* socket = engine::ui::CreatePanel(&strip->transform(), "Socket", {116, 116});
            Place(socket, {0.5f, 0.5f}, at, {116, 116});
            socket->color = {0.02f, 0.02f, 0.03f, 1};
            // Half of the 116 side, which rounds the square panel into a circle.
            socket->cornerRadius = 58;
            socket->shadow = 0;
            auto* eye = engine::ui::CreateImage(&strip->transform(), "Eye", (*sheet)[i].picture,
                                                {108, 108});
            Place(eye, {0.5f, 0.5f}, at, {108, 108});
            eye->color = IrisColour;
        }

    // The last page: every other picture of the asset table.
    auto* extras = engine::ui::CreateElement(&over->transform(), "Extras", {1080, 1600});
    Place(extras, {0.5f, 0.5f}, {0, 40}, {1080, 1600});
    struct Tile {
        const char* key;
        glm::vec2 at, size;
        glm::vec4 behind;  // a button colour behind icons; clear for the rest
    };
    // Rows are spaced to leave gaps: backdrops 240 wide stand 260 apart, panels 300 wide stand 330
    // apart, and icons stand 200 apart because their buttons are 180 wide.
    const Tile tiles[] = {
        {"bg_chase", {-390, 450}, {240, 427}, {}},
        {"bg_force", {-130, 450}, {240, 427}, {}},
        {"bg_guide", {130, 450}, {240, 427}, {}},
        {"bg_fire", {390, 450}, {240, 427}, {}},
        {"pnl_chase", {-330, -40}, {300, 300}, {}},
        {"pnl_force", {0, -40}, {300, 300}, {}},
        {"pnl_guide", {330, -40}, {300, 300}, {}},
        {"btn_custom_face", {-400, -380}, {150, 150}, {0.55f, 0.35f, 0.75f, 1}},
        {"btn_custom_offhand", {-200, -380}, {150, 150}, {0.55f, 0.35f, 0.75f, 1}},
        {"btn_custom_crown", {0, -380}, {150, 150}, {0.55f, 0.35f, 0.75f, 1}},
        {"btn_custom_weapon", {200, -380}, {150, 150}, {0.55f, 0.35f, 0.75f, 1}},
        {"btn_custom_wings", {400, -380}, {150, 150}, {0.55f, 0.35f, 0.75f, 1}},
    };
    for (const Tile& t : tiles) {
        // An empty {} colour has alpha 0, so only the icon tiles get a button. It is 30 larger
        // than the icon, leaving a 15 unit border on each side.
        if (t.behind.a > 0.0f) {
            auto* button = engine::ui::CreatePanel(&extras->transform(), "Button", t.size + 30.0f);
            Place(button, {0.5f, 0.5f}, t.at, t.size + 30.0f);
            button->color = t.behind;
            button->cornerRadius = 40;
        }
        auto* image = engine::ui::CreateImage(&extras->transform(), t.key,
                                              loader.GetSpriteCallString(t.key), t.size);
        Place(image, {0.5f, 0.5f}, t.at, t.size);
    }
    director->extras = &extras->gameObject();
}

}  // namespace

void RegisterArtShowcase(engine::World& world) {
    world.RegisterScene(ArtShowcaseSceneName, BuildShowcase);
}

}  // namespace murkle::content
