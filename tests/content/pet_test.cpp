// The pet's bodies and animation controller: every body path builds the one skeleton the game
// and the controller rely on (names, components, wearing points, touch shapes, eyes), sized for
// its rank and facing the camera; the touch shapes stay apart on screen; the controller has the
// parameters and states the game uses and its triggers reach their states; the look-at solver
// turns the head within its limit without piling up turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "content/items.h"
#include "content/pet.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/pet/pet.h"
#include "game/session/session.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::anim::Animator;
using murkle::EyeBehaviour;
using murkle::ItemSlot;
using murkle::MurkleAnimationController;
using murkle::MurkleCustomSlots;

constexpr glm::vec3 PetPlace{0.0f, -3.0f, 0.0f};  // the main scene's stage
constexpr glm::vec3 Camera{0.0f, 0.4f, -12.0f};

// Walks the path one name at a time from the root. For "Body/Chest" the first slash is at 4, so it
// looks up "Body" and restarts at 5; then no slash is left, the end is capped at 10 and it looks
// up "Chest". A missing name ends the walk with null, and an empty path gives the root itself.
GameObject* Find(GameObject& root, std::string_view path) {
    Transform* t = &root.transform();
    size_t start = 0;
    while (t && start < path.size()) {
        // Without the cap the last name would leave slash at npos, and start = slash + 1 would
        // wrap round to 0 and search the path again from its beginning.
        const size_t slash = std::min(path.find('/', start), path.size());
        t = t->Find(path.substr(start, slash - start));
        start = slash + 1;
    }
    return t ? &t->gameObject() : nullptr;
}

// The walk starts at the parent, so an object does not count as being under itself.
bool IsUnder(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// The size each rank was drawn at, floor to hood tip.
float RankHeight(const std::string& path) {
    // The rank is read from the end of the path. No rank name ends in another, so the order in
    // which the map is searched does not matter.
    const std::map<std::string, float> heights = {
        {"Baby", 3.6f}, {"Child", 4.0f}, {"Teen", 4.4f}, {"Adult", 4.8f}};
    for (const auto& [rank, height] : heights)
        if (path.ends_with(rank)) return height;
    // A path that ends in no known rank gets 0, which the height check cannot accept for a body of
    // real size, so a new rank has to be added to the table above.
    return 0.0f;
}

// Each test gets a world of its own and a list of the warnings and errors logged while it ran.
// Collecting them fails nothing by itself: a test that cares has to check that problems is empty.
class PetModels : public ::testing::Test {
protected:
    // Models are instantiated by path, so the bodies have to be registered before any test runs;
    // the items are needed too, for the skull that one test puts on. Once for the whole suite is
    // enough, as the tests share the registrations and not the world.
    static void SetUpTestSuite() {
        murkle::content::RegisterItemModels();
        murkle::content::RegisterPetModels();
    }
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The callback holds this fixture's address, so the handle is kept for TearDown, which
        // must unsubscribe before the fixture is gone. Plain log lines are let through; anything
        // more serious is kept, apart from the eye sheet's message.
        log_ = engine::Log::Subscribe([this](const engine::LogMessage& m) {
            // The eye sheet is other art's; without it the eyes log once each.
            if (m.type != engine::LogType::Log &&
                m.message.find("Eye sprite") == std::string_view::npos)
                problems.emplace_back(m.message);
        });
    }
    void TearDown() override {
        // The echo setting belongs to the log and not to this fixture, so it is turned back on
        // here for the tests that follow.
        engine::Log::Unsubscribe(log_);
        engine::Log::SetEcho(true);
    }

    // A body on the main scene's stage, its controller and eyes kept still so only the
    // animator moves it.
    GameObject* Place(const std::string& path) {
        // The quaternion is written w first, so this is no rotation at all: the pet keeps its
        // built facing, toward -z and the camera. An unknown path comes back as null for the
        // caller to assert on.
        GameObject* pet = world.Instantiate(path, nullptr, PetPlace, glm::quat(1, 0, 0, 0));
        if (!pet) return nullptr;
        pet->GetComponent<MurkleAnimationController>()->isCustomButtonObject = true;
        pet->GetComponent<EyeBehaviour>()->isCustomButtonObject = true;
        return pet;
    }
    Animator* Animate(GameObject& pet) {
        // A body is built without an animator controller, so a test that wants clips to play has
        // to call this before it steps the world.
        auto* a = pet.GetComponent<Animator>();
        a->SetController(murkle::content::PetAnimController());
        return a;
    }
    void Run(float seconds, float dt = 1.0f / 30.0f) {
        // The small slack keeps rounding in the summed time from adding a step. Run(0.1f) at 1/30
        // s makes three steps, at 0, 0.033 and 0.067; the sum then stands at about 0.1 and the
        // loop ends. Run(1.0f / 30.0f) is exactly one step.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            world.Step(dt);
    }

    engine::World world;
    std::vector<std::string> problems;

private:
    int log_ = 0;
};

