// The audio centre over the offline mixer: music choice, events by name, the three effect
// players, the fade with music muted and unmuted, a missing list, the ambience chain.
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/scenes.h"
#include "content/sounds.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/core/tint.h"
#include "engine/ui/ui.h"
#include "game/audio/audio.h"
#include "game/core/core.h"

namespace murkle {
namespace {

// Runs the audio centre in a small world and checks it through its players' clips, volumes,
// pitches and mute flags, or through the rendered samples. The fixture registers the content,
// fills in the settings record by hand and then steps the world and the offline mixer together, so
// time passes only when a test asks for it. Tests that depend on saved levels change the record
// first and then call LoadAudioSaveData, which carries it to the players. This component stands in
// for the screen's fade picture: it just keeps the tint it is given, so a test can read the
// darkness from its alpha.
struct FadePicture : engine::Component, engine::Tintable {
    glm::vec4 tint{0.0f};
    glm::vec4 GetTint() const override { return tint; }
    void SetTint(const glm::vec4& c) override { tint = c; }
};

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        content::RegisterData();
        content::RegisterSounds();
        control = world.CreateObject("GameControl")->AddComponent<GameControl>();
        // Disabled before the first frame, so that its start-up cannot replace the volumes set
        // below.
        control->SetEnabled(false);  // no start-up; the record is set by hand
        control->murkleData.musicVolume = 0.8f;
        control->murkleData.soundVolume = 0.5f;
        content::MakeAudioCenter(world);
        center = AudioCenter::Instance();
        picture = world.CreateObject("Fade")->AddComponent<FadePicture>();
        // The fade picture has to be in place before a test calls StartFade, which darkens it
        // through this reference.
        center->fadeOutSprite = engine::ObjectRef<engine::Component>(picture);
        Frame();  // Start: the lists load
    }
    // World and mixer advance by the same step, so playback positions agree with the time the
    // components see.
    void Frame(float dt = 1.0f / 60) {
        world.Step(dt);
        engine::Mixer::Current().AdvanceOffline(dt);
    }
    engine::World world;
    GameControl* control = nullptr;
    AudioCenter* center = nullptr;
    FadePicture* picture = nullptr;
};

// Any name other than v1 gets Murkle Tale, the empty one included. With v1 first, the second pass
// has to replace a clip that is already playing.
TEST_F(AudioFixture, TheMainTrackIsTwilightOnlyForV1) {
    for (const char* track : {"v1", "v2", ""}) {
        control->murkleData.currentMainTrack = track;
        center->GetMainMusic();
        ASSERT_NE(center->musicSource->clip(), nullptr);
        EXPECT_EQ(center->musicSource->clip()->name,
                  std::string(track) == "v1" ? "Murkle Twilight" : "Murkle Tale")
            << track;
        EXPECT_TRUE(center->musicSource->isPlaying());
    }
}

TEST_F(AudioFixture, EventsPlayOnTheirPlayersAndAFourthEffectIsDropped) {
    // Puts the record's sound volume of 0.5 on the players, which the volume check below relies
    // on.
    center->LoadAudioSaveData();
    center->PlayAudio("Purr");
    EXPECT_TRUE(center->soundSource->isPlaying());
    EXPECT_EQ(center->soundSource->volume(), 0.5f) << "the pet's voice at the sound volume";
    EXPECT_GE(center->soundSource->pitch(), MurkleAudioEvent::MinPitch);
    std::vector<std::string> infos;
    const int handle =
        engine::Log::Subscribe([&](const engine::LogMessage& m) { infos.emplace_back(m.message); });
    // No frame passes between the calls, so no effect can finish and free its player: the first
    // three take SFX_1 to SFX_3 and the fourth finds none.
    for (int i = 0; i < 4; ++i)
        center->PlaySound("CollectCoins");
    center->PlayAudio("NoSuchSound");
    // The subscriber writes into a local list by reference, so it must be gone before the test
    // returns.
    engine::Log::Unsubscribe(handle);
    EXPECT_TRUE(center->SFX_1->isPlaying());
    EXPECT_TRUE(center->SFX_2->isPlaying());
    EXPECT_TRUE(center->SFX_3->isPlaying());
    EXPECT_NE(std::find(infos.begin(), infos.end(),
                        "Too many sounds trying to play at once: CollectCoins couldn't play."),
              infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Could not find Audio File: NoSuchSound"),
              infos.end());
}

// When a sound can play follows the audio device; the game's own draws (boards, platforms) must
// not, so the sounds' choices come from a source of their own.
TEST_F(AudioFixture, SoundsDrawNothingFromTheWorldsRandomSource) {
    center->LoadAudioSaveData();
    world.random.Seed(3);
    engine::Random untouched(3);
    center->PlayAudio("Purr");
    for (int i = 0; i < 4; ++i)
        center->PlaySound("CollectCoins");
    for (int i = 0; i < 600; ++i)
        Frame();  // the ambience chain picks its clips
    EXPECT_EQ(world.random.Range(0, 1 << 30), untouched.Range(0, 1 << 30));
}

