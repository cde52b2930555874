// The plain rules of the fields: the difficulty steps of collected souls, and the chain the
// force tool and the claw pay out behind their heads and wind back in.
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/minigames/fields/fields.h"
#include "game/minigames/fields/fields_internal.h"

namespace murkle::fields {

// Only an exact match with a row counts, so totals in between, such as 3 or 5, leave d unchanged.
// The frequency is set outright but speed and limits are added to, so a repeated call with one
// count raises them again. From the defaults, soulsBefore 0 gives frequency 4.5, speed 0.45, three
// imps and two souls.
void SoulCollected(Difficulty& d, int32_t soulsBefore) {
    struct Level {
        int32_t before;
        float frequency;
        bool moreSouls;
    };
    static constexpr Level Steps[] = {{0, 4.5f, true}, {1, 4.0f, true}, {2, 3.5f, false},
                                      {4, 2.5f, true}, {7, 2.0f, true}, {11, 1.0f, false}};
    for (const Level& s : Steps) {
        if (s.before != soulsBefore) continue;
        d.impSpawnFrequency = s.frequency;
        d.impSpeed += 0.2f;
        d.impMaxCount += 1;
        if (s.moreSouls) d.soulMaxCount += 1;
        return;
    }
}

void Chain::SetUp(glm::vec3 anchor, glm::vec3 step, int count, glm::vec3 origin) {
    path.clear();
    for (int i = 0; i < count; ++i)
        path.push_back(anchor + Unit(step) * (maxMarkerDist * static_cast<float>(i)));
    drawn.assign(static_cast<size_t>(std::max(0, count - 1)), anchor);
    // At zero, LayOut puts each drawn point on its own marker. Later calls push and pop path and
    // drawn together, which keeps drawn one shorter.
    lastMarkerDist = 0.0f;
    LayOut();
    if (!path.empty()) path.back() = origin;
}

// Adds at most one marker a call, so the head should move less than maxMarkerDist between calls.
// With the last marker 0.2 behind and a straight step of 0.21, the distance is 0.41: a marker
// lands at 0.25 and 0.16 carries over for LayOut.
void Chain::PlaceMarkers(glm::vec3 head) {
    if (path.empty()) return;
    const glm::vec3 last = path.back();
    lastMarkerDist = glm::length(head - last);
    if (lastMarkerDist >= maxMarkerDist) {
        path.push_back(last + Unit(head - last) * maxMarkerDist);
        lastMarkerDist -= maxMarkerDist;
        drawn.push_back(path.back());
    }
}

// Shifts each drawn point toward the next marker by the head's distance past the last one, so the
// links slide along with the head instead of jumping a whole spacing at a time.
void Chain::LayOut() {
    for (size_t i = 0; i < drawn.size() && i + 1 < path.size(); ++i)
        drawn[i] = path[i] + Unit(path[i + 1] - path[i]) * lastMarkerDist;
}

// The nearest probe lies 0.25 ahead, so a marker right under the head is outside the 0.2 radius
// and doesn't block, while turning back toward a marker 0.25 behind does.
bool Chain::BlockedAhead(glm::vec3 head, glm::vec3 dir) const {
    const glm::vec3 u = Unit(dir);
    const glm::vec3 tests[] = {head + 0.5f * u, head + 0.25f * u, head + 0.5f * Turned(u, 10.0f),
                               head + 0.5f * Turned(u, -10.0f)};
    for (const glm::vec3& t : tests)
        for (const glm::vec3& marker : path)
            if (glm::length(marker - t) < 0.2f) return true;
    return false;
}

void Chain::Retract(float distance, glm::vec3& head, float& angle, glm::vec3 origin) {
    // One marker passed per round; the rounds end at the origin's marker.
    while (!path.empty()) {
        const glm::vec3 last = path.back();
        const float d = glm::length(last - head);
        if (distance >= d) {
            head = last;
            // The origin's marker stays in the path, because PlaceMarkers does nothing on an empty
            // one. On this exit angle keeps the caller's value.
            if (glm::length(head - origin) <= 0.1f || path.size() <= 1) return;
            path.pop_back();
            if (!drawn.empty()) drawn.pop_back();
            distance -= d;
            continue;
        }
        const glm::vec3 toward = Unit(last - head);
        head += toward * distance;
        angle = glm::degrees(std::atan2(toward.y, toward.x));
        lastMarkerDist = distance;
        return;
    }
}

namespace {
void FaceAlongScreen(engine::Transform& t, float degrees) {
    t.SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}
}  // namespace

void WindBack(ChainHead tool, float distance) {
    glm::vec3 at = tool.head.position();
    float angle = 0.0f;
    tool.chain.Retract(distance, at, angle, tool.origin);
    tool.head.SetPosition(at);
    FaceAlongScreen(tool.head, angle);
    tool.chain.LayOut();
}

ChainState StepChain(ChainState state, bool touch, glm::vec3 followDir, ChainHead tool,
                     bool& retracted) {
    retracted = false;
    engine::Transform& head = tool.head;
    switch (state) {
        case ChainState::IDLE:
            return touch ? ChainState::FOLLOW : ChainState::IDLE;
        case ChainState::FOLLOW: {
            // Without a touch it retracts from the next step; this step still follows.
            ChainState next = touch ? ChainState::FOLLOW : ChainState::RETRACT;
            // This overrides the retract chosen above: a finger lifted this close gives PAUSE now
            // and, if still lifted, RETRACT a step later.
            if (glm::length(followDir) < 0.2f) return ChainState::PAUSE;
            const glm::vec3 dir = Unit(followDir);
            head.SetPosition(head.position() + dir * tool.followSpeed * Step);
            // The half turn keeps the head facing back along the chain, as Retract does: moving
            // straight up gives 90 - 180 = -90, the same as winding straight down.
            FaceAlongScreen(head, glm::degrees(std::atan2(dir.y, dir.x)) - 180.0f);
            tool.chain.PlaceMarkers(head.position());
            tool.chain.LayOut();
            if (tool.chain.BlockedAhead(head.position(), followDir)) next = ChainState::PAUSE;
            return next;
        }
        case ChainState::PAUSE:
            if (!touch) return ChainState::RETRACT;
            if (glm::length(followDir) < 0.2f) return ChainState::PAUSE;
            return tool.chain.BlockedAhead(head.position(), followDir) ? ChainState::PAUSE
                                                                       : ChainState::FOLLOW;
        case ChainState::RETRACT:
            if (glm::length(head.position() - tool.origin) > 0.1f) {
                WindBack(tool, tool.returnSpeed * Step);
                return ChainState::RETRACT;
            }
            // True for this single step, since the next one starts in IDLE, so the caller has to
            // act on it at once.
            retracted = true;
            return ChainState::IDLE;
    }
    return state;
}

}  // namespace murkle::fields
