// The music, streamed from its score: reads a track's score into the notes it sounds, renders
// each note once per distinct pitch and length (a loop repeats its notes a lot) when the music
// first reaches it, and sums the soundings a read overlaps into panned stereo, with a ping-pong
// echo on the lead; tails that ring past the end sound at the start, so the track loops without
// a seam. Nothing of a track is made before it plays, and it is never held whole.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <sstream>
#include <tuple>

#include "content/sounds/sounds_internal.h"
#include "engine/core/log.h"

namespace murkle::content {
namespace {

using namespace synth;

struct Event {
    double beat;
    double beats;
    int midi;  // for drum lanes unused
    float velocity;
};

struct Chord {
    double beat;
    int root;  // pitch class
    std::vector<int> intervals;
};

void Complain(const MusicTrack& track, const std::string& what) {
    engine::Log::Warning("Music \"" + track.name + "\": " + what);
}

std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::istringstream in(text);
    for (std::string t; in >> t;)
        if (t != "|") tokens.push_back(t);
    return tokens;
}

// Splits "X:2.5" into "X" and beats (the previous beats when none is written).
std::string Beats(const std::string& token, double& beats) {
    const size_t colon = token.find(':');
    if (colon == std::string::npos) return token;
    beats = std::stod(token.substr(colon + 1));
    return token.substr(0, colon);
}

// "C" .. "B" with "#" or "b": the pitch class, and how many characters it took; -1 if none.
int PitchClass(const std::string& s, size_t& used) {
    static constexpr int classes[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') return -1;
    int pc = classes[s[0] - 'A'];
    used = 1;
    if (s.size() > 1 && (s[1] == '#' || s[1] == 'b')) {
        pc += s[1] == '#' ? 1 : -1;
        used = 2;
    }
    return (pc + 12) % 12;
}

int NoteNumber(const std::string& name) {  // "G#4" → 68; -1 if not a note
    size_t used = 0;
    const int pc = PitchClass(name, used);
    if (pc < 0 || used >= name.size() || !std::isdigit(static_cast<unsigned char>(name[used])))
        return -1;
    return 12 * (std::stoi(name.substr(used)) + 1) + pc;
}

std::vector<Chord> ParseChords(const MusicTrack& track) {
    // Plain data: background workers read it, also while the program's statics go away.
    struct Quality {
        const char* name;
        int intervals[4];
        int count;
    };
    static constexpr Quality qualities[] = {{"", {0, 4, 7}, 3},
                                            {"m", {0, 3, 7}, 3},
                                            {"7", {0, 4, 7, 10}, 4},
                                            {"m7", {0, 3, 7, 10}, 4},
                                            {"dim", {0, 3, 6}, 3}};
    std::vector<Chord> chords;
    double beat = 0;
    for (const std::string& token : Tokens(track.chords)) {
        double beats = track.beatsPerBar;
        const std::string symbol = Beats(token, beats);
        size_t used = 0;
        const int root = PitchClass(symbol, used);
        const std::string rest = symbol.substr(std::min(used, symbol.size()));
        const Quality* quality = nullptr;
        for (const Quality& q : qualities)
            if (rest == q.name) quality = &q;
        if (root < 0 || !quality) {
            Complain(track, "unknown chord " + token);
            continue;
        }
        chords.push_back({beat, root, {quality->intervals, quality->intervals + quality->count}});
        beat += beats;
    }
    if (std::abs(beat - track.bars * track.beatsPerBar) > 1e-6) Complain(track, "chords miss bars");
    return chords;
}

const Chord& ChordAt(const std::vector<Chord>& chords, double beat) {
    size_t i = 0;
    while (i + 1 < chords.size() && chords[i + 1].beat <= beat + 1e-9)
        ++i;
    return chords[i];
}

std::vector<Event> Melody(const MusicTrack& track, const MusicPart& part) {
    std::vector<Event> events;
    double beat = 0, beats = 1;
    for (const std::string& token : Tokens(part.notes)) {
        const std::string pitches = Beats(token, beats);
        if (pitches != "r") {
            std::istringstream in(pitches);
            for (std::string name; std::getline(in, name, '+');) {
                const int midi = NoteNumber(name);
                if (midi < 0)
                    Complain(track, "unknown note " + name);
                else
                    events.push_back({beat, beats, midi, 1.0f});
            }
        }
        beat += beats;
    }
    if (std::abs(beat - track.bars * track.beatsPerBar) > 1e-6)
        Complain(track, "a melody is not as long as the track");
    return events;
}

// Degrees of the chord at each step, the pattern repeated through the track.
std::vector<Event> ChordPattern(const MusicTrack& track, const MusicPart& part,
                                const std::vector<Chord>& chords) {
    std::vector<Event> events;
    const std::vector<std::string> tokens = Tokens(part.notes);
    const double total = track.bars * track.beatsPerBar;
    double beat = 0, beats = 1;
    for (size_t i = 0; !tokens.empty() && beat < total - 1e-9; i = (i + 1) % tokens.size()) {
        const std::string degree = Beats(tokens[i], beats);
        const Chord& chord = ChordAt(chords, beat);
        const int root = 12 * (part.octave + 1) + chord.root;
        const auto& iv = chord.intervals;
        std::vector<int> notes;
        if (degree == "c") {
            for (int interval : iv)
                notes.push_back(root + interval);
        } else if (degree == "1") {
            notes = {root};
        } else if (degree == "3") {
            notes = {root + iv[1]};
        } else if (degree == "5") {
            notes = {root + iv[2]};
        } else if (degree == "5_") {
            notes = {root + iv[2] - 12};
        } else if (degree == "7") {
            notes = {root + (iv.size() > 3 ? iv[3] : 12)};
        } else if (degree == "8") {
            notes = {root + 12};
        } else if (degree != "r") {
            Complain(track, "unknown degree " + degree);
        }
        for (int midi : notes)
            events.push_back({beat, beats, midi, 1.0f});
        beat += beats;
    }
    return events;
}

std::vector<Event> Steps(const MusicTrack& track, const MusicPart& part) {
    std::vector<Event> events;
    const double total = track.bars * track.beatsPerBar;
    if (part.notes.empty()) return events;
    for (size_t step = 0; double(step) * part.stepBeats < total - 1e-9; ++step) {
        const char c = part.notes[step % part.notes.size()];
        if (c == 'x' || c == 'X')
            events.push_back(
                {double(step) * part.stepBeats, part.stepBeats, 0, c == 'X' ? 1.0f : 0.7f});
    }
    return events;
}

// What one note of an instrument is made of; `seconds` is its written length.
std::vector<Layer> Voice(Instrument instrument, float hz, float seconds) {
    switch (instrument) {
        case Instrument::MusicBox:  // a struck tine: bright at first, ringing on
            return {{.wave = Wave::Sine,
                     .length = 1.3f,
                     .gain = 0.6f,
                     .pitch = {{0, hz}},
                     .envelope = {0.002f, 0.45f, 0.0f, 0.1f},
                     .fmRatio = 4.0f,
                     .fmIndex = 1.3f,
                     .fmDecay = 0.12f}};
        case Instrument::Celesta:
            return {{.wave = Wave::Sine,
                     .length = 1.5f,
                     .gain = 0.6f,
                     .pitch = {{0, hz}},
                     .envelope = {0.003f, 0.6f, 0.0f, 0.12f},
                     .fmRatio = 1.0f,
                     .fmIndex = 1.1f,
                     .fmDecay = 0.3f}};
        case Instrument::Bass:
            return {{.wave = Wave::Triangle,
                     .length = std::max(0.1f, seconds * 0.95f),
                     .gain = 0.8f,
                     .pitch = {{0, hz}},
                     .envelope = {0.01f, 0.35f, 0.55f, 0.06f},
                     .filter = Filter::Lowpass,
                     .cutoff = {{0, 700}},
                     .q = 0.8f}};
        case Instrument::Pluck:
            return {{.wave = Wave::Saw,
                     .length = std::min(seconds * 0.9f, 0.35f),
                     .gain = 0.6f,
                     .pitch = {{0, hz}},
                     .envelope = {0.003f, 0.15f, 0.0f, 0.05f},
                     .filter = Filter::Lowpass,
                     .cutoff = {{0, 1400}, {1, 350}},
                     .q = 0.9f}};
        case Instrument::Pad:  // a soft saw behind a low filter, with a slow vibrato
            return {{.wave = Wave::Saw,
                     .length = seconds + 0.6f,
                     .gain = 0.8f,
                     .pitch = {{0, hz}},
                     .envelope = {0.5f, 1.0f, 1.0f, 0.8f},
                     .vibratoHz = 4.5f,
                     .vibratoCents = 8,
                     .filter = Filter::Lowpass,
                     .cutoff = {{0, 900}}}};
        case Instrument::Kick:
            return {{.wave = Wave::Sine,
                     .length = 0.18f,
                     .gain = 1.0f,
                     .pitch = {{0, 110}, {0.8f, 42}},
                     .envelope = {0.001f, 0.08f, 0.0f, 0.04f}}};
        case Instrument::Tick:
            return {{.wave = Wave::Noise,
                     .length = 0.025f,
                     .gain = 0.8f,
                     .envelope = {0.0005f, 0.008f, 0.0f, 0.01f},
                     .filter = Filter::Bandpass,
                     .cutoff = {{0, 2500}},
                     .q = 3},
                    {.wave = Wave::Sine,
                     .length = 0.02f,
                     .gain = 0.3f,
                     .pitch = {{0, 1800}},
                     .envelope = {0.0005f, 0.006f, 0.0f, 0.01f}}};
        case Instrument::Hat:
            return {{.wave = Wave::Noise,
                     .length = 0.04f,
                     .gain = 0.8f,
                     .envelope = {0.001f, 0.012f, 0.0f, 0.01f},
                     .filter = Filter::Highpass,
                     .cutoff = {{0, 7000}}}};
        case Instrument::Shaker:
            return {{.wave = Wave::Noise,
                     .length = 0.07f,
                     .gain = 0.8f,
                     .envelope = {0.015f, 0.03f, 0.0f, 0.02f},
                     .filter = Filter::Bandpass,
                     .cutoff = {{0, 5500}},
                     .q = 1}};
    }
    return {};
}

// Notes by instrument, pitch and sounding length (a bell rings as long whatever its written
// length): each rendered when the music reaches it, kept in 16 bits, and let go half a second
// after it last sounded, so what is held is the notes ringing at the music's place (all of a
// track's notes together would take more room than the track itself).
class Notes {
public:
    struct Note {
        Instrument instrument;
        int midi;
        float seconds;
        int64_t frames;                // known before it is rendered
        std::vector<int16_t> samples;  // 16 bits of the note's peak; empty while not needed
        float scale = 0.0f;            // a sample's value per step
        int64_t lastUse = 0;           // in frames served, when it last sounded
    };

    size_t Index(Instrument instrument, int midi, float seconds) {
        const std::vector<Layer> layers = Voice(instrument, MidiToHz(float(midi)), seconds);
        const auto key =
            std::make_tuple(int(instrument), midi, int(layers.front().length * 1000.0f));
        const auto it = index_.find(key);
        if (it != index_.end()) return it->second;
        float end = 0;
        for (const Layer& layer : layers)
            end = std::max(end, layer.start + layer.length);
        notes_.push_back({instrument, midi, seconds, int64_t(std::ceil(end * Rate)) + 1, {}});
        return index_.emplace(key, notes_.size() - 1).first->second;
    }
    int64_t Frames(size_t i) const { return notes_[i].frames; }

    // served: the frames read so far, the clock the notes are let go by.
    const Note& Rendered(size_t i, int64_t served) {
        Note& note = notes_[i];
        note.lastUse = served;
        if (note.samples.empty()) {
            std::vector<float> out;
            uint32_t seed = 1;
            for (const Layer& layer :
                 Voice(note.instrument, MidiToHz(float(note.midi)), note.seconds))
                RenderLayer(layer, out, 0, {1.0f, 1.0f, seed++});
            out.resize(size_t(note.frames), 0.0f);
            float peak = 1e-9f;
            for (float v : out)
                peak = std::max(peak, std::fabs(v));
            note.scale = peak / 32767.0f;
            note.samples.resize(out.size());
            for (size_t k = 0; k < out.size(); ++k)
                note.samples[k] = int16_t(std::lround(out[k] / note.scale));
        }
        return note;
    }

    void LetGo(int64_t served, int64_t unusedFor) {
        for (Note& note : notes_)
            if (!note.samples.empty() && served - note.lastUse > unusedFor)
                std::vector<int16_t>().swap(note.samples);
    }

private:
    std::map<std::tuple<int, int, int>, size_t> index_;
    std::vector<Note> notes_;
};

// A track as it plays: every note the score sounds, with its place in the loop and its gain on
// each side (an echo is one more sounding of the note, later and on one side). A read sums the
// soundings it overlaps; a tail ringing past the loop's end sounds at its start.
class MusicStream : public engine::ClipStream {
public:
    explicit MusicStream(const MusicTrack& track) {
        const double secondsPerBeat = 60.0 / track.bpm;
        loop_ = std::max<int64_t>(
            1, std::llround(track.bars * track.beatsPerBar * secondsPerBeat * Rate));
        const std::vector<Chord> chords = ParseChords(track);
        uint32_t rng = track.seed * 2654435761u + 1;
        auto vary = [&rng] {  // ±8 % loudness, so repeated notes are not machine-identical
            rng = rng * 1664525u + 1013904223u;
            return 0.92f + 0.16f * float(rng >> 8) / float(1u << 24);
        };
        const auto delay = int64_t(0.75 * secondsPerBeat * Rate);
        for (const MusicPart& part : track.parts) {
            if (chords.empty() && part.kind == MusicPart::Chords) continue;
            const std::vector<Event> events = part.kind == MusicPart::Melody ? Melody(track, part)
                                              : part.kind == MusicPart::Chords
                                                  ? ChordPattern(track, part, chords)
                                                  : Steps(track, part);
            const float angle = (part.pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
            const float toLeft = std::cos(angle) * track.level;
            const float toRight = std::sin(angle) * track.level;
            for (const Event& e : events) {
                const size_t note =
                    notes_.Index(part.instrument, e.midi, float(e.beats * secondsPerBeat));
                const float gain = part.gain * e.velocity * vary();
                const int64_t at = std::llround(e.beat * secondsPerBeat * Rate) % loop_;
                Sound(note, at, gain * toLeft, gain * toRight);
                // Ping-pong: the first echo on the right, the next on the left, each half as
                // loud.
                float tap = part.echo * track.level;
                for (int k = 1; k <= 4 && tap > 0.0f; ++k, tap *= 0.5f)
                    Sound(note, (at + k * delay) % loop_, k % 2 ? 0.0f : gain * tap,
                          k % 2 ? gain * tap : 0.0f);
            }
        }
    }

    int64_t frames() const { return loop_; }

    void Read(int64_t first, int count, float* out) override {
        std::fill(out, out + size_t(count) * 2, 0.0f);
        std::lock_guard lock(mutex_);
        const int64_t end = first + count;
        for (const Sounding& s : soundings_) {
            const int64_t length = notes_.Frames(s.note);
            // The sounding itself, and its tail folded onto the loop's start.
            for (const int64_t from : {s.at, s.at - loop_}) {
                const int64_t lo = std::max(first, from), hi = std::min(end, from + length);
                if (lo >= hi) continue;
                const Notes::Note& note = notes_.Rendered(s.note, served_);
                const int16_t* in = note.samples.data() + (lo - from);
                const float left = s.left * note.scale, right = s.right * note.scale;
                float* o = out + (lo - first) * 2;
                for (int64_t k = 0; k < hi - lo; ++k) {
                    o[k * 2] += float(in[k]) * left;
                    o[k * 2 + 1] += float(in[k]) * right;
                }
            }
        }
        served_ += count;
        notes_.LetGo(served_, int64_t(Rate / 2));
    }

private:
    struct Sounding {
        size_t note;
        int64_t at;  // the frame of the loop it starts on
        float left, right;
    };

    void Sound(size_t note, int64_t at, float left, float right) {
        soundings_.push_back({note, at, left, right});
    }

    std::mutex mutex_;
    int64_t loop_ = 1;
    int64_t served_ = 0;
    Notes notes_;
    std::vector<Sounding> soundings_;
};

}  // namespace

engine::AudioClip MakeMusic(const MusicTrack& track) {
    auto stream = std::make_shared<MusicStream>(track);
    engine::AudioClip clip;
    clip.name = track.name;
    clip.channels = 2;
    clip.streamFrames = stream->frames();
    clip.stream = std::move(stream);
    return clip;
}

}  // namespace murkle::content
