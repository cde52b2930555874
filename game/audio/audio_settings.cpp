/*
 * Links a volume bar and a mute button to either the sound players or the music player. Start
 * fetches the players from the audio centre and copies the saved values onto them and the bar.
 * After that the flow reverses: a change goes to the players first, then into the saved state in
 * GameControl. The sound kind covers the main player and three effect players, while the music
 * kind has just the main one.
 */
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "game/audio/audio.h"
#include "game/core/game_control.h"

namespace murkle {

void AudioSettingsControl::Start() {
    AudioCenter* center = AudioCenter::Instance();
    GameControl* gc = GameControl::Instance();
    auto* bar = dynamic_cast<engine::ui::Slider*>(myBar.get());
    if (mySoundType == SoundSourceType::Sound) {
        if (center) {
            mainSource = center->soundSource;
            SFX1 = center->SFX_1;
            SFX2 = center->SFX_2;
            SFX3 = center->SFX_3;
        }
        // Without a saved state, the bar and the players keep the values they already have.
        if (gc) {
            if (bar) bar->SetValue(gc->murkleData.soundVolume);
            for (auto* player : {mainSource.get(), SFX1.get(), SFX2.get(), SFX3.get()}) {
                if (!player) continue;
                player->SetVolume(gc->murkleData.soundVolume);
                player->SetMute(gc->murkleData.soundMuted);
            }
        }
    } else if (mySoundType == SoundSourceType::Music) {
        if (center) mainSource = center->musicSource;
        if (gc) {
            if (bar) bar->SetValue(gc->murkleData.musicVolume);
            if (engine::AudioSource* music = mainSource.get()) {
                music->SetVolume(gc->murkleData.musicVolume);
                music->SetMute(gc->murkleData.musicMuted);
            }
        }
    } else {
        engine::Log::Error("AudioSettingsControl script '" + gameObject().name +
                           "' not given a SoundSourceType.");
    }
    // Has to come after the mutes are applied, because the button's picture is chosen from the
    // main player's flag.
    MuteButtonSpriteSwap();
}

void AudioSettingsControl::AdjustVolume(float level) {
    // The level is passed on as given, without clamping, and the mute is left alone: moving the
    // bar does not unmute.
    if (engine::AudioSource* main = mainSource.get()) main->SetVolume(level);
    if (mySoundType == SoundSourceType::Sound)
        for (auto* player : {SFX1.get(), SFX2.get(), SFX3.get()})
            if (player) player->SetVolume(level);
    UpdateVolumeSaveData(level);
}

void AudioSettingsControl::UpdateVolumeSaveData(float level) {
    GameControl* gc = GameControl::Instance();
    if (!gc) return;
    // A control left at DEFAULT matches neither test, so it saves nothing.
    if (mySoundType == SoundSourceType::Sound) gc->murkleData.soundVolume = level;
    if (mySoundType == SoundSourceType::Music) gc->murkleData.musicVolume = level;
}

void AudioSettingsControl::MuteUnmute() {
    engine::AudioSource* main = mainSource.get();
    // With no main player there is no state to flip, so nothing is changed or saved.
    if (!main) return;
    // The main player decides for the whole group. The effect players get its new value instead of
    // flipping their own, so if one was already muted while the main was not, all four end up
    // muted.
    const bool muted = !main->mute();
    main->SetMute(muted);
    if (mySoundType == SoundSourceType::Sound)
        for (auto* player : {SFX1.get(), SFX2.get(), SFX3.get()})
            if (player) player->SetMute(muted);
    UpdateMuteSaveData(muted);
    MuteButtonSpriteSwap();
}

void AudioSettingsControl::UpdateMuteSaveData(bool isMuted) {
    GameControl* gc = GameControl::Instance();
    if (!gc) return;
    if (mySoundType == SoundSourceType::Sound) gc->murkleData.soundMuted = isMuted;
    if (mySoundType == SoundSourceType::Music) gc->murkleData.musicMuted = isMuted;
}

void AudioSettingsControl::MuteButtonSpriteSwap() {
    auto* button = dynamic_cast<engine::ui::Button*>(myButton.get());
    if (!button) return;
    auto* image = button->gameObject().GetComponent<engine::ui::Image>();
    const engine::AudioSource* main = mainSource.get();
    // A missing main player counts as not muted and shows the normal picture.
    if (image) image->picture = main && main->mute() ? mutedSprite : normalSprite;
}

}  // namespace murkle
