// The player component: keeps its settings on the game thread and sends each change, with the
// whole state, to its voice in the mixer.
#include <algorithm>
#include <cmath>

#include "engine/audio/mixer_internal.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Turns a component's calls into commands for one mixer voice, taken at the first play and kept
// until the component is destroyed. Setters store their value and send it on only while playing_
// is set; otherwise it travels with the next Play. Each start gets a fresh play id, and isPlaying
// compares it with the last id the mixing side reported as ended. OnDestroy and this destructor
// can both run, so the voice index must be -1 once the voice is released.
AudioSource::~AudioSource() {
    if (mixer_ && voice_ >= 0) mixer_->impl_->ReleaseVoice(voice_);
}

Mixer& AudioSource::TheMixer() {
    if (!mixer_) mixer_ = &world().Service<Mixer>();
    return *mixer_;
}

void AudioSource::Send(VoiceAction action, int64_t startSample) {
    Mixer::Impl& mixer = *TheMixer().impl_;
    if (voice_ < 0) voice_ = mixer.AllocateVoice();
    if (voice_ < 0) return;
    VoiceCommand command;
    command.voice = voice_;
    command.action = action;
    command.playId = playId_;
    command.startSample = startSample;
    command.settings = {clip_, volume_, pitch_, mute_, loop_};
    mixer.Submit(std::move(command));
}

void AudioSource::SetClip(ClipRef clip) {
    if (clip == clip_) return;
    // Stopped before the swap, so the new clip stays silent until the next Play.
    if (playing_) Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (playing_) Send(VoiceAction::Update);
}

void AudioSource::SetPitch(float pitch) {
    // At pitch 0 the voice holds its position and does not reach the clip's end.
    pitch_ = std::max(pitch, 0.0f);
    if (playing_) Send(VoiceAction::Update);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (playing_) Send(VoiceAction::Update);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (playing_) Send(VoiceAction::Update);
}

void AudioSource::Play() {
    PlayScheduled(-1.0);
}

void AudioSource::PlayScheduled(double audioClockTime) {
    if (!clip_ || clip_->frames() == 0) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject().name + "' is disabled and cannot play.");
        return;
    }
    // The voice comes first, so a play that gets none leaves playing_ and the play id untouched.
    Mixer::Impl& mixer = *TheMixer().impl_;
    if (voice_ < 0) voice_ = mixer.AllocateVoice();
    if (voice_ < 0) return;
    playId_ = mixer.nextPlayId++;
    playing_ = true;
    // A negative time means the start of the next mix; a time already past also starts there, from
    // the clip's first frame.
    if (audioClockTime < 0.0)
        Send(VoiceAction::Play);
    else
        Send(VoiceAction::PlayAt, std::llround(audioClockTime * AudioSampleRate));
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    Send(VoiceAction::Stop);
}

bool AudioSource::isPlaying() const {
    // playing_ stays true when a clip runs out by itself; only the reported id shows that end. A
    // scheduled play counts as playing while it waits.
    if (!playing_ || !mixer_ || voice_ < 0) return false;
    return mixer_->impl_->endedPlay[size_t(voice_)].load(std::memory_order_acquire) != playId_;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    if (mixer_ && voice_ >= 0) mixer_->impl_->ReleaseVoice(voice_);
    voice_ = -1;
}

}  // namespace engine
