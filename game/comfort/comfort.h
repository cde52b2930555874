// game/comfort: the player's comfort settings (large text, less motion, captions, vibration and
// the language), kept in "settings.json" in the data folder beside the save and never in the
// saved record; the captions of the pet's sounds and the minigames' cues; and the words of every
// interface text in each language (English as written in the code, Spanish from a table).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace murkle {

struct ComfortSettings {
    bool largeText = false;
    bool reducedMotion = false;
    bool captions = false;
    bool haptics = false;
    std::string language = "en";  // "en" or "es"

    bool operator==(const ComfortSettings&) const = default;
};

// The languages the game speaks: code and name as shown in the settings panel.
struct LanguageRow {
    const char* code;
    const char* name;
};
inline constexpr LanguageRow Languages[] = {{"en", "English"}, {"es", "Español"}};

// The world's service. Read from the data folder on first use; a missing or damaged file gives
// the defaults (language and less motion from the device, vibration where there is a vibrator)
// with a warning in the log.
class Comfort {
public:
    static constexpr const char* FileName = "settings.json";
    static constexpr float LargeTextScale = 1.3f;
    static constexpr float CaptionSeconds = 1.6f;
    static constexpr int BuzzMilliseconds = 40;
    static constexpr float ReducedParticleShare = 0.5f;

    static Comfort& Instance();

    const ComfortSettings& settings();
    // Takes effect at once (type, words, motion) and is written to the settings file.
    void Change(const ComfortSettings& next);
    void NextLanguage();

    // The settings as the live-state dump and the file hold them.
    std::string ToJson();

    // A short caption for a sound or a minigame's cue, by the sound's name ("Purr") or the cue's
    // own words ("coin!"); shown near the pet while captions are on or the sound is muted.
    void Caption(const std::string& soundOrCue);
    // The caption to show now (in the player's language), "" when none.
    std::string CurrentCaption(float now);
    // A short vibration (a climax, a catch, a collect, a minigame's end) when vibration is on.
    void Buzz();

    // The words of an English interface text in the player's language.
    std::string Translate(const std::string& english);

private:
    void Load();
    void Apply();
    void Save();
    bool loaded_ = false;
    ComfortSettings settings_;
    std::string caption_;
    float captionUntil_ = -1.0f;
};

// The Spanish words of an English text (exact, or by a pattern for texts holding numbers or
// names); false when the table has none.
bool SpanishFor(std::string_view english, std::string& out);

// A settings-panel switch for one comfort flag: it shows the setting whenever the panel opens
// and changes it when flipped.
class ComfortSwitch : public engine::Component {
public:
    bool ComfortSettings::*field = nullptr;
    engine::ObjectRef<engine::Component> toggle;  // an engine::ui::Toggle
    void Flip(bool on);

protected:
    void OnEnable() override;
};

// The language button's label names the language in use; a press moves on to the next.
class LanguageButton : public engine::Component {
public:
    engine::ObjectRef<engine::Component> label;  // an engine::ui::Text
    void Press();

protected:
    void Update() override;
};

// Shows Comfort's current caption in a label on a small card; the card hides when there is none.
class CaptionView : public engine::Component {
public:
    engine::ObjectRef<engine::Component> label;  // an engine::ui::Text
    engine::ObjectRef<engine::GameObject> card;

protected:
    void Update() override;
};

}  // namespace murkle
