// Turns the sound tables into registered clips. Short sounds are made at once; the long ones
// (ambience beds, music) are lazy entries that background workers make straight after start-up,
// so whoever first asks for one usually finds it ready, and otherwise makes it on the spot.
#include "content/sounds.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "content/sounds/sounds_internal.h"

namespace murkle::content {
namespace {

// A clip made off the start-up path: by a worker, or by the first Find, whichever comes first.
class Deferred {
public:
    explicit Deferred(std::function<engine::AudioClip()> make) : make_(std::move(make)) {}

    void Prepare() {
        std::lock_guard lock(mutex_);
        if (!taken_ && !clip_) clip_ = make_();
    }
    engine::AudioClip Take() {  // the registry asks once
        std::lock_guard lock(mutex_);
        if (!clip_) clip_ = make_();
        taken_ = true;
        engine::AudioClip clip = std::move(*clip_);
        clip_.reset();
        return clip;
    }

private:
    std::mutex mutex_;
    std::function<engine::AudioClip()> make_;
    std::optional<engine::AudioClip> clip_;
    bool taken_ = false;
};

#ifdef __EMSCRIPTEN__
// The browser build runs no threads: each long clip is made when first asked for.
class Workers {
public:
    void Start(std::vector<std::shared_ptr<Deferred>>) {}
};
#else
class Workers {
public:
    // Joins the workers of an earlier run first; with one core nothing runs in the background.
    void Start(std::vector<std::shared_ptr<Deferred>> items) {
        threads_.clear();
        items_ = std::move(items);
        next_ = 0;
        const unsigned cores = std::thread::hardware_concurrency();
        if (cores < 2) return;
        for (unsigned i = 0; i < std::min(cores - 1, 4u); ++i) {
            try {
                // A program that ends meanwhile asks the workers to stop (jthread) and waits
                // only for the clip in hand.
                threads_.emplace_back([this](std::stop_token stop) {
                    for (size_t k; !stop.stop_requested() && (k = next_++) < items_.size();)
                        items_[k]->Prepare();
                });
            } catch (const std::system_error&) {
                break;  // no threads here: everything is made on first use
            }
        }
    }

private:
    std::vector<std::shared_ptr<Deferred>> items_;
    std::atomic<size_t> next_{0};
    std::vector<std::jthread> threads_;  // last member: joined before the items go
};
#endif

std::string Numbered(const std::string& path, size_t k) {
    return path + "_" + std::to_string(k + 1);
}

engine::AudioClip Make(const SoundEntry& entry, size_t k) {
    engine::AudioClip clip;
    clip.name = Numbered(entry.path.substr(entry.path.rfind('/') + 1), k);
    clip.samples = synth::RenderSound(entry.sound, entry.variants[k]);
    return clip;
}

// Makes every variant of the tables on up to five threads, then registers them in table order.
void RegisterNow(const std::vector<const std::vector<SoundEntry>*>& tables) {
    std::vector<std::pair<const SoundEntry*, size_t>> jobs;
    for (const auto* table : tables)
        for (const SoundEntry& entry : *table)
            for (size_t k = 0; k < entry.variants.size(); ++k)
                jobs.emplace_back(&entry, k);
    std::vector<engine::AudioClip> made(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < jobs.size();)
            made[i] = Make(*jobs[i].first, jobs[i].second);
    };
#ifndef __EMSCRIPTEN__  // no threads in the browser
    {
        std::vector<std::jthread> helpers;
        const unsigned cores = std::thread::hardware_concurrency();
        for (unsigned i = 1; i < std::min(cores, 5u); ++i) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break;
            }
        }
        work();
    }  // helpers joined
#else
    work();
#endif
    for (size_t i = 0; i < jobs.size(); ++i)
        engine::Clips::Shared().Register(Numbered(jobs[i].first->path, jobs[i].second),
                                         std::move(made[i]));
}

void RegisterDeferred(std::string path, std::function<engine::AudioClip()> make,
                      std::vector<std::shared_ptr<Deferred>>& queue) {
    auto deferred = std::make_shared<Deferred>(std::move(make));
    engine::Clips::Shared().RegisterLazy(std::move(path), [deferred] { return deferred->Take(); });
    queue.push_back(std::move(deferred));
}

}  // namespace

void RegisterSounds(bool makeLongSoundsInBackground) {
    std::vector<std::shared_ptr<Deferred>> queue;
    if (makeLongSoundsInBackground) {
        RegisterNow({&VoiceSounds(), &EffectSounds()});
    } else {
        // Scripted runs make even the short sounds when first played.
        for (const auto* table : {&VoiceSounds(), &EffectSounds()})
            for (const SoundEntry& entry : *table)
                for (size_t k = 0; k < entry.variants.size(); ++k)
                    RegisterDeferred(
                        Numbered(entry.path, k), [&entry, k] { return Make(entry, k); }, queue);
        queue.clear();
    }

    // In the order the game first wants them: the main theme and the ambience beds as the main
    // scene opens, then the other tracks.
    const std::vector<MusicTrack>& tracks = MusicTracks();
    auto music = [&](size_t i) {
        RegisterDeferred(
            "Audio/Clips/Music/" + tracks[i].name,
            [&track = tracks[i]] { return RenderMusic(track); }, queue);
    };
    music(0);
    for (const SoundEntry& entry : AmbienceSounds())
        for (size_t k = 0; k < entry.variants.size(); ++k)
            RegisterDeferred(
                Numbered(entry.path, k), [&entry, k] { return Make(entry, k); }, queue);
    for (size_t i = 1; i < tracks.size(); ++i)
        music(i);

    static Workers workers;
    // Without background making, each long clip is made when first asked for.
    workers.Start(makeLongSoundsInBackground ? std::move(queue)
                                             : std::vector<std::shared_ptr<Deferred>>{});
}

}  // namespace murkle::content