// ---------------------------------------------------------------------------------------------

TEST_F(PetModels, PathsAreTheCloaksOfTheModelTable) {
    // The loader's model table and the list of registered bodies are kept apart, so a body added
    // to one only would either never be built or never be offered. Only keys with "_cloak_" in
    // them name bodies.
    murkle::AssetLoader loader;
    ASSERT_TRUE(loader.RunSetup());
    std::set<std::string> table;
    for (const auto& [key, path] : loader.modelResources)
        if (key.find("_cloak_") != std::string::npos) table.insert(path);
    const std::vector<std::string> paths = murkle::content::BodyModelPaths();
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()), table);
    // Comparing sets hides a path that is listed twice; the count of the list itself shows it.
    EXPECT_EQ(paths.size(), 22u);
    // Other tests take the first path to be the baby, the smallest body.
    EXPECT_EQ(paths.front(), "Prefabs/MurkleModels/Cloak_Baby");
}

// Bones are found by their full path, so renaming or moving one breaks this test even if the body
// looks the same. The whole check is repeated for each body path, since clips and controller are
// shared by them all.
TEST_F(PetModels, EveryBodyBuildsTheSharedSkeleton) {
    // Bones the clips animate and the look-at turns, and where each wearing point hangs.
    const char* const bones[] = {"Body",
                                 "Body/Cloak",
                                 "Body/Cloak/Hem",
                                 "Body/Chest",
                                 "Body/Chest/Head",
                                 "Body/Chest/Head/Face/EyeLeft",
                                 "Body/Chest/Head/Face/EyeRight",
                                 "Body/Chest/ArmL/HandL",
                                 "Body/Chest/ArmR/HandR",
                                 "Body/Chest/PlayItemSlot"};
    // The second name is the slot's direct parent. The rows are in the same order as the worn
    // array below and the slots array of the component; all three have to change together.
    const std::pair<const char*, const char*> slotBones[] = {
        {"skull", "Head"},  {"hat", "Head"},     {"horns", "Head"},
        {"pin", "Chest"},   {"glasses", "Head"}, {"neck", "Chest"},
        {"wings", "Chest"}, {"hand_R", "HandR"}, {"hand_L", "HandL"}};
    for (const std::string& path : murkle::content::BodyModelPaths()) {
        SCOPED_TRACE(path);
        GameObject* pet = world.Instantiate(path);
        ASSERT_NE(pet, nullptr);
        for (const char* bone : bones)
            EXPECT_NE(Find(*pet, bone), nullptr) << bone;

        // The pet's components on the root, in the order the game adds them.
        std::vector<size_t> order;
        const auto& comps = pet->components();
        // A component that is not on the root gets the index one past the end. The null check
        // below comes before the order checks, so these compare real positions.
        auto indexOf = [&](auto* c) {
            for (size_t i = 0; i < comps.size(); ++i)
                if (comps[i].get() == c) return i;
            return comps.size();
        };
        auto* animator = pet->GetComponent<Animator>();
        auto* controller = pet->GetComponent<MurkleAnimationController>();
        auto* eyes = pet->GetComponent<EyeBehaviour>();
        auto* slots = pet->GetComponent<MurkleCustomSlots>();
        ASSERT_TRUE(animator && controller && eyes && slots);
        EXPECT_LT(indexOf(animator), indexOf(controller));
        EXPECT_LT(indexOf(controller), indexOf(eyes));
        EXPECT_LT(indexOf(eyes), indexOf(slots));
        EXPECT_EQ(animator->controller(), nullptr);  // the loader gives it one
        EXPECT_TRUE(animator->lookAtSolver);

        // Touch shapes in the controller's order, on their named objects.
        const char* const shapes[] = {"Head", "Belly", "Scythe", "Hand"};
        // The index is the meaning of a shape: 0 head, 1 belly, 2 scythe, 3 hand. The touch tests
        // further down pick shapes by these numbers.
        for (size_t i = 0; i < 4; ++i) {
            ASSERT_TRUE(controller->colliders[i]) << shapes[i];
            EXPECT_EQ(controller->colliders[i]->gameObject().name, shapes[i]);
        }
        EXPECT_EQ(&controller->colliders[0]->gameObject(), Find(*pet, "Body/Chest/Head"));
        // The scythe's shape hangs below the right hand and the free hand's below the left, so
        // both follow the arms when a clip moves them. The head's shape is on the head bone
        // itself.
        EXPECT_TRUE(
            IsUnder(controller->colliders[2]->gameObject(), *Find(*pet, "Body/Chest/ArmR/HandR")));
        EXPECT_TRUE(
            IsUnder(controller->colliders[3]->gameObject(), *Find(*pet, "Body/Chest/ArmL/HandL")));
        ASSERT_TRUE(controller->playItemSlot);
        EXPECT_EQ(controller->playItemSlot.get(), Find(*pet, "Body/Chest/PlayItemSlot"));
        // The body must take some of a look-at turn, but less than half of it.
        EXPECT_GT(controller->bodyWeight, 0.0f);
        EXPECT_LT(controller->bodyWeight, 0.5f);
        EXPECT_GE(controller->clampWeight, 0.0f);
        EXPECT_LE(controller->clampWeight, 1.0f);

        // Eyes: the designer's pivots, each with its iris sprite first, left on the pet's left.
        ASSERT_EQ(eyes->eyeLeft.get(), Find(*pet, "Body/Chest/Head/Face/EyeLeft"));
        ASSERT_EQ(eyes->eyeRight.get(), Find(*pet, "Body/Chest/Head/Face/EyeRight"));
        for (GameObject* pivot : {eyes->eyeLeft.get(), eyes->eyeRight.get()}) {
            // The iris has to be the first child, because it is fetched by index 0 here and in the
            // socket test. Its picture is still empty when the body has just been built.
            ASSERT_GT(pivot->transform().childCount(), 0u);
            auto* iris = pivot->transform()
                             .GetChild(0)
                             ->gameObject()
                             .GetComponent<engine::render::SpriteRenderer>();
            ASSERT_NE(iris, nullptr);
            EXPECT_TRUE(iris->picture.empty());
        }
        // The pet faces -z, which puts its own left on the +x side of the world.
        EXPECT_GT(eyes->eyeLeft->transform().position().x,
                  eyes->eyeRight->transform().position().x);

        // Nine wearing points, named for their slots, on the bones they belong to.
        const std::array<ItemSlot*, 9> worn = {
            slots->skull.get(), slots->hat.get(),     slots->horns.get(),
            slots->pin.get(),   slots->glasses.get(), slots->neck.get(),
            slots->wings.get(), slots->hand_R.get(),  slots->hand_L.get()};
        // The named fields and the indexed array must lead to the same nine objects; code that
        // goes by number and code that goes by name would otherwise dress different places.
        for (size_t i = 0; i < 9; ++i) {
            ASSERT_NE(worn[i], nullptr) << slotBones[i].first;
            EXPECT_EQ(worn[i]->gameObject().name, slotBones[i].first);
            EXPECT_EQ(worn[i]->transform().parent()->gameObject().name, slotBones[i].second);
            EXPECT_EQ(slots->slots[i].get(), worn[i]);  // built when created
        }
    }
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PetModels, BodiesGrowWithRankAndFloatFacingTheCamera) {
    for (const std::string& path : murkle::content::BodyModelPaths()) {
        SCOPED_TRACE(path);
        GameObject* pet = world.Instantiate(path);
        ASSERT_NE(pet, nullptr);
        // The box starts inside out, so the first mesh met sets both corners. The pet is placed
        // without a position here, which lets y be read as the height above the floor.
        glm::vec3 lo(1e9f), hi(-1e9f);
        std::function<void(Transform&)> walk = [&](Transform& t) {
            // An ASSERT inside this lambda only leaves the lambda: the test is marked as failed
            // and the branch below that object is skipped, but the walk goes on with the others.
            if (auto* r = t.gameObject().GetComponent<engine::render::MeshRenderer>()) {
                ASSERT_TRUE(r->mesh);
                EXPECT_GT(r->mesh->triangleCount(), 0u);
                lo = glm::min(lo, r->worldBounds().min());
                hi = glm::max(hi, r->worldBounds().max());
            }
            for (Transform* child : t.children())
                walk(*child);
        };
        walk(pet->transform());
        const float height = RankHeight(path);
        EXPECT_NEAR(hi.y, height, 0.3f);
        EXPECT_GT(lo.y, 0.1f) << "a floating pet does not touch the floor";
        // The head sits 1.2 below the drawn height at every rank: 2.4 for a baby of 3.6 and 3.6
        // for an adult of 4.8.
        const glm::vec3 head = Find(*pet, "Body/Chest/Head")->transform().position();
        EXPECT_NEAR(head.y, height - 1.2f, 0.05f);
        // The face (and its eyes) is on the -z side, toward the camera.
        EXPECT_LT(Find(*pet, "Body/Chest/Head/Face/EyeLeft")->transform().position().z,
                  head.z - 0.4f);
    }
}

