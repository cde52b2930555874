/*
 * Turns sound names into playing clips, and runs the music, the fade through black and the
 * ambience chain. AudioCenter claims the single instance in Awake and loads its lists in Start;
 * until they are loaded no name can be found. Volumes and mutes come from GameControl's saved
 * data, and each use copes with there being none. AmbiencePlayer has no players of its own: it
 * borrows the centre's effect players, so PlaySound and ambience use the same ones.
 */
#include "engine/core/log.h"
#include "engine/core/tint.h"
#include "game/audio/audio.h"
#include "game/comfort/comfort.h"
#include "game/core/game_control.h"

namespace murkle {

using engine::Log;

AudioCenter* AudioCenter::Instance() {
    return engine::UniqueInstance<AudioCenter>();
}

void AudioCenter::Awake() {
    // A second centre leaves here with claimed_ still false, so its Start loads nothing and the
    // mixer is left alone.
    if (!engine::UniqueAwake(this)) return;
    claimed_ = true;
    // The centre and its fade picture outlive scene changes: a fade runs across the load.
    gameObject().DontDestroyOnLoad();
    auto& mixer = world().Service<engine::Mixer>();
    mixer.SetMasterGain(MasterGain);
    mixer.SetSoftLimit(true);
}

void AudioCenter::Start() {
    if (claimed_) RunSetup();
}

bool AudioCenter::RunSetup() {
    // Emptied first so that setup can run again; pointers handed out by FindEvent die here with
    // their lists.
    activeAudioFolders.clear();
    audioFolderAddress.clear();
    try {
        audioFolderAddress["MurkleAudio"] = "Audio/AssetFiles/_Lists/MurkleAudio";
        audioFolderAddress["GUIAudio"] = "Audio/AssetFiles/_Lists/GUIAudio";
        audioFolderAddress["IntroAudio"] = "Audio/AssetFiles/_Lists/IntroAudio";
    } catch (const std::exception&) {
        Log::Error("AudioControl failed to create asset address strings.");
        return false;
    }
    for (const char* list : {"MurkleAudio", "GUIAudio", "IntroAudio"})
        CheckAudioFileExistance(list);
    return true;
}

void AudioCenter::CheckAudioFileExistance(const std::string& fileName) {
    for (const auto& list : activeAudioFolders)
        if (list->name == fileName) return;
    const auto address = audioFolderAddress.find(fileName);
    std::unique_ptr<AudioListAssetScript> list =
        address == audioFolderAddress.end() ? nullptr : LoadAudioList(address->second);
    if (!list) {
        Log::Error("Audio list was not found with: " + fileName +
                   ". Attempting to deactivating AudioCenter to prevent problems.");
        gameObject().SetActive(false);
        return;
    }
    activeAudioFolders.push_back(std::move(list));
}

void AudioCenter::RunDataGrab() {
    // Saved volumes go in before the music starts, so that its first moment already has the right
    // level.
    LoadAudioSaveData();
    GetMainMusic();
}

void AudioCenter::LoadAudioSaveData() {
    const GameControl* gc = GameControl::Instance();
    if (!gc) return;
    const ReaperData& d = gc->murkleData;
    if (engine::AudioSource* music = musicSource.get()) {
        music->SetMute(d.musicMuted);
        music->SetVolume(d.musicVolume);
    }
    for (auto* player : {soundSource.get(), SFX_1.get(), SFX_2.get(), SFX_3.get()}) {
        if (!player) continue;
        player->SetMute(d.soundMuted);
        player->SetVolume(d.soundVolume);
    }
}

void AudioCenter::GetMainMusic() {
    const GameControl* gc = GameControl::Instance();
    // Anything but "v1", a missing GameControl included, selects the second track.
    const bool v1 = gc && gc->murkleData.currentMainTrack == "v1";
    PlayMusic(v1 ? music_v1_fileName : music_v2_fileName);
}

void AudioCenter::PlayMusic(const std::string& file) {
    engine::AudioSource* music = musicSource.get();
    if (!music) return;
    // Stopped before the lookup, so an unknown file leaves silence rather than the old track.
    music->Stop();
    engine::ClipRef clip = engine::Clips::Shared().Find("Audio/Clips/Music/" + file);
    if (!clip) {
        Log::Error("No music clip named " + file);
        return;
    }
    music->SetClip(std::move(clip));
    music->SetLoop(true);
    music->Play();
}

const AudioEvent* AudioCenter::FindEvent(const std::string& name) const {
    // Lists in load order, each in order: the first list loaded wins a shared name.
    for (const auto& list : activeAudioFolders)
        for (const auto& event : list->myList)
            if (event->name == name) return event.get();
    return nullptr;
}

void AudioCenter::PlayAudio(const std::string& clipName) {
    // Asked for before the lookup, here and in PlaySound, so the caption does not depend on the
    // sound being found or a player being free.
    Comfort::Instance().Caption(clipName);
    const AudioEvent* event = FindEvent(clipName);
    if (!event) {
        Log::Error("Could not find Audio File: " + clipName);
        return;
    }
    if (engine::AudioSource* main = soundSource.get()) event->Play(*main);
}

void AudioCenter::PlaySound(const std::string& clipName) {
    Comfort::Instance().Caption(clipName);
    const AudioEvent* event = FindEvent(clipName);
    if (!event) {
        Log::Error("Could not find Audio File: " + clipName);
        return;
    }
    // The first effect player not playing at this moment; a fourth sound is dropped.
    for (auto* player : {SFX_1.get(), SFX_2.get(), SFX_3.get()}) {
        if (player && !player->isPlaying()) {
            event->Play(*player);
            return;
        }
    }
    Log::Info("Too many sounds trying to play at once: " + clipName + " couldn't play.");
}

void AudioCenter::PullAmbienceFilesIn(const std::string& themeFileName) {
    audioFolderAddress.erase("AmbienceAudio");
    audioFolderAddress["AmbienceAudio"] = "Audio/AssetFiles/_Lists/" + themeFileName;
}

void AudioCenter::StartFade() {
    StartRoutine(Fade());
}

void AudioCenter::SetFade(float alpha) {
    if (auto* picture = dynamic_cast<engine::Tintable*>(fadeOutSprite.get()))
        picture->SetTint({0.0f, 0.0f, 0.0f, alpha});
}

engine::Routine AudioCenter::Fade() {
    const GameControl* gc = GameControl::Instance();
    // Settings are read once, at the start. Without a GameControl the music counts as muted, and
    // the fade then leaves its volume alone.
    const bool musicMuted = !gc || gc->murkleData.musicMuted;
    const float volume = gc ? gc->murkleData.musicVolume : 1.0f;
    // Capturing by reference holds across the waits, because these locals live in the coroutine's
    // frame. The player is looked up on each call.
    auto setMusic = [&](float v) {
        if (engine::AudioSource* music = musicSource.get(); music && !musicMuted)
            music->SetVolume(v);
    };
    float t = 0.0f;
    for (;;) {  // out
        t += world().deltaTime();
        if (t >= 1.0f) break;
        SetFade(t);
        setMusic(volume + (0.0f - volume) * t);
        co_await engine::NextFrame();
    }
    SetFade(1.0f);
    setMusic(0.0f);
    // Drops the overshoot of the last frame, so the way back starts from full black.
    t = 1.0f;
    co_await engine::Wait(0.1f);
    for (;;) {  // in
        t -= world().deltaTime();
        if (t <= 0.0f) break;
        SetFade(t);
        setMusic(volume + (0.0f - volume) * t);
        co_await engine::NextFrame();
    }
    SetFade(0.0f);
    setMusic(volume);
}

// ---- ambience ----

void AmbiencePlayer::Start() {
    if (AudioCenter* center = AudioCenter::Instance()) {
        flipSources = {center->SFX_1, center->SFX_2};
        FXSource = center->SFX_3;
    }
    isRunning = true;
    nextEventTime = engine::Mixer::Current().audioClock() + 2.0;
    const GameControl* gc = GameControl::Instance();
    UpdateTrackPlaylist(gc ? gc->murkleData.bg_main_set.value_or("") : "");
}

void AmbiencePlayer::Update() {
    if (!isRunning || clips.empty()) return;
    // Schedules at most a second ahead. Started at clock 10, the first clip is due at 12 and is
    // scheduled once the clock passes 11; if it lasts 8 seconds, the next is due at 20.
    if (nextEventTime >= engine::Mixer::Current().audioClock() + 1.0) return;
    const auto i = SoundRandom().Range(0, static_cast<int32_t>(clips.size()));
    engine::ClipRef clip = engine::Clips::Shared().Find(clips[static_cast<size_t>(i)]);
    engine::AudioSource* player = flipSources[static_cast<size_t>(flip)].get();
    // Neither flip nor nextEventTime has moved, so the next frame tries again with a fresh pick.
    if (!clip || !player) return;
    // Read now, because the move below empties clip.
    const double length = clip->length();
    player->SetClip(std::move(clip));
    player->SetPitch(1.0f);  // an effect may have left its pitch: the chain must keep time
    player->PlayScheduled(nextEventTime);
    // The other player takes the next clip, so that scheduling it does not cut off the one still
    // sounding.
    flip = 1 - flip;
    // Counted from the planned start, not from the clock, so frame delays do not add up into gaps.
    nextEventTime += length;
}

void AmbiencePlayer::UpdateTrackPlaylist(const std::string& backgroundName) {
    std::string file;
    if (backgroundName == "bg_grave1" || backgroundName == "bg_grave2" ||
        backgroundName == "bg_dark") {
        myCurrentTheme = Themes::WIND;
        file = "WindTheme";
    } else if (backgroundName == "bg_fire") {
        myCurrentTheme = Themes::FIRE;
        file = "FireTheme";
    }
    // A background without a theme changes neither the theme nor the list address.
    if (file.empty()) return;
    if (AudioCenter* center = AudioCenter::Instance()) center->PullAmbienceFilesIn(file);
}

}  // namespace murkle
