/*
 * Builds a demonstration scene in code: shapes on two shelves with particles, a trail and a line,
 * under an interface of cards, bars, buttons and lists. RegisterGallery hands BuildGallery to the
 * world as a scene builder. It first paints the pictures and registers them by name, then builds
 * the stage, and last the canvas with its cards. Stage and interface refer to the pictures by
 * those names alone. Once built, the movement coded here comes from three small components: two
 * work out their pose from the world's time, and one opens and closes the banner in a routine.
 */
#include "content/gallery.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace murkle::content {
namespace {

using namespace engine::render;
using engine::ui::RectTransform;
namespace g = gallery;

// These names link PaintPictures, which registers a picture under each, to the materials,
// particles and images that ask for it.
constexpr const char* BackdropPicture = "Gallery/Backdrop";
constexpr const char* HeartPicture = "Gallery/Heart";
constexpr const char* SoulPicture = "Gallery/Soul";
constexpr const char* GlowPicture = "Gallery/Glow";
constexpr const char* ShadowPicture = "Gallery/Shadow";

// ---------------------------------------------------------------------------------------------
// Pictures

void PaintHeart(PictureCanvas& c, glm::vec4 color) {
    // (x² + y² - 1)³ - x² y³ <= 0 is a heart; a soft edge from the value's size near zero.
    const float n = static_cast<float>(c.width());
    // Tests one point per pixel, at the pixel's centre, which is why 0.5 is added to x and y.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Maps pixels to the formula's units, with one unit 0.36 of the width. For a width of
            // 64 that is about 23 pixels, and the origin lies at (32, 28.8), a little off the
            // middle in y.
            const float u = (static_cast<float>(x) + 0.5f - n * 0.5f) / (n * 0.36f);
            const float v = (static_cast<float>(y) + 0.5f - n * 0.45f) / (n * 0.36f);
            const float a = u * u + v * v - 1.0f;
            const float f = a * a * a - u * u * v * v * v;
            // The outline, where f is 0, gets half coverage. Coverage is full once f falls to
            // about -0.042 and none from about 0.042, since 0.5 / 12 is 0.042.
            const float coverage = glm::clamp(0.5f - f * 12.0f, 0.0f, 1.0f);
            if (coverage > 0.0f) c.Blend(x, y, color, coverage);
        }
}

// Must run before anything is shown that uses these names. Within a picture later shapes cover
// earlier ones, so the order of the calls matters.
void PaintPictures() {
    // The gradient changes only from top to bottom, so eight pixels of width are enough, while the
    // height of 256 keeps its steps fine.
    PictureCanvas backdrop(8, 256);
    backdrop.VerticalGradient(g::SkyTop, g::SkyBottom);
    backdrop.Register(BackdropPicture);

    PictureCanvas heart(64, 64);
    PaintHeart(heart, {1.0f, 0.42f, 0.58f, 1.0f});
    // Lies on the left lobe: in PaintHeart's units (22, 40) is about (-0.43, 0.49), well inside
    // the outline.
    heart.FillCircle({22, 40}, 5, {1, 1, 1, 0.7f}, 2.0f);  // a shine
    heart.Register(HeartPicture);

    // A little soul: a glowing body with two dark eyes.
    PictureCanvas soul(96, 96);
    // The glow goes first, fading to clear at the picture's edge, then the body over it, and the
    // eyes last so that the body doesn't hide them.
    soul.RadialGradient({48, 48}, 48, {0.75f, 0.95f, 1.0f, 0.85f}, {0.6f, 0.85f, 1.0f, 0.0f});
    soul.FillCircle({48, 45}, 26, {0.93f, 0.98f, 1.0f, 1.0f}, 2.0f);
    soul.FillCircle({39, 50}, 4.5f, {0.14f, 0.12f, 0.25f, 1.0f}, 1.5f);
    soul.FillCircle({57, 50}, 4.5f, {0.14f, 0.12f, 0.25f, 1.0f}, 1.5f);
    soul.Register(SoulPicture);

    PictureCanvas glow(32, 32);
    // White, so that the colour of the sprite using it decides the tint. The wisp and the fairy
    // lights share this one picture.
    glow.RadialGradient({16, 16}, 16, {1, 1, 1, 1}, {1, 1, 1, 0});
    glow.Register(GlowPicture);

    PictureCanvas shadow(64, 64);
    // Fades to the same colour with no alpha, not to black or white, so the rim keeps its hue.
    shadow.RadialGradient({32, 32}, 32, {0.12f, 0.06f, 0.2f, 0.9f}, {0.12f, 0.06f, 0.2f, 0.0f});
    shadow.Register(ShadowPicture);
}

