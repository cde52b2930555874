// The floating skull of the pit: it rises weaving and tilting, bobs, follows any finger, and on
// release drifts back to rest or, flicked upward, flies along a curve into the pit spinning
// (or, flicked too far sideways, back to its resting point). A flick strong enough to carry
// the arc off the screen slams: the skull is pulled back into view, spins up and drops in.
// All motion is written straight to the transform.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "game/intro/intro.h"

namespace murkle {

using engine::Log;

namespace {

constexpr float SlowestPullStep = 1.0f / 60.0f;  // the pull-back loop's least step
// With a least step of 1/60 the walk covers its whole way in about sixty passes, so this ceiling
// is a backstop against an endless loop.
constexpr int MostPullSteps = 1000;

// Does not clamp t; callers keep it between 0 and 1 where overshooting would matter.
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}

// Positive angles turn counter-clockwise: (0, 1) turned by 90 degrees becomes (-1, 0). BuildFlight
// relies on this sign to lean the arc the right way.
glm::vec3 RotateAboutZ(const glm::vec3& v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// ---- set-up and the timed motions ----

void Skull::StartUp() {
    startingRotation = transform().localEulerAngles();
    const glm::vec3 end = End();
    // Despite their names, widthSwaySpeed and heightSwaySpeed are used as distances: the sway
    // reaches that far to either side of the resting point.
    widthSwayStart = end - glm::vec3(widthSwaySpeed, 0, 0);
    widthSwayEnd = end + glm::vec3(widthSwaySpeed, 0, 0);
    heightSwayStart = end - glm::vec3(0, heightSwaySpeed, 0);
    heightSwayEnd = end + glm::vec3(0, heightSwaySpeed, 0);
    tp = TouchPhase::Waiting;
    // The height BobHeight swings around, fixed here once and not updated if the resting point
    // moves later.
    heightSinHeight = end.y;
    touchPos = glm::vec3(0.0f);
    ResetSkull();
    isTouching = false;
    SetEnabled(false);  // no touches until the introduction's flick stage
}

void Skull::ResetSkull() {
    transform().SetLocalEulerAngles(startingRotation);
}

void Skull::StartTiltSkull(float timeToTake) {
    StartRoutine(Tilt(timeToTake));
}
void Skull::StartFloatUp(float time) {
    StartRoutine(Rise(time));
}
void Skull::StartBobHeight(float time) {
    StartRoutine(BobHeight(time));
}
void Skull::StartBobWidth(float time) {
    StartRoutine(BobWidth(time));
}

// Without an endPosition the resting point is wherever the skull is now, so it moves along with
// the skull.
glm::vec3 Skull::End() const {
    return endPosition ? endPosition->transform().position() : transform().position();
}

glm::vec3 Skull::Pit() const {
    return skullPitPosition ? skullPitPosition->transform().position() : End();
}

// Climbs on a quarter sine, fast at first and easing into the resting height: halfway through the
// time s is about 0.71, so 71 percent of the climb is done. The sideways weave is driven by the
// same s and swings about x 0.
engine::Routine Skull::Rise(float time) {
    const float start = world().time();
    const glm::vec3 from = startPosition ? startPosition->transform().position() : End();
    for (;;) {
        const float e = world().time() - start;
        glm::vec3 p = transform().position();
        if (e >= time) {
            // The same x that the formula below gives at s 1, so the last step causes no sideways
            // jump.
            transform().SetPosition({std::sin(widthSinHeight) * widthSwaySpeed, End().y, p.z});
            co_return;
        }
        const float s = std::sin(e / time * glm::half_pi<float>());
        p.x = std::sin(s * widthSinHeight) * widthSwaySpeed;
        p.y = from.y + (End().y - from.y) * s;
        transform().SetPosition(p);
        co_await engine::EndOfFrame();
    }
}

// Rocks between +20 and -20 degrees about z, slower near the ends of each swing.
engine::Routine Skull::Tilt(float time) {
    TiltSkull = true;
    float from = 20.0f, to = -20.0f;
    float start = world().time() * 0.5f;
    // The divisor d stretches the swing, most near its start and again towards its end. Solving p
    // = 1 gives f = 1 / 0.55, so a full swing lasts about 1.82 times the given time: roughly 5.5
    // seconds for 3.
    const float k = 0.9f * time;
    while (TiltSkull) {
        const float now = world().time();
        const float f = (now - start) / time;
        const float d = time + k * (f > 0.5f ? f : 1.0f - f) * 0.5f;
        const float p = d > 0.0f ? (now - start) / d : 1.0f;
        // The other two angles are read back and kept, so the rocking changes z alone.
        glm::vec3 angles = transform().localEulerAngles();
        angles.z = from + (to - from) * std::clamp(p, 0.0f, 1.0f);
        transform().SetLocalEulerAngles(angles);
        if (p >= 1.0f) {
            start = now;
            std::swap(from, to);
        }
        co_await engine::EndOfFrame();
    }
}

engine::Routine Skull::BobHeight(float time) {
    SwayingHeight = true;
    const float start = world().time();
    while (SwayingHeight) {
        glm::vec3 p = transform().position();
        // The sine starts at zero, so a bob begun at rest starts without a jump. A time of 1 gives
        // a full cycle of about 6.3 seconds. Only y is changed, which lets a sideways sway run
        // alongside.
        p.y = heightSinHeight + std::sin((world().time() - start) / time) * heightSwaySpeed;
        transform().SetPosition(p);
        co_await engine::EndOfFrame();
    }
}

engine::Routine Skull::BobWidth(float time) {
    SwayingWidth = true;
    glm::vec3 from = widthSwayStart, to = widthSwayEnd;
    float start = world().time() * 0.5f;
    while (SwayingWidth) {
        const float now = world().time();
        const float f = (now - start) / time;
        glm::vec3 p = transform().position();
        // Moves in a straight line at even speed from one end to the other, then the ends are
        // swapped for the way back. Height and depth are kept from the current position.
        p.x = Lerp(from, to, std::clamp(f, 0.0f, 1.0f)).x;
        transform().SetPosition(p);
        if (f >= 1.0f) {
            start = now;
            std::swap(from, to);
        }
        co_await engine::EndOfFrame();
    }
}

// ---- the finger ----

bool Skull::TouchHeld(glm::vec3& worldPoint) const {
    // The first touch still down wins, and the mouse is consulted when there is none. When nothing
    // is held, worldPoint is left unset, so the caller must test the result before using it.
    const engine::Input& input = engine::Input::Of(world());
    glm::vec2 screen{0.0f};
    bool held = false;
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& touch = input.GetTouch(i);
        // A touch in its last frame has lifted: that is the release, not another drag step.
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
            continue;
        screen = touch.position;
        held = true;
        break;
    }
    if (!held && (input.GetMouseButton(0) || input.GetMouseButtonDown(0))) {
        screen = input.mousePosition();
        held = true;
    }
    if (!held) return false;
    const engine::render::Camera* camera = engine::render::Camera::main();
    // TouchDepth sets how far from the camera the point lies, since a screen position has no depth
    // of its own.
    worldPoint = camera ? camera->ScreenToWorldPoint(glm::vec3(screen, TouchDepth))
                        : glm::vec3(screen, TouchDepth);
    return true;
}

void Skull::DragTo(const glm::vec3& point) {
    if (point == transform().position()) {  // a still frame keeps the last step
        ++stillFrames;
        return;
    }
    stillFrames = 0;
    prevMovedPos = transform().position();
    transform().SetPosition(point);
    const float now = world().time();
    lastMovedAt = now;
    drag_.push_back({now, point});
    // Keep the newest point at least a window old, and everything after it.
    while (drag_.size() > 2 && now - drag_[1].time >= FlickWindow)
        drag_.erase(drag_.begin());
}

void Skull::Update() {
    glm::vec3 point;
    const bool held = TouchHeld(point);
    if (tp == TouchPhase::Waiting) {
        if (!held) return;
        // Any touch anywhere grabs the skull; the sway, bob and tilt end.
        touchPos = point;
        drag_.clear();
        DragTo(touchPos);
        prevTouchPos = touchPos;
        SwayingWidth = SwayingHeight = TiltSkull = false;
        tp = TouchPhase::Touched;
        isTouching = true;
        initalTouchPos = touchPos;
        return;
    }
    if (tp != TouchPhase::Touched) return;
    if (held) {
        if (point != touchPos) {
            prevTouchPos = touchPos;
            touchPos = point;
        }
        DragTo(touchPos);
        return;
    }
    Release();
}

// A flick has to be fast and must not point downwards. A step of 0.5 in 1/50 of a second is a
// speed of 25. A level one passes here, but BuildFlight then turns it back as too far sideways.
bool Skull::IsFlick(const glm::vec3& lastStep, float frameTime) {
    const float length = glm::length(lastStep);
    // A frame of no time has no speed to measure: any movement in it counts as fast.
    const float speed = frameTime > 0.0f ? length / frameTime : (length > 0.0f ? 1e9f : 0.0f);
    return speed >= FlickSpeed && lastStep.y >= 0.0f;
}

void Skull::Release() {
    isTouching = false;
    // The movement over the drag's last tenth of a second of moving (or all of a shorter drag):
    // a slow phone's few frames measure the same flick as a fast one's many. A finger that
    // stopped before it lifted lets go; a lift reported a frame or two late still flicks.
    const bool stopped =
        stillFrames > FlickGraceFrames && world().time() - lastMovedAt > FlickGraceSeconds;
    glm::vec3 step(0.0f);
    float span = 0.0f;
    if (!stopped && drag_.size() >= 2) {
        const DragSample& last = drag_.back();
        const DragSample* from = &drag_.front();
        for (const DragSample& sample : drag_)
            if (last.time - sample.time >= FlickWindow) from = &sample;
        step = last.at - from->at;
        span = last.time - from->time;
    }
    drag_.clear();
    // The flight is built from one 60th of a second of that movement, as at 60 frames a second.
    if (span > 0.0f) prevTouchPos = touchPos - step * (1.0f / 60.0f) / span;
    if (!IsFlick(step, span)) {
        tp = TouchPhase::Waiting;
        StartRoutine(ReturnToRest(1.0f));
        StartTiltSkull(2.0f);
        return;
    }
    FlipSkull = true;
    if (BuildFlight(touchPos, prevTouchPos, FlightTime)) {
        StartRoutine(PitFlight(FlightTime));
        StartRoutine(Spin(10.0f));
    } else {
        Log::Info("Skull To Start");
        travelTimer *= 0.5f;
        StartRoutine(FlightBack(FlightTime * 0.5f));
        StartRoutine(Spin(1.0f));
    }
    SetEnabled(false);
}

// ---- flights ----

bool Skull::Visible(const glm::vec3& world) {
    const engine::render::Camera* camera = engine::render::Camera::main();
    // Without a camera everything counts as in view, so no slam is triggered.
    if (!camera) return true;
    const glm::vec3 v = camera->WorldToViewportPoint(world);
    return v.z > 0.0f && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
}

// Lays out a cubic curve from the release point r to the pit or the resting point, using the
// previous sample p for direction. Returns true for the pit and sets the travel timer, which the
// flight routines count down.
bool Skull::BuildFlight(const glm::vec3& r, const glm::vec3& p, float flightTime) {
    skullSlam = false;
    bez1 = r;
    bez4 = Pit();
    const glm::vec3 along = r - p;
    const float length = glm::length(along);
    // The angle from straight up. The clamp keeps rounding from pushing the value outside what
    // acos accepts, and a zero length counts as straight up.
    const float alpha =
        length > 0.0f ? glm::degrees(std::acos(std::clamp(along.y / length, -1.0f, 1.0f))) : 0.0f;
    // A movement of (1, 2) is about 27 degrees off and goes to the pit; (2, 1) is about 63 and
    // goes back.
    const bool toPit = alpha <= 45.0f;
    if (!toPit) bez4 = End();
    Log::Info("Magnitude: " + std::to_string(length));
    // A longer last step throws a higher arc. A length of 0.3 lifts the control points by 3 units
    // towards the pit, but by just 0.3 on the way back.
    const float m = (toPit ? 10.0f : 1.0f) * length;
    bez2 = bez1 + glm::vec3(0, m, 0);
    bez3 = bez4 + glm::vec3(0, m, 0);
    // Tested on the upright control points, before the lean. This merely permits a slam;
    // MoveAlongFlight decides by whether the skull's actual path leaves the view.
    if (!Visible(bez2) || !Visible(bez3)) {
        skullSlam = true;
        Log::Info("SKULL SLAM!");
    }
    flipMagnitude = m;
    // The arc leans the way the finger moved.
    const float turn = glm::radians(r.x > p.x ? -alpha : alpha);
    const glm::vec3 offset = RotateAboutZ(bez2 - bez1, turn);
    bez2 = bez1 + offset;
    bez3 = bez4 + offset;
    travelTimer = flightTime;
    return toPit;
}

glm::vec3 Skull::FlightPoint(float timeLeft, float flightTime) const {
    // The timer can drop below zero in the last frame; the clamp then lands the skull exactly on
    // the end point. With 0.5 left of 2 seconds, t is 0.75.
    const float t = std::clamp(flightTime > 0.0f ? 1.0f - timeLeft / flightTime : 1.0f, 0.0f, 1.0f);
    const glm::vec3 a = Lerp(bez1, bez2, t), b = Lerp(bez2, bez3, t), c = Lerp(bez3, bez4, t);
    const glm::vec3 d = Lerp(a, b, t), e = Lerp(b, c, t);
    return Lerp(d, e, t);
}

void Skull::MoveAlongFlight(float flightTime) {
    const glm::vec3 point = FlightPoint(travelTimer, flightTime);
    // The position is not written, so the skull stays at its last place while PitFlight reads the
    // flag and takes over.
    if (skullSlam && !Visible(point)) {
        skullSlamBreak = true;
        return;
    }
    transform().SetPosition(point);
}

// Steps from the given point towards rest until the skull is in view. A point already in view is
// returned as it is, since the loop never runs.
glm::vec3 Skull::PullBackIntoView(const glm::vec3& from, float frameTime) const {
    const float step = frameTime > SlowestPullStep ? frameTime : SlowestPullStep;
    const glm::vec3 end = End();
    glm::vec3 at = from;
    float u = 0.0f;
    int passes = 0;
    while (u < 1.0f && !Visible(at)) {
        if (++passes > MostPullSteps) return end;
        at = Lerp(from, end, u);
        u += step;
    }
    // Goes two steps further in, so the skull does not sit right on the edge. Found at u 0.10 with
    // a step of 0.02, u has moved on to 0.12 and the result lies at 0.16.
    if (u > 0.0f && u < 1.0f) at = Lerp(from, end, std::min(u + 2.0f * step, 1.0f));
    // Coarse steps may jump past the view's edge: then it comes back to rest.
    return Visible(at) ? at : end;
}

void Skull::TurnAboutOwnX(float degrees) {
    // Multiplying on the right turns about the skull's own x axis, whatever its present tilt.
    transform().localRotation =
        transform().localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}

engine::Routine Skull::Spin(float a) {
    while (FlipSkull) {
        co_await engine::EndOfFrame();
        // Tested again because a flight may have ended during the wait.
        if (!FlipSkull) break;
        // Bigger arcs spin faster: with a 10 and flipMagnitude 5 the rate is (10 - 2) * 10, or 80
        // degrees a second. Below a magnitude of 1 the sign flips and it spins backwards.
        const float slowing = flipMagnitude != 0.0f ? a / flipMagnitude : 0.0f;
        TurnAboutOwnX((a - slowing) * 10.0f * world().deltaTime());
    }
}

engine::Routine Skull::PitFlight(float time) {
    if (Introduction* intro = Introduction::Instance()) intro->EndFlickAnim();
    while (travelTimer > 0.0f) {
        co_await engine::EndOfFrame();
        travelTimer -= world().deltaTime();
        MoveAlongFlight(time);
        if (!(skullSlam && skullSlamBreak)) continue;
        // The arc left the screen: back into view, spin up, and drop into the pit.
        skullSlamBreak = false;
        // Ends the ordinary Spin, so the slam's own turning is the only one.
        FlipSkull = false;
        transform().SetPosition(PullBackIntoView(transform().position(), world().deltaTime()));
        const glm::vec3 slamFrom = transform().position();
        float clock = 0.0f, spinRate = 0.0f;
        for (;;) {
            co_await engine::EndOfFrame();
            const float dt = world().deltaTime();
            clock += dt;
            // Winds up over the first second and then holds. At 60 frames a second the rate
            // reaches about 120, which the factor below makes 600 degrees a second.
            if (clock < 1.0f) spinRate += 2.0f;
            TurnAboutOwnX(spinRate * 5.0f * dt);
            if (clock > 2.0f) {
                // Counted from the two second mark, so the drop starts at slamFrom without a jump
                // and takes one second.
                const float f = std::min(clock - 2.0f, 1.0f);
                transform().SetPosition(Lerp(slamFrom, Pit(), f));
                if (f >= 1.0f) break;
            }
        }
        break;
    }
    FlipSkull = false;
    // Told last, when the skull is in the pit: the next stage is the flare.
    if (Introduction* intro = Introduction::Instance()) intro->StartNextIntroStage();
}

engine::Routine Skull::FlightBack(float time) {
    if (Introduction* intro = Introduction::Instance()) intro->EndFlickAnim();
    while (travelTimer > 0.0f) {
        co_await engine::EndOfFrame();
        travelTimer -= world().deltaTime();
        MoveAlongFlight(time);
    }
    // Drops whatever the flip left in x and y and keeps z, the angle that the tilt goes on to
    // rock.
    glm::vec3 angles = transform().localEulerAngles();
    transform().SetLocalEulerAngles({0.0f, 0.0f, angles.z});
    tp = TouchPhase::Waiting;
    FlipSkull = false;
    // The glide to rest starts where the flight ended, not where the finger let go.
    prevTouchPos = transform().position();
    StartRoutine(ReturnToRest(1.0f));
    StartBobHeight(1.0f);
    StartTiltSkull(2.0f);
    SetEnabled(true);  // it can be grabbed again
}

engine::Routine Skull::ReturnToRest(float time) {
    // Copied at the start, because a new grab changes prevTouchPos while the glide is under way.
    const glm::vec3 from = prevTouchPos;
    const float start = world().time();
    for (;;) {
        const float f = (world().time() - start) / time;
        transform().SetPosition(Lerp(from, End(), std::clamp(f, 0.0f, 1.0f)));
        if (f >= 1.0f) break;
        co_await engine::EndOfFrame();
    }
    StartBobHeight(1.0f);
}

}  // namespace murkle
