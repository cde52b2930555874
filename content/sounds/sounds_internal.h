// The tables of content_sounds and the code that turns them into registered clips.
#pragma once

#include <string>
#include <vector>

#include "content/sounds/music.h"
#include "content/sounds/synth.h"
#include "engine/audio/audio.h"

namespace murkle::content {

// One table entry: clips "<path>_1", "<path>_2", ... one per variant.
struct SoundEntry {
    std::string path;  // "Audio/Clips/Murkle/Purr"
    synth::Sound sound;
    std::vector<synth::Variant> variants;
};

const std::vector<SoundEntry>& VoiceSounds();     // the pet's voice (voices.cpp)
const std::vector<SoundEntry>& EffectSounds();    // interface and introduction (effects.cpp)
const std::vector<SoundEntry>& AmbienceSounds();  // night ambience (ambience.cpp)

const std::vector<MusicTrack>& MusicTracks();          // music_tracks.cpp
engine::AudioClip MakeMusic(const MusicTrack& track);  // music.cpp: streamed, stereo, looping

}  // namespace murkle::content
