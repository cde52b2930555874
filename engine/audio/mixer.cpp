// The mixer: the command queue between the game thread and the mixing side, the audio clock,
// and offline rendering.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/mixer_internal.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Mixer::Mixer() : impl_(std::make_unique<Impl>()) {
    impl_->queue.reserve(256);
    impl_->taken.reserve(256);
}

Mixer::~Mixer() {
    Stop();
}

void Mixer::Stop() {
    if (impl_->closeOutput) impl_->closeOutput(*impl_);
}

bool Mixer::sdlOutputRunning() const {
    return impl_->sdlRunning.load();
}

Mixer& Mixer::Current() {
    return World::Current().Service<Mixer>();
}

int64_t Mixer::samplesPlayed() const {
    return impl_->samplesPlayed.load(std::memory_order_acquire);
}

std::vector<float> Mixer::RenderOffline(int frames) {
    std::vector<float> out(size_t(std::max(frames, 0)) * 2, 0.0f);
    if (impl_->sdlRunning.load()) {
        Log::Error("Mixer: RenderOffline while the sound device plays; nothing rendered.");
        return out;
    }
    if (frames > 0) impl_->Render(out.data(), frames);
    return out;
}

void Mixer::AdvanceOffline(double seconds) {
    if (seconds <= 0.0 || impl_->sdlRunning.load()) return;
    // From the summed time, not per call, so rounding never drifts.
    impl_->offlineSeconds += seconds;
    const int64_t due = std::llround(impl_->offlineSeconds * AudioSampleRate);
    // The samples are dropped, so none are made: the voices only move on.
    constexpr int Chunk = 1024;
    while (impl_->offlineSamples < due) {
        const int n = int(std::min<int64_t>(due - impl_->offlineSamples, Chunk));
        impl_->Render(nullptr, n);
        impl_->offlineSamples += n;
    }
}

void Mixer::SetMasterGain(float gain) {
    impl_->masterGain.store(std::clamp(gain, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Mixer::SetSoftLimit(bool on) {
    impl_->softLimit.store(on, std::memory_order_relaxed);
}

float Mixer::SoftLimit(float x) {
    const float a = std::fabs(x);
    if (a <= SoftKnee) return x;
    // Above the knee a tanh curve that leaves it at slope 1 and nears 1 without reaching it.
    constexpr float Room = 1.0f - SoftKnee;
    return std::copysign(SoftKnee + Room * std::tanh((a - SoftKnee) / Room), x);
}

// ---- the game thread's side ----

int Mixer::Impl::AllocateVoice() {
    if (!freeVoices.empty()) {
        const int voice = freeVoices.back();
        freeVoices.pop_back();
        return voice;
    }
    if (voicesMade == MaxVoices) {
        Log::Error("Mixer: more than 128 audio players at once; this one stays silent.");
        return -1;
    }
    return voicesMade++;
}

void Mixer::Impl::ReleaseVoice(int voice) {
    VoiceCommand command;
    command.voice = voice;
    command.action = VoiceAction::Release;
    Submit(std::move(command));
    // Queued after the release, a new owner's commands find the voice silent.
    freeVoices.push_back(voice);
}

void Mixer::Impl::Submit(VoiceCommand command) {
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(command));
}

// ---- the mixing side ----

void Mixer::Impl::Apply(VoiceCommand& command, int64_t first) {
    Voice& v = voices[size_t(command.voice)];
    switch (command.action) {
        case VoiceAction::Update: {
            const float target = command.settings.TargetGain();
            const bool started = v.sounding && v.startSample < first;
            if (started && target != v.settings.TargetGain()) {
                v.gainStep = (target - v.gain) / float(GainRampFrames);
                v.rampLeft = GainRampFrames;
            } else if (!started) {
                v.gain = target;
            }
            v.settings = std::move(command.settings);
            break;
        }
        case VoiceAction::Play:
        case VoiceAction::PlayAt:
            v.settings = std::move(command.settings);
            v.sounding = true;
            v.startSample = command.action == VoiceAction::Play ? first : command.startSample;
            v.position = 0.0;
            v.gain = v.settings.TargetGain();
            v.rampLeft = 0;
            v.playId = command.playId;
            break;
        case VoiceAction::Stop:
        case VoiceAction::Release:
            v.sounding = false;
            v.settings.clip.reset();
            break;
    }
}

void Mixer::Impl::Render(float* out, int frames) {
    std::lock_guard renderLock(renderMutex);
    {
        std::lock_guard lock(queueMutex);
        std::swap(queue, taken);
    }
    const int64_t first = samplesPlayed.load(std::memory_order_relaxed);
    for (VoiceCommand& command : taken)
        Apply(command, first);
    taken.clear();  // keeps its capacity for the next swap

    if (out) std::fill(out, out + size_t(frames) * 2, 0.0f);
    for (Voice& v : voices) {
        if (!v.sounding) continue;
        if (!MixVoice(v, out, frames, first)) {
            v.sounding = false;
            v.settings.clip.reset();
            endedPlay[size_t(&v - voices.data())].store(v.playId, std::memory_order_release);
        }
    }
    if (out) {
        const float gain = masterGain.load(std::memory_order_relaxed);
        if (softLimit.load(std::memory_order_relaxed)) {
            for (int i = 0; i < frames * 2; ++i)
                out[i] = SoftLimit(out[i] * gain);
        } else {
            for (int i = 0; i < frames * 2; ++i)
                out[i] = std::clamp(out[i] * gain, -1.0f, 1.0f);
        }
    }
    // Released last, so whoever reads the new clock also sees the ends it covers.
    samplesPlayed.store(first + frames, std::memory_order_release);
}

}  // namespace engine
