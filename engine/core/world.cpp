// The frame loop and the lifecycle bookkeeping. The order of every callback is documented in
// world.h; the game's rules depend on it.
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

World* World::current_ = nullptr;

World::World() : clock_(std::make_unique<SystemClock>()) {
    previous_ = current_;
    current_ = this;
    generations_.push_back(0);  // slot 0 is never used, so an empty handle is never alive
}

World::~World() {
    // Objects first (their OnDestroy may still use services), then services, newest first.
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform_.parent_) DestroyNow(*o);
    for (RunningRoutine& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    objects_.clear();
    components_.clear();
    while (!serviceOrder_.empty())
        serviceOrder_.pop_back();
    services_.clear();
    current_ = previous_;
}

World& World::Current() {
    if (!current_) {
        static World fallback;  // a program that never made a world gets this one
        return fallback;
    }
    return *current_;
}

// ---- handles ----

uint32_t World::NewSlot() {
    if (!freeSlots_.empty()) {
        const uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    generations_.push_back(1);
    return static_cast<uint32_t>(generations_.size() - 1);
}

void World::RetireSlot(uint32_t slot) {
    ++generations_[slot];  // every handle to the old owner now reads as null
    anyDestroyed_ = true;
}

// ---- objects ----

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    raw->slot_ = NewSlot();
    objects_.push_back(std::move(object));
    if (parent) raw->transform_.SetParent(parent, false);
    return raw;
}

void World::Register(Component* c) {
    c->slot_ = NewSlot();
    c->creationIndex_ = nextCreation_++;
    // Keep components ordered by execution order, then creation.
    const auto at = std::upper_bound(components_.begin(), components_.end(), c,
                                     [](const Component* a, const Component* b) {
                                         return a->executionOrder_ < b->executionOrder_;
                                     });
    components_.insert(at, c);
    if (building_ > 0)
        pendingAwake_.push_back(c);  // a scene or template: all Awake calls after the build
    else if (c->owner_->activeInHierarchy())
        ActivateComponent(c);
}

void World::ActivateComponent(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->destroyed_) return;  // a unique component that found an earlier one
    }
    if (c->enabled_ && !c->enabledCalled_ && c->owner_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void World::DeactivateComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

void World::PropagateActive(GameObject& object, bool nowActive) {
    // Depth first, parents before children, matching how a tree is shown or hidden.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o != &object && !o->activeSelf_) continue;  // its subtree keeps its own state
        order.push_back(o);
        for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
            stack.push_back(&(*it)->owner_);
    }
    for (GameObject* o : order) {
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            if (nowActive) {
                ActivateComponent(c.get());
            } else {
                StopRoutinesOf(c.get());
                DeactivateComponent(c.get());
            }
        }
    }
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    DestroyNow(*object);
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    delayed_.push_back({ObjectRef<GameObject>(object), time_ + delaySeconds});
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    StopRoutinesOf(component);
    DeactivateComponent(component);
    component->destroyed_ = true;
    if (component->awoken_) component->OnDestroy();
    RetireSlot(component->slot_);
}

void World::DestroyNow(GameObject& object) {
    // Children go first, so a parent's OnDestroy sees them already gone.
    const std::vector<Transform*> children = object.transform_.children_;
    for (Transform* child : children)
        if (!child->owner_.destroyed_) DestroyNow(child->owner_);
    const bool wasActive = object.activeInHierarchy();
    object.destroyed_ = true;
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        StopRoutinesOf(c.get());
        if (wasActive) DeactivateComponent(c.get());
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
        RetireSlot(c->slot_);
    }
    RetireSlot(object.slot_);
}

