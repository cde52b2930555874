// The game's sounds as made at start-up: every name the game plays resolves through the sound
// lists to real clips, each clip is in range, and a few measurements stand in for listening.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "content/content.h"
#include "content/sounds.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "tests/engine/audio/signal.h"

namespace engine {
namespace {

using namespace signal;

// Makes the game's data and sounds once for the whole suite, then checks them by looking clips up
// in the shared registry and measuring their samples. Names come from the JSON sound lists, paths
// from those lists or from the registry itself, and the signal helpers turn samples into levels,
// pitches, centroids and band shares that are held against limits. The tests rest on the
// registries filled at suite set-up, not on one another's results. Thresholds are mostly ratios or
// wide ranges, so a sound can be retuned as long as it keeps its character.
class SoundsTest : public ::testing::Test {
protected:
    // gtest calls this once before the suite's first test, so the cost of making the clips isn't
    // paid again for each one.
    static void SetUpTestSuite() {
        murkle::content::RegisterData();
        // The clock starts after RegisterData, so the printed time covers RegisterSounds alone.
        const auto start = std::chrono::steady_clock::now();
        murkle::content::RegisterSounds();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        std::printf("RegisterSounds: %zu clips in %.1f ms\n", Clips::Shared().Paths().size(),
                    took.count());
    }

    // A missing file gives a null JSON value, which the caller has to test before indexing;
    // malformed text makes parse throw, which gtest reports as a failure.
    static nlohmann::json List(const std::string& name) {
        const DataFile* file = Resources::Shared().LoadData("Audio/AssetFiles/_Lists/" + name);
        if (!file) return {};
        return nlohmann::json::parse(file->bytes);
    }

