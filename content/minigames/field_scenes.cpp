// The two tool play fields as a designer would lay them out. The tool field: souls drift near
// the bottom, imps cross from side to side, the chosen tool (chase, guide or force) is dragged
// or shot out by touch, and the portal at the top collects souls. The force claw field: the
// claw at the foot of the screen, its portal, and creatures flying across in clusters.
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "content/common.h"
#include "content/interface.h"
#include "content/minigames.h"
#include "content/minigames/climb_internal.h"
#include "content/minigames/minigames_internal.h"
#include "engine/core/resources.h"
#include "engine/physics/2d/physics2d.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/interface/interface.h"
#include "game/minigames/fields/fields.h"
#include "game/minigames/jump/jump.h"

namespace murkle::content {
namespace minigames {
namespace {

using engine::render::MeshPtr;
namespace Shapes = engine::render::Shapes;
using content::ui::Label;
using content::ui::Place;

// Builds the two play scenes: cameras, interface, portal and the controller objects that run the
// rules. BuildToolPlayField and BuildForceClawField each register the shared templates first, then
// lay the common stage, then add what is their own. Creatures and tools are not placed here; the
// controllers receive template names as strings, and those names lead back to the Build functions
// registered for them. The tool field uses 3D trigger colliders throughout and the claw field 2D
// ones, so a shape added to either has to be of the matching kind.
constexpr float FieldCameraDistance = 10.0f;
constexpr float FieldFieldOfView = 60.0f;

// These strings are the link between registration and use: RegisterFieldTemplates files a builder
// under each one, and the scene builders hand the same constants to the controllers.
inline constexpr const char* FieldSoulTemplate = "Prefabs/Minigames/Fields/Soul";
inline constexpr const char* FieldImpTemplate = "Prefabs/Minigames/Fields/Imp";
inline constexpr const char* ClawSoulTemplate = "Prefabs/Minigames/Fields/ClawSoul";
inline constexpr const char* ClawImpTemplate = "Prefabs/Minigames/Fields/ClawImp";
struct ToolChoice {
    const char* button;  // the tool's selector button
    const char* label;
    const char* path;  // its template
    const char* hint;
};
// The row order carries meaning. RegisterFieldTemplates pairs row 0 with the lantern, row 1 with
// the wisp and row 2 with the claw, and row 0 is also the tool and hint the field opens with. The
// selector loop and the registration both name three rows outright, so a fourth row needs both
// extended.
const ToolChoice Tools[] = {
    {"ToolChase", "Chase", "Prefabs/Minigames/Fields/ChaseTool",
     "Drag the lantern under a soul to herd it up into the portal"},
    {"ToolGuide", "Guide", "Prefabs/Minigames/Fields/GuideTool",
     "Touch a soul with the wisp, then lead it up into the portal"},
    {"ToolForce", "Force", "Prefabs/Minigames/Fields/ForceTool",
     "Hold a finger to shoot the claw out; it grabs a soul and holds it"},
};

// Key and shape are constant, so parts made from this mesh differ in size only through the scale
// given to Parts::Add. The key has to stay distinct from the one in Cone.
MeshPtr Ball() {
    return Cached("fields/ball", [] { return Shapes::Sphere(1.0f, 18, 12); });
}
MeshPtr Cone() {
    return Cached("fields/cone", [] { return Shapes::Cone(1.0f, 1.0f, 14); });
}

// A soul: a soft glowing sprite that faces the camera.
void AddSoulLook(engine::GameObject& root, float size) {
    auto* sprite = root.AddComponent<engine::render::SpriteRenderer>();
    sprite->picture = SoulPicture;
    sprite->size = glm::vec2(size);
    sprite->additive = true;
}

// An imp: the jump's imp look, a little smaller.
void AddImpLook(engine::GameObject& root) {
    // The meshes hang on a child object, which leaves the root for the tag, the collider and the
    // behaviour.
    engine::GameObject* look = root.world().CreateObject("Look", &root.transform());
    Parts parts(*look);
    const glm::vec4 skin{0.55f, 0.12f, 0.2f, 1}, dark{0.25f, 0.05f, 0.1f, 1};
    parts.Add("Body", Ball(), skin, {}, {}, glm::vec3(0.28f));
    // The sign mirrors each part about the middle: the left horn sits at x -0.15 turned by +25
    // degrees, the right one at x 0.15 turned by -25, so both lean outward.
    for (float side : {-1.0f, 1.0f}) {
        parts.Add("Horn", Cone(), dark, {side * 0.15f, 0.27f, 0}, {0, 0, side * -25.0f},
                  {0.07f, 0.18f, 0.07f});
        // The eyes lie at negative z because FieldStage puts the cameras on that side; at positive
        // z the body would hide them.
        parts.Add("Eye", Ball(), {1, 0.85f, 0.3f, 1}, {side * 0.1f, 0.06f, -0.24f}, {},
                  glm::vec3(0.06f), {1.0f, 0.8f, 0.2f});
    }
}

// The trigger is 0.6 across against a sprite of size 0.9, so the faint rim of the glow does not
// count as a touch.
void BuildFieldSoul(engine::GameObject& root) {
    root.tag = "Soul";
    AddSoulLook(root, 0.9f);
    auto* shape = root.AddComponent<engine::physics::SphereCollider>();
    shape->radius = 0.3f;
    shape->isTrigger = true;
    root.AddComponent<SoulBehaviour>();
}

// The horns start about 0.31 from the centre, outside the 0.25 trigger, so brushing a horn is not
// yet a touch.
void BuildFieldImp(engine::GameObject& root) {
    root.tag = "Imp";
    AddImpLook(root);
    auto* shape = root.AddComponent<engine::physics::SphereCollider>();
    shape->radius = 0.25f;
    shape->isTrigger = true;
    root.AddComponent<ImpBehaviour>();
}

// Follows the finger while it is down, at depth 10: what moves the chase and guide tools.
class DragWithFinger : public engine::Component {
protected:
    void Update() override {
        // With no touch point the tool stays where it was last dragged. The point's own depth is
        // dropped and z held at 0, the plane the portal stands on. A finger at (1, 2) puts the
        // tool at (1, 2.6), where the fingertip does not cover it.
        if (const std::optional<glm::vec3> p = ClimbTouchPoint(world()))
            transform().SetPosition({p->x, p->y + 0.6f, 0.0f});  // a little above the finger
    }
};

// One builder serves both dragged tools: the flag picks the look, the reach and the behaviour,
// while the trigger and the finger dragging are common to the two. The templates bind the flag
// through small lambdas, since a builder receives just the root object.
void BuildGrabTool(engine::GameObject& root, bool guide) {
    engine::GameObject* look = root.world().CreateObject("Look", &root.transform());
    Parts parts(*look);
    if (guide) {  // a bright wisp on a crook
        parts.Add("Wisp", Ball(), {0.6f, 1.0f, 0.9f, 1}, {}, {}, glm::vec3(0.3f),
                  {0.3f, 0.8f, 0.7f});
        // The half turn about x stands the cone upside down beneath the wisp.
        parts.Add("Crook", Cone(), {0.45f, 0.3f, 0.2f, 1}, {0, -0.6f, 0}, {180, 0, 0},
                  {0.06f, 0.8f, 0.06f});
    } else {  // a lantern with a warm glow
        parts.Add("Glass", Ball(), {1.0f, 0.8f, 0.4f, 1}, {}, {}, {0.28f, 0.36f, 0.28f},
                  {0.8f, 0.55f, 0.2f});
        parts.Add("Cap", Cone(), {0.25f, 0.22f, 0.3f, 1}, {0, 0.42f, 0}, {}, {0.3f, 0.2f, 0.3f});
        parts.Add("Base", Ball(), {0.25f, 0.22f, 0.3f, 1}, {0, -0.38f, 0}, {}, {0.3f, 0.08f, 0.3f});
    }
    auto* shape = root.AddComponent<engine::physics::SphereCollider>();
    shape->radius = guide ? 0.6f : 1.2f;  // the lantern's light herds from further off
    shape->isTrigger = true;
    if (guide)
        root.AddComponent<GrabTool_Guide>();
    else
        root.AddComponent<GrabTool_Chase>();
    // Movement is a component apart from the grab behaviour; the force tool is built without it
    // and so does not follow the finger this way.
    root.AddComponent<DragWithFinger>();
}

// The line sits on a child of its own and gets no points here. The caller passes the returned
// pointer to the script that owns the claw, as GrabTool_Force::chain or ForceClaw::myLine.
engine::render::LineRenderer* AddChainLine(engine::GameObject& root) {
    engine::GameObject* line = root.world().CreateObject("Chain", &root.transform());
    auto* chain = line->AddComponent<engine::render::LineRenderer>();
    // Points are read as world positions, so the chain's anchored end does not travel along when
    // the claw moves.
    chain->useWorldSpace = true;
    chain->startWidth = chain->endWidth = 0.07f;
    chain->startColor = {0.55f, 0.55f, 0.65f, 1};
    chain->endColor = {0.8f, 0.8f, 0.9f, 1};
    return chain;
}

void AddClawLook(engine::GameObject& root, glm::vec4 color) {
    engine::GameObject* look = root.world().CreateObject("Look", &root.transform());
    Parts parts(*look);
    parts.Add("Hub", Ball(), color, {}, {}, glm::vec3(0.18f));
    // The fingers mirror each other about the x axis: the upper one turns by 90 + 35 = 125 degrees
    // and the lower by 90 - 35 = 55. Their up axes therefore reach toward negative x while leaning
    // toward each other, like a pincer.
    for (float side : {-1.0f, 1.0f})
        parts.Add("Finger", Cone(), color, {-0.2f, side * 0.12f, 0}, {0, 0, 90 + side * 35.0f},
                  {0.07f, 0.3f, 0.07f});
}

void BuildForceTool(engine::GameObject& root) {
    AddClawLook(root, {0.8f, 0.82f, 0.9f, 1});
    auto* shape = root.AddComponent<engine::physics::SphereCollider>();
    shape->radius = 0.3f;
    shape->isTrigger = true;
    auto* tool = root.AddComponent<GrabTool_Force>();
    tool->chain = AddChainLine(root);
}

// Both kinds share the same circle and the same ForceObject script, so apart from the look it is
// the tag that tells a soul from an imp. The collider is 2D to match the claw and portal of
// BuildForceClawField.
void BuildClawCreature(engine::GameObject& root, bool soul) {
    root.tag = soul ? "Soul" : "Imp";
    if (soul)
        AddSoulLook(root, 0.9f);
    else
        AddImpLook(root);
    auto* shape = root.AddComponent<engine::physics2d::CircleCollider2D>();
    shape->radius = 0.3f;
    shape->isTrigger = true;
    root.AddComponent<ForceObject>();
}

void RegisterFieldTemplates() {
    auto& resources = engine::Resources::Shared();
    // Both fields call this, and a scene can be loaded again, so the soul template, registered
    // first, stands for the whole set: once it is found, nothing is registered twice. A new
    // template belongs below this check along with the others.
    if (resources.FindTemplate(FieldSoulTemplate)) return;
    resources.RegisterTemplate(FieldSoulTemplate, BuildFieldSoul);
    resources.RegisterTemplate(FieldImpTemplate, BuildFieldImp);
    resources.RegisterTemplate(Tools[0].path,
                               [](engine::GameObject& r) { BuildGrabTool(r, false); });
    resources.RegisterTemplate(Tools[1].path,
                               [](engine::GameObject& r) { BuildGrabTool(r, true); });
    resources.RegisterTemplate(Tools[2].path, BuildForceTool);
    resources.RegisterTemplate(ClawSoulTemplate,
                               [](engine::GameObject& r) { BuildClawCreature(r, true); });
    resources.RegisterTemplate(ClawImpTemplate,
                               [](engine::GameObject& r) { BuildClawCreature(r, false); });
}

// A glowing ring where souls are collected.
engine::GameObject* MakePortal(engine::World& world, glm::vec3 at) {
    // No collider is added here, because the two fields differ: each caller attaches its own 3D or
    // 2D trigger to the returned object.
    engine::GameObject* portal = world.CreateObject("Portal");
    portal->tag = "Portal";
    portal->transform().localPosition = at;
    engine::GameObject* look = world.CreateObject("Look", &portal->transform());
    Parts ring(*look);
    for (int i = 0; i < 14; ++i) {  // a ring of glowing beads
        // Fourteen steps of about 25.7 degrees close the ring without doubling a bead, since the
        // full turn itself is left out. The differing radii make an oval 1.5 wide and 0.9 high:
        // bead 0 sits at x 0.75 and bead 7 at x -0.75.
        const float a = static_cast<float>(i) * glm::two_pi<float>() / 14.0f;
        ring.Add("Bead", Ball(), {0.5f, 1.0f, 0.85f, 1},
                 {0.75f * std::cos(a), 0.45f * std::sin(a), 0}, {}, glm::vec3(0.08f),
                 {0.3f, 0.8f, 0.6f});
    }
    auto* glow = portal->AddComponent<engine::render::SpriteRenderer>();
    glow->picture = SparkPicture;
    glow->size = glm::vec2(1.6f);
    glow->color = {0.6f, 1.0f, 0.9f, 0.6f};
    glow->additive = true;
    return portal;
}

// The cameras, a wider view for the fields, and an interface canvas with a back button.
engine::Transform* FieldStage(engine::World& world, const char* background, const char* title,
                              const char* hint) {
    // This has to come first: the loop below looks cameras up by name and overrides their
    // placement. A name that is not found is skipped.
    BuildMinigameStage(world, background, FieldCameraDistance);
    // The fields are seen from the front (from -z, looking along +z), with x to the right.
    for (const char* name : {"Main Camera", "EffectsCamera"})
        if (engine::GameObject* cam = world.Find(name)) {
            cam->transform().localPosition = {0.0f, 0.0f, -FieldCameraDistance};
            // The quaternion takes w first, so this is the identity: no turn, facing along +z.
            cam->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            cam->GetComponent<engine::render::Camera>()->fieldOfView = FieldFieldOfView;
        }
    content::ui::PaintInterfaceIcons();
    const engine::ui::Style& style = engine::ui::Style::Current();
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas(world, "FieldCanvas", 0);
    canvas->gameObject().AddComponent<CanvasHelper>();
    engine::ui::CreateEventSystem(world);
    // The title, hint and back button hang under this element, and it is returned so that a field
    // can add its own controls beside them.
    auto* safe = engine::ui::CreateElement(&canvas->transform(), "SafeArea", {0, 0});
    content::ui::Fill(safe);
    // The title in the top corner and the hint low, leaving the middle to the play and the
    // top to the portal.
    // Held by its right end: a longer title grows toward the middle, clear of Home.
    auto* titleLabel = Label(&safe->transform(), "Title", title, style.titleFontSize * 0.8f,
                             {1.0f, 1.0f}, {-20, -110}, {380, 100});
    titleLabel->bold = true;
    // The pivot makes the offset of -20 apply to the right edge, so at its first width of 380 the
    // label spans -400 to -20 from the screen's right side.
    titleLabel->gameObject().GetComponent<engine::ui::RectTransform>()->pivot.x = 1.0f;
    content::ui::GrowToText(titleLabel, 720.0f);
    // BuildToolPlayField finds this label again by the name "Hint" to change its text with the
    // tool, so the two names must agree.
    auto* hintLabel = Label(&safe->transform(), "Hint", hint, style.smallFontSize, {0.5f, 0.0f},
                            {0, 420}, {900, 110});
    hintLabel->color = {1, 1, 1, 0.8f};
    auto* back = engine::ui::CreateButton(&safe->transform(), "FieldBack", "Home",
                                          {260, content::ui::ThumbSide});
    Place(back, {0.0f, 1.0f}, {170, -110});
    // The world is asked for at the click, so the listener keeps no reference to the one being
    // built.
    back->onClick.AddListener([] { engine::World::Current().LoadScene("MainPetScene"); });
    content::ui::ClickSound(back);
    return &safe->transform();
}

// Shows the souls collected and the tools left.
class FieldCounter : public engine::Component {
public:
    engine::ObjectRef<MinigameObjectCreator> creator;
    engine::ObjectRef<engine::ui::Text> label;

protected:
    void Update() override {
        // The references are filled in after the component is added, and either may go empty
        // later; until both are set the label keeps its text.
        if (!creator || !label) return;
        // The clamp keeps a count below zero off the screen: -1 lives reads as "Tools 0". The text
        // is assigned below only when it differs, so an unchanged count does not touch the label.
        const std::string text = "Souls " + std::to_string(creator->soulsCollected) + "    Tools " +
                                 std::to_string(std::max(0, creator->toolLivesLeft));
        if (label->text != text) label->text = text;
    }
};

}  // namespace
}  // namespace minigames

void BuildToolPlayField(engine::World& world) {
    using namespace minigames;
    RegisterMinigameContent();
    RegisterFieldTemplates();
    engine::Transform* ui = FieldStage(world, GuideBackground, "Soul Field", Tools[0].hint);
    const engine::ui::Style& style = engine::ui::Style::Current();
    // Centred at height 4.9, the box reaches from 4.45 to 5.35 and 1.3 to either side. The ring is
    // 0.75 to a side, so a soul passing up to 0.55 beside it still meets the trigger.
    MakePortal(world, {0.0f, 4.9f, 0.0f})->AddComponent<engine::physics::BoxCollider>()->size = {
        2.6f, 0.9f, 2.0f};
    world.Find("Portal")->GetComponent<engine::physics::BoxCollider>()->isTrigger = true;

    engine::GameObject* root = world.CreateObject("MinigameObjectCreator");
    auto* creator = root->AddComponent<MinigameObjectCreator>();
    creator->impReference = FieldImpTemplate;
    creator->soulReference = FieldSoulTemplate;
    // The opening tool must be the row whose hint went to FieldStage above, or the text would
    // describe another tool.
    creator->toolReference = Tools[0].path;
    root->AddComponent<ChainCollision>();

    // The counters and the tool selector along the bottom.
    auto* counter = Label(ui, "Counter", "Souls 0    Tools 3", style.bodyFontSize, {0.5f, 0.0f},
                          {0, 320}, {800, 80});
    auto* count = counter->gameObject().AddComponent<minigames::FieldCounter>();
    count->creator = creator;
    count->label = counter;
    // The click listeners outlive this function, so they hold object references that can be tested
    // at the click instead of bare pointers.
    engine::ObjectRef<MinigameObjectCreator> creatorRef(creator);
    engine::ObjectRef<engine::ui::Text> hintRef(
        world.Find("Hint") ? world.Find("Hint")->GetComponent<engine::ui::Text>() : nullptr);
    for (int i = 0; i < 3; ++i) {
        const ToolChoice& tool = Tools[i];
        auto* button = engine::ui::CreateButton(ui, tool.button, tool.label, {280, 130});
        // The offsets come to -310, 0 and 310, which leaves gaps of 30 between buttons of width
        // 280 before they are fitted to their text.
        Place(button, {0.5f, 0.0f}, {static_cast<float>(i - 1) * 310.0f, 150});
        content::ui::GrowToText(button, 300.0f);
        content::ui::ClickSound(button);
        // Capturing the row by reference is sound because it refers to the static Tools table, not
        // to a loop variable that ends with the pass.
        button->onClick.AddListener([creatorRef, hintRef, &tool] {
            MinigameObjectCreator* c = creatorRef.get();
            // A click does nothing once the creator is gone or no tools are left. Choosing the
            // tool already in use is ignored too, so it is not destroyed and built anew.
            if (!c || c->toolLivesLeft <= 0 || c->toolReference == tool.path) return;
            if (engine::GameObject* old = c->GetCurrentToolRef()) c->world().Destroy(old);
            // CreateGrabTool takes no argument, so the new choice has to be stored before the
            // call.
            c->toolReference = tool.path;
            c->CreateGrabTool();
            if (hintRef) hintRef->text = tool.hint;
        });
    }

    // The game-over panel: every tool lost.
    auto* over = engine::ui::CreatePanel(ui, "GameOverPanel", {820, 560});
    Place(over, {0.5f, 0.5f}, {0, 0});
    Label(&over->transform(), "Title", "All tools lost", style.titleFontSize, {0.5f, 1.0f},
          {0, -120}, {700, 100})
        ->bold = true;
    auto* souls = Label(&over->transform(), "Text", "The imps got the better of you this time.",
                        style.smallFontSize, {0.5f, 1.0f}, {0, -230}, {700, 100});
    souls->color = {1, 1, 1, 0.85f};
    auto* again = engine::ui::CreateButton(&over->transform(), "FieldRetry", "Again",
                                           {300, content::ui::ThumbSide});
    Place(again, {0.5f, 0.0f}, {-170, 110});
    // A retry loads the scene by name instead of resetting the creator's counts and creatures one
    // by one.
    again->onClick.AddListener([] { engine::World::Current().LoadScene("ToolPlayField"); });
    auto* home = engine::ui::CreateButton(&over->transform(), "FieldHome", "Home",
                                          {300, content::ui::ThumbSide});
    Place(home, {0.5f, 0.0f}, {170, 110});
    home->onClick.AddListener([] { engine::World::Current().LoadScene("MainPetScene"); });
    // The panel is hidden once its contents are in place, and the creator gets it through
    // gameOverCanvas so that it can be shown when the game ends.
    over->gameObject().SetActive(false);
    creator->gameOverCanvas = &over->gameObject();
}

// The claw field adds no counter or tool selector, so the element FieldStage returns is not kept.
void BuildForceClawField(engine::World& world) {
    using namespace minigames;
    RegisterMinigameContent();
    RegisterFieldTemplates();
    FieldStage(world, ForceBackground, "Claw Field",
               "Drag the claw out: it grabs what it touches and hauls it home");
    engine::GameObject* portal = MakePortal(world, {0.0f, -4.5f, 0.0f});
    auto* portalShape = portal->AddComponent<engine::physics2d::BoxCollider2D>();
    // Around the centre at height -4.5 this covers -4.8 to -4.2, and at 1.2 wide it is a little
    // narrower than the ring of 1.5.
    portalShape->size = {1.2f, 0.6f};
    portalShape->isTrigger = true;

    engine::GameObject* controller = world.CreateObject("ForceMinigame");
    auto* game = controller->AddComponent<ForceMinigame>();
    // The game and the spawner each hold their own copy of the two names, so a change of template
    // has to be made in both places.
    game->impReference = ClawImpTemplate;
    game->soulReference = ClawSoulTemplate;
    auto* spawner = controller->AddComponent<CreatureSpawner>();
    spawner->imp = ClawImpTemplate;
    spawner->soul = ClawSoulTemplate;

    engine::GameObject* claw = world.CreateObject("ForceClaw");
    AddClawLook(*claw, {0.95f, 0.75f, 0.4f, 1});
    // The claw is built straight into the scene, not from a template. Its circle of 0.3 meets a
    // creature's circle of 0.3 once their centres are within 0.6.
    auto* touch = claw->AddComponent<engine::physics2d::CircleCollider2D>();
    touch->radius = 0.3f;
    touch->isTrigger = true;
    auto* line = AddChainLine(*claw);
    auto* clawScript = claw->AddComponent<ForceClaw>();
    // The script works on the very line and circle made above, both part of the claw's own object
    // tree.
    clawScript->myLine = line;
    clawScript->myCollision = touch;
}

}  // namespace murkle::content
