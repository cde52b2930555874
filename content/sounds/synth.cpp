// The layer renderer. Control values (pitch, cutoff, gain curves, modulation) move at a block
// rate of 16 samples with the gain glided in between; oscillators, the envelope, noise and the
// filter run per sample. A table sine and polyBLEP edges keep it cheap and clean.
#include "content/sounds/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace murkle::content::synth {
namespace {

// Frames per control step. The last block of a sound may be shorter, so the code below works with
// the real count n and not with this constant.
constexpr int Block = 16;
constexpr float Tau = 2.0f * std::numbers::pi_v<float>;
// Frequency modulation keeps its sidebands under this: above it they only sound shrill on a
// small speaker, and past half the sample rate they fold back as noise.
constexpr float FmCeiling = 12000.0f;

class Rng {
public:
    // A xorshift generator maps a state of zero to zero for good, so a zero seed is swapped for a
    // fixed non-zero one. The same seed gives the same run of numbers.
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) * (2.0f / 4294967296.0f) - 1.0f;
    }

private:
    uint32_t state_;
};

constexpr int SineSize = 4096;
// One entry more than the period, so Sine can read t[i + 1] at the last index without a wrap.
// Filled on the first call.
const std::array<float, SineSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, SineSize + 1> t{};
        for (int i = 0; i <= SineSize; ++i)
            t[i] = std::sin(Tau * float(i) / SineSize);
        return t;
    }();
    return table;
}

// A tiny negative phase can round up to exactly 1.0 here, which is why Sine masks its index.
float Wrap(float phase) {
    return phase - std::floor(phase);
}

