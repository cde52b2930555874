// Scene objects and their components. A World owns every GameObject; a GameObject owns its
// Transform and its components. ObjectRef is a generation-checked handle that reads as null once
// its target is destroyed, so "if it still exists" is a null test.
//
// Lifecycle of a component, in this order: Awake (when created, or when its object is first
// active), OnEnable (each time it becomes enabled and active), Start (once, before its first
// Update), then each frame FixedUpdate (per 0.02 s step), Update, LateUpdate; OnDisable,
// OnDestroy; OnApplicationPause(bool) and OnApplicationQuit from the host. Destroy takes effect
// at once for callbacks (none run afterwards) and frees the object at the end of the frame.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class World;
class GameObject;
class Component;

// ---------------------------------------------------------------------------------------------

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_.at(i); }
    Transform* Find(std::string_view childName) const;  // a direct child by name

    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    size_t GetSiblingIndex() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);

    // Turns the object so its forward axis (+z) points at a world point, with its up axis as
    // close to worldUp as it can be. A point at the object's own position changes nothing.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});
    // Turns about the object's own up axis (local y) by degrees.
    void RotateAroundUp(float degrees);

    // Euler angles in degrees, applied z, then x, then y; read back in 0..360.
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

private:
    friend class GameObject;
    friend class World;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// The rotation whose forward axis (+z) points along forward with its up axis toward up;
// identity for a zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

// ---------------------------------------------------------------------------------------------

// A handle to an object or component that reads as null after it is destroyed.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* target);  // defined in world.h, which knows the generation table

    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }

private:
    T* target_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// ---------------------------------------------------------------------------------------------

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, not destroyed, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // Starts a timed sequence owned by this component: it runs now up to its first wait, and
    // stops when the component is destroyed or its object deactivated. Returns a handle that
    // another sequence can wait for. Starting on an inactive object fails (an empty handle).
    RoutineHandle StartRoutine(Routine routine);

    // Lower runs first, within each callback kind; equal orders run in creation order.
    int executionOrder() const { return executionOrder_; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    template <class>
    friend class ObjectRef;
    GameObject* owner_ = nullptr;
    uint32_t slot_ = 0;
    uint64_t creationIndex_ = 0;
    int executionOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
};

// A type may declare `static constexpr int ExecutionOrder = -100;` to run before others.
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::ExecutionOrder; })
        return T::ExecutionOrder;
    else
        return 0;
}

// ---------------------------------------------------------------------------------------------

class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->executionOrder_ = ExecutionOrderOf<T>();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Keeps this object (and its children) alive across scene loads.
    void DontDestroyOnLoad();
    bool persistent() const { return persistent_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    template <class>
    friend class ObjectRef;
    GameObject(World& world, std::string objectName);
    void Attach(std::unique_ptr<Component> component);

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t slot_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine
