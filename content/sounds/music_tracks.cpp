// The three tracks: gentle, spooky-cute minor-key pieces with a music-box or celesta lead over a
// soft bass; "Boiling" (the introduction) pulses darker and faster.
#include "content/sounds/sounds_internal.h"

namespace murkle::content {

const std::vector<MusicTrack>& MusicTracks() {
    using P = MusicPart;
    static const std::vector<MusicTrack> tracks{
        // A music-box waltz in A minor: oom-pah-pah under a singing line. 16 bars, 31 s.
        {"Murkle Twilight",
         92.0f,
         3,
         16,
         "Am Am F E Dm Am E E Am C G Am Dm Am E Am",
         {
             {P::Melody, Instrument::MusicBox,
              "A4:1 C5 E5 | A5:2 G#5:1 | A5:1 F5 C5 | B4:2 E5:1 | F5:1 E5 D5 | C5:1.5 B4:0.5 A4:1"
              " | G#4:1 B4 D5 | E5:3 | A4:1 C5 E5 | G5:2 E5:1 | D5:1 B4 G4 | A4:2 C5:1"
              " | D5:1 F5 A5 | E5:1.5 D5:0.5 C5:1 | B4:1 G#4 B4 | A4:3",
              3, 0.5f, 0.5f, -0.15f, 0.35f},
             {P::Chords, Instrument::Bass, "1:1 r:1 5_:1", 2, 0.5f, 0.38f},
             {P::Chords, Instrument::Celesta, "r:1 c:1 c:1", 4, 0.5f, 0.12f, 0.25f},
             {P::Chords, Instrument::Pad, "c:3", 3, 0.5f, 0.05f, -0.1f},
             {P::Steps, Instrument::Kick, "x.....", 3, 0.5f, 0.35f},
             {P::Steps, Instrument::Tick, "..x.x.", 3, 0.5f, 0.12f, 0.3f},
             {P::Steps, Instrument::Shaker, ".x.x.X", 3, 0.5f, 0.08f, -0.3f},
         },
         7,
         0.988f},
        // A celesta tale in D minor over a plucked walking bass. 12 bars, 29 s.
        {"Murkle Tale",
         100.0f,
         4,
         12,
         "Dm Bb F C Dm Gm A A Dm Bb Gm:2 A:2 Dm",
         {
             {P::Melody, Instrument::Celesta,
              "D5:1 F5 A5:1.5 G5:0.5 | F5:1 D5 Bb4:2 | C5:1 F5 A5 C6 | G5:2 E5:1 C5"
              " | D5:0.5 E5 F5:1 A5 D6 | Bb5:1.5 A5:0.5 G5:1 D5 | E5:1 C#5 E5 G5 | A5:3 r:1"
              " | F5:1 E5 D5 A4 | Bb4:1 D5 F5 Bb5 | G5:1 Bb5 A5 E5 | D5:3 r:1",
              3, 0.5f, 0.45f, 0.1f, 0.3f},
             {P::Chords, Instrument::Pluck, "1:0.5 8 5 8", 2, 0.5f, 0.4f},
             {P::Chords, Instrument::MusicBox, "r:2 1:0.5 3 5 8", 4, 0.5f, 0.1f, -0.35f, 0.2f},
             {P::Chords, Instrument::Pad, "c:4", 3, 0.5f, 0.05f},
             {P::Steps, Instrument::Kick, "x...x...", 3, 0.5f, 0.3f},
             {P::Steps, Instrument::Tick, "..x...x.", 3, 0.5f, 0.12f, 0.2f},
             {P::Steps, Instrument::Hat, "xxxxxxxX", 3, 0.5f, 0.05f, -0.25f},
         },
         11,
         1.255f},
        // The introduction: an E minor heartbeat, a pulsing low bass and a creeping half-step
        // motif over dark chords. 16 bars, 34 s.
        {"Boiling",
         112.0f,
         4,
         16,
         "Em Em C B Em Em F B7 Am Em C B Em F B7 B7",
         {
             {P::Melody, Instrument::MusicBox,
              "E5:1 F5:0.5 E5 D#5:1 E5 | G5:1.5 F#5:0.5 E5:2 | E5:1 G5 C6:1.5 B5:0.5"
              " | B5:2 A#5:1 B5 | E5:1 F5:0.5 E5 D#5:1 E5 | B4:1.5 C5:0.5 B4:2"
              " | A5:1 F5 C5:1.5 B4:0.5 | D#5:1 F#5 A5 D#6 | C6:1.5 B5:0.5 A5:1 E5"
              " | G5:1 E5 B4:2 | C5:1 E5 G5 C6 | B5:1 A#5:0.5 B5 F#5:2"
              " | E5:0.5 F5 E5 D#5 E5:2 | F5:1 A5 C6:1.5 B5:0.5 | A5:1 F#5 D#5 B4 | D#5:2 r:2",
              3, 0.5f, 0.4f, -0.1f, 0.4f},
             {P::Chords, Instrument::Bass, "1:0.5", 2, 0.5f, 0.35f},
             {P::Chords, Instrument::Pad, "c:4", 3, 0.5f, 0.09f, 0.15f},
             {P::Steps, Instrument::Kick, "x..x............", 3, 0.25f, 0.5f},
             {P::Steps, Instrument::Tick, "x.x.x.x.x.x.x.x.", 3, 0.25f, 0.1f, 0.3f},
             {P::Steps, Instrument::Shaker, "....x.......x...", 3, 0.25f, 0.07f, -0.3f},
         },
         13,
         1.069f},
    };
    return tracks;
}

}  // namespace murkle::content