void World::FreeDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
    // Detach destroyed objects from live parents, then free them. Components of live objects
    // that were destroyed alone are freed too.
    for (auto& o : objects_) {
        if (o->destroyed_) {
            if (Transform* p = o->transform_.parent_; p && !p->owner_.destroyed_)
                std::erase(p->children_, &o->transform_);
            continue;
        }
        auto& cs = o->components_;
        for (auto& c : cs)
            if (c->destroyed_) freeSlots_.push_back(c->slot_);
        std::erase_if(cs, [](const auto& c) { return c->destroyed_; });
    }
    for (auto& o : objects_) {
        if (!o->destroyed_) continue;
        for (auto& c : o->components_)
            freeSlots_.push_back(c->slot_);
        freeSlots_.push_back(o->slot_);
    }
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::Instantiate(std::string_view templatePath, Transform* parent) {
    return Build(templatePath, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(std::string_view templatePath, Transform* parent,
                               const glm::vec3& position, const glm::quat& rotation) {
    return Build(templatePath, parent, &position, &rotation);
}

GameObject* World::Build(std::string_view templatePath, Transform* parent,
                         const glm::vec3* position, const glm::quat* rotation) {
    const TemplateBuilder* builder = Resources::Shared().FindTemplate(templatePath);
    if (!builder) {
        Log::Error("No template at " + std::string(templatePath) + ".");
        return nullptr;
    }
    const size_t slash = templatePath.find_last_of('/');
    GameObject* root = CreateObject(std::string(
        slash == std::string_view::npos ? templatePath : templatePath.substr(slash + 1)));
    ++building_;
    (*builder)(*root);
    --building_;
    // The template's own pose is kept, under the parent, unless a world pose is given.
    if (parent) root->transform_.SetParent(parent, false);
    if (position) root->transform_.SetPosition(*position);
    if (rotation) root->transform_.SetRotation(*rotation);
    // Creation callbacks of the copy run inside this call, after the whole tree exists.
    if (building_ == 0) {
        std::vector<Component*> pending;
        pending.swap(pendingAwake_);
        for (Component* c : pending)
            if (c->owner_->activeInHierarchy()) ActivateComponent(c);
    }
    return root;
}

// ---- unique components and services ----

bool World::ClaimUnique(std::type_index type, Component* self) {
    ObjectRef<Component>& slot = uniques_[type];
    Component* first = slot.get();
    if (first && first != self) {
        Destroy(&self->gameObject());
        return false;
    }
    slot = ObjectRef<Component>(self);
    return true;
}

Component* World::Unique(std::type_index type) const {
    const auto it = uniques_.find(type);
    return it == uniques_.end() ? nullptr : it->second.get();
}

// ---- scenes ----

void World::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
    return scenes_.count(std::string(name)) != 0;
}

void World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not part of this build.");
        return;
    }
    pendingScene_ = std::string(name);
}

int World::SubscribeSceneLoaded(std::function<void(const std::string&)> listener) {
    sceneListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void World::UnsubscribeSceneLoaded(int handle) {
    std::erase_if(sceneListeners_, [handle](const auto& l) { return l.first == handle; });
}

void World::ApplySceneLoad() {
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->persistent_ && !o->transform_.parent_) DestroyNow(*o);
    FreeDestroyed();
    activeScene_ = name;
    ++building_;
    scenes_[name](*this);
    --building_;
    std::vector<Component*> pending;
    pending.swap(pendingAwake_);
    for (Component* c : pending)
        if (c->owner_->activeInHierarchy()) ActivateComponent(c);
    const auto listeners = sceneListeners_;  // a listener may unsubscribe itself
    for (const auto& [handle, listener] : listeners)
        listener(name);
}

// ---- the frame ----

std::vector<Component*> World::Snapshot() const {
    return components_;
}