    // An unknown path gives an empty vector rather than a failure, so a caller that needs the clip
    // must check for emptiness itself.
    static std::vector<float> Sound(const std::string& path) {
        const ClipRef clip = Clips::Shared().Find(path);
        return clip ? Mono(*clip) : std::vector<float>{};
    }
};

TEST_F(SoundsTest, EveryGameSoundNameResolvesToClipsInRange) {
    // This set does two jobs: it is part of the expected names, and it decides which list and
    // which event kind each name must have.
    const std::set<std::string> petVoice{"Sad",    "Whine", "Yawn",     "Purr",   "Happy",
                                         "Giggle", "Growl", "Greeting", "Curious"};
    std::set<std::string> expected = petVoice;
    expected.insert({"Scythe", "ButtonPress", "CollectCoins", "Sandbag", "BuildUp", "Lightning",
                     "Bounce", "Coin", "Spike", "Slash", "Bomb", "Crash"});

    // Names are gathered as they are met and compared as whole sets at the end, so a missing sound
    // and an unexpected extra one both fail.
    std::set<std::string> found;
    int petVoicesWithVariants = 0;
    for (const std::string listName : {"MurkleAudio", "GUIAudio", "IntroAudio"}) {
        const nlohmann::json list = List(listName);
        // The lookups below need a JSON object, so a missing list ends the test here.
        ASSERT_FALSE(list.is_null()) << listName;
        EXPECT_EQ(list["name"], listName);
        for (const auto& event : list["myList"]) {
            const std::string name = event["name"];
            SCOPED_TRACE(listName + "/" + name);
            found.insert(name);
            const std::string kind = event["kind"];
            EXPECT_EQ(kind, petVoice.count(name) ? "MurkleAudioEvent" : "SimpleAudioEvent");
            // Checks both directions: a pet voice outside MurkleAudio fails, and so does any other
            // sound inside it.
            EXPECT_EQ(listName == "MurkleAudio", petVoice.count(name) == 1);
            if (kind == "SimpleAudioEvent") {
                // Pitch is read just for simple events. With lo <= hi, the two outer limits keep
                // the whole range between half and double speed: 0.9 to 1.1 passes, 0.4 to 1.1
                // does not.
                const float lo = event["pitch"]["minValue"], hi = event["pitch"]["maxValue"];
                EXPECT_LE(lo, hi);
                EXPECT_GT(lo, 0.5f);
                EXPECT_LT(hi, 2.0f);
            }
            ASSERT_FALSE(event["clips"].empty());
            // A voice counts once it has two or more clips; the final check needs this of all nine
            // voices, so cutting one down to a single clip fails.
            if (petVoice.count(name) && event["clips"].size() >= 2) ++petVoicesWithVariants;
            for (const std::string path : event["clips"]) {
                const ClipRef clip = Clips::Shared().Find(path);
                ASSERT_TRUE(clip) << path;
                EXPECT_GE(clip->length(), 0.02) << path;
                EXPECT_LE(clip->length(), 3.5) << path;
                // The peak has to lie above 0.2 and no higher than full scale. The RMS floor below
                // catches what a peak can't: a nearly silent clip with one loud spike.
                const float peak = Peak(clip->samples);
                EXPECT_LE(peak, 1.0f) << path;
                EXPECT_GT(peak, 0.2f) << path;
                EXPECT_GT(Rms(clip->samples), 0.01f) << path;
            }
        }
    }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(petVoicesWithVariants, int(petVoice.size()));
}

TEST_F(SoundsTest, MusicTracksAreSeamlessStereoLoopsWithABassLine) {
    std::vector<std::string> complaints;
    // Gathers whatever is logged above the plain Log type while the tracks are fetched, so a
    // warning fails the test even if the clip itself measures well.
    const int handle = Log::Subscribe([&](const LogMessage& m) {
        if (m.type != LogType::Log) complaints.emplace_back(m.message);
    });
    for (const std::string name : {"Murkle Twilight", "Murkle Tale", "Boiling"}) {
        SCOPED_TRACE(name);
        // The clock surrounds Find alone, so the printed time is that of the lookup with any work
        // it sets off.
        const auto start = std::chrono::steady_clock::now();
        const ClipRef clip = Clips::Shared().Find("Audio/Clips/Music/" + name);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        // Printed before the null check below, hence the fallback length of 0.0.
        std::printf("%s: %.1f s of music made in %.1f ms\n", name.c_str(),
                    clip ? clip->length() : 0.0, took.count());
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels, 2);
        EXPECT_GE(clip->length(), 20.0);
        EXPECT_LE(clip->length(), 40.0);
        const std::vector<float> samples = clip->AllSamples();
        EXPECT_NEAR(Peak(samples), 0.7f, 0.05f) << "the track's level";
        EXPECT_GT(Rms(samples), 0.05f);

        // The seam (last frame to first) is no bigger a step than the music takes anyway.
        const std::vector<float> mono = Mono(*clip);
        // The largest jump between neighbouring samples sets the limit for the jump from last to
        // first. If the music steps by up to 0.08, a seam of 0.05 passes and one of 0.10 would
        // stand out as a click.
        float largestStep = 0;
        for (size_t i = 1; i < mono.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(mono[i] - mono[i - 1]));
        EXPECT_LE(std::fabs(mono.front() - mono.back()), largestStep);
        // More than 15% of the first eight seconds has to lie below 250 Hz.
        EXPECT_GT(FractionBelow(Slice(mono, 0, 8), 250.0), 0.15) << "a bass line";
    }
    Log::Unsubscribe(handle);
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty vector.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(SoundsTest, AmbienceClipsFadeInAndOutSoAnyOrderJoins) {
    int count = 0;
    for (const std::string& path : Clips::Shared().Paths()) {
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        if (path.rfind("Audio/Clips/Ambience/", 0) != 0) continue;
        SCOPED_TRACE(path);
        ++count;
        const std::vector<float> s = Sound(path);
        EXPECT_GE(s.size(), size_t(4 * AudioSampleRate));
        EXPECT_LE(s.size(), size_t(10 * AudioSampleRate));
        EXPECT_LE(Peak(s), 1.0f);
        const float rms = Rms(s);
        EXPECT_GT(rms, 0.005f);
        // The first and last 10 ms must stay under a fifth of the clip's own RMS: at 0.05 overall,
        // each end has to be below 0.01. Ends this quiet let clips follow one another without a
        // jump.
        EXPECT_LT(Rms(Slice(s, 0, 0.01)), 0.2f * rms);
        EXPECT_LT(Rms(Slice(s, double(s.size()) / AudioSampleRate - 0.01)), 0.2f * rms);
    }
    // Without this count, a renamed folder would match no path and the test would pass having
    // measured nothing.
    EXPECT_GE(count, 4);
}

// Each minigame plays its own place: none of the graveyard's clips sounds in the lava field or
// the shaft, and the climb under the night sky has its own mix.
TEST_F(SoundsTest, EveryMinigameSceneHasItsOwnAmbience) {
    const std::vector<std::string>& graveyard = murkle::content::AmbienceFor("MainPetScene");
    // Adds up how often each given clip occurs in the graveyard's list, so the order of the two
    // lists doesn't matter.
    const auto shared = [&](const std::vector<std::string>& clips) {
        int n = 0;
        for (const std::string& clip : clips)
            n += static_cast<int>(std::count(graveyard.begin(), graveyard.end(), clip));
        return n;
    };
    const struct {
        const char* scene;
        int mostShared;
    } cases[] = {{"CollapseMinigame", 0}, {"DodgeTrackMinigame", 0}, {"PlatformJumpMinigame", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::vector<std::string>& clips = murkle::content::AmbienceFor(c.scene);
        // An empty list would share nothing and pass the checks below, so it is ruled out first.
        ASSERT_FALSE(clips.empty());
        EXPECT_NE(clips, graveyard);
        EXPECT_LE(shared(clips), c.mostShared);
        for (const std::string& clip : clips)
            EXPECT_TRUE(Clips::Shared().Find(clip)) << clip;
    }
}

// Listening without ears: each sound's defining shape, measured on its first variant.
TEST_F(SoundsTest, EachSoundHasTheShapeItsNameSays) {
    // Pairs a path, relative to Audio/Clips/, with the measurements to make on its mono samples.
    struct Check {
        const char* path;
        std::function<void(const std::vector<float>&)> expect;
    };
    const std::vector<Check> checks{
        {"Murkle/Sad_1",
         [](auto& s) {
             // Slices are given as start and length in seconds. Comparing two moments of one clip
             // leaves its overall pitch free: with 300 Hz at 0.9 s, the early slice needs more
             // than 420 Hz.
             EXPECT_GT(Pitch(Slice(s, 0.28, 0.08)), 1.4 * Pitch(Slice(s, 0.9, 0.08))) << "falls";
         }},
        {"Murkle/Whine_1",
         [](auto& s) {
             const double mid = Pitch(Slice(s, 0.42, 0.06));
             EXPECT_GT(mid, 1.3 * Pitch(Slice(s, 0.05, 0.06))) << "rises";
             EXPECT_GT(mid, 1.2 * Pitch(Slice(s, 0.85, 0.06))) << "and falls";
         }},
        {"Murkle/Yawn_1",
         [](auto& s) { EXPECT_GT(Pitch(Slice(s, 0.45, 0.08)), 1.4 * Pitch(Slice(s, 1.6, 0.08))); }},
        {"Murkle/Purr_1",
         [](auto& s) {
             EXPECT_LT(Centroid(s), 1000.0) << "a low rumble";
             // Accepts 22 to 28 pulses a second, measured over 0.9 s from 0.3 s in.
             EXPECT_NEAR(PulseHz(Slice(s, 0.3, 0.9)), 25.0, 3.0) << "pulsing like a purr";
             EXPECT_NEAR(double(s.size()) / AudioSampleRate, 1.5, 0.2);
         }},
        {"Murkle/Happy_1", [](auto& s) { EXPECT_GT(Centroid(s), 1000.0) << "bright"; }},
        {"Murkle/Giggle_1",
         [](auto& s) {
             EXPECT_GT(Pitch(Slice(s, 0.435, 0.04)), 1.2 * Pitch(Slice(s, 0.01, 0.04))) << "rising";
         }},
        {"Murkle/Growl_1",
         [](auto& s) {
             EXPECT_LT(Centroid(s), 1000.0) << "low";
             std::vector<float> loudness;  // rough: its loudness jitters from 10 ms to 10 ms
             for (double t = 0.3; t < 0.8; t += 0.01)
                 loudness.push_back(Rms(Slice(s, t, 0.01)));
             // The spread of the 10 ms levels over their RMS: levels from 0.15 to 0.30 with an RMS
             // of 0.22 give 0.68 and pass, while a steady tone gives nearly 0. A silent stretch
             // counts as 0, which avoids dividing by zero and still fails.
             EXPECT_GT(Rms(loudness) > 0 ? (Peak(loudness) -
                                            *std::min_element(loudness.begin(), loudness.end())) /
                                               Rms(loudness)
                                         : 0,
                       0.5);
         }},
        {"Murkle/Greeting_1",
         [](auto& s) {
             EXPECT_GT(Pitch(Slice(s, 0.3, 0.08)), 1.3 * Pitch(Slice(s, 0.03, 0.1))) << "rises";
         }},
        {"Murkle/Curious_1",
         [](auto& s) {
             EXPECT_GT(Pitch(Slice(s, 0.58, 0.05)), 1.5 * Pitch(Slice(s, 0.2, 0.06))) << "asks";
         }},
        {"GUI/Scythe_1",
         [](auto& s) {
             EXPECT_GT(Centroid(Slice(s, 0.2, 0.07)), 2.0 * Centroid(Slice(s, 0.03, 0.07)))
                 << "sweeps up";
         }},
        {"GUI/ButtonPress_1",
         [](auto& s) { EXPECT_LT(s.size(), size_t(0.1 * AudioSampleRate)) << "short"; }},
        {"GUI/CollectCoins_1",
         [](auto& s) {
             EXPECT_GT(FractionBelow(s, 12000.0), 0.999) << "no shrill partials up high";
             double last = 0;
             for (double onset : {0.0, 0.07, 0.14, 0.21}) {
                 // Each window starts 5 ms after its bell and ends 15 ms before the next: the bell
                 // at 0.07 is measured from 0.075 to 0.125, ahead of the one at 0.14.
                 const double c = Centroid(Slice(s, onset + 0.005, 0.05));
                 EXPECT_GT(c, last) << "each bell higher, at " << onset;
                 last = c;
             }
         }},
        {"GUI/Sandbag_1",
         [](auto& s) {
             // Subtracting the two shares leaves the band between them: 0.85 below 2 kHz less 0.15
             // below 400 Hz is 0.70, which passes.
             EXPECT_GT(FractionBelow(s, 2000.0) - FractionBelow(s, 400.0), 0.6)
                 << "its energy between 400 Hz and 2 kHz";
             EXPECT_GT(Rms(Slice(s, 0, 0.05)), 3.0f * Rms(Slice(s, 0.5, 0.05))) << "a smack";
         }},
        {"Intro/BuildUp_1",
         [](auto& s) {
             EXPECT_GT(Rms(Slice(s, 2.0, 0.8)), 2.0f * Rms(Slice(s, 0.1, 0.8))) << "swells";
             EXPECT_GT(Centroid(Slice(s, 2.0, 0.8)), 2.0 * Centroid(Slice(s, 0.1, 0.8))) << "opens";
         }},
        {"Intro/Lightning_1",
         [](auto& s) {
             EXPECT_GT(Centroid(Slice(s, 0, 0.04)), 2000.0) << "a crack";
             EXPECT_LT(Centroid(Slice(s, 0.8, 0.8)), 600.0) << "then rumble";
         }},
    };
    for (const Check& check : checks) {
        SCOPED_TRACE(check.path);
        const std::vector<float> s = Sound(std::string("Audio/Clips/") + check.path);
        // A wrong path arrives here as an empty vector; stopping keeps the measurements from
        // running on no samples.
        ASSERT_FALSE(s.empty());
        check.expect(s);
    }
}

// A phone's speaker plays little below a few hundred hertz: every sound of the pet's voice, and
// the sandbag it is hit with, keeps most of itself through a 400 Hz high-pass.
TEST_F(SoundsTest, ThePetsVoiceCarriesOnASmallSpeaker) {
    int checked = 0;
    for (const std::string& path : Clips::Shared().Paths()) {
        const bool voice = path.rfind("Audio/Clips/Murkle/", 0) == 0;
        // The Sandbag prefix carries no number, so further variants are covered as they are added.
        if (!voice && path.rfind("Audio/Clips/GUI/Sandbag", 0) != 0) continue;
        const double loss = LossThroughHighPassDb(Sound(path), 400.0);
        // Skips the 12 characters of "Audio/Clips/" to keep the table narrow.
        std::printf("%-32s loses %5.1f dB through 400 Hz\n", path.c_str() + 12, loss);
        // A loss of 6 dB is about half the amplitude.
        EXPECT_LE(loss, 6.0) << path;
        ++checked;
    }
    EXPECT_GT(checked, 9) << "the voice clips were not found";
}

// Through a phone's speaker (a 400 Hz high-pass) the pet's purr and growl stand clear of the
// music, and every other clip is measured against it too: the table is printed for a listen.
TEST_F(SoundsTest, ThroughAPhoneSpeakerThePurrAndGrowlStandAboveTheMusic) {
    const ClipRef music = Clips::Shared().Find("Audio/Clips/Music/Murkle Twilight");
    ASSERT_TRUE(music);
    // The music goes through the same filter and level measure as the clips below, so the
    // differences in dB compare like with like.
    const double musicDb = ActiveLevelDb(HighPass(Mono(*music), 400.0));
    std::printf("%-32s %7s %9s\n", "clip (400 Hz high-pass)", "dBFS", "vs music");
    std::printf("%-32s %7.1f %9s\n", "Music/Murkle Twilight", musicDb, "0.0");
    std::map<std::string, double> above;
    for (const std::string& path : Clips::Shared().Paths()) {
        if (path.rfind("Audio/Clips/Music/", 0) == 0 || path.rfind("Audio/Clips/Ambience/", 0) == 0)
            continue;
        const double db = ActiveLevelDb(HighPass(Sound(path), 400.0));
        std::printf("%-32s %7.1f %+9.1f\n", path.c_str() + 12, db, db - musicDb);
        // Keys drop the "Audio/Clips/" prefix, and the loop below matches on these shortened
        // names.
        above[path.substr(12)] = db - musicDb;
    }
    // Each of them was level with the music or under it; about 6 dB more puts it over.
    int voices = 0;
    for (const auto& [clip, db] : above)
        if (clip.rfind("Murkle/Purr", 0) == 0 || clip.rfind("Murkle/Growl", 0) == 0) {
            // With the music at -20 dB, a purr at -14.5 stands 5.5 above it and passes.
            EXPECT_GE(db, 5.0) << clip << " through a small speaker, against the music";
            ++voices;
        }
    // The exact number of purr and growl clips together; adding or removing a variant of either
    // means changing it here.
    EXPECT_EQ(voices, 5);
}

}  // namespace
}  // namespace engine
