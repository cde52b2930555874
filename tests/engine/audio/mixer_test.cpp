// The mixer through its players, rendered offline: where each clip's samples land in the output,
// at which gain and speed, and what isPlaying says at each moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"

namespace engine {
namespace {

// A mono clip whose every frame is different, so a misplaced sample shows.
ClipRef Ramp(int frames, float scale = 0.5f) {
    AudioClip clip;
    clip.name = "ramp";
    // Values climb from scale / frames to scale itself, so even the first sample is above zero.
    // Ramp(300) starts at 0.5 / 300 and ends at 0.5.
    for (int i = 0; i < frames; ++i)
        clip.samples.push_back(scale * float(i + 1) / float(frames));
    return std::make_shared<const AudioClip>(std::move(clip));
}

// Output is interleaved, left before right: frame 3 is at indices 6 and 7.
float Left(const std::vector<float>& out, int frame) {
    return out[size_t(frame) * 2];
}
float Right(const std::vector<float>& out, int frame) {
    return out[size_t(frame) * 2 + 1];
}

// googletest builds a new fixture for each test, so every test gets its own World and a mixer that
// has played nothing yet. That is why the tests can compare the clock with absolute counts.
class MixerTest : public ::testing::Test {
protected:
    AudioSource* MakeSource(ClipRef clip) {
        auto* source = world.CreateObject("player")->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }

    // Must stay declared before mixer, whose initialiser asks this world for the service.
    World world;
    Mixer& mixer = world.Service<Mixer>();
};

TEST_F(MixerTest, PlayedClipAppearsAtItsVolumeAndEndsOnItsLastSample) {
    const ClipRef clip = Ramp(300);
    AudioSource* source = MakeSource(clip);
    // Set before Play, so the very first frame is already at half level; a change made during
    // playback glides instead.
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());

    std::vector<float> out = mixer.RenderOffline(299);
    for (int i = 0; i < 299; ++i) {
        ASSERT_FLOAT_EQ(Left(out, i), 0.5f * clip->samples[i]) << i;
        ASSERT_FLOAT_EQ(Right(out, i), Left(out, i)) << "mono goes to both sides";
    }
    EXPECT_TRUE(source->isPlaying()) << "one frame is still to come";
    // Only the first of these ten frames still has a sample of the clip. The clock counts the nine
    // silent ones as well, so it ends at 299 + 10 = 309.
    out = mixer.RenderOffline(10);
    EXPECT_FLOAT_EQ(Left(out, 0), 0.5f * clip->samples[299]);
    EXPECT_FLOAT_EQ(Left(out, 1), 0.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer.samplesPlayed(), 309);
    EXPECT_DOUBLE_EQ(mixer.audioClock(), 309.0 / AudioSampleRate);
}

TEST_F(MixerTest, StereoClipKeepsItsSides) {
    AudioClip stereo;
    stereo.channels = 2;
    // Four samples in two channels are two frames, left and right alternating, so the third
    // rendered frame has to be silent.
    stereo.samples = {0.1f, -0.2f, 0.3f, -0.4f};
    EXPECT_EQ(stereo.frames(), 2);
    AudioSource* source = MakeSource(std::make_shared<const AudioClip>(stereo));
    source->Play();
    const std::vector<float> out = mixer.RenderOffline(3);
    EXPECT_EQ(out, (std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f, 0.0f, 0.0f}));
}

