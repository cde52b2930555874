// The clip registry. A lazy entry's factory runs once, on the first Find, under the registry's
// lock (finding is a game-thread affair; the lock only guards against a stray second thread).
#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "engine/audio/audio.h"

namespace engine {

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
    if (!entry.clip && entry.factory) {
        entry.clip = std::make_shared<const AudioClip>(entry.factory());
        entry.factory = nullptr;
    }
    return entry.clip;
}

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
