// One voice's share of a mix: resampling by linear interpolation at the voice's pitch, with the
// gain glide that keeps volume and mute changes from clicking.
#include <algorithm>
#include <cmath>

#include "engine/audio/mixer_internal.h"

namespace engine {

bool MixVoice(Voice& v, float* out, int frames, int64_t first) {
    const AudioClip* clip = v.settings.clip.get();
    if (!clip || clip->frames() == 0) return false;
    int i = 0;
    if (v.startSample > first) {
        if (v.startSample >= first + frames) return true;  // still waiting
        i = int(v.startSample - first);
    }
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