float Sine(float phase) {  // phase in 0..1
    const float x = phase * SineSize;
    const float f = x - std::floor(x);
    const int i = int(x) & (SineSize - 1);  // a phase rounded up to 1.0 reads as 0
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

// The polyBLEP correction that rounds a jump of a naive wave at phase 0.
float Blep(float phase, float dt) {
    // Just after the jump: the correction runs from -1 at phase 0 to 0 at dt, one sample's step.
    // The mirrored branch below rises from 0 to +1 just before the jump. For a saw both sides then
    // meet at 0 in place of leaping from +1 to -1.
    if (phase < dt) {
        const float x = phase / dt;
        return x + x - x * x - 1.0f;
    }
    if (phase > 1.0f - dt) {
        const float x = (phase - 1.0f) / dt;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

float Oscillate(Wave wave, float phase, float dt) {
    switch (wave) {
        case Wave::Sine:
            return Sine(phase);
        case Wave::Triangle:
            // A triangle has corners but no jumps, so it goes without the correction.
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f - Blep(phase, dt);
        case Wave::Square:
            // Two jumps a cycle: up at phase 0 and down at 0.5. Shifting the phase by half a cycle
            // puts the second one at 0, where Blep expects it, and the minus sign fits its
            // direction.
            return (phase < 0.5f ? 1.0f : -1.0f) + Blep(phase, dt) - Blep(Wrap(phase + 0.5f), dt);
        // RenderBlock draws noise straight from its Rng and does not come through here for it.
        case Wave::Noise:
            return 0.0f;
    }
    return 0.0f;
}

// Walks a curve forwards; `octaves` interpolates frequencies in log space.
class CurveReader {
public:
    CurveReader(const Curve& curve, float fallback) : curve_(curve), fallback_(fallback) {}
    // The index only moves forward, so successive calls must not lower u. Outside the points the
    // curve holds its first or last value, and an empty curve gives the fallback.
    float At(float u, bool octaves = false) {
        if (curve_.empty()) return fallback_;
        if (u <= curve_.front().t || curve_.size() == 1) return curve_.front().value;
        if (u >= curve_.back().t) return curve_.back().value;
        while (index_ + 1 < curve_.size() && curve_[index_ + 1].t < u)
            ++index_;
        const Point& a = curve_[index_];
        const Point& b = curve_[index_ + 1];
        const float f = (u - a.t) / std::max(b.t - a.t, 1e-6f);
        // Equal steps in u become equal musical intervals: from 220 to 880, halfway gives 440 and
        // not 550. Both values must be above zero for the logarithm.
        if (octaves) return a.value * std::exp2(std::log2(b.value / a.value) * f);
        return a.value + (b.value - a.value) * f;
    }

private:
    const Curve& curve_;
    float fallback_;
    size_t index_ = 0;
};

// A state-variable filter (trapezoidal), stable while its cutoff moves.
class StateVariable {
public:
    void Tune(float cutoff, float q) {
        // The tangent runs off towards infinity at half the sample rate, so the cutoff is held
        // below that.
        const float g =
            std::tan(std::numbers::pi_v<float> * std::clamp(cutoff, 10.0f, 0.45f * Rate) / Rate);
        k_ = 1.0f / std::max(q, 0.05f);
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // ic1_ and ic2_ carry the filter's memory from sample to sample. Tune leaves them alone, so
    // the cutoff can move between blocks without restarting the filter.
    float Run(Filter kind, float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        switch (kind) {
            case Filter::Lowpass:
                return v2;
            case Filter::Highpass:
                return x - k_ * v1 - v2;
            case Filter::Bandpass:
                return v1;
            case Filter::None:
                break;
        }
        return x;
    }

private:
    float k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

// The envelope's level at a sample (read once a block; the gain glides in between).
class EnvelopeShape {
public:
    // Times in seconds become samples. Attack and release last at least one sample, since At
    // divides by both.
    EnvelopeShape(const Envelope& e, float timeScale, int total)
        : attack_(std::max(1, int(e.attack * timeScale * Rate))),
          sustain_(e.sustain),
          decay_(e.decay * timeScale * Rate),
          releaseFrom_(total - std::max(1, int(e.release * timeScale * Rate))),
          total_(total) {}
    float At(int t) const {
        // A linear rise, then an exponential fall towards the sustain level. With sustain 0.5, one
        // decay time after the attack the level is 0.5 + 0.5 * 0.37, about 0.68.
        float level = t < attack_ ? float(t) / float(attack_)
                      : decay_ > 0
                          ? sustain_ + (1.0f - sustain_) * std::exp(-float(t - attack_) / decay_)
                          : sustain_;
        // The release multiplies whatever level is there, so it may overlap the attack or decay
        // without a jump. It reaches 0 exactly at total_.
        if (t >= releaseFrom_)
            level *= float(std::max(total_ - t, 0)) / float(total_ - releaseFrom_);
        return level;
    }

private:
    int attack_;
    float sustain_;
    float decay_;
    int releaseFrom_;
    int total_;
};

// The per-sample part: one block of the oscillator (or noise) and the filter, the gain gliding
// linearly from `gain` to `gainEnd`.
template <Wave W, Filter F>
void RenderBlock(float* dst, int n, float& phaseIo, float& modPhaseIo, float dt, const Layer& layer,
                 float& indexIo, float indexFall, float indexCap, StateVariable& filterIo,
                 Rng& rngIo, float gain, float gainEnd) {
    // Locals, so the compiler need not fear that writing dst changes them.
    float phase = phaseIo, modPhase = modPhaseIo, index = indexIo;
    StateVariable filter = filterIo;
    Rng rng = rngIo;
    // The step is added before each sample is written, so the last one lands on gainEnd and the
    // next block goes on from there. From 0 to 0.8 over 16 samples, each step is 0.05.
    const float step = (gainEnd - gain) / float(n);
    const float ratio = layer.fmRatio;
    for (int i = 0; i < n; ++i) {
        float x;
        if constexpr (W == Wave::Noise) {
            x = rng.Next();
        } else {
            float p = phase;
            if (ratio > 0) {
                // The index is in radians and the phase in cycles, hence the division by Tau. The
                // cap limits only what is heard; the stored index keeps decaying at its own pace.
                p = Wrap(p + std::min(index, indexCap) * Sine(modPhase) / Tau);
                modPhase += dt * ratio;
                // The ratio can push the modulator more than one cycle a sample, so it needs
                // floor. The carrier's step stays under 0.49, so one subtraction is enough there.
                modPhase -= std::floor(modPhase);
                index *= indexFall;
            }
            x = Oscillate(W, p, dt);
            phase += dt;
            if (phase >= 1.0f) phase -= 1.0f;
        }
        if constexpr (F != Filter::None) x = filter.Run(F, x);
        gain += step;
        // Adds to what is there, which is how layers and repeats mix.
        dst[i] += x * gain;
    }
    phaseIo = phase;
    modPhaseIo = modPhase;
    indexIo = index;
    filterIo = filter;
    rngIo = rng;
}

using BlockFn = void (*)(float*, int, float&, float&, float, const Layer&, float&, float, float,
                         StateVariable&, Rng&, float, float);

// Wave and filter are template arguments, so the choice is made once per copy and the sample loop
// has no branches on them.
template <Wave W>
BlockFn PickFilter(Filter f) {
    switch (f) {
        case Filter::None:
            return RenderBlock<W, Filter::None>;
        case Filter::Lowpass:
            return RenderBlock<W, Filter::Lowpass>;
        case Filter::Highpass:
            return RenderBlock<W, Filter::Highpass>;
        case Filter::Bandpass:
            return RenderBlock<W, Filter::Bandpass>;
    }
    return RenderBlock<W, Filter::None>;
}

BlockFn Pick(Wave w, Filter f) {
    switch (w) {
        case Wave::Sine:
            return PickFilter<Wave::Sine>(f);
        case Wave::Triangle:
            return PickFilter<Wave::Triangle>(f);
        case Wave::Saw:
            return PickFilter<Wave::Saw>(f);
        case Wave::Square:
            return PickFilter<Wave::Square>(f);
        case Wave::Noise:
            return PickFilter<Wave::Noise>(f);
    }
    return PickFilter<Wave::Sine>(f);
}

void RenderCopy(const Layer& layer, std::vector<float>& out, int64_t offset, int frames,
                float pitchScale, float gain, float timeScale, Rng& rng) {
    // Only ever grows the buffer, keeping what earlier copies wrote. The pointer is taken
    // afterwards because resizing can move the samples.
    if (size_t(offset + frames) > out.size()) out.resize(size_t(offset + frames), 0.0f);
    float* dst = out.data() + offset;

    CurveReader pitch(layer.pitch, 440.0f);
    CurveReader cutoff(layer.cutoff, 1000.0f);
    CurveReader shape(layer.shape, 1.0f);
    const EnvelopeShape envelope(layer.envelope, timeScale, frames);
    StateVariable filter;
    const BlockFn block = Pick(layer.wave, layer.filter);

    float phase = 0.0f, modPhase = 0.0f, vibPhase = 0.0f, tremPhase = 0.0f;
    float rough = 0.0f;
    float blockGain = 0.0f;
    float index = layer.fmIndex;
    // The per-sample factor that brings the index to a third after fmDecay seconds, stretched by
    // timeScale: an index of 6 is 2 by then.
    const float indexFall =
        layer.fmDecay > 0 ? std::exp(-std::log(3.0f) / (layer.fmDecay * timeScale * Rate)) : 1.0f;
    const float inv = 1.0f / float(frames);
    constexpr float BlockSeconds = Block / Rate;

    for (int i = 0; i < frames; i += Block) {
        const int n = std::min(Block, frames - i);
        const float u = float(i + n) * inv;  // where this block's gain glide ends
        // Moves 8% of the way to a new random value each block, giving a slow wander. The same
        // wobble bends pitch and loudness below, so they waver together.
        if (layer.roughness > 0) rough += (rng.Next() - rough) * 0.08f;
        const float wobble = 4.0f * rough * layer.roughness;
        float hz = pitch.At(u, true) * pitchScale * (1.0f + 0.04f * wobble);
        if (layer.vibratoHz > 0) {
            vibPhase = Wrap(vibPhase + layer.vibratoHz * BlockSeconds);
            hz *= std::exp2(layer.vibratoCents / 1200.0f * Sine(vibPhase));
        }
        // Read at the block's end. With blockGain starting at 0 and the envelope ending at 0, a
        // copy starts and stops without a click.
        float g = gain * shape.At(u) * envelope.At(i + n);
        if (layer.tremoloHz > 0) {
            tremPhase = Wrap(tremPhase + layer.tremoloHz * BlockSeconds);
            // Tremolo only lowers the gain: a depth of 0.4 swings it between 1.0 and 0.6.
            g *= 1.0f - layer.tremoloDepth * (0.5f + 0.5f * Sine(tremPhase));
        }
        if (layer.roughness > 0) g *= std::max(0.0f, 1.0f + 1.5f * wobble);
        if (layer.filter != Filter::None) filter.Tune(cutoff.At(u, true), layer.q);
        // The sidebands that matter reach about (index + 1) modulator steps above the carrier.
        const float indexCap = layer.fmRatio > 0
                                   ? std::max(0.0f, (FmCeiling - hz) / (hz * layer.fmRatio) - 1.0f)
                                   : 0.0f;
        block(dst + i, n, phase, modPhase, std::min(hz / Rate, 0.49f), layer, index, indexFall,
              indexCap, filter, rng, blockGain, g);
        blockGain = g;
    }
}

}  // namespace

// Note 69 is 440 Hz and 12 notes make an octave, so 57 gives 220. Fractions of a note work too.
float MidiToHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

// v.time stretches starts, gaps and lengths alike but leaves the pitch alone. Pitch and gain
// factors compound over the repeats: a repeatGain of 0.5 gives 1, 0.5, 0.25. One Rng runs through
// all the copies, so noise differs between them yet comes out the same on each render.
void RenderLayer(const Layer& layer, std::vector<float>& out, int64_t offset, const Variant& v) {
    Rng rng(v.seed * 2654435761u + uint32_t(layer.start * 1000.0f) + 17u);
    const int frames = std::max(1, int(layer.length * v.time * Rate));
    float pitchScale = v.pitch;
    float gain = layer.gain;
    for (int k = 0; k < layer.repeat; ++k) {
        const float start = (layer.start + layer.every * float(k)) * v.time;
        RenderCopy(layer, out, offset + int64_t(start * Rate), frames, pitchScale, gain, v.time,
                   rng);
        pitchScale *= layer.repeatPitch;
        gain *= layer.repeatGain;
    }
}

std::vector<float> RenderSound(const Sound& sound, const Variant& variant) {
    std::vector<float> out;
    Variant v = variant;
    for (const Layer& layer : sound.layers) {
        RenderLayer(layer, out, 0, v);
        // Gives each layer its own noise, even when two start at the same time. v is a copy, so
        // the caller's variant keeps its seed.
        ++v.seed;
    }
    if (sound.drive > 0.0f) {
        // Brings the mix to a peak of 1 first, so the drive bends it equally however loud the
        // layers add up. With drive 2, a sample at 1.0 becomes 0.96 and one at 0.5 becomes 0.76,
        // so quiet parts come forward.
        ScaleToPeak(out, 1.0f);
        for (float& x : out)
            x = std::tanh(sound.drive * x);
    }
    ScaleToPeak(out, sound.peak);
    return out;
}

void ScaleToPeak(std::vector<float>& samples, float peak) {
    float highest = 0.0f;
    for (float s : samples)
        highest = std::max(highest, std::fabs(s));
    // Silent or empty input has no peak to divide by and stays as it is.
    if (highest <= 0.0f) return;
    const float scale = peak / highest;
    for (float& s : samples)
        s *= scale;
}

}  // namespace murkle::content::synth
