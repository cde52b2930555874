// The play overlay's two held items: the brush rubbed on the pet, and the sandbag held in the
// punch area until the pet bursts it.
#include "game/audio/audio.h"
#include "game/pet/pet.h"
#include "game/play/play.h"

namespace murkle {

using interact = CameraOverlayPlay::interactState;

namespace {

// Measured from the camera, so a pet shape or punch area farther away than this is never hit.
constexpr float RayLength = 20.0f;
constexpr float BrushSeconds = 4.0f;  // brushing in total that pays the brush
// Slots of the pet's colliders list that Brushing reads directly: the head shape has to be first
// and the belly second.
enum Shape { Head = 0, Belly = 1 };

bool Hit(const engine::physics::Collider* shape, const engine::physics::Ray& ray,
         engine::physics::RaycastHit& hit) {
    return shape && shape->Raycast(ray, RayLength, hit);
}

// The pat point of a touched shape: half a unit below the middle of its face toward the camera,
// pushed two units away from the touched spot.
glm::vec3 PatPoint(const engine::physics::Collider& shape, const glm::vec3& hit) {
    // With center (0, 1, 0), extents.z 0.5 and a touch at (0.3, 0.9), p is (0, 0.5, -0.5), away is
    // (-0.3, -0.4, 0) with length 0.5, and the result is (-1.2, -1.1, -0.5).
    const engine::physics::Bounds b = shape.bounds();
    const glm::vec3 p = b.center + glm::vec3(0.0f, 0.0f, -b.extents.z) + glm::vec3(0, -0.5f, 0);
    const glm::vec3 away = p - glm::vec3(hit.x, hit.y, p.z);
    const float length = glm::length(away);
    // A touch right on p gives no direction to push in, and dividing by its length would spoil the
    // point.
    return length < 1e-5f ? p : p + 2.0f * away / length;
}

}  // namespace

// Runs on each drag frame of a type 4 item. HEAD only means that the finger is inside the punch
// area here. The first punch comes after one unbroken second inside, later ones every two seconds.
// The trigger only starts the punch; BagCheck decides whether it hits.
void CameraOverlayPlay::SandbagHold() {
    if (burstItem_) return;  // already burst: nothing left to punch
    engine::physics::Ray ray;
    engine::physics::RaycastHit hit;
    const bool inArea = Ray(ray) && Hit(SandbagColliderAreaCheck.get(), ray, hit);
    if (currTouchState == interact::NONE) {
        if (inArea) currTouchState = interact::HEAD;
        // Set on every frame outside, so leaving the area and coming back starts the full second
        // again.
        sandbagTimer = 1.0f;
        return;
    }
    if (!inArea) {
        currTouchState = interact::NONE;
        return;
    }
    sandbagTimer -= world().deltaTime();
    if (sandbagTimer <= 0.0f) {
        SetTrigger("Sandbag");
        sandbagTimer = 2.0f;
    }
}

// Undoes what the first touch in Brushing set up: closed eyes, half IK weight and the head
// following the pat point. It leaves brushTimer alone, so the brushing done so far still counts.
void CameraOverlayPlay::EndBrushing() {
    MurkleAnimationController* pet = Pet();
    if (!pet) return;
    if (pet->eyeControlRef) pet->eyeControlRef->OpenEyes();
    currTouchState = interact::NONE;
    pet->StartLerpIKWeight(0.0f);
    pet->currHeadBehaviourFunction = &MurkleAnimationController::HeadMovesToEyePosition;
}

// Runs on each drag frame of a type 3 item. The first touch on one of the pet's shapes only sets
// the pose; time is counted from the following frames on.
void CameraOverlayPlay::Brushing() {
    MurkleAnimationController* pet = Pet();
    engine::physics::Ray ray;
    if (!pet || !Ray(ray)) return;
    engine::physics::RaycastHit hit;
    if (currTouchState == interact::NONE) {
        for (const auto& shape : pet->colliders) {
            if (!Hit(shape.get(), ray, hit)) continue;
            washingMurkle = true;
            currTouchState = interact::HEAD;
            if (EyeBehaviour* eyes = pet->eyeControlRef.get()) {
                eyes->CloseEyes();
                eyes->ChangeDelegateFunction(&EyeBehaviour::LookAtCamera);
            }
            pet->StartLerpIKWeight(0.5f);
            pet->currHeadBehaviourFunction = &MurkleAnimationController::HeadMoveToGetPat;
            break;
        }
        return;
    }
    if (interactTrackerTimer <= 0.0f) {  // off the head too long: this brushing ends
        EndBrushing();
        interactTrackerTimer = trackerMax;
        if (cleaningParticles) cleaningParticles->Stop();
        return;
    }
    if (cleaningParticles && !cleaningParticles->isPlaying()) cleaningParticles->Play();
    const engine::physics::Collider* shape = nullptr;
    // The head is tested first and wins where the ray crosses both shapes. Only the head refills
    // the tracker; on the belly or off the pet it runs down, so with trackerMax at 0.6 a stroke
    // survives about 0.6 seconds away from the head.
    if (Hit(pet->colliders[Head].get(), ray, hit)) {
        interactTrackerTimer = trackerMax;
        shape = pet->colliders[Head].get();
    } else {
        if (Hit(pet->colliders[Belly].get(), ray, hit)) shape = pet->colliders[Belly].get();
        interactTrackerTimer -= world().deltaTime();
    }
    // With neither shape under the finger the pet keeps its last pat point.
    if (shape) pet->collisionPoint = PatPoint(*shape, hit.point);
    // Adds up over separate strokes: two of 2 seconds pay like one of 4.
    brushTimer += world().deltaTime();
    if (brushTimer < BrushSeconds) return;
    brushTimer = 0.0f;
    EndBrushing();
    // Has to come before ResetMenu, which clears toyObject; ItemReceived pays nothing without it.
    ItemReceived();
    pet->headWeight = 0.0f;
    ResetMenu();
    if (pet->eyeControlRef) pet->eyeControlRef->ReturnEyesToLookAtCamera();
    if (cleaningParticles) cleaningParticles->Stop();
}

// Settles a punch: a miss plays NotReceived, a hit swaps the bag for two flying halves and sand.
// Payment waits for SandbagDestroyed.
void CameraOverlayPlay::BagCheck() {
    engine::GameObject* bag = toyObject.get();
    engine::physics::Ray ray;
    engine::physics::RaycastHit hit;
    const bool inArea = Ray(ray) && Hit(SandbagColliderAreaCheck.get(), ray, hit);
    // A punch that lands after the bag was put back, or a second burst, hits nothing.
    if (!inArea || !bag || itemType() != 4 || burstItem_) {
        SetTrigger("NotReceived");
        return;
    }
    SetTrigger("Interact");
    const glm::vec3 at = bag->transform().position();
    const glm::vec3 scale = bag->transform().localScale;
    // Hidden, not destroyed: toyObject must still point to the bag when SandbagDestroyed compares
    // it and ItemReceived checks it.
    bag->SetActive(false);
    burstItem_ = bag;
    if (dragControl) dragControl->SetActive(false);
    if (putBackControl) putBackControl->SetActive(false);
    engine::Random& random = world().random;
    auto half = [&](const std::string& path, glm::vec3 velocity, glm::vec3 torque) {
        engine::GameObject* part =
            world().Instantiate(path, nullptr, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // A template that fails to load gives an empty reference, which CleanUp skips.
        if (!part) return engine::ObjectRef<engine::GameObject>();
        part->transform().localScale = scale;
        if (auto* body = part->GetComponent<engine::physics::Rigidbody>()) {
            body->velocity = velocity;
            body->AddTorque(torque);
        }
        return engine::ObjectRef<engine::GameObject>(part);
    };
    const float i = static_cast<float>(random.Range(1, 5)),
                j = static_cast<float>(random.Range(1, 5));
    const glm::vec3 topTorque(static_cast<float>(random.Range(-30, 70)),
                              static_cast<float>(random.Range(-70, 30)),
                              static_cast<float>(random.Range(-30, 70)));
    auto top = half(bagTopHalf, {i, 6.0f, j}, topTorque);
    const float k = static_cast<float>(random.Range(1, 5)),
                l = static_cast<float>(random.Range(1, 5));
    const float u = static_cast<float>(random.Range(-110, 50));
    const float v = static_cast<float>(random.Range(-50, 110));
    const float w = static_cast<float>(random.Range(-110, 50));
    // The negated x sends this half left while the top flies right, so the two part as they rise.
    auto lower = half(bagLowerHalf, {-k, 6.0f, l}, {-u, -v, -w});
    engine::ObjectRef<engine::GameObject> sand(
        world().Instantiate(sandbagParticles, nullptr, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    StartRoutine(CleanUp({top, lower, sand}));
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("Sandbag");
    if (MurkleAnimationController* pet = Pet(); pet && pet->eyeControlRef)
        pet->eyeControlRef->ReturnEyesToLookAtCamera();
}

engine::Routine CameraOverlayPlay::CleanUp(
    std::vector<engine::ObjectRef<engine::GameObject>> objects) {
    // The list is taken by value because this routine outlives the call that started it. Each
    // reference is tested after the wait, as a piece may be gone by then.
    co_await engine::Wait(3.0f);
    for (const auto& o : objects)
        if (o) world().Destroy(o.get());
}

void CameraOverlayPlay::SandbagDestroyed() {
    // Only the bag that burst, still out in play mode, is paid for and cleared.
    if (!burstItem_ || burstItem_.get() != toyObject.get() || !InPlayMode()) return;
    // Cleared before paying, so a second call for the same burst stops at the check above.
    burstItem_ = nullptr;
    ItemReceived();
    ResetMenu();
}

}  // namespace murkle
