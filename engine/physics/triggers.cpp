// Trigger pairs: which shapes overlap after each step, and the enter and exit reports to the
// receivers on both objects. Reports can change what takes part (a receiver may disable or
// destroy shapes, or add new ones), so an enter is checked against the live pair list first,
// and a side hears of an exit only after it heard of the enter.
#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/shapes_internal.h"

namespace engine::physics {

namespace {

enum class Change { Enter, Exit };

// Tells the receivers on self's object that other entered or left. The receivers are gathered
// first: a receiver may add components while it is being told.
void Tell(Collider& self, Collider& other, Change change) {
    GameObject& object = self.gameObject();
    if (object.destroyed()) return;
    std::vector<std::pair<Component*, ITriggerReceiver*>> receivers;
    for (const auto& c : object.components())
        if (auto* r = dynamic_cast<ITriggerReceiver*>(c.get()); r && !c->destroyed())
            receivers.emplace_back(c.get(), r);
    for (auto [component, receiver] : receivers) {
        if (component->destroyed() || object.destroyed()) continue;
        if (change == Change::Enter)
            receiver->OnTriggerEnter(other);
        else
            receiver->OnTriggerExit(other);
    }
}

struct Placement {
    Collider* collider;
    uint64_t id;
    detail::WorldShape shape;
    Bounds box;
};

}  // namespace

void Physics::Remove(Collider* collider) {
    const auto member = std::find_if(members_.begin(), members_.end(), [collider](const Member& m) {
        return m.collider == collider;
    });
    if (member == members_.end()) return;
    members_.erase(member);
    std::vector<Pair> ended;
    std::erase_if(pairs_, [&](const Pair& p) {
        const bool involved = p.first == collider || p.second == collider;
        if (involved) ended.push_back(p);
        return involved;
    });
    for (const Pair& p : ended) {
        if (p.toldFirst) Tell(*p.first, *p.second, Change::Exit);
        if (p.toldSecond) Tell(*p.second, *p.first, Change::Exit);
    }
}

std::vector<Physics::Pair> Physics::FindOverlaps() const {
    std::vector<Placement> placed;
    placed.reserve(members_.size());
    for (const Member& m : members_) {
        const detail::WorldShape shape = m.collider->Placed();
        placed.push_back({m.collider, m.id, shape, detail::BoundsOf(shape)});
    }
    // Sweep along x: only shapes whose boxes share an x range are compared further.
    std::vector<size_t> order(placed.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [&](size_t i, size_t j) { return placed[i].box.min().x < placed[j].box.min().x; });
    std::vector<Pair> found;
    for (size_t i = 0; i < order.size(); ++i) {
        const Placement& p = placed[order[i]];
        const float reach = p.box.max().x;
        for (size_t j = i + 1; j < order.size(); ++j) {
            const Placement& q = placed[order[j]];
            if (q.box.min().x > reach) break;
            if (!p.collider->isTrigger && !q.collider->isTrigger) continue;
            if (&p.collider->gameObject() == &q.collider->gameObject()) continue;
            if (!p.box.Intersects(q.box) || !detail::ShapesOverlap(p.shape, q.shape)) continue;
            found.push_back(p.id < q.id ? Pair{p.id, q.id, p.collider, q.collider}
                                        : Pair{q.id, p.id, q.collider, p.collider});
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

Physics::Pair* Physics::Live(const Pair& pair) {
    const auto at = std::lower_bound(pairs_.begin(), pairs_.end(), pair);
    return at != pairs_.end() && *at == pair ? &*at : nullptr;
}

bool Physics::Overlapping(const Collider& first, const Collider& second) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& p) {
        return (p.first == &first && p.second == &second) ||
               (p.first == &second && p.second == &first);
    });
}

void Physics::Report(const std::vector<Pair>& exits, const std::vector<Pair>& enters) {
    // Colliders named here stay in memory until the end of the frame, even if a receiver
    // destroys them meanwhile; destroyed receivers are skipped by Tell.
    for (const Pair& p : exits) {
        if (p.toldFirst) Tell(*p.first, *p.second, Change::Exit);
        if (p.toldSecond) Tell(*p.second, *p.first, Change::Exit);
    }
    // An enter is told only while its pair still overlaps; the flag goes up before the call,
    // so a shape removed during it reports the exit to that side.
    for (const Pair& p : enters) {
        if (Pair* live = Live(p)) {
            live->toldFirst = true;
            Tell(*p.first, *p.second, Change::Enter);
        }
        if (Pair* live = Live(p)) {
            live->toldSecond = true;
            Tell(*p.second, *p.first, Change::Enter);
        }
    }
}

}  // namespace engine::physics