TEST_F(MixerTest, PitchResamples) {
    const ClipRef clip = Ramp(1000);
    const std::vector<float>& s = clip->samples;
    AudioSource* source = MakeSource(clip);

    // Twice as fast: every second sample, in half the time.
    source->SetPitch(2.0f);
    source->Play();
    // At double speed 1000 frames last 500 output frames. After 499 of them one is still due, the
    // one that reads s[998].
    std::vector<float> out = mixer.RenderOffline(499);
    for (int i = 0; i < 499; ++i)
        ASSERT_FLOAT_EQ(Left(out, i), s[size_t(i) * 2]) << i;
    EXPECT_TRUE(source->isPlaying());
    mixer.RenderOffline(1);
    EXPECT_FALSE(source->isPlaying());

    // Half speed: the clip's samples with midpoints between them, in twice the time.
    source->SetPitch(0.5f);
    source->Play();
    // At half speed the clip lasts 2000 output frames, and the odd ones fall halfway between two
    // samples. The loop stops at k = 998 because its midpoint already uses s[999], the last sample
    // there is to compare with.
    out = mixer.RenderOffline(1999);
    for (int k = 0; k < 999; ++k) {
        ASSERT_FLOAT_EQ(Left(out, 2 * k), s[k]);
        ASSERT_FLOAT_EQ(Left(out, 2 * k + 1), 0.5f * (s[k] + s[k + 1]));
    }
    EXPECT_TRUE(source->isPlaying());
    mixer.RenderOffline(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerTest, MuteSilencesWhileTheClipRunsOn) {
    const ClipRef clip = Ramp(1000);
    AudioSource* source = MakeSource(clip);
    source->Play();
    mixer.RenderOffline(100);

    source->SetMute(true);
    std::vector<float> out = mixer.RenderOffline(300);
    // A glide down over the ramp, never a jump, then silence.
    EXPECT_GT(Left(out, 0), 0.0f);
    // Halfway through the ramp the output must be below what the unmuted clip would give there.
    // The clip had played 100 frames before the mute, hence the offset.
    EXPECT_LT(Left(out, Mixer::GainRampFrames / 2), clip->samples[100 + Mixer::GainRampFrames / 2]);
    for (int i = Mixer::GainRampFrames; i < 300; ++i)
        ASSERT_EQ(Left(out, i), 0.0f) << i;
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->mute());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f) << "mute leaves the volume alone";

    // Unmuted, it is where it would have been, and it ends on time.
    source->SetMute(false);
    // 100 frames before the mute and 300 during it put the clip at frame 400. The first
    // GainRampFrames are left out of the comparison because the gain is still rising, and 599
    // frames leave just the last sample to come.
    out = mixer.RenderOffline(599);
    for (int i = Mixer::GainRampFrames; i < 599; ++i)
        ASSERT_FLOAT_EQ(Left(out, i), clip->samples[size_t(400 + i)]) << i;
    EXPECT_TRUE(source->isPlaying());
    mixer.RenderOffline(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerTest, VolumeChangeGlidesToItsNewLevel) {
    AudioClip flat;
    // A constant clip, so any change in the output comes from the gain alone. The new level is 0.8
    // × 0.25 = 0.2.
    flat.samples.assign(1000, 0.8f);
    AudioSource* source = MakeSource(std::make_shared<const AudioClip>(flat));
    source->Play();
    mixer.RenderOffline(10);
    source->SetVolume(0.25f);
    const std::vector<float> out = mixer.RenderOffline(200);
    for (int i = 1; i < Mixer::GainRampFrames; ++i)
        ASSERT_LT(Left(out, i), Left(out, i - 1));
    for (int i = Mixer::GainRampFrames; i < 200; ++i)
        ASSERT_FLOAT_EQ(Left(out, i), 0.2f);
    // A volume above the range is held at 1 rather than refused or kept.
    source->SetVolume(7.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

TEST_F(MixerTest, ScheduledClipStartsOnItsExactSample) {
    const ClipRef clip = Ramp(500);
    AudioSource* source = MakeSource(clip);
    mixer.RenderOffline(1000);
    // The time is absolute on the mixer's clock, not a delay. With 1000 frames already played, the
    // start at 3345 falls on frame 2345 of the next render, and the 500 frame clip is over by
    // frame 2845.
    source->PlayScheduled(double(1000 + 2345) / AudioSampleRate);
    EXPECT_TRUE(source->isPlaying()) << "a scheduled player counts as playing while it waits";

    const std::vector<float> out = mixer.RenderOffline(4000);
    for (int i = 0; i < 2345; ++i)
        ASSERT_EQ(Left(out, i), 0.0f) << i;
    for (int i = 0; i < 500; ++i)
        ASSERT_FLOAT_EQ(Left(out, 2345 + i), clip->samples[i]) << i;
    EXPECT_EQ(Left(out, 2845), 0.0f);
    EXPECT_FALSE(source->isPlaying());

    // A time already past starts at once.
    source->PlayScheduled(0.0);
    EXPECT_FLOAT_EQ(Left(mixer.RenderOffline(1), 0), clip->samples[0]);
}

TEST_F(MixerTest, ChainedScheduledClipsJoinWithoutAGap) {
    // Two players taking turns, each clip scheduled a little ahead at the previous one's end in
    // seconds, as the ambience does: lengths that are not whole milliseconds still meet exactly.
    const std::vector<ClipRef> clips{Ramp(4801), Ramp(7203, 0.9f), Ramp(2999, 0.3f),
                                     Ramp(5000, 0.7f)};
    AudioSource* players[2] = {MakeSource(nullptr), MakeSource(nullptr)};
    double next = 0.5;
    // Half a second of silence comes first, 24000 frames, because the first clip is scheduled at
    // 0.5. This vector holds one value a frame, while the rendered output holds two, hence the
    // doubled size in the loop below.
    std::vector<float> expected(size_t(0.5 * AudioSampleRate), 0.0f);
    for (const ClipRef& clip : clips)
        expected.insert(expected.end(), clip->samples.begin(), clip->samples.end());
    std::vector<float> out;
    size_t scheduled = 0;
    while (out.size() < expected.size() * 2) {
        // The 0.05 s lead is 2400 frames, five renders of 480. It is shorter than the shortest
        // clip, 2999 frames, so by the time a player's turn comes round again its earlier clip has
        // ended. A longer lead could give a player a new clip while it is still sounding, and a
        // different clip stops it.
        if (scheduled < clips.size() && next < mixer.audioClock() + 0.05) {
            AudioSource* player = players[scheduled % 2];
            player->SetClip(clips[scheduled]);
            player->PlayScheduled(next);
            // The sum is kept in seconds as a double, so the test also covers the rounding back to
            // a sample: 4801 frames are 0.1000208… s, and the next clip must still begin on the
            // very next frame.
            next += clips[scheduled++]->length();
        }
        const std::vector<float> part = mixer.RenderOffline(480);
        out.insert(out.end(), part.begin(), part.end());
    }
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_FLOAT_EQ(Left(out, int(i)), expected[i]) << i;
    EXPECT_FALSE(players[0]->isPlaying());
    EXPECT_FALSE(players[1]->isPlaying());
}

TEST_F(MixerTest, StopRestartAndNewClip) {
    const ClipRef clip = Ramp(1000);
    AudioSource* source = MakeSource(clip);
    source->Play();
    mixer.RenderOffline(100);
    source->Stop();
    EXPECT_FALSE(source->isPlaying()) << "at once, before the mixer has seen it";
    // Stopping has no fade: the first frame after it is already zero.
    std::vector<float> out = mixer.RenderOffline(50);
    EXPECT_EQ(Left(out, 0), 0.0f);

    source->Play();
    mixer.RenderOffline(100);
    // Playback is 100 frames in at this point, so hearing the first sample again shows that Play
    // rewinds.
    source->Play();  // a second Play starts over
    out = mixer.RenderOffline(1);
    EXPECT_FLOAT_EQ(Left(out, 0), clip->samples[0]);

    source->SetClip(Ramp(10));
    EXPECT_FALSE(source->isPlaying()) << "a different clip stops the player";
    EXPECT_EQ(Left(mixer.RenderOffline(1), 0), 0.0f);
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "nothing to play";
}

TEST_F(MixerTest, LoopWrapsUntilLoopIsTurnedOff) {
    const ClipRef clip = Ramp(100);
    AudioSource* source = MakeSource(clip);
    source->SetLoop(true);
    source->SetPitch(1.5f);  // wraps between samples too
    source->Play();
    // Output frame i reads the clip at 1.5 × i. Frame 67 is at 100.5, which wraps to 0.5, and
    // frame 133 at 199.5 lies between the last sample and the first, so the two must be blended
    // across the seam.
    std::vector<float> out = mixer.RenderOffline(400);
    EXPECT_FLOAT_EQ(Left(out, 0), clip->samples[0]);
    EXPECT_FLOAT_EQ(Left(out, 66), clip->samples[99]);                               // at 99
    EXPECT_FLOAT_EQ(Left(out, 67), 0.5f * (clip->samples[0] + clip->samples[1]));    // 100.5
    EXPECT_FLOAT_EQ(Left(out, 133), 0.5f * (clip->samples[99] + clip->samples[0]));  // 199.5
    EXPECT_TRUE(source->isPlaying());

    source->SetPitch(1.0f);
    mixer.RenderOffline(1);  // 400 × 1.5 = 6 whole passes, so now at frame 1 of a pass
    source->SetLoop(false);
    // From frame 1 of the pass, 98 frames lead to 99, the last sample. It has not been played yet,
    // so the player is still going until one more frame is rendered.
    mixer.RenderOffline(98);
    EXPECT_TRUE(source->isPlaying());
    mixer.RenderOffline(1);
    EXPECT_FALSE(source->isPlaying()) << "ends at the end of the pass it is in";
}

TEST_F(MixerTest, LoudSumIsClampedAtFullScale) {
    AudioClip loud;
    loud.samples.assign(10, 0.9f);
    const auto clip = std::make_shared<const AudioClip>(loud);
    // Two players at 0.9 add up to 1.8, which the output must hold at 1.
    MakeSource(clip)->Play();
    MakeSource(clip)->Play();
    EXPECT_FLOAT_EQ(Left(mixer.RenderOffline(1), 0), 1.0f);
}

TEST_F(MixerTest, DisabledOrDestroyedPlayerFallsSilent) {
    const ClipRef clip = Ramp(1000);
    AudioSource* source = MakeSource(clip);
    source->Play();
    mixer.RenderOffline(10);
    // Deactivating the object ends playback at once, without waiting for a render.
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "a disabled player does not start";
    EXPECT_EQ(Left(mixer.RenderOffline(1), 0), 0.0f);

    source->gameObject().SetActive(true);
    source->Play();
    mixer.RenderOffline(10);
    // The sound has to stop with Destroy itself, as the next line renders before any Step. After
    // the Step the source pointer is dead and must not be used again.
    world.Destroy(&source->gameObject());
    EXPECT_EQ(Left(mixer.RenderOffline(1), 0), 0.0f);
    world.Step(0.01f);  // frees the object and its voice

    // The freed voice serves the next player cleanly.
    AudioSource* next = MakeSource(Ramp(20));
    next->Play();
    EXPECT_TRUE(next->isPlaying());
    mixer.RenderOffline(20);
    EXPECT_FALSE(next->isPlaying());
}

TEST_F(MixerTest, AdvanceOfflineFollowsTheFrameTime) {
    const ClipRef clip = Ramp(AudioSampleRate);  // one second
    AudioSource* source = MakeSource(clip);
    source->Play();
    // Each step is 800 frames, so 59 of them reach 47200 of the clip's 48000 and the sixtieth ends
    // it exactly.
    for (int frame = 0; frame < 59; ++frame)
        mixer.AdvanceOffline(1.0f / 60.0f);
    EXPECT_TRUE(source->isPlaying());
    mixer.AdvanceOffline(1.0f / 60.0f);
    EXPECT_EQ(mixer.samplesPlayed(), AudioSampleRate);
    EXPECT_FALSE(source->isPlaying());
    // A seventh of a second is 6857.14 frames. Dropping the fraction at each step would give 7 ×
    // 6857 = 47999, one frame short of the second expected here.
    for (int frame = 0; frame < 7; ++frame)
        mixer.AdvanceOffline(1.0 / 7.0);
    EXPECT_EQ(mixer.samplesPlayed(), 2 * AudioSampleRate) << "fractions of a sample carry over";
}

// A clip streamed from its samples, counting the frames it was asked for.
class CountingStream : public ClipStream {
public:
    // Keeps its own copy of the clip, so the stream stays valid after the caller's local clip is
    // gone.
    explicit CountingStream(const AudioClip& clip) : clip_(clip) {}
    // Positions and counts are in frames and are multiplied by the channels to index samples:
    // frame 10 of a stereo clip starts at sample 20. Nothing is clamped here, so the caller must
    // stay within the clip and split a read that crosses a loop's end.
    void Read(int64_t first, int count, float* out) override {
        framesRead += count;
        std::copy_n(clip_.samples.begin() + first * clip_.channels, count * clip_.channels, out);
    }
    int64_t framesRead = 0;

private:
    AudioClip clip_;
};

// The clip's own samples stay empty, so its length has to come from streamFrames. The stream is
// also handed back through the reference, the same object the clip holds, so a test can read its
// count after playing.
ClipRef Streamed(const AudioClip& clip, std::shared_ptr<CountingStream>& stream) {
    stream = std::make_shared<CountingStream>(clip);
    AudioClip streamed;
    streamed.channels = clip.channels;
    streamed.stream = stream;
    streamed.streamFrames = clip.frames();
    return std::make_shared<const AudioClip>(std::move(streamed));
}

TEST_F(MixerTest, StreamedClipSoundsExactlyAsItsSamplesWould) {
    AudioClip stereo;
    stereo.channels = 2;
    for (int i = 0; i < 700; ++i)
        stereo.samples.insert(stereo.samples.end(), {0.001f * float(i), -0.0005f * float(i)});
    // Each run renders 333 + 100 + 333 = 766 frames. The three that do not loop end within the
    // last part: 500 frames at pitch 0.7 last about 714. In the last case one part of 333 frames
    // moves 1082 clip frames, more than two passes of the 500 frame clip.
    const struct {
        const char* name;
        bool stereo;
        float pitch;
        bool loop;
    } cases[] = {{"mono", false, 1.0f, false},
                 {"stereo", true, 1.0f, false},
                 {"faster, looping", true, 1.5f, true},
                 {"slower", false, 0.7f, false},
                 {"many passes a stretch", false, 3.25f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip whole = c.stereo ? stereo : *Ramp(500);
        std::shared_ptr<CountingStream> stream;
        AudioSource* players[2] = {MakeSource(std::make_shared<const AudioClip>(whole)),
                                   MakeSource(Streamed(whole, stream))};
        for (AudioSource* p : players) {
            p->SetPitch(c.pitch);
            p->SetLoop(c.loop);
        }
        // Each alone, the same stretches of output, the volume gliding down in the middle.
        std::vector<float> outs[2];
        bool playing[2];
        for (int k = 0; k < 2; ++k) {
            // Both players feed the same mixer, so the first is stopped before the second starts;
            // otherwise their sounds would add up and the comparison would mean nothing.
            players[k]->Play();
            for (int part = 0; part < 3; ++part) {
                const std::vector<float> out = mixer.RenderOffline(part == 1 ? 100 : 333);
                outs[k].insert(outs[k].end(), out.begin(), out.end());
                // The first call, after part 0, starts the glide that the 100 frame part then
                // renders. The later calls repeat the same level.
                players[k]->SetVolume(0.6f);
            }
            playing[k] = players[k]->isPlaying();
            players[k]->Stop();
        }
        ASSERT_EQ(outs[0].size(), outs[1].size());
        for (size_t i = 0; i < outs[0].size(); ++i)
            ASSERT_FLOAT_EQ(outs[1][i], outs[0][i]) << "sample " << i;
        EXPECT_EQ(playing[1], playing[0]);
        // Shows that the sound came through Read and not from stored samples.
        EXPECT_GT(stream->framesRead, 0);
    }
}

TEST_F(MixerTest, AdvanceOfflineMovesAStreamOnWithoutReadingIt) {
    std::shared_ptr<CountingStream> stream;
    // Half a second is 24000 frames, or 30 steps of 800. The position must advance by count alone,
    // since the stream may not be asked for a single frame.
    AudioSource* source = MakeSource(Streamed(*Ramp(AudioSampleRate / 2), stream));
    source->Play();
    for (int frame = 0; frame < 29; ++frame)
        mixer.AdvanceOffline(1.0 / 60.0);
    EXPECT_TRUE(source->isPlaying());
    mixer.AdvanceOffline(1.0 / 60.0);
    EXPECT_FALSE(source->isPlaying()) << "ends on its last sample, half a second in";
    EXPECT_EQ(stream->framesRead, 0);
}

TEST(MixerSdlTest, DummyDeviceRunsTheClockAndEndsClips) {
    // SDL takes its audio driver from the environment when audio is initialised, so this has to
    // come before the output is started. The dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    Mixer& mixer = world.Service<Mixer>();
    ASSERT_TRUE(mixer.StartSdlOutput());
    auto* source = world.CreateObject("player")->AddComponent<AudioSource>();
    // 2400 frames, 0.05 s, which is the least the clock must show once the clip has ended.
    source->SetClip(Ramp(AudioSampleRate / 20));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Keeps the test from hanging if the device never advances; the check after the loop then
    // fails instead.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The game thread keeps changing the player while the device thread mixes it.
    for (int i = 0; source->isPlaying() && std::chrono::steady_clock::now() < deadline; ++i) {
        source->SetVolume(i % 2 ? 0.5f : 1.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(source->isPlaying());
    EXPECT_GE(mixer.audioClock(), 0.05);

    Log::SetEcho(false);
    // A refused render still returns a buffer of the size asked for, four stereo frames of zeros.
    EXPECT_EQ(mixer.RenderOffline(4), std::vector<float>(8, 0.0f))
        << "refused while the device runs";
    Log::SetEcho(true);
    mixer.Stop();
    EXPECT_FALSE(mixer.sdlOutputRunning());
    // Read only after Stop, when no device thread moves the count any more, so the four offline
    // frames are the whole difference.
    const int64_t clock = mixer.samplesPlayed();
    mixer.RenderOffline(4);
    EXPECT_EQ(mixer.samplesPlayed(), clock + 4) << "offline again once stopped";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(MixerTest, TheBusScalesTheSumAndRoundsOffPeaksInsteadOfCuttingThem) {
    const ClipRef clip = Ramp(1000, 0.9f);
    MakeSource(clip)->Play();
    MakeSource(clip)->Play();  // two at once: their sum reaches 1.8
    mixer.SetMasterGain(0.5f);
    mixer.SetSoftLimit(true);
    // These frames are the clip's first half, where each player reaches 0.45. With the master gain
    // of 0.5 the pair adds up to one player's level again, so the sum stays at or below 0.45.
    std::vector<float> out = mixer.RenderOffline(500);
    for (int i = 0; i < 500; ++i) {
        const float sum = 0.5f * 2.0f * clip->samples[size_t(i)];
        ASSERT_FLOAT_EQ(Left(out, i), Mixer::SoftLimit(sum)) << i;
        if (sum <= Mixer::SoftKnee) {
            ASSERT_FLOAT_EQ(Left(out, i), sum) << "untouched below";
        }
    }
    mixer.SetMasterGain(1.0f);
    // The second half at full gain: the sum climbs from about 0.9 to 1.8. A hard clip would sit
    // flat at 1 for most of it, so a strict rise that stays below 1 shows that the curve bends
    // instead.
    out = mixer.RenderOffline(500);
    float last = 0.0f;
    for (int i = 0; i < 500; ++i) {
        const float y = Left(out, i);
        ASSERT_LT(y, 1.0f) << i;
        ASSERT_GT(y, last) << "still rising, never flat: " << i;
        last = y;
    }
    EXPECT_GT(last, 0.97f);
    // Odd, continuous at the knee, and a plain hard clip only when the limit is off.
    for (float x : {0.1f, 0.75f, 0.7501f, 1.0f, 3.0f}) {
        EXPECT_FLOAT_EQ(Mixer::SoftLimit(-x), -Mixer::SoftLimit(x));
        EXPECT_LE(Mixer::SoftLimit(x), std::min(x, 1.0f));
    }
    // Just past the knee the output differs from the input by no more than a hundredth of the step
    // taken, so the slope carries on there as well as the value, without a corner.
    EXPECT_NEAR(Mixer::SoftLimit(Mixer::SoftKnee + 1e-4f), Mixer::SoftKnee + 1e-4f, 1e-6f);
    mixer.SetSoftLimit(false);
    MakeSource(clip)->Play();
    MakeSource(clip)->Play();
    // The first two players have used up their 1000 frames, so only the new pair sounds. Its last
    // frame adds up to 1.8 and is cut to 1.
    out = mixer.RenderOffline(1000);
    EXPECT_FLOAT_EQ(Left(out, 999), 1.0f);
}

}  // namespace
}  // namespace engine