// The eyes look out of the face at rest, with their irises in front of the worn skull's
// sockets and turned to be seen from the camera.
TEST_F(PetModels, IrisesSitInTheWornSkullsSockets) {
    for (const std::string& path : {std::string("Prefabs/MurkleModels/Cloak_Baby"),
                                    std::string("Prefabs/MurkleModels/Cloak_Force_Adult")}) {
        SCOPED_TRACE(path);
        GameObject* pet = Place(path);
        ASSERT_NE(pet, nullptr);
        auto* slots = pet->GetComponent<MurkleCustomSlots>();
        // The sockets belong to the worn skull and not to the body, so a skull has to be put on
        // before they can be looked for.
        slots->skull->AddItem("Prefabs/Customisations/Objects/Skulls/Skull_Standard_Standard");
        ASSERT_TRUE(slots->skull->childObject);
        std::vector<glm::vec3> sockets;
        std::function<void(Transform&)> walk = [&](Transform& t) {
            if (t.gameObject().name == "Eye Socket") sockets.push_back(t.position());
            for (Transform* child : t.children())
                walk(*child);
        };
        walk(slots->skull->childObject->transform());
        // Exactly two, since the nearest-socket choice below reads both entries by index.
        ASSERT_EQ(sockets.size(), 2u);

        auto* eyes = pet->GetComponent<EyeBehaviour>();
        eyes->LookAhead();
        for (GameObject* pivot : {eyes->eyeLeft.get(), eyes->eyeRight.get()}) {
            const glm::vec3 forward = pivot->transform().rotation() * glm::vec3(0, 0, 1);
            // An eye pivot looks along its own +z, unlike the head, whose face is on -z. A world z
            // below -0.99 means that it points at most about 8 degrees away from straight out of
            // the face.
            EXPECT_LT(forward.z, -0.99f) << "at rest an eye looks out of the face";
            Transform& iris = *pivot->transform().GetChild(0);
            const glm::vec3 at = iris.position();
            // The walk gives the sockets in tree order, which says nothing about left or right, so
            // each iris is matched with the nearer one.
            const glm::vec3 socket = glm::distance(at, sockets[0]) < glm::distance(at, sockets[1])
                                         ? sockets[0]
                                         : sockets[1];
            // Only x and y are compared, as they appear from the front; the depth has a check of
            // its own on the next line.
            EXPECT_LT(glm::distance(glm::vec2(at), glm::vec2(socket)), 0.05f);
            EXPECT_LT(at.z, socket.z) << "the iris is in front of its socket";
            // A sprite shows its -z side: that side faces the camera.
            EXPECT_LT((iris.rotation() * glm::vec3(0, 0, -1)).z, -0.99f);
            // Looking far up and to either side, it stays inside the socket and in front of it.
            for (const glm::vec3 far :
                 {glm::vec3(-6, 4, -3), glm::vec3(6, 4, -3), glm::vec3(0, -6, -3)}) {
                // The iris hangs off the pivot, so turning the pivot also shifts the iris. This is
                // what could carry it out of the socket, hence the slightly wider limit of 0.06
                // against 0.05 at rest.
                pivot->transform().LookAt(pivot->transform().position() + far);  // as the eyes do
                const glm::vec3 looking = iris.position();
                EXPECT_LT(glm::distance(glm::vec2(looking), glm::vec2(socket)), 0.06f);
                EXPECT_LT(looking.z, socket.z);
            }
            eyes->LookAhead();
        }
    }
}

