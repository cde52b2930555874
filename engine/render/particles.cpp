/*
 * Simulates particle emitters on the CPU and hands their living particles to the scene as
 * camera-facing quads. Update drives Simulate, which moves and expires the old particles, then
 * walks the emission cycle; bursts and the steady rate both go through Emit, which enforces the
 * cap. The world's ParticleSettings share scales the cap, the burst counts and the rate together.
 * Collect only reads the state that Simulate left behind.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/scene_internal.h"

namespace engine::render {

// Keys must be in ascending t; outside them the end values hold. With keys (0, 1) and (0.5, 3), t
// = 0.25 gives f = 0.5 and the value 2. Keys less than about 1e-6 apart act as a step, which
// avoids dividing by a tiny span.
template <class T>
T Curve<T>::Evaluate(float t, const T& none) const {
    if (keys.empty()) return none;
    if (t <= keys.front().t) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            const float span = keys[i].t - keys[i - 1].t;
            const float f = span > 1e-6f ? (t - keys[i - 1].t) / span : 1.0f;
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
        }
    return keys.back().value;
}
// The template's body lives in this source file, so a curve of another value type needs its own
// line here to link.
template struct Curve<float>;
template struct Curve<glm::vec4>;

namespace {
template <class T>
T Between(const Range<T>& r) {
    // One random number serves the whole value, so a colour lies on the straight blend from min to
    // max rather than varying by channel.
    return glm::mix(r.min, r.max, Random::Shared().Value());
}
}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(world().deltaTime());
}

// Does nothing while emission is running. Once a one-shot cycle has ended it starts a new one,
// even if old particles are still alive. Bursts at time 0 wait for the next Simulate, through
// cycleBegins_.
void ParticleSystem::Play() {
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0.0f;
    emissionDebt_ = 0.0f;
    cycleBegins_ = true;
}

// Without clear, living particles still move and age out, since Simulate advances them whatever
// the flags say.
void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

// Works whether or not the system is playing. The count itself is not scaled by the share, only
// the cap; callers scale theirs beforehand.
void ParticleSystem::Emit(int count) {
    const int most = Shared(maxParticles);  // the world's share holds the cap too
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < most; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    const Transform& t = transform();
    glm::vec3 offset{0.0f};
    if (shapeRadius > 0.0f) {
        // A point in the ball: a random direction at a radius growing as the cube root.
        const float z = Random::Shared().Range(-1.0f, 1.0f);
        const float phi = Random::Shared().Range(0.0f, glm::two_pi<float>());
        const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        // Volume grows with the cube of the radius, so the cube root spreads points evenly: a
        // random 0.125 gives half the radius, which encloses an eighth of the ball.
        offset = glm::vec3(s * std::cos(phi), s * std::sin(phi), z) * shapeRadius *
                 std::cbrt(Random::Shared().Value());
    }
    // A direction on the cap of the given spread around the emitter's direction.
    const glm::vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(t.rotation() * direction)
                                                          : glm::vec3(0, 1, 0);
    const float cosSpread = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    // A uniform cosine covers the cap evenly by area, where a uniform angle would crowd the axis.
    // A spread of 0 goes straight along it, 90 fills a half sphere, 180 the full sphere.
    const float cosTheta = Random::Shared().Range(cosSpread, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Random::Shared().Range(0.0f, glm::two_pi<float>());
    // The helper must not be nearly parallel to the axis, or the cross product would be too short
    // to normalise.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper)), v = glm::cross(axis, u);
    const glm::vec3 dir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;

    Particle p;
    p.position = t.position() + offset;
    p.velocity = dir * Between(startSpeed);
    p.color = Between(startColor);
    p.size = Between(startSize);
    p.rotation = Between(startRotation);
    p.angularVelocity = Between(angularVelocity);
    p.age = 0.0f;
    // The floor keeps age / lifetime in Collect from dividing by zero.
    p.lifetime = std::max(1e-3f, Between(startLifetime));
    particles_.push_back(p);
}

// Bursts at cycle time t fire when from < t <= to; those at 0 (or before) when the cycle begins.
void ParticleSystem::RunBursts(float from, float to) {
    // Successive steps share an edge, so the half-open range fires a burst at 0.5 in the step
    // ending there and not again in the next.
    for (const Burst& b : bursts)
        if (b.time > from && b.time <= to) Emit(Shared(b.count));
}

void ParticleSystem::BeginCycle() {
    for (const Burst& b : bursts)
        if (b.time <= 0.0f) Emit(Shared(b.count));
}

// Rounds up and keeps at least one, so small bursts stay visible: 10 at a share of 0.25 gives 3.
int ParticleSystem::Shared(int count) const {
    const float share = std::clamp(world().Service<ParticleSettings>().share, 0.0f, 1.0f);
    if (share >= 1.0f || count <= 0) return count;
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(count) * share)));
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0.0f) return;
    // Existing particles move first; those born this step start where they are born.
    const glm::vec3 gravity{0.0f, -9.81f * gravityModifier, 0.0f};
    // Clamped so that strong drag over a long step stops a particle instead of reversing it: drag
    // 2 over 0.6 s would give -0.2.
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity = (p.velocity + gravity * seconds) * keep;
        p.position += p.velocity * seconds;
        p.rotation += p.angularVelocity * seconds;
    }
    // Expiring before emission frees room under the cap for this step's births.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && emitting_) {
        if (cycleBegins_) BeginCycle();
        cycleBegins_ = false;
        // With duration 1, time 0.9 and a step of 0.3, the first pass covers 0.9 to 1, then a
        // looping system wraps and covers 0 to 0.2.
        float from = time_;
        time_ += seconds;
        for (int cycles = 0; cycles < 64; ++cycles) {  // a long step wraps a few short cycles
            const float to = std::min(time_, duration);
            RunBursts(from, to);
            emissionDebt_ += std::max(0.0f, to - from) * emissionRate *
                             std::clamp(world().Service<ParticleSettings>().share, 0.0f, 1.0f);
            // The fraction carries over: a rate of 10 with 0.05 s steps adds 0.5 each time, so a
            // particle comes every second step. Births refused by the cap are not made up later.
            const int n = static_cast<int>(emissionDebt_);
            emissionDebt_ -= static_cast<float>(n);
            Emit(n);
            if (time_ < duration) break;
            if (looping && duration > 1e-4f) {
                time_ -= duration;
                from = 0.0f;
                BeginCycle();
                continue;
            }
            // A one-shot cycle ends here, but playing_ stays true until the last particle has
            // gone.
            time_ = duration;
            emitting_ = false;
            break;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Collect(FrameScene& scene, const Camera&) const {
    if (particles_.empty()) return;
    // The whole system sorts at the emitter's depth, not particle by particle.
    scene.BeginFlat(SeeThrough::Kind::Quads, sortingOrder, scene.DepthOf(transform().position()),
                    picture, additive, picture.empty());
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        const glm::vec4 color = p.color * colorOverLife.Evaluate(life, glm::vec4(1.0f));
        const float half = 0.5f * p.size * sizeOverLife.Evaluate(life, 1.0f);
        if (color.a <= 0.0f || half <= 0.0f) continue;
        const float c = std::cos(glm::radians(p.rotation)), s = std::sin(glm::radians(p.rotation));
        // Turns the camera's right and up axes within the screen plane: at 90 degrees r points
        // along up and u along minus right.
        const glm::vec3 r = (scene.right * c + scene.up * s) * half;
        const glm::vec3 u = (scene.up * c - scene.right * s) * half;
        const glm::vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                      p.position - r + u};
        scene.AddQuad(corners, {0, 0, 1, 1}, color);
    }
}

}  // namespace engine::render
