// One voice's share of a mix: resampling by linear interpolation at the voice's pitch, with the
// gain glide that keeps volume and mute changes from clicking. A streamed clip is read a stretch
// at a time into the voice's window.
#include <algorithm>
#include <cmath>

#include "engine/audio/mixer_internal.h"

namespace engine {
namespace {

// Fills the window with `span` frames of the clip from frame `base` on, counting on past the
// end: a looping clip goes on from its start, another is silent.
void FillWindow(Voice& v, const AudioClip& clip, int64_t base, int64_t span) {
    const int64_t n = clip.frames();
    const int ch = clip.channels;
    v.window.assign(size_t(span * ch), 0.0f);
    for (int64_t filled = 0; filled < span;) {
        int64_t f = base + filled;
        if (f >= n) {
            if (!v.settings.loop) return;
            f %= n;
        }
        const int64_t count = std::min(span - filled, n - f);
        clip.stream->Read(f, int(count), v.window.data() + filled * ch);
        filled += count;
    }
}

bool MixStream(Voice& v, const AudioClip& clip, float* out, int i, int frames) {
    constexpr int Stretch = 256;
    const int64_t n = clip.frames();
    const bool stereo = clip.channels == 2;
    const double step = std::max(0.0, double(v.settings.pitch));
    const float target = v.settings.TargetGain();
    while (i < frames) {
        const int count = std::min(Stretch, frames - i);
        const auto base = int64_t(v.position);
        FillWindow(v, clip, base, int64_t(v.position + step * count) - base + 2);
        const float* s = v.window.data();
        int64_t passed = 0;  // the clip's length times the passes it wrapped in this stretch
        for (const int end = i + count; i < end; ++i) {
            if (v.rampLeft > 0) {
                v.gain += v.gainStep;
                if (--v.rampLeft == 0) v.gain = target;
            }
            const auto at = int64_t(v.position) + passed - base;
            const float frac = float(v.position - double(int64_t(v.position)));
            float left, right;
            if (stereo) {
                left = s[at * 2] + (s[at * 2 + 2] - s[at * 2]) * frac;
                right = s[at * 2 + 1] + (s[at * 2 + 3] - s[at * 2 + 1]) * frac;
            } else {
                left = right = s[at] + (s[at + 1] - s[at]) * frac;
            }
            out[i * 2] += left * v.gain;
            out[i * 2 + 1] += right * v.gain;
            v.position += step;
            if (v.position >= double(n)) {
                if (!v.settings.loop) return false;
                passed += int64_t(v.position / double(n)) * n;
                v.position = std::fmod(v.position, double(n));
            }
        }
    }
    return true;
}

// The mix's steps without the mixing, so a voice ends on the very sample it would have.
bool Advance(Voice& v, const AudioClip& clip, int i, int frames) {
    const auto n = double(clip.frames());
    const double step = std::max(0.0, double(v.settings.pitch));
    const float target = v.settings.TargetGain();
    for (; i < frames; ++i) {
        if (v.rampLeft > 0) {
            v.gain += v.gainStep;
            if (--v.rampLeft == 0) v.gain = target;
        }
        v.position += step;
        if (v.position >= n) {
            if (!v.settings.loop) return false;
            v.position = std::fmod(v.position, n);
        }
    }
    return true;
}

}  // namespace

bool MixVoice(Voice& v, float* out, int frames, int64_t first) {
    const AudioClip* clip = v.settings.clip.get();
    if (!clip || clip->frames() == 0) return false;
    int i = 0;
    if (v.startSample > first) {
        if (v.startSample >= first + frames) return true;  // still waiting
        i = int(v.startSample - first);
    }
    if (!out) return Advance(v, *clip, i, frames);
    if (clip->stream) return MixStream(v, *clip, out, i, frames);
    const int64_t n = clip->frames();
    const float* s = clip->samples.data();
    const bool stereo = clip->channels == 2;
    const bool loop = v.settings.loop;
    const double step = std::max(0.0, double(v.settings.pitch));
    const float target = v.settings.TargetGain();

    for (; i < frames; ++i) {
        if (v.rampLeft > 0) {
            v.gain += v.gainStep;
            if (--v.rampLeft == 0) v.gain = target;
        }
        const auto at = int64_t(v.position);
        const float frac = float(v.position - double(at));
        // Past the last frame a looping clip goes on from its start; another fades to silence.
        const int64_t next = at + 1 < n ? at + 1 : (loop ? 0 : -1);
        float left, right;
        if (stereo) {
            const float l0 = s[at * 2], r0 = s[at * 2 + 1];
            const float l1 = next >= 0 ? s[next * 2] : 0.0f;
            const float r1 = next >= 0 ? s[next * 2 + 1] : 0.0f;
            left = l0 + (l1 - l0) * frac;
            right = r0 + (r1 - r0) * frac;
        } else {
            const float m0 = s[at];
            const float m1 = next >= 0 ? s[next] : 0.0f;
            left = right = m0 + (m1 - m0) * frac;
        }
        out[i * 2] += left * v.gain;
        out[i * 2 + 1] += right * v.gain;

        v.position += step;
        if (v.position >= double(n)) {
            if (!loop) return false;
            v.position = std::fmod(v.position, double(n));
        }
    }
    return true;
}

}  // namespace engine
