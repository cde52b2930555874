// Particle systems: sparks, hearts, coins and dust. A system emits over its duration (looping or
// once) at a rate and in timed bursts, up to a maximum count; each particle starts with a speed,
// size and colour drawn between two bounds, falls with gravity and changes colour and size over
// its life. Draws come from engine::Random::Shared(). Particles live in world space, so a moving
// emitter leaves its particles behind. The system simulates in its Update.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/renderers.h"

namespace engine::render {

template <class T>
struct Range {
    T min, max;
};

// Keys of a value over a particle's life, t from 0 (born) to 1 (gone), linearly between keys.
template <class T>
struct Curve {
    struct Key {
        float t;
        T value;
    };
    std::vector<Key> keys;  // by t; empty means the value 1 (no change)
    T Evaluate(float t, const T& none) const;
};

struct Burst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

// The share of their particles every system of a world emits, 0..1 (fewer for players who ask
// for less motion); bursts keep at least one particle.
struct ParticleSettings {
    float share = 1.0f;
};

class ParticleSystem : public Renderable {
public:
    // ---- emission ----
    float duration = 5.0f;  // one cycle; may change while playing (takes effect at once)
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10.0f;  // particles a second while playing
    std::vector<Burst> bursts;
    int maxParticles = 1000;

    // ---- each particle at birth ----
    Range<float> startLifetime{1.0f, 1.0f};
    Range<float> startSpeed{1.0f, 2.0f};
    Range<float> startSize{0.2f, 0.3f};  // world units
    Range<glm::vec4> startColor{glm::vec4(1.0f), glm::vec4(1.0f)};
    Range<float> startRotation{0.0f, 0.0f};    // degrees
    Range<float> angularVelocity{0.0f, 0.0f};  // degrees a second
    glm::vec3 direction{0.0f, 1.0f, 0.0f};     // in the object's space
    float spreadAngle = 25.0f;                 // degrees around direction (180: every way)
    float shapeRadius = 0.0f;                  // births within this sphere around the object

    // ---- over life ----
    float gravityModifier = 0.0f;  // times 9.81 downwards
    float drag = 0.0f;             // fraction of speed lost a second
    Curve<glm::vec4> colorOverLife;
    Curve<float> sizeOverLife;

    // ---- look ----
    std::string picture;  // resource path; empty draws soft round dots
    bool additive = false;

    // ---- control ----
    void Play();
    void Stop(bool clear = false);  // stops emitting; the particles there live out (or go)
    void Clear();
    void Emit(int count);  // now, playing or not, within maxParticles
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }  // seconds into the current cycle
    bool IsAlive() const { return playing_ || !particles_.empty(); }

    // Moves the system on by seconds (Update does this with the frame time).
    void Simulate(float seconds);

    struct Particle {
        glm::vec3 position, velocity;
        glm::vec4 color;
        float size, rotation, angularVelocity, age, lifetime;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Collect(FrameScene& scene, const Camera& camera) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void EmitOne();
    void RunBursts(float from, float to);
    void BeginCycle();
    int Shared(int count) const;  // a burst's count at the world's particle share

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emissionDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool cycleBegins_ = false;  // the bursts at time 0 are due
};

}  // namespace engine::render
