// The physics of one world: the shapes and bodies that take part now, the trigger pairs that
// overlap, and the fixed-step pass (bodies move, then overlaps are found and reported).
// Created on first use through Of(world), which also puts the pass into the world's fixed
// hooks; it lives as long as its world.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/physics/geometry.h"
#include "engine/physics/layers.h"

namespace engine {
class World;
}

namespace engine::physics {

class Collider;
class Rigidbody;

class Physics {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    static Physics& Of(World& world);

    // The nearest hit within maxDistance among the current world's enabled shapes on active
    // objects whose layer is in the mask (triggers included). A zero direction hits nothing.
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit);
    bool Cast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit) const;

    // The shapes taking part, in the order they started to.
    std::vector<Collider*> colliders() const;
    // Whether two shapes are an overlapping trigger pair as of the last step.
    bool Overlapping(const Collider& first, const Collider& second) const;

private:
    friend class Collider;
    friend class Rigidbody;

    struct Member {
        Collider* collider;
        uint64_t id;  // new each time the shape starts taking part; orders pairs and reports
    };
    struct Pair {
        uint64_t firstId, secondId;  // firstId < secondId
        Collider* first;
        Collider* second;
        // Which sides have heard of the enter: only those hear of the exit.
        bool toldFirst = false;
        bool toldSecond = false;
        bool operator<(const Pair& o) const {
            return firstId != o.firstId ? firstId < o.firstId : secondId < o.secondId;
        }
        bool operator==(const Pair& o) const {
            return firstId == o.firstId && secondId == o.secondId;
        }
    };

    void Add(Collider* collider);
    void Remove(Collider* collider);  // reports an exit for every pair it was in
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);

    void Step();
    void MoveBodies();
    std::vector<Pair> FindOverlaps() const;
    void Report(const std::vector<Pair>& exits, const std::vector<Pair>& enters);
    Pair* Live(const Pair& pair);

    bool hooked_ = false;
    uint64_t nextId_ = 1;
    std::vector<Member> members_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Pair> pairs_;  // sorted
};

}  // namespace engine::physics
