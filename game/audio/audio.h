// game/audio: the audio centre (the game's one audio service: five players, the sound event
// lists, music, the saved settings and the fade to and from black), the ambience loop and the
// settings controls. Sounds are named by plain strings everywhere in the game.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"

namespace murkle {

struct RangedFloat {
    float minValue = 1.0f;
    float maxValue = 1.0f;
};

// A named sound of a list; playing it picks one of its clips.
class AudioEvent {
public:
    virtual ~AudioEvent() = default;
    virtual void Play(engine::AudioSource& source) const = 0;
    std::string name;
    std::vector<std::string> clips;  // clip resource paths
};

class SimpleAudioEvent : public AudioEvent {
public:
    void Play(engine::AudioSource& source) const override;
    void PlayScheduled(engine::AudioSource& source, double playAtTime) const;
    RangedFloat pitch;
};

// The pet's voice: at the sound volume, a little above normal pitch.
class MurkleAudioEvent : public AudioEvent {
public:
    static constexpr float MinPitch = 1.0500001f;
    static constexpr float MaxPitch = 1.15f;
    void Play(engine::AudioSource& source) const override;
};

struct AudioListAssetScript {
    std::string name;
    std::vector<std::unique_ptr<AudioEvent>> myList;
};

// Reads a sound list data file; nullptr (and an error logged) if it is missing or malformed.
std::unique_ptr<AudioListAssetScript> LoadAudioList(const std::string& resourcePath);

// The random source of the sounds' choices (clip, pitch), apart from the world's: when a sound
// plays follows the audio device's clock and which players are free, so drawing from the
// world's source would make the game's own draws (a board, a platform) depend on them.
engine::Random& SoundRandom();

class AudioCenter : public engine::Component {
public:
    // The mix bus: room for music, ambience and a few sounds at once, and a soft limit for the
    // rare peak beyond.
    static constexpr float MasterGain = 0.6f;

    static AudioCenter* Instance();

    bool RunSetup();
    void CheckAudioFileExistance(const std::string& fileName);
    void RunDataGrab();
    void LoadAudioSaveData();
    void GetMainMusic();
    void PlayMusic(const std::string& file);
    void PlayAudio(const std::string& clipName);
    void PlaySound(const std::string& clipName);
    void PullAmbienceFilesIn(const std::string& themeFileName);
    void StartFade();

    std::vector<std::unique_ptr<AudioListAssetScript>> activeAudioFolders;
    std::map<std::string, std::string> audioFolderAddress;
    engine::ObjectRef<engine::AudioSource> musicSource;
    engine::ObjectRef<engine::AudioSource> soundSource;
    engine::ObjectRef<engine::AudioSource> SFX_1, SFX_2, SFX_3;
    std::string music_v1_fileName = "Murkle Twilight";
    std::string music_v2_fileName = "Murkle Tale";
    engine::ObjectRef<engine::Component> fadeOutSprite;  // a full-screen picture (Tintable)

protected:
    void Awake() override;
    void Start() override;

private:
    const AudioEvent* FindEvent(const std::string& name) const;
    engine::Routine Fade();
    void SetFade(float alpha);
    bool claimed_ = false;
};

class AmbiencePlayer : public engine::Component {
public:
    enum class Themes { DEFAULT = 0, WIND = 1, FIRE = 2, WATER = 3 };

    void UpdateTrackPlaylist(const std::string& backgroundName);
    void ManageRandomSounds() {}

    Themes myCurrentTheme = Themes::DEFAULT;
    std::string currThemeFile;
    double nextEventTime = 0.0;
    bool isRunning = false;
    int flip = 0;
    std::vector<std::string> clips;  // ambience clip resource paths
    std::array<engine::ObjectRef<engine::AudioSource>, 2> flipSources;
    engine::ObjectRef<engine::AudioSource> FXSource;

protected:
    void Start() override;
    void Update() override;
};

// A volume bar and a mute button for either the sound or the music. Changes apply to the
// players at once and go into the saved state.
class AudioSettingsControl : public engine::Component {
public:
    enum class SoundSourceType { DEFAULT = 0, Sound = 1, Music = 2 };

    void AdjustVolume(float level);
    void UpdateVolumeSaveData(float level);
    void MuteUnmute();
    void UpdateMuteSaveData(bool isMuted);
    void MuteButtonSpriteSwap();

    SoundSourceType mySoundType = SoundSourceType::DEFAULT;
    engine::ObjectRef<engine::AudioSource> mainSource;
    engine::ObjectRef<engine::AudioSource> SFX1, SFX2, SFX3;
    engine::ObjectRef<engine::Component> myBar;     // an engine::ui::Slider, 0 to 1
    engine::ObjectRef<engine::Component> myButton;  // an engine::ui::Button
    std::string normalSprite, mutedSprite;          // the button's two pictures

protected:
    void Start() override;
};

}  // namespace murkle
