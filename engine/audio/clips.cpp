// The clip registry. A lazy entry's factory runs once, on the first Find, under the registry's
// lock (finding is a game-thread affair; the lock only guards against a stray second thread).
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "engine/audio/audio.h"

namespace engine {

// Turns clips into 16-bit form and back, and keeps the table that finds them by path. CompactClip
// puts a 16-bit copy behind a stream, and AllSamples reads such a stream back into floats;
// EncodeWav goes through AllSamples, so plain and streamed clips are written the same way. The
// registry's entries hold either a finished clip or a factory that Find swaps for one, with a
// single mutex around the table.
std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    std::vector<uint8_t> out;
    auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
    };
    auto tag = [&out](const char* four) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(four[i]));
    };
    const auto channels = static_cast<uint32_t>(std::max(1, clip.channels));
    const std::vector<float> samples = clip.AllSamples();  // a streamed clip made whole
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The size field counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of
    // the data chunk's header make 36, plus the samples.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(channels, 2);
    put(AudioSampleRate, 4);
    put(AudioSampleRate * channels * 2, 4);
    put(channels * 2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (float v : samples) {
        // Clamped before rounding, since a value beyond ±1 would not fit 16 bits. Full scale is
        // ±32767, so -32768 is never written.
        const auto sample =
            static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        put(static_cast<uint16_t>(sample), 2);
    }
    return out;
}

namespace {

// Immutable once made, so the mixing side reads it without a lock.
class Pcm16Stream final : public ClipStream {
public:
    Pcm16Stream(int channels, const std::vector<float>& samples)
        : channels_(channels), samples_(samples.size()) {
        for (size_t i = 0; i < samples.size(); ++i)
            samples_[i] =
                static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    // Offsets are in frames, so a stereo read from frame 10 starts at sample 20. The range is not
    // checked here; the caller keeps it inside the clip.
    void Read(int64_t first, int count, float* out) override {
        const int16_t* from = samples_.data() + first * channels_;
        for (int64_t i = 0, n = int64_t(count) * channels_; i < n; ++i)
            out[i] = float(from[i]) * (1.0f / 32767.0f);
    }

private:
    int channels_;
    std::vector<int16_t> samples_;
};

}  // namespace

AudioClip CompactClip(std::string name, int channels, const std::vector<float>& samples) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.channels = std::max(1, channels);
    // Whole frames only: 7 stereo samples give 3 frames, and the odd last sample is never played.
    // The clamp to one channel above keeps this from dividing by zero.
    clip.streamFrames = int64_t(samples.size()) / clip.channels;
    clip.stream = std::make_shared<Pcm16Stream>(clip.channels, samples);
    return clip;
}

struct Clips::Impl {
    struct Entry {
        ClipRef clip;
        std::function<AudioClip()> factory;
    };
    mutable std::mutex mutex;
    std::map<std::string, Entry, std::less<>> entries;
};

std::vector<float> AudioClip::AllSamples() const {
    if (!stream) return samples;
    std::vector<float> out(size_t(frames() * channels));
    // In frames, which keeps each count within an int: 100000 frames are read as 65536 and then
    // 34464.
    constexpr int Slice = 1 << 16;
    for (int64_t at = 0; at < frames(); at += Slice)
        stream->Read(at, int(std::min<int64_t>(Slice, frames() - at)), out.data() + at * channels);
    return out;
}

Clips::Clips() : impl_(std::make_unique<Impl>()) {}
Clips::~Clips() = default;

Clips& Clips::Shared() {
    static Clips clips;
    return clips;
}

void Clips::Register(std::string path, AudioClip clip) {
    auto made = std::make_shared<const AudioClip>(std::move(clip));
    std::lock_guard lock(impl_->mutex);
    impl_->entries[std::move(path)] = {std::move(made), nullptr};
}

void Clips::RegisterLazy(std::string path, std::function<AudioClip()> factory) {
    std::lock_guard lock(impl_->mutex);
    impl_->entries[std::move(path)] = {nullptr, std::move(factory)};
}

ClipRef Clips::Find(std::string_view path) {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->entries.find(path);
    if (it == impl_->entries.end()) return nullptr;
    Impl::Entry& entry = it->second;
    // The factory runs with the mutex held, and that mutex is not recursive, so a factory must not
    // call this registry. If it throws, the entry stays as it was and the next Find tries again.
    if (!entry.clip && entry.factory) {
        entry.clip = std::make_shared<const AudioClip>(entry.factory());
        entry.factory = nullptr;
    }
    return entry.clip;
}

// True for a lazy entry too, without making its clip.
bool Clips::Has(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->entries.find(path) != impl_->entries.end();
}

std::vector<std::string> Clips::Paths() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::string> paths;
    for (const auto& [path, entry] : impl_->entries)
        paths.push_back(path);
    return paths;
}

}  // namespace engine
