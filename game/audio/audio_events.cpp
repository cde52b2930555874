// Sound events and their lists (data files under "Audio/AssetFiles/_Lists/").
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "game/audio/audio.h"
#include "game/core/game_control.h"

namespace murkle {
namespace {

// A clip picked uniformly at random; nullptr for an empty list or a missing clip.
engine::ClipRef Pick(const std::vector<std::string>& clips) {
    // Checked first, because with no clips there is no index to draw.
    if (clips.empty()) return nullptr;
    // The upper end is excluded: three clips give 0, 1 or 2.
    const auto i = SoundRandom().Range(0, static_cast<int32_t>(clips.size()));
    engine::ClipRef clip = engine::Clips::Shared().Find(clips[static_cast<size_t>(i)]);
    if (!clip) engine::Log::Warning("No clip at " + clips[static_cast<size_t>(i)]);
    return clip;
}

}  // namespace

engine::Random& SoundRandom() {
    // Made on the first call and shared by later ones; the fixed seed makes the sequence of draws
    // repeat from run to run.
    static engine::Random sounds(0x5EED50D5ull);
    return sounds;
}

void SimpleAudioEvent::Play(engine::AudioSource& source) const {
    engine::ClipRef clip = Pick(clips);
    // Without a clip the player is left untouched, whatever it was playing included.
    if (!clip) return;
    source.SetClip(std::move(clip));
    // A range left at its default of 1 to 1 gives normal pitch.
    source.SetPitch(SoundRandom().Range(pitch.minValue, pitch.maxValue));
    source.Play();
}

// Chooses as Play does, but starts at playAtTime, which is handed on to the player unchanged.
void SimpleAudioEvent::PlayScheduled(engine::AudioSource& source, double playAtTime) const {
    engine::ClipRef clip = Pick(clips);
    if (!clip) return;
    source.SetClip(std::move(clip));
    source.SetPitch(SoundRandom().Range(pitch.minValue, pitch.maxValue));
    source.PlayScheduled(playAtTime);
}

void MurkleAudioEvent::Play(engine::AudioSource& source) const {
    engine::ClipRef clip = Pick(clips);
    if (!clip) return;
    source.SetClip(std::move(clip));
    // At the player's sound volume (its mute is the player's own and stays).
    const GameControl* gc = GameControl::Instance();
    source.SetVolume(gc ? gc->murkleData.soundVolume : 1.0f);
    source.SetPitch(SoundRandom().Range(MinPitch, MaxPitch));
    source.Play();
}

std::unique_ptr<AudioListAssetScript> LoadAudioList(const std::string& resourcePath) {
    const engine::DataFile* file = engine::Resources::Shared().LoadData(resourcePath);
    if (!file) return nullptr;
    try {
        // Parsing and the at and get calls below throw on bad data; the catch turns such a failure
        // into a logged null.
        const auto j = nlohmann::json::parse(file->bytes);
        auto list = std::make_unique<AudioListAssetScript>();
        // The list's own name is optional and falls back to the file's; AudioCenter compares it
        // when checking for a list already loaded.
        list->name = j.value("name", file->name);
        for (const auto& e : j.at("myList")) {
            std::unique_ptr<AudioEvent> event;
            const std::string kind = e.at("kind").get<std::string>();
            if (kind == "MurkleAudioEvent") {
                event = std::make_unique<MurkleAudioEvent>();
            } else if (kind == "SimpleAudioEvent") {
                auto simple = std::make_unique<SimpleAudioEvent>();
                // Pitch may be left out, but once given it needs both ends.
                if (e.contains("pitch")) {
                    simple->pitch.minValue = e["pitch"].at("minValue").get<float>();
                    simple->pitch.maxValue = e["pitch"].at("maxValue").get<float>();
                }
                event = std::move(simple);
            } else {
                engine::Log::Error("Sound list " + resourcePath + ": unknown event kind " + kind);
                // One unknown kind rejects the whole list, including the events already read.
                return nullptr;
            }
            event->name = e.at("name").get<std::string>();
            // An event without clips still loads; Pick then finds nothing and it stays silent.
            event->clips = e.value("clips", std::vector<std::string>{});
            list->myList.push_back(std::move(event));
        }
        return list;
    } catch (const std::exception& ex) {
        engine::Log::Error("Sound list " + resourcePath + " is malformed: " + ex.what());
        return nullptr;
    }
}

}  // namespace murkle
