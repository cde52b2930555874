// The music's score format. A track is a chord per bar and parts written as short strings:
//   Melody: "A4:1 C5 E5 | A5:2 G#5:1" (note or "r" for rest, ":beats" carried on when left
//           out, "+" joins the notes of a chord: "A3+C4+E4:3", "|" is only for the eye);
//   Chords: a pattern over the bar's chord, repeated through the track: degrees "1", "3", "5",
//           "7", "8" (the root an octave up), "5_" (the fifth below), "c" (the whole chord), "r";
//   Steps:  a drum lane, one character a step: "x" hit, "X" accented, "." silent.
// Chords are "Am", "F", "E7", "Dm7", "Bdim", one per bar unless given ":beats".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace murkle::content {

enum class Instrument : uint8_t { MusicBox, Celesta, Bass, Pluck, Pad, Kick, Tick, Hat, Shaker };

struct MusicPart {
    enum Kind : uint8_t { Melody, Chords, Steps };
    Kind kind = Melody;
    Instrument instrument = Instrument::MusicBox;
    std::string notes;
    int octave = 3;          // Chords: the octave of the chord's root
    float stepBeats = 0.5f;  // Steps: beats per character
    float gain = 0.5f;
    float pan = 0.0f;   // -1 left .. 1 right
    float echo = 0.0f;  // level of the first ping-pong echo
};

struct MusicTrack {
    std::string name;
    float bpm = 90.0f;
    int beatsPerBar = 4;
    int bars = 16;
    std::string chords;
    std::vector<MusicPart> parts;
    uint32_t seed = 1;   // the small loudness variation of the notes
    float level = 1.0f;  // the scale that brings the track's loudest moment to about 0.7
};

}  // namespace murkle::content