// ---------------------------------------------------------------------------------------------
// Small behaviours

// Turns or rocks its object about the vertical axis, so the shapes show their sides.
class Spin : public engine::Component {
public:
    // Also sets the pace of rocking, where the phase runs three times as fast. At 30 a full turn
    // takes 12 seconds and a full rock 4.
    float degreesPerSecond = 30.0f;
    float swing = 180.0f;  // below 180: rocks this far either way instead, showing its face
    // Fixed angles in degrees, to which the turn is added. Set this and not the transform, because
    // Update overwrites the rotation.
    glm::vec3 tilt{0.0f};

protected:
    void Update() override {
        // The angle comes from the world's time and isn't summed up frame by frame, so it can't
        // drift and doesn't depend on the frame rate.
        const float t = world().time();
        // With a swing of 35 at the default speed, one second gives 35 * sin(90°), the full 35
        // degrees to one side. Three seconds give -35.
        const float angle = swing >= 180.0f
                                ? t * degreesPerSecond
                                : swing * std::sin(glm::radians(t * degreesPerSecond * 3.0f));
        transform().SetLocalEulerAngles(tilt + glm::vec3(0, angle, 0));
    }
};

// Circles the stage, bobbing, so the trail behind it shows.
class Orbit : public engine::Component {
public:
    // The path is laid around this point in the parent's space. Moving the object itself has no
    // effect, since Update replaces its position.
    glm::vec3 centre{0.0f};
    // How far it goes sideways, and how far it bobs up and down. The depth of the path is fixed at
    // 0.4 below.
    glm::vec2 radius{1.9f, 0.25f};

protected:
    // One lap takes 2π / 1.6, about 3.9 seconds. The height uses twice the angle, so it bobs twice
    // in a lap and the path is not a flat ring.
    void Update() override {
        const float t = world().time() * 1.6f;
        transform().localPosition =
            centre +
            glm::vec3(std::cos(t) * radius.x, std::sin(t * 2.0f) * radius.y, std::sin(t) * 0.4f);
    }
};

// Opens and closes its panel by itself: "Close" after a while shown, "Open" after a while
// hidden, through the panel controller.
class PanelLoop : public engine::Component {
public:
    // The time between triggers, so a whole cycle lasts twice this. The opening and closing
    // animations run within it.
    float seconds = g::BannerOpenSeconds;

protected:
    void Start() override { StartRoutine(Loop()); }

private:
    engine::Routine Loop() {
        // Looked up once, when the routine starts, so the Animator must be on this object by then.
        // Without one the loop goes on waiting and changes nothing.
        auto* animator = gameObject().GetComponent<engine::anim::Animator>();
        for (;;) {
            // Waits before the first trigger, because the panel is taken to be open at the start.
            // "Close" and "Open" then alternate without end.
            co_await engine::Wait(seconds);
            if (animator) animator->SetTrigger("Close");
            co_await engine::Wait(seconds);
            if (animator) animator->SetTrigger("Open");
        }
    }
};

// ---------------------------------------------------------------------------------------------
// The stage

MeshRenderer* AddModel(engine::World& world, const char* name, MeshPtr mesh, glm::vec4 color,
                       glm::vec3 position) {
    // The object has no parent, so its position is in world space. The renderer is returned so
    // that callers can go on to set the material or reach the transform.
    engine::GameObject* o = world.CreateObject(name);
    o->transform().localPosition = position;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material.baseColor = color;
    return r;
}