// The fade out takes one second. After 30 frames the alpha is about 0.5 and the music at half of
// 0.8, or 0.4; the tolerance of 0.03 allows for a frame more or less.
TEST_F(AudioFixture, TheFadeDarkensAndLightensWithTheMusic) {
    center->LoadAudioSaveData();
    center->GetMainMusic();
    center->StartFade();
    for (int i = 0; i < 30; ++i)
        Frame();  // half a second out
    EXPECT_NEAR(picture->tint.a, 0.5f, 0.03f);
    EXPECT_NEAR(center->musicSource->volume(), 0.4f, 0.03f);
    // 62 frames make 1.03 s, inside the pause that runs from 1.0 to 1.1 s.
    for (int i = 0; i < 32; ++i)
        Frame();
    EXPECT_EQ(picture->tint.a, 1.0f) << "dark, then a 0.1 s pause";
    // 142 frames in all, about 2.4 s: the picture must be clear again and the music back at
    // exactly its saved volume.
    for (int i = 0; i < 80; ++i)
        Frame();
    EXPECT_EQ(picture->tint.a, 0.0f);
    EXPECT_EQ(center->musicSource->volume(), 0.8f);

    control->murkleData.musicMuted = true;
    // Deliberately different from the saved 0.8, so that any write by the fade would show, even
    // one restoring the saved volume.
    center->musicSource->SetVolume(0.3f);
    center->StartFade();
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_GT(picture->tint.a, 0.3f);
    EXPECT_EQ(center->musicSource->volume(), 0.3f) << "muted music is left alone";
}

// A list that cannot be found switches off the centre's whole object, not just the one list.
TEST_F(AudioFixture, AMissingListDeactivatesTheCentre) {
    center->CheckAudioFileExistance("NotAList");
    EXPECT_FALSE(center->gameObject().activeSelf());
}

TEST_F(AudioFixture, AmbienceClipsJoinWithoutAGapOnAlternatingPlayers) {
    engine::Clips& clips = engine::Clips::Shared();
    // Clips of known whole-second lengths, so the start times can be compared exactly.
    for (auto [name, seconds] : {std::pair{"Test/A4", 4}, {"Test/B6", 6}, {"Test/C5", 5}}) {
        engine::AudioClip clip;
        clip.name = name;
        clip.samples.assign(static_cast<size_t>(seconds * engine::AudioSampleRate), 0.1f);
        clips.Register(name, clip);
    }
    auto* ambience = world.FindObjectOfType<AmbiencePlayer>();
    ASSERT_NE(ambience, nullptr);
    ambience->clips = {"Test/A4"};
    // Effects played on these players left their pitch; the chain keeps time all the same.
    center->SFX_1->SetPitch(0.9f);
    center->SFX_2->SetPitch(1.1f);
    const double start = ambience->nextEventTime;
    std::vector<double> starts;
    std::vector<int> players;
    const char* order[] = {"Test/A4", "Test/B6", "Test/C5"};
    for (int n = 0; n < 3; ++n) {
        ambience->clips = {order[n]};  // one clip each round, so the lengths are known
        const double before = ambience->nextEventTime;
        // The next event time moves on when a clip is scheduled, so its old value is when that
        // clip starts. With lengths of 4 and 6 s, the second starts 4 s and the third 10 s after
        // the first.
        while (ambience->nextEventTime == before)
            Frame(0.1f);
        starts.push_back(before);
        // By now flip points to the player for the next round, so the one just used is the other.
        players.push_back(1 - ambience->flip);
        EXPECT_EQ(ambience->flipSources[static_cast<size_t>(players.back())]->pitch(), 1.0f);
    }
    EXPECT_DOUBLE_EQ(starts[1] - starts[0], 4.0);
    EXPECT_DOUBLE_EQ(starts[2] - starts[0], 10.0);
    EXPECT_EQ(starts[0], start);
    EXPECT_EQ(players, (std::vector<int>{0, 1, 0}));
    // A known name switches both the theme and the folder its list is read from; an unknown one
    // leaves the theme alone.
    ambience->UpdateTrackPlaylist("bg_fire");
    EXPECT_EQ(ambience->myCurrentTheme, AmbiencePlayer::Themes::FIRE);
    EXPECT_EQ(center->audioFolderAddress["AmbienceAudio"], "Audio/AssetFiles/_Lists/FireTheme");
    ambience->UpdateTrackPlaylist("01_bg_grave");
    EXPECT_EQ(ambience->myCurrentTheme, AmbiencePlayer::Themes::FIRE) << "unknown names keep it";
}

}  // namespace
}  // namespace murkle

