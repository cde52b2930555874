// Sound: clips (float samples at 48 kHz), players (the AudioSource component) and the Mixer that
// sums every playing source into one stereo output and keeps the audio clock. The clip registry
// owns the clips; a player shares its clip while it plays. Each World has one Mixer (a service);
// the host gives it an output: the SDL device, or offline rendering for tests and headless runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

inline constexpr int AudioSampleRate = 48000;

// ---------------------------------------------------------------------------------------------

// The sound of a long clip made as it plays, from its generator, so it is never held whole.
// Read fills frames [first, first + count) of the clip, interleaved like AudioClip::samples,
// first + count never past the clip's end. The mixing side calls it, and so may the game
// thread: a stream guards what it keeps.
class ClipStream {
public:
    virtual ~ClipStream() = default;
    virtual void Read(int64_t first, int count, float* out) = 0;
};

struct AudioClip {
    std::string name;
    int channels = 1;            // 1 mono, 2 stereo
    std::vector<float> samples;  // interleaved when stereo; empty for a streamed clip
    std::shared_ptr<ClipStream> stream;
    int64_t streamFrames = 0;  // a streamed clip's length

    int64_t frames() const {
        if (stream) return streamFrames;
        return channels > 0 ? int64_t(samples.size()) / channels : 0;
    }
    double length() const { return double(frames()) / AudioSampleRate; }  // seconds
    // Every sample, streamed or not (tests and tools; a streamed clip is made whole for it).
    std::vector<float> AllSamples() const;
};

using ClipRef = std::shared_ptr<const AudioClip>;

// A clip made whole once and kept as 16-bit samples (half the memory of floats), played as a
// stream: for long beds (ambience) that would otherwise hold megabytes of floats for minutes.
AudioClip CompactClip(std::string name, int channels, const std::vector<float>& samples);

// The clip as a 16-bit PCM WAV file, for a listen outside the game.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

// Clips by resource path ("Audio/Clips/Murkle/Purr_1"). A lazy entry is made by its factory on
// the first Find (long music is made only when first played). Registering a path again replaces
// the entry; players of the old clip keep it until they stop.
class Clips {
public:
    static Clips& Shared();

    void Register(std::string path, AudioClip clip);
    void RegisterLazy(std::string path, std::function<AudioClip()> factory);
    ClipRef Find(std::string_view path);  // nullptr when none
    bool Has(std::string_view path) const;
    std::vector<std::string> Paths() const;  // sorted

    Clips();
    ~Clips();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------------------------

class Mixer;
enum class VoiceAction : uint8_t;

// A player. Settings apply at once, also to a clip that is playing (volume and mute changes
// glide over Mixer::GainRampFrames samples so they never click). Mute silences without
// stopping: the clip runs on and isPlaying stays true. Disabling the component stops it.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    // A different clip stops the player; the new one sounds from the next Play.
    void SetClip(ClipRef clip);
    const ClipRef& clip() const { return clip_; }
    void SetVolume(float volume);  // clamped to 0..1
    float volume() const { return volume_; }
    // Playback speed by resampling: 2 plays an octave up in half the time. Below 0 is 0.
    void SetPitch(float pitch);
    float pitch() const { return pitch_; }
    void SetMute(bool mute);
    bool mute() const { return mute_; }
    void SetLoop(bool loop);
    bool loop() const { return loop_; }

    // From the start of the clip, at the next output sample; restarts a playing clip. Without a
    // clip (or with an empty one) nothing plays.
    void Play();
    // The clip's first sample is output sample round(time × rate) of the audio clock; a time
    // already past starts at once. Counts as playing from the call.
    void PlayScheduled(double audioClockTime);
    void Stop();
    // True from Play until the clip ends (never while looping) or Stop, exact at the moment of
    // the call: an end the mixer has reached is seen at once.
    bool isPlaying() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    Mixer& TheMixer();
    void Send(VoiceAction action, int64_t startSample = 0);

    ClipRef clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;

    Mixer* mixer_ = nullptr;
    int voice_ = -1;
    uint32_t playId_ = 0;
    bool playing_ = false;  // as far as this thread knows; the mixer reports natural ends
};

// ---------------------------------------------------------------------------------------------

// The mixer of one world (World::Current().Service<Mixer>()). The game thread changes players;
// the mixing side (the SDL callback thread, or the caller of RenderOffline) takes their changes
// through a short-lock command queue, so the game thread never waits for a mix.
class Mixer {
public:
    static constexpr int GainRampFrames = 64;
    static constexpr int MaxVoices = 128;  // players alive at once

    Mixer();
    ~Mixer();  // stops the output
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    static Mixer& Current();  // the current world's

    // The audio clock: output samples mixed so far, and that count in seconds.
    int64_t samplesPlayed() const;
    double audioClock() const { return double(samplesPlayed()) / AudioSampleRate; }

    // Renders the next frames (stereo, interleaved, 2 × frames floats) on the calling thread and
    // moves the clock on. For tests and the headless host; refused (silence, an error logged)
    // while the SDL output runs.
    std::vector<float> RenderOffline(int frames);
    // The headless host each frame: renders, and drops, as many samples as bring the clock to
    // the frames' accumulated time, so the clock follows the game's time exactly.
    void AdvanceOffline(double seconds);

    // Opens the default sound device (falling back to SDL's silent dummy driver) and mixes in
    // its callback. Returns false, with an error logged, if no device opens at all.
    bool StartSdlOutput();
    void Stop();  // closes the SDL output if it runs; safe to call at any time
    bool sdlOutputRunning() const;
    // Silences the SDL output while the application is in the background (and lets it play
    // again); the voices keep their places.
    void PauseSdlOutput(bool paused);

    // The mix bus. The players' sum is scaled by the master gain (headroom for many sounds at
    // once); with the soft limit on, what rises above SoftKnee is rounded off smoothly towards
    // ±1 instead of being cut flat there. By default the gain is 1, the limit off, and the sum
    // is only kept within ±1.
    static constexpr float SoftKnee = 0.75f;
    void SetMasterGain(float gain);  // 0..1
    void SetSoftLimit(bool on);
    // The bus's shaping of one summed sample, with the soft limit on.
    static float SoftLimit(float x);

    struct Impl;  // the module's own (mixer_internal.h)

private:
    friend class AudioSource;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
