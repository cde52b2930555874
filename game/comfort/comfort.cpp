/*
 * Keeps the player's comfort settings in memory and in one JSON file, and pushes them into the
 * interface style and the particle share. The first settings() call loads them: Load starts from
 * the device's defaults and takes the file only if every field reads well. Later edits go through
 * Change, which applies and then saves. The Fields table drives both reading and writing, so the
 * two cannot drift apart. The switch and the language button at the end hold no settings
 * themselves; they hand an altered copy to Change.
 */
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/particles.h"
#include "engine/services/services.h"
#include "engine/ui/style.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/comfort/comfort.h"

namespace murkle {
namespace {

using Json = nlohmann::ordered_json;

constexpr float PressedScale = 0.94f;  // the style's own press feedback, restored with motion

bool KnownLanguage(const std::string& code) {
    for (const LanguageRow& row : Languages)
        if (code == row.code) return true;
    return false;
}

// The settings of a first start, from what the device says.
ComfortSettings DeviceDefaults() {
    engine::Device& device = engine::Device::Instance();
    ComfortSettings s;
    const std::string language = device.Language();
    // A device language without a row in Languages falls back to English.
    s.language = KnownLanguage(language) ? language : "en";
    s.reducedMotion = device.PrefersReducedMotion();
    s.haptics = device.CanVibrate();
    return s;
}

// One field of the file: its key and how it reads and writes.
struct FieldRow {
    const char* key;
    Json (*write)(const ComfortSettings&);
    // Returns false and leaves the settings alone when the value has the wrong type or is not an
    // accepted word.
    bool (*read)(const Json&, ComfortSettings&);
};

// The member is a template argument, so the lambdas capture nothing and convert to the plain
// function pointers a FieldRow holds.
template <bool ComfortSettings::*Field>
constexpr FieldRow Flag(const char* key) {
    return {key, [](const ComfortSettings& s) { return Json(s.*Field); },
            [](const Json& j, ComfortSettings& s) {
                if (!j.is_boolean()) return false;
                s.*Field = j.get<bool>();
                return true;
            }};
}

// Row order is the order of keys in the file, as ordered_json keeps insertion order. Load requires
// every row's key, so after adding a row, a file saved without it is refused whole and the
// defaults are used.
const FieldRow Fields[] = {
    {"textSize", [](const ComfortSettings& s) { return Json(s.largeText ? "large" : "normal"); },
     [](const Json& j, ComfortSettings& s) {
         if (j != "large" && j != "normal") return false;
         s.largeText = j == "large";
         return true;
     }},
    Flag<&ComfortSettings::reducedMotion>("reducedMotion"),
    Flag<&ComfortSettings::captions>("captions"),
    Flag<&ComfortSettings::haptics>("haptics"),
    {"language", [](const ComfortSettings& s) { return Json(s.language); },
     [](const Json& j, ComfortSettings& s) {
         // The type test must come first: get<std::string>() throws on a value that is not a
         // string.
         if (!j.is_string() || !KnownLanguage(j.get<std::string>())) return false;
         s.language = j.get<std::string>();
         return true;
     }},
};

Json ToObject(const ComfortSettings& s) {
    Json out = Json::object();
    for (const FieldRow& f : Fields)
        out[f.key] = f.write(s);
    return out;
}

std::string FilePath() {
    const std::string& folder = engine::World::Current().dataPath;
    // An empty path means there is no data folder; Load then keeps to the defaults and Save does
    // nothing.
    return folder.empty() ? "" : folder + "/" + Comfort::FileName;
}

}  // namespace

Comfort& Comfort::Instance() {
    return engine::World::Current().Service<Comfort>();
}

const ComfortSettings& Comfort::settings() {
    if (!loaded_) Load();
    return settings_;
}

void Comfort::Load() {
    // Set before the work, so a settings() call reached from the steps below cannot start a second
    // load.
    loaded_ = true;
    settings_ = DeviceDefaults();
    const std::string path = FilePath();
    if (path.empty()) {
        Apply();
        return;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!engine::FileExists(path)) {
        engine::Log::Warning("No settings file at " + path + "; the defaults are used.");
        Apply();
        Save();  // a first start's language and motion stay as the device gave them
        return;
    }
    // Parsing with exceptions off turns malformed text into a discarded value, and a failed read
    // gives null. Neither is an object, so both end in the warning below.
    const Json file = engine::ReadWholeFile(path, bytes, error, 64 * 1024)
                          ? Json::parse(bytes.begin(), bytes.end(), nullptr, false)
                          : Json(nullptr);
    // Fields are read into a copy, so a bad one late in the file cannot leave a mix: a good
    // textSize followed by a numeric captions value still gives the plain defaults.
    ComfortSettings read = settings_;
    bool whole = file.is_object();
    // The && order matters: contains must pass before file[f.key], since reading a missing key of
    // a const object is undefined.
    for (const FieldRow& f : Fields)
        whole = whole && file.contains(f.key) && f.read(file[f.key], read);
    if (whole)
        settings_ = read;
    else
        engine::Log::Warning("The settings file " + path + " is damaged (" +
                             (error.empty() ? "not the settings' fields" : error) +
                             "); the defaults are used.");
    Apply();
}

void Comfort::Save() {
    const std::string path = FilePath();
    if (path.empty()) return;
    const std::string text = ToObject(settings_).dump(2) + "\n";
    std::string error;
    if (!engine::WriteFileAtomically(
            path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error))
        engine::Log::Warning("The settings could not be saved: " + error);
}

void Comfort::Apply() {
    engine::ui::Style& style = engine::ui::Style::Current();
    style.textScale = settings_.largeText ? LargeTextScale : 1.0f;
    style.pressedScale = settings_.reducedMotion ? 1.0f : PressedScale;
    engine::World::Current().Service<engine::render::ParticleSettings>().share =
        settings_.reducedMotion ? ReducedParticleShare : 1.0f;
    // English is the source text and needs no function. The other case captures this, so the style
    // must not call it once this Comfort is gone.
    if (settings_.language == "en")
        style.translate = nullptr;
    else
        style.translate = [this](const std::string& text) { return Translate(text); };
    ++style.translateVersion;
}

void Comfort::Change(const ComfortSettings& next) {
    // Loads first so that next is compared with the real settings, and a later settings() call
    // does not load over the change.
    if (!loaded_) Load();
    // An unchanged set costs neither a restyle nor a file write.
    if (next == settings_) return;
    settings_ = next;
    Apply();
    Save();
}

void Comfort::NextLanguage() {
    ComfortSettings next = settings();
    size_t i = 0;
    while (i < std::size(Languages) && next.language != Languages[i].code)
        ++i;
    // The remainder wraps the last row to the first: with two languages, index 1 gives (1 + 1) % 2
    // = 0.
    next.language = Languages[(i + 1) % std::size(Languages)].code;
    Change(next);
}

std::string Comfort::ToJson() {
    return ToObject(settings()).dump();
}

// A phrase SpanishFor does not know comes back in English rather than empty.
std::string Comfort::Translate(const std::string& english) {
    if (settings().language != "es") return english;
    std::string out;
    return SpanishFor(english, out) ? out : english;
}

void Comfort::Buzz() {
    if (settings().haptics) engine::Device::Instance().Vibrate(BuzzMilliseconds);
}

}  // namespace murkle

namespace murkle {

// field points to the one flag this switch controls. The copy carries the other settings through
// unchanged; with no field set, nothing happens.
void ComfortSwitch::Flip(bool on) {
    if (!field) return;
    ComfortSettings next = Comfort::Instance().settings();
    next.*field = on;
    Comfort::Instance().Change(next);
}

void ComfortSwitch::OnEnable() {
    // Shows the stored value without raising the toggle's change event, as this is not a choice by
    // the player.
    if (auto* t = dynamic_cast<engine::ui::Toggle*>(toggle.get()); t && field)
        t->SetIsOnWithoutNotify(Comfort::Instance().settings().*field);
}

void LanguageButton::Press() {
    Comfort::Instance().NextLanguage();
}

void LanguageButton::Update() {
    auto* text = dynamic_cast<engine::ui::Text*>(label.get());
    if (!text) return;
    const std::string& code = Comfort::Instance().settings().language;
    // The label is written only when the name differs, so repeated updates leave the text alone.
    for (const LanguageRow& row : Languages)
        if (code == row.code && text->text != row.name) text->text = row.name;
}

}  // namespace murkle