// Gives two corners per point, starting at the top and going anticlockwise, with outer and inner
// radius in turn. For 5 points the step is 36 degrees: with radii 0.32 and 0.14 the first corner
// is (0, 0.32) and the second about (-0.08, 0.11).
std::vector<glm::vec2> StarOutline(float outer, float inner, int points) {
    std::vector<glm::vec2> outline;
    for (int i = 0; i < points * 2; ++i) {
        const float a = glm::half_pi<float>() +
                        static_cast<float>(i) * glm::pi<float>() / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        outline.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    return outline;
}

// One shape on a shelf: its model, spinning if asked, with a soft contact shadow below.
struct ShapeEntry {
    const char* name;
    // BuildShelf moves this out, so an entry serves for one model.
    MeshPtr mesh;
    glm::vec4 color;
    // Position along the shelf. Height and depth come from the shelf itself.
    float x;
    float lift;  // the shape's centre above the shelf top
    // Euler angles in degrees, kept whether the shape turns or stands still.
    glm::vec3 tilt;
    float turn;  // degrees it rocks either way; 180 or more turns it round, 0 keeps it still
};

// Here y is the height of the shelf's top, on which the shapes stand, and not its centre. The
// entries are taken by value because their meshes are moved out.
void BuildShelf(engine::World& world, const char* name, float y, float z,
                std::vector<ShapeEntry> shapes) {
    constexpr float Thickness = 0.16f;
    // The box is placed by its centre, so it goes down by half its thickness, 0.08, to bring its
    // top to y.
    MeshRenderer* shelf = AddModel(world, name, Shapes::RoundedBox({4.3f, Thickness, 0.9f}, 0.07f),
                                   g::ShelfColor, {0, y - Thickness * 0.5f, z});
    shelf->material.specular = 0.1f;
    for (ShapeEntry& s : shapes) {
        // Lies 0.005 above the shelf, since two surfaces at the same height would flicker through
        // each other.
        MeshRenderer* blob = AddModel(world, "Shadow", Shapes::Quad({0.8f, 0.5f}), {1, 1, 1, 0.6f},
                                      {s.x, y + 0.005f, z});
        // Lays the upright quad flat on the shelf.
        blob->transform().SetLocalEulerAngles({-90, 0, 0});
        blob->material.unlit = true;
        blob->material.picture = ShadowPicture;
        MeshRenderer* r = AddModel(world, s.name, std::move(s.mesh), s.color, {s.x, y + s.lift, z});
        r->material.shininess = 40.0f;
        // A turning shape gets its tilt through Spin, which would overwrite an angle set on the
        // transform. A still one has no Spin, so its tilt is set directly.
        if (s.turn > 0.0f) {
            auto* spin = r->gameObject().AddComponent<Spin>();
            spin->tilt = s.tilt;
            spin->swing = s.turn;
        } else {
            r->transform().SetLocalEulerAngles(s.tilt);
        }
    }
}

// Holds what hearts and souls have in common: a narrow spread, a slow rise, fading and sizing. The
// caller sets rate, lifetime, speed and size on the system it gets back.
ParticleSystem* AddFloaters(engine::World& world, const char* name, const char* picture,
                            glm::vec3 at) {
    engine::GameObject* o = world.CreateObject(name);
    o->transform().localPosition = at;
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->picture = picture;
    ps->spreadAngle = 20.0f;
    // Negative, so the particles are drawn gently upwards instead of falling.
    ps->gravityModifier = -0.015f;
    ps->drag = 0.3f;
    // Fades in over the first 15 percent of a life and out over the rest, so that no particle pops
    // in or out.
    ps->colorOverLife.keys = {{0.0f, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    ps->sizeOverLife.keys = {{0.0f, 0.5f}, {0.3f, 1.0f}, {1.0f, 0.8f}};
    return ps;
}

// Heights and depths here follow from the sphere's position, so moving the sphere takes the
// shelves, particles, wisp line and garland heights with it.
void BuildStage(engine::World& world) {
    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = g::CameraPosition;
    cam->transform().SetLocalEulerAngles({g::CameraPitch, 0.0f, 0.0f});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = g::FieldOfView;
    // The same colour as the bottom of the painted gradient, so an uncovered edge blends in.
    camera->backgroundColor = g::SkyBottom;

    MeshRenderer* backdrop =
        AddModel(world, "Backdrop", Shapes::Quad({16.0f, 20.0f}), glm::vec4(1.0f), {0, 1.5f, 12});
    // Unlit, so that the scene's lights don't alter the gradient.
    backdrop->material.unlit = true;
    backdrop->material.picture = BackdropPicture;

    // The back shelf's top is put exactly under the sphere. As the sphere's lift is its radius,
    // its centre comes back to SpherePosition.y. The front shelf is 0.92 lower.
    const float back = g::SpherePosition.y - g::SphereRadius, front = back - 0.92f;
    // A profile of radius and height, from bottom to top. It begins and ends at radius 0, which
    // closes the base and the top when it is turned round the axis.
    const std::vector<glm::vec2> vase = {{0.0f, -0.32f}, {0.2f, -0.32f}, {0.27f, -0.15f},
                                         {0.22f, 0.08f}, {0.11f, 0.2f},  {0.13f, 0.32f},
                                         {0.0f, 0.32f}};
    // A lift is half the shape's height where it stands straight: 0.25 for the box of 0.5. The
    // sphere would look the same from all sides, so it keeps still while the boxes turn right
    // round.
    BuildShelf(world, "Back Shelf", back, g::SpherePosition.z,
               {{"Sphere",
                 Shapes::Sphere(g::SphereRadius, 40, 24),
                 g::SphereColor,
                 g::SpherePosition.x,
                 g::SphereRadius,
                 {0, 0, 0},
                 0.0f},
                {"Capsule",
                 Shapes::Capsule(0.2f, 0.72f, 28, 8),
                 {0.38f, 0.80f, 0.68f, 1.0f},
                 -0.5f,
                 0.36f,
                 {0, 0, -15},
                 0.0f},
                {"Box",
                 Shapes::Box({0.5f, 0.5f, 0.5f}),
                 {0.45f, 0.62f, 0.98f, 1.0f},
                 0.5f,
                 0.25f,
                 {0, 0, 0},
                 180.0f},
                {"Rounded Box",
                 Shapes::RoundedBox({0.56f, 0.56f, 0.56f}, 0.12f, 4),
                 {1.0f, 0.77f, 0.30f, 1.0f},
                 1.5f,
                 0.28f,
                 {0, 0, 0},
                 180.0f}});
    // Placed 0.8 apart from -1.6 to 1.6. The cone, cylinder and vase are round about the vertical
    // axis, so turning them would show nothing. The torus and star only rock, which keeps their
    // faces in view.
    BuildShelf(world, "Front Shelf", front, g::SpherePosition.z - 0.5f,
               {{"Cone",
                 Shapes::Cone(0.28f, 0.6f, 28),
                 {0.99f, 0.58f, 0.22f, 1.0f},
                 -1.6f,
                 0.3f,
                 {0, 0, 0},
                 0.0f},
                {"Cylinder",
                 Shapes::Cylinder(0.24f, 0.56f, 28),
                 {0.72f, 0.50f, 0.95f, 1.0f},
                 -0.8f,
                 0.28f,
                 {0, 0, 0},
                 0.0f},
                {"Torus",
                 Shapes::Torus(0.23f, 0.09f, 32, 14),
                 {0.42f, 0.88f, 0.62f, 1.0f},
                 0.0f,
                 0.33f,
                 {70, 0, 0},
                 35.0f},
                {"Star",
                 Shapes::Extrude(StarOutline(0.32f, 0.14f, 5), 0.14f),
                 {1.0f, 0.86f, 0.36f, 1.0f},
                 0.8f,
                 0.32f,
                 {0, 0, 0},
                 40.0f},
                {"Vase",
                 Shapes::Lathe(vase, 28),
                 {0.40f, 0.85f, 0.95f, 1.0f},
                 1.6f,
                 0.32f,
                 {0, 0, 0},
                 0.0f}});

    // Hearts rise from the front shelf; souls drift up behind the back one.
    ParticleSystem* hearts =
        AddFloaters(world, "Hearts", HeartPicture, {-0.4f, front + 0.3f, -0.6f});
    // At 2.5 a second and about 3 seconds of life some 7 or 8 hearts are in the air, which leaves
    // room below the limit of 12 for the first burst.
    hearts->emissionRate = 2.5f;
    hearts->maxParticles = 12;
    hearts->startLifetime = {2.5f, 3.5f};
    hearts->startSpeed = {0.5f, 0.8f};
    hearts->startSize = {0.16f, 0.24f};
    hearts->shapeRadius = 0.9f;
    hearts->startRotation = {-20.0f, 20.0f};
    // Four at time zero, so the stage isn't empty while the steady stream builds up.
    hearts->bursts = {{0.0f, 4}};
    ParticleSystem* souls = AddFloaters(world, "Souls", SoulPicture, {0.6f, back + 0.15f, 1.1f});
    // Slower and fewer than the hearts: about 1.2 * 3.1, or nearly 4 at a time, with a limit of 6.
    souls->emissionRate = 1.2f;
    souls->maxParticles = 6;
    souls->startLifetime = {2.8f, 3.4f};
    souls->startSpeed = {0.2f, 0.32f};
    souls->startSize = {0.3f, 0.42f};
    souls->shapeRadius = 0.9f;
    souls->bursts = {{0.0f, 2}};

    // A wisp circling the stage with a trail, and a string of fairy lights over the back shelf.
    engine::GameObject* wisp = world.CreateObject("Wisp");
    // Halfway between the two shelf tops and a little higher. With the orbit's depth of 0.4 the
    // wisp stays between -1.3 and -0.5 in z.
    wisp->AddComponent<Orbit>()->centre = {0, (back + front) * 0.5f + 0.1f, -0.9f};
    auto* head = wisp->AddComponent<SpriteRenderer>();
    head->picture = GlowPicture;
    head->size = {0.36f, 0.36f};
    head->color = {0.85f, 0.97f, 1.0f, 1.0f};
    // Adds its light to what is behind it, which makes the white glow look bright and not like a
    // pasted disc.
    head->additive = true;
    auto* trail = wisp->AddComponent<TrailRenderer>();
    // Half a second of the path, roughly an eighth of a lap, thinning out to a clear end colour.
    trail->time = 0.5f;
    trail->startWidth = 0.12f;
    trail->startColor = {0.75f, 0.95f, 1.0f, 0.9f};
    trail->endColor = {0.75f, 0.9f, 1.0f, 0.0f};

    engine::GameObject* garland = world.CreateObject("Garland");
    auto* line = garland->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.03f;
    line->startColor = {1.0f, 0.85f, 0.45f, 0.95f};
    line->endColor = {1.0f, 0.55f, 0.75f, 0.95f};
    constexpr int Points = 24;
    // The height of both ends of the string. The sag is taken off this.
    const float top = back + 1.05f;
    for (int i = 0; i < Points; ++i) {
        // Goes from 0 to 1 inclusive, hence the division by one less than the count, so x runs
        // from -2.1 to 2.1.
        const float t = static_cast<float>(i) / float(Points - 1), x = -2.1f + 4.2f * t;
        // A parabola: no sag at either end, where 2t - 1 is -1 or 1, and the full 0.3 in the
        // middle.
        const float sag = 0.3f * (1.0f - std::pow(2.0f * t - 1.0f, 2.0f));
        line->positions.push_back({x, top - sag, g::SpherePosition.z + 0.3f});
        // Picks points 2, 6, 10, 14, 18 and 22, six bulbs with none on an end.
        if (i % 4 == 2) {  // a bulb on every fourth point
            auto* bulb =
                world.CreateObject("Bulb", &garland->transform())->AddComponent<SpriteRenderer>();
            // The garland's object is never moved from the origin, so the line's point also serves
            // as the child's local position.
            bulb->transform().localPosition = line->positions.back();
            bulb->picture = GlowPicture;
            bulb->size = {0.22f, 0.22f};
            // The line's own colour at the same fraction of its length, so a bulb matches the
            // string where it hangs.
            bulb->color = glm::mix(line->startColor, line->endColor, t);
            bulb->additive = true;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The interface

RectTransform* RectOf(engine::Component* c) {
    return c->gameObject().GetComponent<RectTransform>();
}

// Places an element by its own anchor point at an offset from the same point of its parent.
RectTransform* Place(engine::Component* c, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size = glm::vec2(0.0f)) {
    // The component has to be on an interface element, since the RectTransform is used straight
    // away.
    RectTransform* r = RectOf(c);
    // With anchors and pivot alike, the offset is the margin from that side: {1, 0.5} with {-22,
    // 0} leaves 22 between the element's right edge and its parent's.
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = position;
    // The default of zero means the size it was created with is kept. Only the width is tested,
    // and both dimensions are then replaced.
    if (size.x > 0.0f) r->sizeDelta = size;
    return r;
}

// The offset is to the label's box. The alignment then places the text inside that box, so right
// aligned counts end at the box's edge.
engine::ui::Text* Label(engine::Transform* parent, const char* name, const char* text,
                        float fontSize, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                        engine::render::HAlign align = engine::render::HAlign::Left) {
    auto* label = engine::ui::CreateLabel(parent, name, text, fontSize);
    label->hAlign = align;
    Place(label, anchor, position, size);
    return label;
}

// A card placed by its lower left corner, with a bold title.
engine::Transform* Card(engine::Transform* root, const char* name, const char* title, glm::vec2 min,
                        glm::vec2 max) {
    // The corners give the size: {40, 320} to {530, 740} makes a card of 490 by 420.
    auto* card = engine::ui::CreatePanel(root, name, max - min);
    card->color = g::CardColor;
    Place(card, {0, 0}, min);
    // Measured from the upper left corner, with 40 free at both sides, hence the width less 80.
    auto* t =
        Label(&card->transform(), "Title", title, 58, {0, 1}, {40, -26}, {max.x - min.x - 80, 70});
    t->bold = true;
    t->color = {1.0f, 0.86f, 0.55f, 1.0f};
    // Callers hang their content on this, so their offsets are relative to the card and not to the
    // canvas.
    return &card->transform();
}

void BuildHeader(engine::Transform* root) {
    const engine::ui::Style& s = engine::ui::Style::Current();
    auto* bar = engine::ui::CreatePanel(root, "Header", {1000, 130});
    Place(bar, {0.5f, 1}, {0, -36});
    // Half the bar's height of 130, for round ends. The purse does the same with 45 of 90.
    bar->cornerRadius = 65;
    engine::Transform* b = &bar->transform();
    // Starts at 150, clear of the avatar, which takes up 22 to 132.
    auto* title = Label(b, "Name", "Murkle", 68, {0, 0.5f}, {150, 0}, {420, 90});
    title->bold = true;
    auto* avatar = engine::ui::CreateImage(b, "Avatar", SoulPicture, {110, 110});
    Place(avatar, {0, 0.5f}, {22, 0});
    // The soul purse: an accent pill with a count.
    auto* purse = engine::ui::CreatePanel(b, "Purse", {300, 90});
    Place(purse, {1, 0.5f}, {-22, 0});
    purse->color = s.trackColor;
    purse->cornerRadius = 45;
    purse->shadow = 0;
    auto* icon = engine::ui::CreateImage(&purse->transform(), "Icon", HeartPicture, {70, 70});
    Place(icon, {0, 0.5f}, {14, 2});
    Label(&purse->transform(), "Count", "1,280", 50, {1, 0.5f}, {-28, 0}, {190, 70},
          engine::render::HAlign::Right)
        ->bold = true;
}

// The banner that opens and closes by itself through the panel controller.
void BuildBanner(engine::Transform* root) {
    auto* banner = engine::ui::CreatePanel(root, "Banner", {720, 110});
    // The header ends 166 below the top edge, 36 plus 130, so a gap of 24 remains between the two.
    Place(banner, {0.5f, 1}, {0, -190});
    banner->color = {1.0f, 0.80f, 0.42f, 1.0f};
    banner->cornerRadius = 55;
    // Moved 30 right of the middle to balance the icon at the left end.
    auto* text = Label(&banner->transform(), "Text", "A soul drifted in!", 52, {0.5f, 0.5f},
                       {30, 0}, {600, 80}, engine::render::HAlign::Center);
    text->bold = true;
    text->color = engine::ui::Style::Current().darkTextColor;
    auto* icon = engine::ui::CreateImage(&banner->transform(), "Icon", SoulPicture, {96, 96});
    Place(icon, {0, 0.5f}, {20, 0});
    engine::anim::PanelAnimation look;
    look.name = "Banner";
    look.duration = 0.3f;
    // When hidden the height is scaled to nothing and the width to 0.6, so the banner folds flat
    // as it closes.
    look.hiddenScale = {0.6f, 0.0f, 1.0f};
    // PanelLoop looks for this Animator on its own object and drives it through the "Close" and
    // "Open" triggers.
    banner->gameObject().AddComponent<engine::anim::Animator>()->SetController(
        engine::anim::MakePanelController(look));
    banner->gameObject().AddComponent<PanelLoop>();
}

void BuildWelcome(engine::Transform* root) {
    const engine::ui::Style& s = engine::ui::Style::Current();
    engine::Transform* card =
        Card(root, "Welcome", "Welcome back!", g::WelcomeCardMin, g::WelcomeCardMax);
    Label(card, "Body", "Your reaper missed you. Feed it a soul to keep its spirits glowing.", 40,
          {0, 1}, {40, -94}, {920, 100})
        ->color = {0.86f, 0.82f, 0.95f, 1.0f};
    // Three buttons of 290 with two gaps of 30 fill the 930 exactly. A change to one of these
    // needs the others changed too.
    RectTransform* row = engine::ui::CreateElement(card, "Buttons", {930, 110});
    Place(row, {0.5f, 0}, {0, 34});
    auto* layout = row->gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->spacing = 30;
    layout->childAlignment = engine::ui::Alignment::MiddleCenter;
    engine::ui::CreateButton(&row->transform(), "Feed", "Feed", {290, 110});
    auto* play = engine::ui::CreateButton(&row->transform(), "Play", "Play", {290, 110});
    play->gameObject().GetComponent<engine::ui::Image>()->color = s.secondaryButtonColor;
    auto* locked = engine::ui::CreateButton(&row->transform(), "Locked", "Locked", {290, 110});
    // Shows how a button looks when it can't be pressed. Its label is a separate element, which is
    // why its alpha is set apart from this.
    locked->interactable = false;
    // The label greys with its button.
    locked->transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>()->color.a =
        0.6f;
}

void BuildSettings(engine::Transform* root) {
    engine::Transform* card = Card(root, "Settings", "Settings", {40, 320}, {530, 740});
    auto* volume = Label(card, "VolumeLabel", "Volume", 40, {0, 1}, {40, -92}, {300, 56});
    volume->color = {0.86f, 0.82f, 0.95f, 1.0f};
    auto* slider = engine::ui::CreateSlider(card, "Volume", {410, 50});
    Place(slider, {0, 1}, {40, -146});
    slider->SetValue(0.7f);
    auto* spirit = Label(card, "SpiritLabel", "Spirit", 40, {0, 1}, {40, -206}, {300, 56});
    spirit->color = volume->color;
    auto* bar = engine::ui::CreateFillBar(card, "Spirit", {410, 40});
    Place(bar, {0, 1}, {40, -258});
    bar->SetValue(0.45f);
    // The fill is an image of its own inside the bar, so its colour is changed there and the track
    // keeps the style's.
    bar->fillRect->gameObject().GetComponent<engine::ui::Image>()->color = {1.0f, 0.45f, 0.6f, 1};
    // Two switches, one on and one off.
    // Switches a little smaller than the style's, built at that size so the knob fits.
    engine::ui::Style& style = engine::ui::Style::Current();
    // A copy, not a reference, because the shared style is changed on the next line. It must be
    // put back before leaving, or toggles built later anywhere would be small too.
    const glm::vec2 toggleSize = style.toggleSize;
    style.toggleSize = {104, 58};
    const char* names[] = {"Music", "Buzz"};
    for (int i = 0; i < 2; ++i) {
        // The switches start at 36 and 262. A label begins 114 after its switch, 10 past the width
        // of 104, and the first ends at 250, before the second switch.
        const float x = 36.0f + static_cast<float>(i) * 226.0f;
        auto* toggle = engine::ui::CreateToggle(card, names[i], i == 0);
        Place(toggle, {0, 0}, {x, 24});
        Label(card, (std::string(names[i]) + "Label").c_str(), names[i], 34, {0, 0}, {x + 114, 26},
              {100, 56})
            ->color = volume->color;
    }
    style.toggleSize = toggleSize;
}

void BuildSatchel(engine::Transform* root) {
    const engine::ui::Style& s = engine::ui::Style::Current();
    engine::Transform* card = Card(root, "Satchel", "Satchel", {550, 320}, {1040, 740});
    // Sized for three columns and two rows: 3 * 130 + 2 * 20 is 430, and 2 * 130 + 20 is 280.
    RectTransform* grid = engine::ui::CreateElement(card, "Items", {430, 280});
    Place(grid, {0.5f, 0}, {0, 24});
    auto* layout = grid->gameObject().AddComponent<engine::ui::GridLayoutGroup>();
    layout->cellSize = {130, 130};
    layout->spacing = {20, 20};
    layout->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    const char* counts[] = {"x3", "x12", "x1", "x7", "x2", "x5"};
    // One tile for each entry in counts, so the 6 must follow the length of that list.
    for (int i = 0; i < 6; ++i) {
        auto* tile = engine::ui::CreatePanel(&grid->transform(), "Item", {130, 130});
        // Over a third of the way from the button colour to the card's, so the tiles stand out
        // without looking like buttons.
        tile->color = glm::mix(s.secondaryButtonColor, g::CardColor, 0.35f);
        tile->cornerRadius = s.smallRadius;
        tile->shadow = 0;
        auto* icon = engine::ui::CreateImage(&tile->transform(), "Icon",
                                             i % 2 == 0 ? HeartPicture : SoulPicture, {86, 86});
        Place(icon, {0.5f, 1}, {0, -10});
        Label(&tile->transform(), "Count", counts[i], 34, {1, 0}, {-12, 4}, {100, 44},
              engine::render::HAlign::Right)
            ->bold = true;
    }
}

void BuildQuests(engine::Transform* root) {
    const engine::ui::Style& s = engine::ui::Style::Current();
    engine::Transform* card = Card(root, "Quests", "Quests", {40, 30}, {1040, 300});
    auto* scroll = engine::ui::CreateScrollView(card, "List", {920, 150});
    Place(scroll, {0.5f, 0}, {0, 24});
    // Rows go under the scroll view's content, not the view itself, so that they move with it and
    // its layout group stacks them.
    RectTransform* content = scroll->content.get();
    auto* layout = content->gameObject().GetComponent<engine::ui::VerticalLayoutGroup>();
    layout->childControlWidth = layout->childForceExpandWidth = true;
    // Five rows of 76, four gaps of 12 and 12 at top and bottom make 452, against a view of 150.
    // Scrolled by 58, the view covers 58 to 208, which cuts the first row (12 to 88) and the third
    // (188 to 264).
    layout->spacing = 12;
    layout->padding = {14, 14, 12, 12};
    struct Quest {
        const char* text;
        float done;
    };
    const Quest quests[] = {{"Pet your reaper three times", 1.0f},
                            {"Collect five wandering souls", 0.6f},
                            {"Bake a pumpkin pie", 0.3f},
                            {"Visit the moonlit graveyard", 0.0f},
                            {"Dress up for the harvest ball", 0.0f}};
    // The rows are only pictures and text in panels. The done value is a fraction, 1 being a full
    // bar.
    for (const Quest& q : quests) {
        auto* row = engine::ui::CreatePanel(&content->transform(), "Quest", {892, 76});
        row->color = glm::mix(s.secondaryButtonColor, g::CardColor, 0.5f);
        row->cornerRadius = 26;
        row->shadow = 0;
        Label(&row->transform(), "Text", q.text, 36, {0, 0.5f}, {26, 0}, {560, 60});
        auto* bar = engine::ui::CreateFillBar(&row->transform(), "Progress", {220, 26});
        Place(bar, {1, 0.5f}, {-26, 0});
        bar->SetValue(q.done);
    }
    // Scrolled a little, so the mask visibly clips the rows at both ends.
    content->anchoredPosition.y = 58;
}

// The pictures come first because the later steps use them by name. The canvas must exist before
// the cards, which are all built under its transform, while the event system lets the controls
// respond to input.
void BuildGallery(engine::World& world) {
    PaintPictures();
    BuildStage(world);
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas(world, "GalleryCanvas", 0);
    engine::ui::CreateEventSystem(world);
    engine::Transform* root = &canvas->transform();
    BuildHeader(root);
    BuildBanner(root);
    BuildWelcome(root);
    BuildSettings(root);
    BuildSatchel(root);
    BuildQuests(root);
}

}  // namespace

// Only makes the scene known under its name. The function is passed on and not called here.
void RegisterGallery(engine::World& world) {
    world.RegisterScene(GallerySceneName, BuildGallery);
}

}  // namespace murkle::content