void World::Step(float frameSeconds) {
    ++frameCount_;
    deltaTime_ = std::clamp(frameSeconds, 0.0f, MaxDeltaTime);
    time_ += deltaTime_;

    if (!pendingScene_.empty()) ApplySceneLoad();

    for (Component* c : Snapshot())
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }

    fixedAccumulator_ += deltaTime_;
    for (int step = 0; step < MaxFixedSteps && fixedAccumulator_ >= FixedDeltaTime; ++step) {
        fixedAccumulator_ -= FixedDeltaTime;
        for (Component* c : Snapshot())
            if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
        for (auto& hook : fixedHooks)
            hook();
    }
    fixedAccumulator_ = std::min(fixedAccumulator_, FixedDeltaTime);

    for (Component* c : Snapshot())
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
    RunRoutines(false);
    for (Component* c : Snapshot())
        if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    for (auto& hook : lateHooks)
        hook();
    if (drawHook) drawHook();
    RunRoutines(true);

    for (size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].at <= time_) {
            GameObject* o = delayed_[i].object.get();
            delayed_.erase(delayed_.begin() + static_cast<ptrdiff_t>(i));
            if (o) Destroy(o);
        } else {
            ++i;
        }
    }
    FreeDestroyed();
    // A clock that follows the frames moves on once the frame is over, so the first frame sees
    // the start time itself.
    clock_->Advance(TimeSpan(static_cast<int64_t>(static_cast<double>(frameSeconds) * 1e7)));
}

void World::SendApplicationPause(bool paused) {
    paused_ = paused;
    for (Component* c : Snapshot())
        if (c->awoken_ && !c->destroyed_) c->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
    for (Component* c : Snapshot())
        if (c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
}

// ---- sequences ----

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    h.promise().owner = owner;
    const uint64_t id = nextRoutine_++;
    routines_.push_back({id, h, owner});
    Resume(routines_.size() - 1);  // run up to the first wait now
    return {id};
}

// Resumes one sequence and frees it if it finished or was stopped while running. Resuming may
// start other sequences, which appends to the list, so the entry is found again by id.
void World::Resume(size_t index) {
    const uint64_t id = routines_[index].id;
    Routine::Handle h = routines_[index].handle;
    const uint64_t outer = runningRoutine_;
    runningRoutine_ = id;
    h.resume();
    runningRoutine_ = outer;
    for (RunningRoutine& r : routines_) {
        if (r.id != id) continue;
        if (r.stop || h.done()) {
            h.destroy();
            r.handle = {};
        }
        break;
    }
}

bool World::RoutineRunning(uint64_t id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [id](const RunningRoutine& r) { return r.id == id && r.handle && !r.stop; });
}

void World::BeginWait(Routine::Handle h, WaitKind kind, float seconds, uint64_t routine) {
    auto& p = h.promise();
    p.wait = kind;
    p.seconds = seconds;
    p.elapsed = 0.0f;
    p.waitFrame = frameCount_;
    p.waitRoutine = routine;
}

void World::StopRoutinesOf(Component* owner) {
    for (RunningRoutine& r : routines_) {
        if (r.owner != owner || !r.handle) continue;
        if (r.id == runningRoutine_ || r.stop) {
            r.stop = true;  // it is on the stack right now: freed when it suspends
            continue;
        }
        r.handle.destroy();
        r.handle = {};
    }
}

void World::RunRoutines(bool endOfFrame) {
    // Sequences started while this pass runs wait for the next pass.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        Routine::Handle h = routines_[i].handle;
        if (!h) continue;
        auto& p = h.promise();
        bool ready = false;
        if (endOfFrame) {
            ready = p.wait == WaitKind::EndOfFrame;
        } else if (p.waitFrame < frameCount_) {
            switch (p.wait) {
                case WaitKind::Seconds:
                    p.elapsed += deltaTime_;
                    ready = p.elapsed >= p.seconds;
                    break;
                case WaitKind::NextFrame:
                    ready = true;
                    break;
                case WaitKind::Routine:
                    ready = !RoutineRunning(p.waitRoutine);
                    break;
                default:
                    break;
            }
        }
        if (!ready) continue;
        p.wait = WaitKind::None;
        Resume(i);
    }
    if (runningRoutine_ == 0)
        std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

}  // namespace engine
