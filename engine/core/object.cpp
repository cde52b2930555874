// Transform maths, component and object bookkeeping. The World does the lifecycle calls.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// ---- Transform ----

Transform* Transform::Find(std::string_view childName) const {
    // Looks at direct children only; when names repeat, the first in sibling order wins.
    for (Transform* c : children_)
        if (c->owner_.name == childName) return c;
    return nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved: with scale 2, no rotation and position
    // (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::WorldMatrix() const {
    // Nothing is cached: each call walks up to the root, so a changed ancestor shows at once.
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::position() const {
    return parent_ ? glm::vec3(parent_->WorldMatrix() * glm::vec4(localPosition, 1.0f))
                   : localPosition;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

glm::vec3 Transform::lossyScale() const {
    // Multiplied axis by axis, which leaves out the shear a rotated child gets under an unevenly
    // scaled parent.
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

void Transform::SetPosition(const glm::vec3& world) {
    // Reverses position(): under an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is
    // stored as (2, 0, 0).
    localPosition =
        parent_ ? glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

void Transform::SetRotation(const glm::quat& world) {
    // Solves world = parent * local, so the inverse must stand on the left; quaternion products do
    // not commute.
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = forward / length;
    // Builds a frame whose +z points forward. With up (0, 1, 0) and forward (0, 0, 1), x is (1, 0,
    // 0) and y is (0, 1, 0), which is no rotation.
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along up: any side axis will do, keep it stable.
        x = glm::cross(glm::abs(z.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), z);
    }
    // The cross product shrinks as up and forward near each other, so x needs normalizing. y does
    // not, being the product of two perpendicular unit vectors.
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 forward = worldPoint - position();
    // A point at the object's own position gives no direction; the current rotation stays, where
    // LookRotation would return the identity.
    if (glm::length(forward) < 1e-6f) return;
    SetRotation(LookRotation(forward, worldUp));
}

void Transform::RotateAroundUp(float degrees) {
    // Multiplying on the right turns about the object's own y axis, not the parent's.
    localRotation = localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

namespace {
// fmod keeps the sign, so -90 becomes 270. Values within 0.0001 of 0 or 360 become 0, so rounding
// noise does not show as nearly a full turn.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (std::fabs(d) < 1e-4f || std::fabs(d - 360.0f) < 1e-4f) d = 0.0f;
    return d;
}
}  // namespace

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Applied z first, then x, then y.
    localRotation = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                    glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                    glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::localEulerAngles() const {
    // Inverse of Y * X * Z.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(localRotation));
    // In Y * X * Z this element is minus the sine of x.
    const float sx = -m[2][1];  // row 1, column 2 in column-major storage
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // From about 89.74 degrees of pitch, y and z turn about almost the same axis and cannot be
        // told apart. z is set to 0 and y takes the whole turn: (90, 30, 10) reads back as (90,
        // 20, 0).
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Also catches the object itself as its new parent. A loop would make the walks up to the root
    // endless.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("Cannot parent " + owner_.name + " under its own child.");
            return;
        }
    // World values and the active state depend on the old parent, so they are read before the link
    // changes.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = owner_.activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // Without this the local values are kept, so the object moves along with its new parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives 3; an axis the parent flattens to nearly
        // zero gets 0 instead of a division by it.
        for (int i = 0; i < 3; ++i)
            localScale[i] =
                std::fabs(parentScale[i]) > 1e-6f ? worldScale[i] / parentScale[i] : 0.0f;
    }
    // A parent under a kept object makes the child kept too, and the reverse.
    if (newParent && newParent->owner_.persistent_) owner_.persistent_ = true;
    const bool nowActive = owner_.activeInHierarchy();
    // The object's own flag is unchanged, but moving under or out of an inactive parent can still
    // switch it.
    if (wasActive != nowActive) owner_.world().PropagateActive(owner_, nowActive);
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Taken out before being added again, so it is listed once and the others keep their order.
    std::erase(siblings, this);
    siblings.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    siblings.insert(siblings.begin(), this);
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) -
                               siblings.begin());
}

// ---- Component ----

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // The flag is already stored, so a change made while inactive or before waking is remembered
    // without calling the World.
    if (!owner_->activeInHierarchy() || !awoken_) return;
    if (enabled)
        world().ActivateComponent(this);
    else
        world().DeactivateComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's state counts here; a disabled component on an active object may still
    // start one. Failure gives an empty handle.
    if (destroyed_ || !owner_->activeInHierarchy()) {
        Log::Error("A sequence cannot start on the inactive object " + owner_->name + ".");
        return {};
    }
    return world().StartRoutine(this, std::move(routine));
}

// ---- GameObject ----

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    // Starts at the object's own flag; one inactive ancestor is enough to make it inactive.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return !destroyed_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Under an inactive parent the flag changes but the effective state does not, so nothing is
    // propagated.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) world_->PropagateActive(*this, nowActive);
}

void GameObject::DontDestroyOnLoad() {
    Transform* root = &transform_;
    while (root->parent())
        root = root->parent();
    // Every object of the tree is kept.
    std::vector<Transform*> stack{root};
    // The walk starts at the root, so calling this on a child also keeps its parents and siblings.
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().persistent_ = true;
        stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The raw pointer is taken first because the move empties component. The World then receives a
    // component that has its owner and is already in the list.
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    world_->Register(c);
}

}  // namespace engine