// Touches are tested head, belly, scythe, hand in turn: a finger on the middle of each shape
// must not be taken by one tested before it.
TEST_F(PetModels, TouchShapesStayApartOnScreen) {
    for (const std::string& path : murkle::content::BodyModelPaths()) {
        SCOPED_TRACE(path);
        GameObject* pet = Place(path);
        ASSERT_NE(pet, nullptr);
        Animate(*pet);
        // A few steps let the animator pose the body, so the bounds are those of the idle pose and
        // not of the pose it was built in.
        Run(0.1f);
        const auto& shapes = pet->GetComponent<MurkleAnimationController>()->colliders;
        for (size_t i = 0; i < 4; ++i) {
            const glm::vec3 target = shapes[i]->bounds().center;
            // The ray runs from the camera through the middle of the shape, as a finger placed
            // there would. The pet stands about 12 units away, so a reach of 20 goes well past it.
            const engine::physics::Ray ray(Camera, target - Camera);
            engine::physics::RaycastHit hit;
            EXPECT_TRUE(shapes[i]->Raycast(ray, 20.0f, hit)) << shapes[i]->gameObject().name;
            // Only the shapes asked earlier matter. For the scythe, index 2, these are the head
            // and the belly; the hand may lie over it, because the scythe is asked first and wins.
            for (size_t before = 0; before < i; ++before)
                EXPECT_FALSE(shapes[before]->Raycast(ray, 20.0f, hit))
                    << shapes[i]->gameObject().name << " is covered by "
                    << shapes[before]->gameObject().name;
        }
        // The step after Destroy gives the world a frame to clear this pet before the next one
        // takes the same place.
        world.Destroy(pet);
        Run(1.0f / 30.0f);
    }
}