namespace murkle {
namespace {

TEST_F(AudioFixture, SettingsControlsApplyAtOnceAndSaveIntoTheState) {
    content::BuildMainInterface(world);
    world.Find("SettingsPanel");
    engine::GameObject* panel = nullptr;
    // This walk does not look at the active state, so it finds the panel while it is still
    // switched off.
    for (const auto& o : world.objects())
        if (o->name == "SettingsPanel") panel = o.get();
    ASSERT_NE(panel, nullptr);
    // The panel must be active before the press below, because a hidden control refuses it.
    panel->SetActive(true);
    Frame();  // the controls start and show the saved settings
    AudioSettingsControl* sound = nullptr;
    AudioSettingsControl* music = nullptr;
    for (const auto& o : world.objects()) {
        // Both controls are of the same type and differ only in their sound type; whatever is not
        // Sound is taken as the music one.
        if (auto* c = o->GetComponent<AudioSettingsControl>()) {
            (c->mySoundType == AudioSettingsControl::SoundSourceType::Sound ? sound : music) = c;
        }
    }
    ASSERT_TRUE(sound && music);
    // The interface blocks presses for half a second as it reaches the main screen.
    for (int i = 0; i < 40; ++i)
        Frame();
    std::string why;
    ASSERT_TRUE(engine::ui::PressControl(world, "SoundMute", why)) << why;
    // One mute button has to silence all four effect players and also reach the saved record.
    for (auto* p :
         {center->soundSource.get(), center->SFX_1.get(), center->SFX_2.get(), center->SFX_3.get()})
        EXPECT_TRUE(p->mute());
    EXPECT_TRUE(control->murkleData.soundMuted);
    // Volume and mute are kept apart: a bar at 0 stores the volume 0 and leaves the mute flag off,
    // in the player and in the record.
    music->AdjustVolume(0.0f);  // the bar at 0
    EXPECT_EQ(center->musicSource->volume(), 0.0f);
    EXPECT_FALSE(center->musicSource->mute()) << "volume 0 is not muted";
    EXPECT_EQ(control->murkleData.musicVolume, 0.0f);
    EXPECT_FALSE(control->murkleData.musicMuted);
}

}  // namespace
}  // namespace murkle

namespace murkle {
namespace {

// The pet's voice follows the sound settings like every other sound: its volume, and its mute
// even when a new sound starts.
TEST_F(AudioFixture, ThePetsVoiceFollowsTheSoundVolumeAndMute) {
    for (const bool muted : {false, true}) {
        for (const float volume : {0.0f, 0.3f, 1.0f}) {
            control->murkleData.soundVolume = volume;
            control->murkleData.soundMuted = muted;
            center->LoadAudioSaveData();
            // The sound starts after the settings are loaded, so a start that reset the volume or
            // mute would be caught.
            center->PlayAudio("Giggle");
            EXPECT_EQ(center->soundSource->volume(), volume);
            EXPECT_EQ(center->soundSource->mute(), muted);
            // Stopped so that each of the six combinations begins with a fresh sound.
            center->soundSource->Stop();
        }
    }
}

// Music, wind, the pet's purr and a coin shower at once, at the default settings: the mix has
// room for them all and never touches full scale.
TEST_F(AudioFixture, EverythingAtOnceStaysClearOfClipping) {
    control->murkleData.musicVolume = 0.8f;
    control->murkleData.soundVolume = 1.0f;
    center->LoadAudioSaveData();
    engine::Mixer& mixer = engine::Mixer::Current();
    float peak = 0.0f;
    // Seconds of music to skip before each burst of effects, so that they meet different passages;
    // the peak is kept over all five.
    for (const double into : {0.0, 3.7, 11.2, 23.9, 41.5}) {
        center->GetMainMusic();
        // The samples are thrown away; rendering them just moves the music forward.
        mixer.RenderOffline(static_cast<int>(into * engine::AudioSampleRate));
        // The wind is put straight onto two of the effect players, without the search for a free
        // one that PlaySound makes.
        for (auto* player : {center->SFX_1.get(), center->SFX_2.get()}) {
            player->SetClip(engine::Clips::Shared().Find("Audio/Clips/Ambience/Wind_1"));
            player->Play();
        }
        center->PlayAudio("Purr");
        center->PlaySound("CollectCoins");
        center->PlaySound("CollectCoins");
        for (float x : mixer.RenderOffline(static_cast<int>(1.5 * engine::AudioSampleRate)))
            peak = std::max(peak, std::fabs(x));
    }
    std::printf("loudest sample of the mix: %.3f (soft limit from %.2f)\n", peak,
                engine::Mixer::SoftKnee);
    // The lower bound matters as much as the upper: without it, a mix in which nothing played
    // would pass.
    EXPECT_LT(peak, 0.97f);
    EXPECT_GT(peak, 0.3f) << "and is not silent";
}

}  // namespace
}  // namespace murkle
