// The running game world: every scene object, the frame loop, scenes, time, the random
// generator, the device clock, the shared services and the unique components. One World is
// current at a time (constructing one makes it current until it is destroyed); a program that
// never makes one gets a default world. Tests make their own for a fresh start.
//
// One frame (Step), in this order:
//   1. a scene load asked for during the last frame: the old scene's objects are disabled and
//      destroyed (kept objects stay), the new scene is built, all its Awake and OnEnable calls
//      run, then the scene-loaded listeners;
//   2. Start of every component that has not started, by execution order;
//   3. in 0.02 s steps for the time accumulated (at most 8): FixedUpdate, then the fixed hooks
//      (physics and its contact callbacks);
//   4. Update; 5. timed sequences; 6. LateUpdate; 7. the late hooks (animation), draw hook;
//   8. end-of-frame sequences; 9. delayed destroys that are due; 10. freeing destroyed objects;
//   11. a clock that follows the frames moves on by the frame's time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

namespace engine {

// The device's local wall clock. The headless host uses a settable one that runs with the
// frames; the desktop host reads the system clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    virtual void Advance(TimeSpan) {}  // a clock that follows game frames moves here
};

class SystemClock final : public Clock {
public:
    DateTime Now() const override { return DateTime::NowFromSystem(); }
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Advance(TimeSpan span) override { now_ = now_ + span; }
    void Set(DateTime t) { now_ = t; }

private:
    DateTime now_;
};

class World {
public:
    static constexpr float FixedDeltaTime = 0.02f;
    static constexpr float MaxDeltaTime = 1.0f / 3.0f;  // frame time is clamped after a stall
    static constexpr int MaxFixedSteps = 8;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();

    // ---- objects ----
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // A copy of the template registered under path; nullptr (and an error logged) if none.
    // Without a pose the copy keeps the pose its template gave it, relative to the parent (or
    // the world); with one it is placed there in world space.
    GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view templatePath, Transform* parent,
                            const glm::vec3& position, const glm::quat& rotation);
    void Destroy(GameObject* object);
    void Destroy(GameObject* object, float delaySeconds);
    void Destroy(Component* component);

    // The first active, enabled component of type T in creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (T* t = dynamic_cast<T*>(c);
                t && !c->destroyed() && (includeInactive || c->isActiveAndEnabled()))
                return t;
        return nullptr;
    }
    // An active object by name, first in creation order.
    GameObject* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // ---- scenes ----
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Takes effect at the start of the next frame. An unknown name logs an error and changes
    // nothing.
    void LoadScene(std::string_view name);
    const std::string& activeScene() const { return activeScene_; }
    int SubscribeSceneLoaded(std::function<void(const std::string& scene)> listener);
    void UnsubscribeSceneLoaded(int handle);

    // ---- the frame ----
    void Step(float frameSeconds);
    std::vector<std::function<void()>> fixedHooks;  // after each step's FixedUpdate (physics)
    std::vector<std::function<void()>> lateHooks;   // after LateUpdate (the animation pass)
    std::function<void()> drawHook;                 // the host's drawing

    // Application notifications from the host.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    bool paused() const { return paused_; }

    // ---- time and chance ----
    float deltaTime() const { return deltaTime_; }
    float time() const { return time_; }  // seconds of frame time since start
    uint64_t frameCount() const { return frameCount_; }
    Random random;
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    Clock& clock() const { return *clock_; }
    // The device clock, held to the dates a save file can hold (0001-01-01 .. 9999-12-31).
    DateTime Now() const { return clock_->Now().InRange(); }

    // ---- application ----
    std::string dataPath;  // the persistent data folder
    std::string version = "1.0.0";
    // Asks the host to end the application after this frame (it then sends the quit notice).
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Saves the frame being drawn as a PNG at path; set by hosts that draw. Call it from an
    // end-of-frame sequence. False when this host cannot (it then says why in the log).
    std::function<bool(const std::string& path)> screenshotHook;

    // A service without scene presence: created on first use, lives as long as the world.
    template <class T>
    T& Service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) {
            auto owned = std::make_shared<T>();
            slot = owned;
            serviceOrder_.push_back(owned);
        }
        return *static_cast<T*>(slot.get());
    }

    // Unique components: the first instance claims the type; a later one destroys its own
    // object at once and must not go on (Claim returns false).
    bool ClaimUnique(std::type_index type, Component* self);
    Component* Unique(std::type_index type) const;

    // ---- sequences (used by Component and the awaitables) ----
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    bool RoutineRunning(uint64_t id) const;
    void BeginWait(Routine::Handle h, WaitKind kind, float seconds = 0, uint64_t routine = 0);

    // ---- handles ----
    bool Alive(uint32_t slot, uint32_t generation) const {
        return slot < generations_.size() && generations_[slot] == generation;
    }
    uint32_t Generation(uint32_t slot) const { return generations_[slot]; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct RunningRoutine {
        uint64_t id;
        Routine::Handle handle;
        Component* owner;
        bool stop = false;  // stopped while it was running: freed once it suspends
    };
    void Resume(size_t index);

    uint32_t NewSlot();
    void RetireSlot(uint32_t slot);
    void Register(Component* component);
    void ActivateComponent(Component* c);    // Awake if needed, then OnEnable if enabled
    void DeactivateComponent(Component* c);  // OnDisable if it had OnEnable
    void PropagateActive(GameObject& object, bool nowActive);
    void DestroyNow(GameObject& object);
    void StopRoutinesOf(Component* owner);
    void RunRoutines(bool endOfFrame);
    void ApplySceneLoad();
    GameObject* Build(std::string_view templatePath, Transform* parent, const glm::vec3* position,
                      const glm::quat* rotation);
    void FreeDestroyed();
    std::vector<Component*> Snapshot() const;

    static World* current_;
    World* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // execution order, then creation order
    std::vector<uint32_t> generations_;
    std::vector<uint32_t> freeSlots_;
    uint64_t nextCreation_ = 0;
    int building_ = 0;  // inside a scene or template build: creation deferred
    std::vector<Component*> pendingAwake_;
    bool anyDestroyed_ = false;

    struct DelayedDestroy {
        ObjectRef<GameObject> object;
        float at;
    };
    std::vector<DelayedDestroy> delayed_;

    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneListeners_;
    int nextListener_ = 1;

    std::vector<RunningRoutine> routines_;
    uint64_t nextRoutine_ = 1;
    uint64_t runningRoutine_ = 0;  // the sequence executing right now, if any

    float deltaTime_ = 0.0f;
    float time_ = 0.0f;
    float fixedAccumulator_ = 0.0f;
    uint64_t frameCount_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    std::unique_ptr<Clock> clock_;

    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;  // destroyed newest first
    std::unordered_map<std::type_index, ObjectRef<Component>> uniques_;
};

// ---------------------------------------------------------------------------------------------

template <class T>
ObjectRef<T>::ObjectRef(T* target) : target_(target) {
    if (target) {
        slot_ = target->slot_;
        generation_ = World::Current().Generation(slot_);
    }
}

template <class T>
T* ObjectRef<T>::get() const {
    return target_ && World::Current().Alive(slot_, generation_) ? target_ : nullptr;
}

// Helpers for unique components: call UniqueAwake(this) first thing in Awake and return if it
// says no; UniqueInstance<T>() is the shared instance (or nullptr).
template <class T>
bool UniqueAwake(T* self) {
    return self->world().ClaimUnique(std::type_index(typeid(T)), self);
}
template <class T>
T* UniqueInstance() {
    return static_cast<T*>(World::Current().Unique(std::type_index(typeid(T))));
}

}  // namespace engine
