// The sound synthesizer behind every clip of content_sounds: a sound is a table of layers, each
// one generator (a wave or noise) shaped by a pitch curve, an envelope, modulation and a filter.
// Effects, ambience and the music's instruments are all written as layers.
#pragma once

#include <cstdint>
#include <vector>

namespace murkle::content::synth {

inline constexpr float Rate = 48000.0f;

enum class Wave : uint8_t { Sine, Triangle, Saw, Square, Noise };
enum class Filter : uint8_t { None, Lowpass, Highpass, Bandpass };

// A value over a layer's length: points (t from 0 to 1, value), straight lines between them.
// One point is a constant.
struct Point {
    float t;
    float value;
};
using Curve = std::vector<Point>;

// Attack rises linearly; decay falls exponentially (time constant) towards sustain; the release
// is a linear fade over the layer's last seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1.0f;
    float release = 0.02f;
};

struct Layer {
    Wave wave = Wave::Sine;
    float start = 0.0f;   // seconds into the sound
    float length = 0.2f;  // seconds, release included
    float gain = 0.5f;
    Curve pitch = {{0.0f, 440.0f}};  // Hz, interpolated in octaves
    Envelope envelope;
    Curve shape = {};  // an extra gain curve over the layer (swells, swishes)
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float tremoloHz = 0.0f;  // amplitude modulation
    float tremoloDepth = 0.0f;
    float roughness = 0.0f;  // 0..1: slow random wobble of gain and pitch (growls, thunder)
    float fmRatio = 0.0f;    // a sine modulator at pitch × ratio (bells); 0 for none
    float fmIndex = 0.0f;
    float fmDecay = 0.0f;  // seconds for the index to fall to a third; 0 keeps it
    Filter filter = Filter::None;
    Curve cutoff = {{0.0f, 1000.0f}};  // Hz, interpolated in octaves
    float q = 0.7f;
    int repeat = 1;  // a train of copies: giggles, chirps, crickets
    float every = 0.0f;
    float repeatPitch = 1.0f;  // each copy's pitch is the previous one's times this
    float repeatGain = 1.0f;
};

struct Sound {
    std::vector<Layer> layers;
    float peak = 0.8f;  // the finished clip is scaled to this peak
    // Soft saturation before the scaling (0: none): rounds off the tallest peaks, so a rough or
    // pulsing sound sits louder at the same peak.
    float drive = 0.0f;
};

// How one variant of a sound differs from the table: pitch and time scales and a noise seed.
struct Variant {
    float pitch = 1.0f;
    float time = 1.0f;
    uint32_t seed = 1;
};

// Adds the layer into out (mono) from sample `offset`, growing out as needed.
void RenderLayer(const Layer& layer, std::vector<float>& out, int64_t offset, const Variant& v);
// Every layer, then scaled to the sound's peak.
std::vector<float> RenderSound(const Sound& sound, const Variant& variant);
void ScaleToPeak(std::vector<float>& samples, float peak);

float MidiToHz(float note);

}  // namespace murkle::content::synth
