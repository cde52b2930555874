// The clip registry: plain and lazy entries, and replacing a clip that is still playing.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/core.h"

namespace engine {
namespace {

// Exercises the clip registry by registering short constant-valued clips and looking them up by
// path. One test uses its own registry to show that a factory runs on the first lookup and not
// before. The other replaces an entry in the shared registry while a player is sounding the old
// clip, then renders a frame to hear which one it kept.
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
    // 96000 frames at 48000 a second make two seconds.
    EXPECT_DOUBLE_EQ(b->length(), 2.0);
    EXPECT_EQ(clips.Find("Audio/Clips/Test/B"), b);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clips.Find("Audio/Clips/Test/Missing"), nullptr);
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
    // The player took its ClipRef before this, so replacing the entry changes later lookups only.
    clips.Register("Audio/Clips/Test/Replaced", Constant(0.25f, 100));
    Mixer& mixer = world.Service<Mixer>();
    EXPECT_FLOAT_EQ(mixer.RenderOffline(1)[0], 0.5f);
    EXPECT_FLOAT_EQ(clips.Find("Audio/Clips/Test/Replaced")->samples[0], 0.25f);
}

}  // namespace
}  // namespace engine
