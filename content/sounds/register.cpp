// Turns the sound tables into registered clips, every one a lazy entry made when first asked
// for: a short sound or an ambience bed is synthesized whole then, a music track becomes a
// stream from its score. Nothing runs in the background (the browser build has no threads).
#include "content/sounds.h"

#include "content/sounds/sounds_internal.h"

namespace murkle::content {
namespace {

std::string Numbered(const std::string& path, size_t k) {
    return path + "_" + std::to_string(k + 1);
}

// An ambience bed lasts seconds and plays for as long as the game runs: it is kept as 16-bit
// samples and streamed from them.
engine::AudioClip Make(const SoundEntry& entry, size_t k, bool compact) {
    engine::AudioClip clip;
    clip.name = Numbered(entry.path.substr(entry.path.rfind('/') + 1), k);
    clip.samples = synth::RenderSound(entry.sound, entry.variants[k]);
    if (compact) return engine::CompactClip(clip.name, clip.channels, clip.samples);
    return clip;
}

}  // namespace

const std::vector<std::string>& AmbienceFor(std::string_view scene) {
    static const std::vector<std::string> graveyard = {
        "Audio/Clips/Ambience/Wind_1",       "Audio/Clips/Ambience/Wind_2",
        "Audio/Clips/Ambience/Crickets_1",   "Audio/Clips/Ambience/NightBirds_1",
        "Audio/Clips/Ambience/NightBirds_2", "Audio/Clips/Ambience/DistantBell_1"};
    static const struct {
        std::string_view scene;
        std::vector<std::string> clips;
    } rows[] = {
        {"PlatformJumpMinigame",
         {"Audio/Clips/Ambience/HighWind_1", "Audio/Clips/Ambience/Crickets_1",
          "Audio/Clips/Ambience/NightBirds_2"}},
        {"DodgeTrackMinigame",
         {"Audio/Clips/Ambience/ShaftDrone_1", "Audio/Clips/Ambience/ShaftDrone_2",
          "Audio/Clips/Ambience/ShaftDrips_1"}},
        {"CollapseMinigame",
         {"Audio/Clips/Ambience/LavaRumble_1", "Audio/Clips/Ambience/LavaBubbles_1"}},
    };
    for (const auto& row : rows)
        if (row.scene == scene) return row.clips;
    return graveyard;
}

void RegisterSounds() {
    for (const auto* table : {&VoiceSounds(), &EffectSounds(), &AmbienceSounds()})
        for (const SoundEntry& entry : *table)
            for (size_t k = 0; k < entry.variants.size(); ++k) {
                const bool compact = table == &AmbienceSounds();
                engine::Clips::Shared().RegisterLazy(Numbered(entry.path, k), [&entry, k, compact] {
                    return Make(entry, k, compact);
                });
            }
    for (const MusicTrack& track : MusicTracks())
        engine::Clips::Shared().RegisterLazy("Audio/Clips/Music/" + track.name,
                                             [&track] { return MakeMusic(track); });
}

}  // namespace murkle::content
