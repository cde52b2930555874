// The SDL output: the device's callback thread pulls each buffer from the mixer. With no usable
// sound device, SDL's dummy driver runs the same callback in silence, so the clock still runs.
#include <SDL2/SDL.h>

#include <string>

#include "engine/audio/mixer_internal.h"
#include "engine/core/log.h"

namespace engine {
namespace {

void Callback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer::Impl*>(user);
    mixer->Render(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * 2));
}

// Initialises SDL's audio with the current driver choice and opens its default device.
SDL_AudioDeviceID Open(Mixer::Impl* mixer, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return 0;
    }
    SDL_AudioSpec want{};
    want.freq = AudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return device;
}

void Close(Mixer::Impl& mixer) {
    SDL_CloseAudioDevice(mixer.device);  // returns once the callback has finished
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixer.device = 0;
    mixer.closeOutput = nullptr;
    mixer.sdlRunning.store(false);
}

}  // namespace

bool Mixer::StartSdlOutput() {
    if (impl_->sdlRunning.load()) return true;
    std::string why;
    SDL_AudioDeviceID device = Open(impl_.get(), why);
    if (device == 0) {
        Log::Warning("Mixer: no sound device (" + why + "); playing silently on the dummy driver.");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        device = Open(impl_.get(), why);
    }
    if (device == 0) {
        Log::Error("Mixer: could not open any sound output: " + why);
        return false;
    }
    impl_->device = device;
    impl_->closeOutput = Close;
    impl_->sdlRunning.store(true);
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void Mixer::PauseSdlOutput(bool paused) {
    if (impl_->sdlRunning.load()) SDL_PauseAudioDevice(impl_->device, paused ? 1 : 0);
}

}  // namespace engine
