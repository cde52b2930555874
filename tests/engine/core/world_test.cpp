// The engine semantics the game's rules are written against: lifecycle order, deferred
// destroy, unique components, timed sequences and their timing, scene loads, random bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine {
namespace {

// Drives a World by hand, one Step at a time, and checks what its components saw. Probe components
// append their callbacks to this one list, which the tests compare with an expected order; SetUp
// empties it so that nothing carries over between tests. Sequencer keeps its own log with frame
// numbers, because its tests are about timing. Object pointers stay readable after Destroy only
// until the next Step, which frees the memory. The closing tests cover Random and Transform
// without the list.
std::vector<std::string> calls;

struct Probe : Component {
    std::string id = "p";
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void FixedUpdate() override { calls.push_back(id + ".Fixed"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".Late"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { calls.push_back(id + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { calls.push_back(id + ".Quit"); }
};

// Lower orders run first, and a plain Probe declares none. Early can therefore be created after a
// Probe and still come before it in each phase.
struct Early : Probe {
    static constexpr int ExecutionOrder = -100;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // On an active object AddComponent runs Awake and OnEnable before it returns, so those two are
    // logged under the default id "p". Tests that look at later callbacks clear the list after
    // calling this.
    Probe* Make(World& w, const std::string& id) {
        auto* p = w.CreateObject(id)->AddComponent<Probe>();
        p->id = id;
        return p;
    }
};

TEST_F(WorldTest, LifecycleRunsInItsDocumentedOrder) {
    World w;
    auto* a = Make(w, "a");
    auto* early = w.CreateObject("e")->AddComponent<Early>();
    early->id = "e";
    calls.clear();
    w.Step(0.02f);
    // Start by execution order, one fixed step, then Update and LateUpdate.
    const std::vector<std::string> first{"e.Start",  "a.Start",  "e.Fixed", "a.Fixed",
                                         "e.Update", "a.Update", "e.Late",  "a.Late"};
    EXPECT_EQ(calls, first);
    calls.clear();
    w.Destroy(&a->gameObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(a->destroyed()) << "destroy shows at once; the memory goes at the frame's end";
    calls.clear();
    w.Step(0.01f);  // no fixed step: only 0.01 s accumulated since the last one
    EXPECT_EQ(calls, (std::vector<std::string>{"e.Update", "e.Late"}));
    w.SendApplicationPause(true);
    w.SendApplicationQuit();
    // Only "e" is left to answer, and its Pause entry was logged before this one.
    EXPECT_EQ(calls.back(), "e.Quit");
}

TEST_F(WorldTest, AwakeWaitsForActivationAndEnableFollowsIt) {
    World w;
    GameObject* parent = w.CreateObject("parent");
    // The parent must be inactive before the component is added, or Awake would run at once under
    // the default id.
    parent->SetActive(false);
    GameObject* child = w.CreateObject("c", &parent->transform());
    child->AddComponent<Probe>()->id = "c";
    EXPECT_TRUE(calls.empty()) << "inactive objects get no callbacks";
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    // Switching the parent off changes the child's effective state but leaves its own flag set,
    // which is why the child came back by itself when the parent was switched on.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(WorldTest, HandlesReadNullOnceTheTargetIsDestroyed) {
    World w;
    Probe* p = Make(w, "p");
    ObjectRef<Probe> ref(p);
    ObjectRef<GameObject> objectRef(&p->gameObject());
    EXPECT_EQ(ref.get(), p);
    w.Destroy(&p->gameObject());
    // Handles go null at the Destroy call, not when the memory is freed in the next Step.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    w.Step(0.016f);
    Probe* q = Make(w, "q");  // may reuse the slot: the old handle must stay null
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ObjectRef<Probe>(q));
}

// UniqueAwake returns false for a later instance and destroys its object, so a component of this
// kind must leave Awake at that point. The update count shows which instance stays alive.
struct Single : Component {
    int updates = 0;
    void Awake() override {
        if (!UniqueAwake(this)) return;
    }
    void Update() override { ++updates; }
};

TEST_F(WorldTest, UniqueComponentsKeepTheFirstInstance) {
    World w;
    auto* first = w.CreateObject("one")->AddComponent<Single>();
    auto* second = w.CreateObject("two")->AddComponent<Single>();
    EXPECT_EQ(UniqueInstance<Single>(), first);
    EXPECT_TRUE(second->gameObject().destroyed());
    w.Step(0.016f);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(w.Find("two"), nullptr);
}

struct Sequencer : Component {
    std::vector<std::pair<std::string, uint64_t>> log;  // what happened, on which frame
    void Note(const std::string& what) { log.emplace_back(what, world().frameCount()); }
    // StartRoutine runs this up to the first wait before it returns, so "begin" carries the frame
    // of the caller.
    Routine Waits() {
        Note("begin");
        co_await Wait(0.5f);
        Note("after 0.5");
        co_await Wait(0.0f);
        Note("after 0");
        co_await NextFrame();
        Note("next frame");
        // Awaiting another routine starts it at once, but this one resumes a frame after it ends,
        // not in the same frame.
        co_await Child();
        Note("after child");
    }
    Routine Child() {
        co_await NextFrame();
        Note("child");
    }
};

TEST_F(WorldTest, SequencesWaitByAccumulatedFrameTime) {
    World w;
    auto* s = w.CreateObject("s")->AddComponent<Sequencer>();
    w.Step(0.1f);  // frame 1
    s->StartRoutine(s->Waits());
    for (int i = 0; i < 12; ++i)
        w.Step(0.1f);  // frames 2..13
    // Started after frame 1, the half second is filled by five steps of 0.1 s, frames 2 to 6. A
    // wait of zero still costs one frame, hence 7, and NextFrame gives 8. The child begins on 8
    // and ends on 9, and its caller goes on at 10.
    const std::vector<std::pair<std::string, uint64_t>> expected{
        {"begin", 1},      {"after 0.5", 6}, {"after 0", 7},
        {"next frame", 8}, {"child", 9},     {"after child", 10}};
    EXPECT_EQ(s->log, expected);
}

TEST_F(WorldTest, SequencesStopWithTheirObjectButNotWhenDisabled) {
    World w;
    auto* s = w.CreateObject("s")->AddComponent<Sequencer>();
    const RoutineHandle h = s->StartRoutine(s->Waits());
    s->SetEnabled(false);
    for (int i = 0; i < 6; ++i)
        w.Step(0.1f);
    // Five steps reach "after 0.5" and the sixth reaches "after 0", which with "begin" makes three
    // entries.
    EXPECT_EQ(s->log.size(), 3u) << "a disabled component's sequences go on";
    s->gameObject().SetActive(false);
    EXPECT_FALSE(h.running());
    // Six more steps would be enough to finish the remaining waits if the sequence were still
    // alive.
    for (int i = 0; i < 6; ++i)
        w.Step(0.1f);
    EXPECT_EQ(s->log.size(), 3u);
    EXPECT_FALSE(s->StartRoutine(s->Waits())) << "cannot start on an inactive object";
}

// Destroy is called from inside the running sequence, so the coroutine's own state must survive
// until the next co_await suspends it. After that it must never be resumed.
struct SelfDestroyer : Component {
    Routine Go() {
        co_await NextFrame();
        world().Destroy(&gameObject());
        co_await NextFrame();
        ADD_FAILURE() << "a sequence must not run after its object is destroyed";
    }
};

TEST_F(WorldTest, ASequenceMayDestroyItsOwnObject) {
    World w;
    auto* s = w.CreateObject("s")->AddComponent<SelfDestroyer>();
    s->StartRoutine(s->Go());
    for (int i = 0; i < 4; ++i)
        w.Step(0.1f);
    EXPECT_EQ(w.objects().size(), 0u);
}

TEST_F(WorldTest, SceneLoadsBetweenFramesAndKeepsMarkedObjects) {
    World w;
    std::vector<std::string> loaded;
    w.RegisterScene("A", [&](World& world) {
        auto* p = world.CreateObject("inA")->AddComponent<Probe>();
        p->id = "inA";
    });
    w.RegisterScene("B", [&](World& world) {
        auto* p = world.CreateObject("inB")->AddComponent<Probe>();
        p->id = "inB";
    });
    // The callback writes to the shared list as well, so its place among the component callbacks
    // can be checked.
    w.SubscribeSceneLoaded([&](const std::string& name) {
        loaded.push_back(name);
        calls.push_back("loaded " + name);
    });
    auto* kept = Make(w, "kept");
    kept->gameObject().DontDestroyOnLoad();
    w.LoadScene("A");
    EXPECT_EQ(w.Find("inA"), nullptr) << "a load waits for the next frame";
    calls.clear();
    w.Step(0.016f);
    ASSERT_NE(w.Find("inA"), nullptr);
    // The id is set after AddComponent, yet Awake already logs "inA": callbacks are held back
    // until the scene's builder has returned.
    EXPECT_EQ(calls[0], "inA.Awake");
    EXPECT_EQ(calls[2], "loaded A") << "after the scene's creation callbacks, before Start";
    w.LoadScene("B");
    calls.clear();
    w.Step(0.016f);
    // The old scene's objects are torn down before the new scene's callbacks run.
    EXPECT_EQ(calls[0], "inA.OnDisable");
    EXPECT_EQ(calls[1], "inA.OnDestroy");
    EXPECT_EQ(w.Find("inA"), nullptr);
    EXPECT_NE(w.Find("kept"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));
    w.LoadScene("Nowhere");  // logged, ignored
    w.Step(0.016f);
    EXPECT_EQ(w.activeScene(), "B");
}

TEST_F(WorldTest, TemplatesBuildWholeBeforeAwake) {
    World w;
    // Starts at -1 so that an Awake that never ran, or ran before the pointer below was set,
    // differs from 0, where it ran but found no child.
    int seenSiblings = -1;
    struct Looker : Component {
        int* seen = nullptr;
        void Awake() override {
            if (seen) *seen = gameObject().GetComponentInChildren<Probe>() ? 1 : 0;
        }
    };
    Resources::Shared().RegisterTemplate("Test/Thing", [&](GameObject& root) {
        root.AddComponent<Looker>()->seen = &seenSiblings;
        root.world().CreateObject("child", &root.transform())->AddComponent<Probe>();
    });
    GameObject* made =
        w.Instantiate("Test/Thing", nullptr, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Thing");
    EXPECT_EQ(seenSiblings, 1);
    // The child has no offset of its own, so it reads the pose given to the root.
    EXPECT_EQ(made->transform().GetChild(0)->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(w.Instantiate("Test/Missing"), nullptr);

    // Without a pose, a copy keeps the pose its template gave it, under its parent.
    Resources::Shared().RegisterTemplate("Test/Placed", [](GameObject& root) {
        root.transform().localPosition = {0, 1, 0};
    });
    GameObject* holder = w.CreateObject("holder");
    holder->transform().localPosition = {5, 0, 0};
    EXPECT_EQ(w.Instantiate("Test/Placed", &holder->transform())->transform().position(),
              glm::vec3(5, 1, 0));
    EXPECT_EQ(w.Instantiate("Test/Placed")->transform().position(), glm::vec3(0, 1, 0));
}

TEST(RandomTest, IntegerDrawsExcludeTheUpperBound) {
    Random r(42);
    std::vector<int> seen(8, 0);
    for (int i = 0; i < 5000; ++i) {
        const int v = r.Range(1, 6);
        // These checks end the test on failure, so they must come before v is used as an index.
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        ++seen[static_cast<size_t>(v)];
        const int back = r.Range(30, -70);  // reversed bounds are swapped
        ASSERT_GE(back, -70);
        ASSERT_LE(back, 29);
        const float f = r.Range(8.0f, 1.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 8.0f);
    }
    for (int v = 1; v <= 5; ++v)
        EXPECT_GT(seen[static_cast<size_t>(v)], 800);
    // An empty range returns its bound.
    EXPECT_EQ(r.Range(3, 3), 3);
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "seeded runs repeat";
}

TEST(TransformTest, EulerAnglesReadBackInZeroTo360) {
    World w;
    Transform& t = w.CreateObject("t")->transform();
    t.SetLocalEulerAngles({0, 180, 0});
    // The same rotation can be written as (180, 0, 180), so this fixes which form is read back.
    EXPECT_NEAR(t.localEulerAngles().y, 180.0f, 1e-3);
    t.SetLocalEulerAngles({-30, 0, 0});
    EXPECT_NEAR(t.localEulerAngles().x, 330.0f, 1e-3);
    t.SetLocalEulerAngles({0, 0, 0});
    // Compared exactly, because a tiny negative rounding error wrapped into the range would read
    // as nearly 360.
    EXPECT_EQ(t.localEulerAngles(), glm::vec3(0.0f));
    // Three different angles expose a mismatch in rotation order between setting and reading.
    t.SetLocalEulerAngles({10, 20, 30});
    const glm::vec3 e = t.localEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

}  // namespace
}  // namespace engine
