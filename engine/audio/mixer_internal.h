// The mixer's inside, shared by its files: the commands players send, the voices the mixing side
// owns, and what the mixing side reports back (the clock and which plays ended).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

enum class VoiceAction : uint8_t { Update, Play, PlayAt, Stop, Release };

struct VoiceSettings {
    ClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;

    float TargetGain() const { return mute ? 0.0f : volume; }
};

// A player's whole state with what to do, so a command never depends on an earlier one.
struct VoiceCommand {
    int voice = 0;
    VoiceAction action = VoiceAction::Update;
    uint32_t playId = 0;
    int64_t startSample = 0;  // PlayAt only
    VoiceSettings settings;
};

// Owned by the mixing side.
struct Voice {
    VoiceSettings settings;
    bool sounding = false;    // started, or waiting for its start sample
    int64_t startSample = 0;  // the output sample of the clip's first frame
    double position = 0.0;    // in clip frames
    float gain = 0.0f;
    float gainStep = 0.0f;
    int rampLeft = 0;
    uint32_t playId = 0;
    std::vector<float> window;  // a streamed clip's frames for the stretch being mixed
};

// Adds the voice's next frames to out (stereo), out[0] being output sample `first`. Returns
// false when the clip has ended. With no out the voice only moves on, exactly as a mix would
// move it, reading no samples.
bool MixVoice(Voice& voice, float* out, int frames, int64_t first);

struct Mixer::Impl {
    // Game thread.
    std::vector<int> freeVoices;
    int voicesMade = 0;
    uint32_t nextPlayId = 1;
    double offlineSeconds = 0.0;  // the time AdvanceOffline was given, summed
    int64_t offlineSamples = 0;   // and the samples it rendered for it

    std::mutex queueMutex;  // held only to push a command or swap the queue out
    std::vector<VoiceCommand> queue;

    // Mixing side: one renderer at a time.
    std::mutex renderMutex;
    std::vector<VoiceCommand> taken;
    std::array<Voice, MaxVoices> voices;

    // Written by the mixing side, read anywhere.
    std::array<std::atomic<uint32_t>, MaxVoices> endedPlay{};
    std::atomic<int64_t> samplesPlayed{0};

    // The bus, set by the game thread.
    std::atomic<float> masterGain{1.0f};
    std::atomic<bool> softLimit{false};

    // SDL output (sdl_output.cpp, its own library): what closes it while it runs.
    uint32_t device = 0;
    std::atomic<bool> sdlRunning{false};
    void (*closeOutput)(Impl&) = nullptr;

    int AllocateVoice();
    void ReleaseVoice(int voice);
    void Submit(VoiceCommand command);
    // Mixes the next frames into out (stereo, overwritten) and moves the clock on; with no out
    // (nobody listens) the voices and the clock move on without mixing.
    void Render(float* out, int frames);

private:
    void Apply(VoiceCommand& command, int64_t first);
};

}  // namespace engine
