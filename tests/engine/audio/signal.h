// Small measurements of a clip for the listening checks: loudness, spectrum centroid, the share
// of energy below a frequency, and the pitch of a voiced stretch.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "engine/audio/audio.h"

namespace engine::signal {

inline std::vector<float> Mono(const AudioClip& clip) {
    const std::vector<float> samples = clip.AllSamples();
    std::vector<float> out(size_t(clip.frames()));
    for (size_t i = 0; i < out.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < clip.channels; ++c)
            sum += samples[i * clip.channels + c];
        out[i] = sum / float(clip.channels);
    }
    return out;
}

// The samples from `from` seconds for `seconds` (to the end when seconds <= 0).
inline std::vector<float> Slice(const std::vector<float>& s, double from, double seconds = 0) {
    const auto a = std::min(s.size(), size_t(from * AudioSampleRate));
    const size_t b =
        seconds > 0 ? std::min(s.size(), a + size_t(seconds * AudioSampleRate)) : s.size();
    return {s.begin() + long(a), s.begin() + long(b)};
}

inline float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s)
        p = std::max(p, std::fabs(x));
    return p;
}

inline float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s)
        sum += double(x) * x;
    return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
}

// Power per bin (bin k is k × rate / size Hz) of a Hann-windowed, zero-padded FFT.
inline std::vector<double> PowerSpectrum(const std::vector<float>& s) {
    size_t n = 1;
    while (n < s.size())
        n *= 2;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < s.size(); ++i)
        a[i] = s[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(s.size())));
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len *= 2) {
        const auto w = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> power(n / 2);
    for (size_t k = 0; k < n / 2; ++k)
        power[k] = std::norm(a[k]);
    return power;
}

inline double BinHz(const std::vector<double>& power) {
    return AudioSampleRate / (2.0 * double(power.size()));
}

inline double Centroid(const std::vector<float>& s) {
    const auto p = PowerSpectrum(s);
    double weighted = 0, total = 0;
    for (size_t k = 0; k < p.size(); ++k) {
        weighted += double(k) * BinHz(p) * p[k];
        total += p[k];
    }
    return total > 0 ? weighted / total : 0;
}

inline double FractionBelow(const std::vector<float>& s, double hz) {
    const auto p = PowerSpectrum(s);
    double below = 0, total = 0;
    for (size_t k = 0; k < p.size(); ++k) {
        if (double(k) * BinHz(p) < hz) below += p[k];
        total += p[k];
    }
    return total > 0 ? below / total : 0;
}

// The fundamental by normalised autocorrelation between 70 Hz and 2.5 kHz: the shortest lag
// that comes close to the best, so a period is not mistaken for its double.
inline double Pitch(const std::vector<float>& s) {
    const int minLag = AudioSampleRate / 2500, maxLag = AudioSampleRate / 70;
    if (int(s.size()) < 2 * maxLag) return 0;
    const int n = int(s.size()) - maxLag;
    std::vector<double> r(size_t(maxLag + 1), 0.0);
    double best = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (int i = 0; i < n; ++i) {
            xy += double(s[i]) * s[i + lag];
            xx += double(s[i]) * s[i];
            yy += double(s[i + lag]) * s[i + lag];
        }
        r[size_t(lag)] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
        best = std::max(best, r[size_t(lag)]);
    }
    for (int lag = minLag + 1; lag < maxLag; ++lag)
        if (r[size_t(lag)] >= 0.9 * best && r[size_t(lag)] >= r[size_t(lag - 1)] &&
            r[size_t(lag)] >= r[size_t(lag + 1)])
            return double(AudioSampleRate) / lag;
    return 0;
}

}  // namespace engine::signal
