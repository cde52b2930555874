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

// A second-order Butterworth high-pass at hz: roughly what a phone's small speaker leaves of a
// sound (it plays little below a few hundred hertz).
inline std::vector<float> HighPass(const std::vector<float>& s, double hz) {
    const double w = 2 * std::numbers::pi * hz / AudioSampleRate, c = std::cos(w);
    const double alpha = std::sin(w) / std::numbers::sqrt2;  // q = 1/sqrt(2)
    const double a0 = 1 + alpha;
    const double b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0;
    const double a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    std::vector<float> out(s.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double y = b0 * s[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = s[i];
        y2 = y1;
        y1 = y;
        out[i] = float(y);
    }
    return out;
}

// How many decibels of a sound's energy a high-pass at hz takes away.
inline double LossThroughHighPassDb(const std::vector<float>& s, double hz) {
    const double before = Rms(s), after = Rms(HighPass(s, hz));
    return before > 0 && after > 0 ? 20 * std::log10(before / after) : 120.0;
}

// A sound's level in dB (full scale) while it sounds: the RMS over its 50 ms windows that come
// within 20 dB of its loudest one, so a short clip's silence around it does not count.
inline double ActiveLevelDb(const std::vector<float>& s) {
    const size_t window = std::min(size_t(0.05 * AudioSampleRate), s.size());
    std::vector<double> power;
    for (size_t i = 0; window > 0 && i + window <= s.size(); i += window) {
        double sum = 0;
        for (size_t k = i; k < i + window; ++k)
            sum += double(s[k]) * s[k];
        power.push_back(sum / double(window));
    }
    if (power.empty()) return -120.0;
    const double loudest = *std::max_element(power.begin(), power.end());
    double sum = 0;
    int n = 0;
    for (double p : power)
        if (p >= loudest * 0.01) {
            sum += p;
            ++n;
        }
    return sum > 0 ? 10 * std::log10(sum / n) : -120.0;
}

// The rate at which a sound's loudness pulses, 5 to 100 Hz: the strongest line in the spectrum
// of its rectified, mean-free samples.
inline double PulseHz(const std::vector<float>& s) {
    std::vector<float> rectified(s.size());
    double mean = 0;
    for (float x : s)
        mean += std::fabs(x);
    mean /= double(std::max<size_t>(s.size(), 1));
    for (size_t i = 0; i < s.size(); ++i)
        rectified[i] = float(std::fabs(s[i]) - mean);
    const auto p = PowerSpectrum(rectified);
    size_t best = 0;
    for (size_t k = 1; k < p.size(); ++k) {
        const double hz = double(k) * BinHz(p);
        if (hz >= 5 && hz <= 100 && (best == 0 || p[k] > p[best])) best = k;
    }
    return double(best) * BinHz(p);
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