// A finger held still where a touch shape was keeps touching it for five seconds while the pet
// floats up and down and plays what that touch plays: the rub for the belly, the lean into the
// pat for the head, its idle for the scythe and the hand.
TEST_F(PetModels, AStillFingerKeepsEachShapeForFiveSecondsOfWobbling) {
    for (const std::string& path : murkle::content::BodyModelPaths()) {
        SCOPED_TRACE(path);
        for (size_t shape = 0; shape < 4; ++shape) {
            // Place is not used here: it would hold the controller still, and this test needs the
            // controller's own movement, such as the lean into a pat, to act on the shapes.
            GameObject* pet = world.Instantiate(path, nullptr, PetPlace, glm::quat(1, 0, 0, 0));
            ASSERT_NE(pet, nullptr);
            Animator* animator = Animate(*pet);
            auto* controller = pet->GetComponent<MurkleAnimationController>();
            Run(0.1f);
            const auto& shapes = controller->colliders;
            // The finger's place is taken once, before the touch starts. From then on the ray is
            // fixed and only the shape moves, so any drift in the clips or the lean counts against
            // the shape.
            const glm::vec3 finger = shapes[shape]->bounds().center;
            const engine::physics::Ray ray(Camera, finger - Camera);
            if (shape == 1) animator->SetTrigger("BellyStart");
            if (shape == 0)
                controller->currHeadBehaviourFunction =
                    &MurkleAnimationController::HeadMoveToGetPat;
            float lost = 0.0f;  // seconds off the shape
            // 150 steps of 1/30 s are the five seconds. The time lost only grows on a miss, so
            // comparing it with exactly 0 is sound: one missed frame already gives 0.033 and
            // fails.
            for (int frame = 0; frame < 150; ++frame) {
                world.Step(1.0f / 30.0f);
                engine::physics::RaycastHit hit;
                if (!shapes[shape]->Raycast(ray, 20.0f, hit)) lost += 1.0f / 30.0f;
            }
            EXPECT_EQ(lost, 0.0f) << shapes[shape]->gameObject().name << " slipped away";
            world.Destroy(pet);
            Run(1.0f / 30.0f);
        }
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(PetModels, ControllerHasTheGamesParametersAndStates) {
    // The game sets these parameters by name, so both name and kind are part of the contract
    // between the controller and the game code.
    const auto controller = murkle::content::PetAnimController();
    ASSERT_NE(controller, nullptr);
    using engine::anim::ParameterKind;
    const std::pair<const char*, ParameterKind> parameters[] = {
        {"EmotionState", ParameterKind::Float},     {"Reaction", ParameterKind::Float},
        {"ReapMenu", ParameterKind::Float},         {"PlayMenu", ParameterKind::Float},
        {"ObjectTypeBlend", ParameterKind::Float},  {"WatchItemBlend", ParameterKind::Float},
        {"Idle", ParameterKind::Trigger},           {"Greeting", ParameterKind::Trigger},
        {"Interact", ParameterKind::Trigger},       {"BellyStart", ParameterKind::Trigger},
        {"BellyEnd", ParameterKind::Trigger},       {"HighFiveInto", ParameterKind::Trigger},
        {"HighFiveDone", ParameterKind::Trigger},   {"HighFiveFail", ParameterKind::Trigger},
        {"GoToSleep", ParameterKind::Trigger},      {"Wake", ParameterKind::Trigger},
        {"SelectedObject", ParameterKind::Trigger}, {"PutBack", ParameterKind::Trigger},
        {"Received", ParameterKind::Trigger},       {"NotReceived", ParameterKind::Trigger},
        {"Sandbag", ParameterKind::Trigger},        {"CustomEquip", ParameterKind::Trigger},
        {"Surprise", ParameterKind::Trigger}};
    for (const auto& [name, kind] : parameters) {
        const int i = controller->FindParameter(name);
        // A missing name gives a negative index, so this has to stop the test before the index is
        // used on the next line.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(controller->parameters[i].kind, kind) << name;
    }
    ASSERT_EQ(controller->layers.size(), 1u);
    // The look-at turn is applied in the layer's IK pass; with that off the head would not follow
    // anything.
    EXPECT_TRUE(controller->layers[0].ikPass);
    EXPECT_GE(controller->FindState(0, "BellyRubLoop"), 0);
    EXPECT_GE(controller->FindState(0, "Sleeping"), 0);
    for (const auto& clip : controller->clips)
        EXPECT_GT(clip->length, 0.0f) << clip->name;
    EXPECT_TRUE(controller->clips.front()->loop) << "the first clip is the idle loop";
}

// One move in a story: set a float, fire a trigger, wait, then compare the state. An empty name
// skips that part, so {"", "", 0, 1.5f, "Idle"} just waits 1.5 s. Floats keep their value over
// later steps: ReapMenu stays 1 after it is set, which is why Reap returns to ReapReady and not to
// Idle until a step sets it to 0.
struct Step {
    const char* trigger;  // or "" for none
    const char* floatName;
    float value;
    // The wait has to end inside the expected state, so these times depend on the lengths of clips
    // and transitions; changing a clip may mean changing them.
    float seconds;
    const char* state;  // expected afterwards
};

// Sequences of what the game sets and the state the pet is in after a while.
const std::vector<std::pair<const char*, std::vector<Step>>> Stories = {
    {"idle reaction", {{"Idle", "Reaction", 2, 0.4f, "IdleReaction"}, {"", "", 0, 1.5f, "Idle"}}},
    {"greeting", {{"Greeting", "Reaction", 3, 0.4f, "Greeting"}, {"", "", 0, 2.5f, "Idle"}}},
    {"climax", {{"Interact", "Reaction", 4, 0.3f, "Climax"}, {"", "", 0, 2.0f, "Idle"}}},
    {"belly rub",
     {{"BellyStart", "", 0, 0.2f, "BellyRubInto"},
      {"", "", 0, 0.6f, "BellyRubLoop"},
      {"", "", 0, 2.0f, "BellyRubLoop"},
      {"BellyEnd", "", 0, 0.3f, "BellyRubOut"},
      {"", "", 0, 1.0f, "Idle"}}},
    {"belly climax",
     {{"BellyStart", "", 0, 1.0f, "BellyRubLoop"},
      {"BellyEnd", "", 0, 0.3f, "BellyRubOut"},
      {"Interact", "Reaction", 3, 0.3f, "Climax"}}},
    {"high five",
     {{"HighFiveInto", "", 0, 0.3f, "HighFiveRaise"},
      {"", "", 0, 1.0f, "HighFiveWait"},
      {"HighFiveDone", "", 0, 0.3f, "HighFiveSlap"},
      {"", "", 0, 1.5f, "Idle"}}},
    {"missed high five",
     {{"HighFiveInto", "", 0, 1.0f, "HighFiveWait"},
      {"HighFiveFail", "", 0, 0.4f, "HighFiveDroop"},
      {"", "", 0, 2.0f, "Idle"}}},
    {"sleep",
     {{"GoToSleep", "", 0, 0.4f, "LieDown"},
      {"", "", 0, 2.0f, "Sleeping"},
      {"", "", 0, 5.0f, "Sleeping"},
      {"Wake", "", 0, 0.4f, "WakeUp"},
      {"", "", 0, 2.0f, "Idle"}}},
    {"reap menu",
     {{"", "ReapMenu", 1, 0.5f, "ReapReady"},
      {"Interact", "", 0, 0.3f, "Reap"},
      {"", "", 0, 2.0f, "ReapReady"},
      {"", "ReapMenu", 0, 0.5f, "Idle"}}},
    {"play: catch",
     {{"", "PlayMenu", 1, 0.5f, "PlayReady"},
      {"SelectedObject", "ObjectTypeBlend", 1, 0.3f, "ReachItem"},
      {"", "", 0, 1.0f, "WatchItem"},
      {"Received", "", 0, 0.3f, "CatchHug"},
      {"", "", 0, 2.5f, "PlayReady"},
      {"", "PlayMenu", 0, 0.5f, "Idle"}}},
    {"play: put back",
     {{"", "PlayMenu", 1, 0.5f, "PlayReady"},
      {"SelectedObject", "", 0, 1.0f, "WatchItem"},
      {"PutBack", "", 0, 0.3f, "PutDown"},
      {"", "", 0, 1.5f, "PlayReady"}}},
    {"play: sandbag",
     {{"", "PlayMenu", 1, 0.5f, "PlayReady"},
      {"SelectedObject", "WatchItemBlend", 1, 1.0f, "WatchItem"},
      {"Sandbag", "", 0, 0.2f, "Punch"},
      {"NotReceived", "", 0, 0.3f, "HeadShake"},
      {"", "", 0, 1.5f, "WatchItem"},
      {"Sandbag", "", 0, 0.2f, "Punch"},
      {"Interact", "", 0, 0.3f, "SandbagWin"},
      {"Received", "", 0, 0.5f, "Idle"},
      {"", "", 0, 0.5f, "PlayReady"}}},
    {"custom equip", {{"CustomEquip", "", 0, 0.4f, "Proud"}, {"", "", 0, 2.5f, "Idle"}}},
    {"surprise", {{"Surprise", "", 0, 0.3f, "JumpBack"}, {"", "", 0, 2.0f, "Idle"}}},
};

TEST_F(PetModels, TriggersReachTheirStates) {
    for (const auto& [story, steps] : Stories) {
        SCOPED_TRACE(story);
        // Each story gets a new pet, so a float or an unused trigger from one story cannot steer
        // the next.
        GameObject* pet = Place("Prefabs/MurkleModels/Cloak_Chase_Teen");
        ASSERT_NE(pet, nullptr);
        Animator* a = Animate(*pet);
        Run(0.2f);
        ASSERT_EQ(a->GetCurrentStateName(), "Idle");
        for (const Step& step : steps) {
            // The float goes in before the trigger, so that the blend value is already there when
            // the transition starts: with Reaction at 2 first, Idle leads into reaction 2 and not
            // into the one set before.
            if (*step.floatName) a->SetFloat(step.floatName, step.value);
            if (*step.trigger) a->SetTrigger(step.trigger);
            Run(step.seconds);
            EXPECT_EQ(a->GetCurrentStateName(), step.state)
                << "after " << (*step.trigger ? step.trigger : step.floatName);
        }
        world.Destroy(pet);
        Run(1.0f / 30.0f);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();  // every clip found its bones
}

TEST_F(PetModels, ClipsCallTheirEvents) {
    struct Case {
        const char* trigger;
        float reaction;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"Interact", 5, {"CallScytheSound"}},
        {"Greeting", 3, {"CallGreetingSound"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        GameObject* pet = Place("Prefabs/MurkleModels/Cloak_Baby");
        Animator* a = Animate(*pet);
        std::vector<std::string> heard;
        // The name is captured by value and the list by reference. The list is declared inside the
        // loop, so the pet is destroyed below before the list goes out of scope.
        for (const std::string& name : c.events)
            a->OnEvent(name, [&heard, name](const engine::anim::AnimationEvent&) {
                heard.push_back(name);
            });
        Run(0.2f);
        a->SetFloat("Reaction", c.reaction);
        a->SetTrigger(c.trigger);
        Run(2.0f);
        // Comparing whole lists also catches an event that is called twice, not only one that is
        // missing.
        EXPECT_EQ(heard, c.events);
        world.Destroy(pet);
        Run(1.0f / 30.0f);
    }
}

// ---------------------------------------------------------------------------------------------

// The head's forward (-z) as yaw and pitch in degrees, in the world.
glm::vec2 Facing(const Transform& t) {
    // Both signs are turned so that facing -z is zero: (0, 0, -1) gives atan2(0, 1), yaw 0, and
    // (-1, 0, 0) gives atan2(1, 0), yaw 90. The clamp is there because rounding can push y just
    // past 1, where asin gives no number.
    const glm::vec3 f = t.rotation() * glm::vec3(0, 0, -1);
    return glm::degrees(glm::vec2(std::atan2(-f.x, -f.z), std::asin(std::clamp(f.y, -1.0f, 1.0f))));
}

TEST_F(PetModels, LookAtTurnsTheHeadWithinItsLimitEachFrameAfresh) {
    GameObject* pet = Place("Prefabs/MurkleModels/Cloak_Neutral_Child");
    ASSERT_NE(pet, nullptr);
    Animator* a = Animate(*pet);
    // The controller's hook would set weights of its own in the IK pass, over those under test.
    a->onAnimatorIK = nullptr;  // the weights below, not the controller's
    a->speed = 0.0f;            // a still pose: the turn alone moves the head
    Transform& head = Find(*pet, "Body/Chest/Head")->transform();
    Transform& chest = Find(*pet, "Body/Chest")->transform();
    Run(0.1f);
    // All later angles are differences from this pose, so a tilt in the idle pose does not count
    // as a turn. It has to be read before any weight is set.
    const glm::vec2 rest = Facing(head), chestRest = Facing(chest);

    // The ranges follow from the target. (-2, 0, -10) lies atan2(2, 10) = 11.3 degrees to the
    // side, so full weight must give 10 to 12 and half weight, 5.7, must give 5 to 7. (-10, 0, -2)
    // lies at 78.7 degrees, beyond what body and head can turn together, so the clamp decides the
    // result.
    struct Case {
        const char* what;
        glm::vec3 target;  // from the head
        float weight, clamp;
        float minYaw, maxYaw;  // of the head's turn, degrees (toward -x is positive)
    };
    const Case cases[] = {
        {"a little to the side, all the way", {-2, 0, -10}, 1.0f, 0.5f, 10.0f, 12.0f},
        {"half weight, half way", {-2, 0, -10}, 0.5f, 0.5f, 5.0f, 7.0f},
        // The body turns up to 22 degrees, the head up to 45 (clamp 0.5) or 20 (clamp 1) more.
        {"far to the side, clamped", {-10, 0, -2}, 1.0f, 0.5f, 60.0f, 67.5f},
        {"behind, clamped harder", {-10, 0, 8}, 1.0f, 1.0f, 38.0f, 42.5f},
        {"no weight, no turn", {-10, 0, -2}, 0.0f, 0.5f, -0.1f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The arguments after the weight are the shares of body, head and eyes, then the clamp.
        // The body gets a quarter, the head all of what is left and the eyes nothing.
        a->SetLookAtWeight(c.weight, 0.25f, 1.0f, 0.0f, c.clamp);
        a->SetLookAtPosition(head.position() + c.target);
        Run(1.0f / 30.0f);
        // Read after a single step, which shows that the turn is there at once and does not ease
        // in.
        const float once = Facing(head).x - rest.x;
        EXPECT_GE(once, c.minYaw);
        EXPECT_LE(once, c.maxYaw);
        EXPECT_GE(Facing(chest).x - chestRest.x, -0.1f);
        EXPECT_LE(Facing(chest).x - chestRest.x, once + 0.1f) << "the body takes the smaller share";
        // Fifteen more steps with the same target. If each frame turned the head from where the
        // last one left it, an 11 degree turn would keep growing; it has to start from the
        // animated pose each time.
        Run(0.5f);
        EXPECT_NEAR(Facing(head).x - rest.x, once, 0.5f) << "turns do not pile up";
    }
}

}  // namespace

namespace {

// At phone size the pet's state shows beside it: a "Zzz" rising from the hood while it sleeps,
// a twinkle beside its head at its happiest mood, neither otherwise; all clear of the face.
TEST_F(PetModels, ASleepingPetShowsZzzAndTheHappiestATwinkle) {
    // The mood is read from the game's shared data, so a GameControl with a session must exist
    // before the pet is stepped. Loading is turned off so that the moods come from the cases
    // below.
    auto* gc = world.CreateObject("GameControl")->AddComponent<murkle::GameControl>();
    murkle::InstallSession(*gc);
    gc->loadSavedData = false;
    // Sleep goes before mood: asleep at mood 4 shows the Zs and no twinkle.
    const struct {
        bool asleep;
        int32_t mood;
        bool zs, twinkle;
    } cases[] = {{false, 2, false, false},
                 {true, 4, true, false},
                 {false, 4, false, true},
                 {true, 1, true, false}};
    // One pet goes through all the cases in turn, so the test also sees signs go away: the Zs of
    // the second case must be gone in the third, and the twinkle of the third in the fourth.
    GameObject* pet = Place(murkle::content::BodyModelPaths().front());
    ASSERT_NE(pet, nullptr);
    auto* controller = pet->GetComponent<MurkleAnimationController>();
    const GameObject* face = Find(*pet, "Body/Chest/Head/Face");
    ASSERT_NE(face, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "asleep " << c.asleep << " mood " << c.mood);
        controller->isSleeping = c.asleep;
        gc->murkleData.emotionalState = c.mood;
        Run(0.5f);
        int zs = 0, twinkles = 0;
        std::function<void(Transform&)> walk = [&](Transform& t) {
            const GameObject& o = t.gameObject();
            // A sign may stay in the tree while switched off, so only objects active up to the
            // root count as shown.
            if (o.activeInHierarchy() && (o.name == "SleepZ" || o.name == "HappyTwinkle")) {
                (o.name == "SleepZ" ? zs : twinkles) += 1;
                // Depth is left out, since the camera looks along z: a sign floating right in
                // front of the face would be far from it in space and still cover it on screen.
                EXPECT_GT(
                    glm::distance(glm::vec2(t.position()), glm::vec2(face->transform().position())),
                    0.5f)
                    << o.name << " keeps off the face";
            }
            for (Transform* child : t.children())
                walk(*child);
        };
        walk(pet->transform());
        // Only whether a sign shows is checked; the number of Zs in the air at that moment is left
        // open.
        EXPECT_EQ(zs > 0, c.zs);
        EXPECT_EQ(twinkles > 0, c.twinkle);
    }
}

}  // namespace
