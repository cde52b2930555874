// The clip registry: plain and lazy entries, replacing a clip that is still playing, and clips
// kept as 16-bit samples.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/core.h"

namespace engine {
namespace {

// Every sample has the same value, so a single sample is enough to tell which clip was heard or
// found.
AudioClip Constant(float value, int frames) {
    AudioClip clip;
    clip.samples.assign(size_t(frames), value);
    return clip;
}

TEST(ClipsTest, FindsByPathAndMakesLazyClipsOnce) {
    Clips clips;
    clips.Register("Audio/Clips/Test/A", Constant(0.1f, 48));
    int made = 0;
    clips.RegisterLazy("Audio/Clips/Test/B", [&] {
        ++made;
        return Constant(0.2f, 96000);
    });
    EXPECT_TRUE(clips.Has("Audio/Clips/Test/B"));
    EXPECT_EQ(made, 0) << "not made before it is asked for";
    const ClipRef b = clips.Find("Audio/Clips/Test/B");
    ASSERT_TRUE(b);
    // 96000 mono samples lasting 2.0 s means 48000 frames per second.
    EXPECT_DOUBLE_EQ(b->length(), 2.0);
    // A second lookup must return the same clip object, and the count stays at 1 because the maker
    // does not run again.
    EXPECT_EQ(clips.Find("Audio/Clips/Test/B"), b);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clips.Find("Audio/Clips/Test/Missing"), nullptr);
    // The failed lookup above must not leave an entry behind.
    EXPECT_EQ(clips.Paths(),
              (std::vector<std::string>{"Audio/Clips/Test/A", "Audio/Clips/Test/B"}));
}

TEST(ClipsTest, ReplacedClipPlaysOnUntilStopped) {
    World world;
    Clips& clips = Clips::Shared();
    clips.Register("Audio/Clips/Test/Replaced", Constant(0.5f, 100));
    auto* source = world.CreateObject("player")->AddComponent<AudioSource>();
    source->SetClip(clips.Find("Audio/Clips/Test/Replaced"));
    source->Play();
    // The source still holds the first clip, so replacing the entry must neither free nor change
    // what it plays: the mixer gives 0.5 while a new lookup gives 0.25.
    clips.Register("Audio/Clips/Test/Replaced", Constant(0.25f, 100));
    Mixer& mixer = world.Service<Mixer>();
    EXPECT_FLOAT_EQ(mixer.RenderOffline(1)[0], 0.5f);
    EXPECT_FLOAT_EQ(clips.Find("Audio/Clips/Test/Replaced")->samples[0], 0.25f);
}

// A compact clip streams its samples back within 16-bit rounding, stereo sides apart, and holds
// no floats.
TEST(ClipsTest, CompactClipStreamsItsSamplesAtSixteenBits) {
    std::vector<float> samples;
    // Even samples are the left side, a steady 0.3, and odd ones the right, a ramp down to about
    // -0.9, so swapped or mixed sides would show.
    for (int i = 0; i < 2000; ++i)
        samples.push_back(i % 2 ? -0.9f * float(i) / 2000.0f : 0.3f);
    samples.push_back(1.5f);  // beyond full scale: clamped
    samples.push_back(-1.5f);
    const AudioClip clip = CompactClip("Bed", 2, samples);
    EXPECT_TRUE(clip.samples.empty());
    ASSERT_TRUE(clip.stream);
    // 2002 interleaved samples over 2 channels make 1001 frames.
    EXPECT_EQ(clip.frames(), 1001);
    const std::vector<float> back = clip.AllSamples();
    ASSERT_EQ(back.size(), samples.size());
    // The last two samples are left out because clamping changes them; the tolerance is one 16-bit
    // step.
    for (size_t i = 0; i + 2 < samples.size(); ++i)
        EXPECT_NEAR(back[i], samples[i], 1.0f / 32767.0f) << i;
    EXPECT_FLOAT_EQ(back[back.size() - 2], 1.0f);
    EXPECT_FLOAT_EQ(back.back(), -1.0f);
    std::vector<float> middle(4);
    // Reading starts at a frame, not a sample: frame 500 begins at sample 1000, so its right side
    // is sample 1001.
    clip.stream->Read(500, 2, middle.data());
    EXPECT_NEAR(middle[0], 0.3f, 1e-4f);
    EXPECT_NEAR(middle[1], -0.9f * 1001.0f / 2000.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
