#include <cctype>

#include "engine/ui/text.h"
#include "game/comfort/comfort.h"
#include "game/core/core.h"

namespace murkle {
namespace {

// The caption of each sound the pet and the game make, by sound name. Sounds not listed (the
// buttons' clicks, the ambience) get none.
struct CaptionRow {
    const char* sound;
    const char* caption;
};
constexpr CaptionRow SoundCaptions[] = {
    {"Purr", "purrs"},
    {"Growl", "growls"},
    {"Happy", "giggles"},
    {"Sad", "sighs"},
    {"Yawn", "yawns"},
    {"Greeting", "chirps hello"},
    {"Curious", "hums, curious"},
    {"Scythe", "scythe swish"},
    {"CollectCoins", "coins jingle"},
    {"Sandbag", "thump!"},
    {"Lightning", "thunder!"},
    {"BuildUp", "the fire rumbles"},
};

bool SoundMuted() {
    const GameControl* gc = GameControl::Instance();
    return gc && gc->murkleData.soundMuted;
}

}  // namespace

void Comfort::Caption(const std::string& soundOrCue) {
    if (!settings().captions && !SoundMuted()) return;
    const char* words = nullptr;
    for (const CaptionRow& row : SoundCaptions)
        if (soundOrCue == row.sound) words = row.caption;
    // A cue names itself in its own lower-case words ("coin!").
    if (!words && !soundOrCue.empty() && std::islower(static_cast<unsigned char>(soundOrCue[0])))
        words = soundOrCue.c_str();
    if (!words) return;
    caption_ = words;
    captionUntil_ = engine::World::Current().time() + CaptionSeconds;
}

std::string Comfort::CurrentCaption(float now) {
    if (now > captionUntil_) caption_.clear();
    return caption_;
}

void CaptionView::Update() {
    auto* text = dynamic_cast<engine::ui::Text*>(label.get());
    if (!text) return;
    const std::string words = Comfort::Instance().CurrentCaption(world().time());
    if (text->text != words) text->text = words;
    if (engine::GameObject* c = card.get(); c && c->activeSelf() == words.empty())
        c->SetActive(!words.empty());
}

}  // namespace murkle
