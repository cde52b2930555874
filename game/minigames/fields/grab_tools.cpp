// The tool field's three grab tools: the chase and guide twins that take a soul they touch and
// fall to an imp that comes too close, and the force tool paying out its chain toward the
// finger, with the triggers along the chain that an imp breaks.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/minigames/fields/fields.h"
#include "game/minigames/jump/jump.h"

namespace murkle {

// ---- chase and guide ----

void GrabTool_Guide::Start() {
    transform().SetPosition({2.0f, 3.0f, 0.0f});
}

// A soul that touches the tool is handed over in whatever state GrabbedState() names, while an imp
// is remembered for the distance check in Update and set chasing. Contact alone costs nothing: the
// tool is lost only when a remembered imp comes close enough.
void GrabTool::OnTriggerEnter(engine::physics::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (o.tag == "Soul") {
        if (auto* soul = o.GetComponent<SoulBehaviour>()) {
            // The target goes in before the state, because the soul's FixedUpdate reads the
            // target's position in its held states and falls back to wandering when it has none.
            soul->SetTargetObject(&gameObject());
            soul->SetState(GrabbedState());
        }
    } else if (o.tag == "Imp") {
        impTransforms.emplace_back(&o);
        // The vector runs from the imp to the tool at the moment of contact. ChaseTool stores it
        // once, so later movement of the tool does not change it.
        if (auto* imp = o.GetComponent<ImpBehaviour>())
            imp->ChaseTool(transform().position() - o.transform().position());
    }
}

void GrabTool::OnTriggerExit(engine::physics::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (o.tag == "Soul") {
        if (auto* soul = o.GetComponent<SoulBehaviour>())
            soul->SetState(SoulBehaviour::SoulState::WANDER);
    } else if (o.tag == "Imp") {
        // References whose object is already gone are swept out along with the leaving imp, since
        // an imp can destroy itself on arrival while still listed.
        std::erase_if(impTransforms, [&o](const auto& ref) { return !ref || ref.get() == &o; });
    }
}

void GrabTool::Update() {
    const glm::vec3 at = transform().position();
    const bool reached =
        std::any_of(impTransforms.begin(), impTransforms.end(), [&](const auto& imp) {
            // The imp must be strictly nearer than 0.3: with the tool at (2, 3, 0), an imp at
            // (2.2, 3, 0) is 0.2 away and takes it, one at (2.5, 3, 0) does not.
            return imp && glm::length(imp->transform().position() - at) < 0.3f;
        });
    if (!reached) return;
    // Emptying the list first means that another Update of this object finds no imp in reach and
    // does not take a second life for the same catch.
    impTransforms.clear();
    if (MinigameObjectCreator* creator = MinigameObjectCreator::Instance()) creator->ToolLost();
    world().Destroy(&gameObject());
}

// ---- force ----

void GrabTool_Force::Awake() {
    myState = ClawState::IDLE;
    followSpeed = 2.5f;
    returnSpeed = 10.0f;
    path.maxMarkerDist = 0.25f;
    transform().SetPosition(originPoint);
    const glm::vec3 anchor{0.0f, 6.0f, 0.0f};
    // One marker per 0.25 of distance, rounded down: an origin 3 units from the anchor gives 12.
    // The spacing repeats maxMarkerDist above, so the two must change together.
    const int n = static_cast<int>(glm::length(anchor - originPoint) / 0.25f);
    path.SetUp(anchor, {0.0f, -1.0f, 0.0f}, n, originPoint);
    if (!chain) chain = gameObject().GetComponentInChildren<engine::render::LineRenderer>();
    ShowChain();
}

// Rebuilds the whole line from the path each time. The tool's own position is added last, so the
// line reaches the head even between two markers.
void GrabTool_Force::ShowChain() {
    if (!chain) return;
    chain->positions = path.drawn;
    chain->positions.push_back(transform().position());  // up to the head
}

void GrabTool_Force::FixedUpdate() {
    const std::optional<glm::vec3> point = ClimbTouchPoint(world());
    isTouch = point.has_value();
    // Without a finger the last touch point stays, so followDir still has a value; isTouch is what
    // tells StepChain whether a finger is down.
    if (point) touchPos = *point;
    followDir = touchPos - transform().position();
    // The touch point is taken at a depth in front of the camera, so its z says nothing about the
    // field and must not pull the tool out of the plane.
    followDir.z = 0.0f;
    // A broken chain costs its life here, not in the trigger callback that noticed the imp.
    // Returning early also keeps StepChain from ever being given this state.
    if (myState == ClawState::DESTROYED) {
        if (MinigameObjectCreator* creator = MinigameObjectCreator::Instance())
            creator->ToolLost();  // lives are checked as for the other tools
        world().Destroy(&gameObject());
        myState = ClawState::IDLE;  // told once
        return;
    }
    bool retracted = false;
    // The state is cast to ChainState and back by number, so both enums must keep matching values
    // for the states that pass through. The line is redrawn afterwards because the step works on
    // the tool's transform and path.
    myState = static_cast<ClawState>(
        fields::StepChain(static_cast<fields::ChainState>(myState), isTouch, followDir,
                          {transform(), path, followSpeed, returnSpeed, originPoint}, retracted));
    ShowChain();
}

// Imps are ignored by the head of this tool; they matter only where they touch the chain, which
// ChainCollision handles.
void GrabTool_Force::OnTriggerEnter(engine::physics::Collider& other) {
    if (other.gameObject().tag != "Soul") return;
    if (auto* soul = other.gameObject().GetComponent<SoulBehaviour>()) {
        soul->SetTargetObject(&gameObject());
        soul->SetState(SoulBehaviour::SoulState::FORCED);
    }
}

void GrabTool_Force::OnTriggerExit(engine::physics::Collider& other) {
    if (other.gameObject().tag != "Soul") return;
    if (auto* soul = other.gameObject().GetComponent<SoulBehaviour>())
        soul->SetState(SoulBehaviour::SoulState::WANDER);
}

// ---- the chain's triggers ----

void ChainCollision::Start() {
    // The lookup may find nothing, or a tool of another kind, and leave toolScript empty. Update
    // then tries again each frame.
    if (MinigameObjectCreator* creator = MinigameObjectCreator::Instance())
        if (engine::GameObject* tool = creator->GetCurrentToolRef())
            toolScript = tool->GetComponent<GrabTool_Force>();
}

void ChainCollision::RemoveAll() {
    for (auto& ref : impColliders)
        if (ref) world().Destroy(ref.get());
    impColliders.clear();
    currCollidersCount = 0;
}

// Keeps one trigger sphere per path marker, so the chain can be hit along its whole length as it
// grows and shrinks.
void ChainCollision::Update() {
    // Once the tool is gone its spheres go too, and the creator is asked for the next tool. New
    // spheres are not built until the following Update.
    if (!toolScript) {
        RemoveAll();
        if (MinigameObjectCreator* creator = MinigameObjectCreator::Instance())
            if (engine::GameObject* tool = creator->GetCurrentToolRef())
                toolScript = tool->GetComponent<GrabTool_Force>();
        return;
    }
    const std::vector<glm::vec3>& markers = toolScript->path.path;
    while (impColliders.size() < markers.size()) {
        auto* sphere = gameObject().AddComponent<engine::physics::SphereCollider>();
        sphere->radius = 0.1f;
        sphere->isTrigger = true;
        impColliders.emplace_back(sphere);
    }
    while (impColliders.size() > markers.size()) {  // the newest go first
        if (impColliders.back()) world().Destroy(impColliders.back().get());
        impColliders.pop_back();
    }
    // A collider's centre is local to its object while the markers are in world space. For an
    // unturned, unscaled object at (0, 6, 0), a marker at (0, 5, 0) becomes the centre (0, -1, 0);
    // the w of 1 is what makes the translation count.
    const glm::mat4 toLocal = glm::inverse(transform().WorldMatrix());
    for (size_t i = 0; i < markers.size(); ++i)
        if (impColliders[i])
            impColliders[i]->center = glm::vec3(toLocal * glm::vec4(markers[i], 1.0f));
    currCollidersCount = static_cast<int32_t>(impColliders.size());
}

void ChainCollision::OnTriggerEnter(engine::physics::Collider& other) {
    if (other.gameObject().tag != "Imp" || !toolScript) return;
    const glm::vec3 at = other.transform().position();
    engine::Log::Info("Chain should be destroyed now!");
    engine::Log::Info("Imp position at: (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                      ", " + std::to_string(at.z) + ")");
    RemoveAll();
    toolScript->SetToDestroyed();
}

}  // namespace murkle
