// The main screen's layout, split by panel (content/interface/), and the layout helpers every
// screen of the game shares. main_screen.cpp builds the interface canvas (with its "SafeArea"),
// the counters, the main buttons, the motivation bar and the idle rewards screen, and calls the
// builders below for the other panels, which it hands to the state machine. Every control has a
// plain object name so scripts can press it. The layout helpers that make room for larger type
// (HoldText, FlowDown, FitGridColumns, SpreadByNames) are in interface/text_room.cpp.
#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/render/pictures.h"
#include "engine/ui/ui.h"

namespace murkle {
class AdvertNotice;
class GUIStateController;
}  // namespace murkle

namespace murkle::content::ui {

using engine::ui::RectTransform;

// A thumb's reach: the least side of anything a finger presses (canvas units; 47 CSS px on a
// 390 px wide phone, whose canvas is 1080 units across), and the least type size of text a
// player reads (13 CSS px there). A text size setting scales type from these.
inline constexpr float ThumbSide = 130.0f;
inline constexpr float ReadableType = 36.0f;
// An on/off switch a thumb can take: as tall as a thumb, a little wider than it is tall.
inline constexpr glm::vec2 SwitchSize{1.6f * ThumbSide, ThumbSide};

// Scales an element (and all it holds) to its screen: by `most` where the canvas has room for
// `size` plus `margin` (canvas units), less where it has not. Panels laid out small this way
// reach thumb-sized controls and readable type on a phone.
class FitToScreen : public engine::Component {
public:
    glm::vec2 size{1000.0f};
    glm::vec2 margin{0.0f};
    float most = 1.0f;
    // When set, fits this element's size as it is now (a panel that grows) instead of size.
    engine::ObjectRef<RectTransform> measure;

    float Scale() const;

protected:
    void Start() override { Refit(); }
    void LateUpdate() override { Refit(); }

private:
    void Refit();
};
// Puts a FitToScreen on a new element covering parent, which the panel is then built in.
engine::Transform* FitHolder(engine::Transform* parent, const char* name, glm::vec2 size,
                             glm::vec2 margin, float most);

// Grows an element to hold its label at the type size the player chose: never smaller than it
// was built, wider as the label's longest line needs (up to `most` wide when that is set, the
// words then wrapping onto more lines) and taller as its lines need when `height` is on. Rows
// and lists laid out from their children's sizes re-flow with it, so one type scale sizes them.
class HoldText : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Text> label;  // the element's own text, or one inside it
    float most = 0.0f;                          // the widest it may grow (canvas units); 0: any
    float tallest = 0.0f;                       // the tallest it may grow; 0: any
    bool width = true, height = false;
    // The share of the type's growth the element takes whatever its words (a card or a row
    // that holds several texts): 1 grows that side as the type does.
    glm::vec2 stretch{0.0f};

    // The element's size for its label's words at the shown type.
    glm::vec2 Needed() const;

protected:
    void Start() override { Refit(); }
    void LateUpdate() override { Refit(); }

private:
    void Refit();
    glm::vec2 base_{-1.0f};
};
// Puts a HoldText on widget for the first text in it (itself or a child); returns it.
HoldText* GrowToText(engine::Component* widget, float most = 0.0f, bool height = false);
// Grows a card, row or box with the type by the share stretch of each side, to most wide.
HoldText* GrowWithType(engine::Component* widget, glm::vec2 stretch, float most = 0.0f);

// Keeps an element just above a sibling (same anchors), so a text that gains lines pushes what
// sits over it up instead of running into it.
class KeepAbove : public engine::Component {
public:
    engine::ObjectRef<RectTransform> below;
    float gap = 0.0f;

protected:
    void LateUpdate() override;
};
void StackAbove(engine::Component* upper, engine::Component* lower, float gap = 0.0f);

// A grid of buttons with names, as many columns (up to `most`) as the widest name allows at the
// shown type, across the grid's width; the grid's height follows its rows.
class FitGridColumns : public engine::Component {
public:
    int most = 3;

protected:
    void LateUpdate() override;

private:
    float width_ = -1.0f;
};

// A card's body hung from its top, in order: when a part that grows (a text gaining lines, a
// grid gaining rows) gets taller, everything listed after it moves down by as much and the card
// grows by as much, so nothing runs into what is under it.
class FlowDown : public engine::Component {
public:
    // Parts from the top down; a growing part moves with those above it too.
    FlowDown* Grows(engine::Component* part);
    FlowDown* Hangs(const std::vector<engine::Component*>& parts);
    // Every other child of the card hung from its top (anchored there), as it stands now.
    FlowDown* HangsTheRest();
    // A scrolling part (hung from its top) that gets shorter, down to least, where the card
    // would be taller than the screen less margin; what is under it moves up by as much.
    FlowDown* Yields(engine::Component* part, float least, float margin);

protected:
    void LateUpdate() override;

private:
    struct Part {
        engine::ObjectRef<RectTransform> rect;
        float y = 0.0f, height = 0.0f;
        bool grows = false, yields = false;
    };
    std::vector<Part> parts_;
    float ownHeight_ = -1.0f;
    float least_ = 0.0f, margin_ = 0.0f;
};
FlowDown* Flow(engine::Component* card);

// Spaces a row of icon buttons, each with its name under it, so every name has the room its
// words need at the player's type size: the middle button stays, the others move out from it
// evenly on both sides, and names never meet. Rows whose names fit stay where they were built.
class SpreadByNames : public engine::Component {
public:
    struct Slot {
        engine::ObjectRef<RectTransform> button;
        engine::ObjectRef<engine::ui::Text> name;
        float homeX = 0.0f, nameWidth = 0.0f;  // as built
    };
    std::vector<Slot> slots;  // left to right; the middle one stays at its place
    float halfWidth = 520.0f;

protected:
    void LateUpdate() override;
};

// Anchors a widget at a point of its parent (0..1) and offsets it by position (canvas units).
RectTransform* Place(engine::Component* widget, glm::vec2 anchor, glm::vec2 position);
// Stretches a widget over its parent, inset by margin on every side.
RectTransform* Fill(engine::Component* widget, float margin = 0.0f);
// A label of a given type size in a box, anchored at a point of its parent.
engine::ui::Text* Label(engine::Transform* parent, const char* name, const std::string& text,
                        float size, glm::vec2 anchor, glm::vec2 at, glm::vec2 box);
// Every button of the interface clicks audibly.
void ClickSound(engine::ui::Button* button);
// Gives a panel object the standard "Open"/"Close"/"On"/"Off" animation; returns its animator.
// The caption card of the pet's sounds and the game's cues, at a point of parent; it shows while
// captions are on or the sound is muted.
void AddCaptions(engine::Transform* parent, glm::vec2 anchor, glm::vec2 at);

// Keeps a panel's animator on the lively or the calm one of two controllers as the less-motion
// setting says; a change takes effect while the panel rests hidden (in its first layer's state
// `rest`), so it is never cut short.
void FollowMotionSetting(engine::anim::Animator& animator, engine::anim::ControllerPtr lively,
                         engine::anim::ControllerPtr calm, const char* rest = "Hidden");

// A vanishing panel shrinks to nothing instead of fading (for holders without a colour).
engine::anim::Animator* AnimatePanel(engine::GameObject& panel, bool startShown,
                                     bool vanish = false);

// The short "no reward" message of a screen that offers a rewarded advert, hidden until an
// advert asked for is skipped or fails (call Watch() on it as the advert is asked for).
AdvertNotice* AddAdvertNotice(engine::Transform* parent, glm::vec2 anchor, glm::vec2 at,
                              float width = 760.0f);

// For painted pictures: blends color, with a one-pixel soft edge, where distance(p) is below
// 0.5, within the box lo..hi (the whole canvas by default).
template <class Distance>
void Paint(engine::render::PictureCanvas& c, const glm::vec4& color, Distance distance,
           glm::vec2 lo = glm::vec2(-1e9f), glm::vec2 hi = glm::vec2(1e9f)) {
    const int x0 = std::max(0, static_cast<int>(lo.x)),
              x1 = std::min(c.width(), static_cast<int>(hi.x) + 1);
    const int y0 = std::max(0, static_cast<int>(lo.y)),
              y1 = std::min(c.height(), static_cast<int>(hi.y) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float d =
                distance(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            if (d < 0.5f) c.Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

// The pictures of the main screen's icons, painted by PaintInterfaceIcons.
namespace Icons {
inline constexpr const char* Coin = "ArtAssets/Sprites/UI/Icons/icon_coin";
inline constexpr const char* Gem = "ArtAssets/Sprites/UI/Icons/icon_gem";
inline constexpr const char* Heart = "ArtAssets/Sprites/UI/Icons/icon_heart";
inline constexpr const char* Customise = "ArtAssets/Sprites/UI/Icons/icon_customise";
inline constexpr const char* Toys = "ArtAssets/Sprites/UI/Icons/icon_toys";
inline constexpr const char* Reap = "ArtAssets/Sprites/UI/Icons/icon_reap";
inline constexpr const char* Quests = "ArtAssets/Sprites/UI/Icons/icon_quests";
inline constexpr const char* Sets = "ArtAssets/Sprites/UI/Icons/icon_sets";
inline constexpr const char* Help = "ArtAssets/Sprites/UI/Icons/icon_help";
inline constexpr const char* PetLively = "ArtAssets/Sprites/UI/Icons/icon_murkle_high";
inline constexpr const char* PetTired = "ArtAssets/Sprites/UI/Icons/icon_murkle_low";
inline constexpr const char* ClockFace = "ArtAssets/Sprites/UI/Icons/icon_clock";
inline constexpr const char* ClockHand = "ArtAssets/Sprites/UI/Icons/icon_clock_hand";
}  // namespace Icons
void PaintInterfaceIcons();

// The idle rewards screen's template, and the bursts of coins and gems when rewards are
// collected.
inline constexpr const char* IdleScreenPath = "Prefabs/UI/IdleCanvas";
inline constexpr const char* CoinBurstPath = "ArtAssets/Sprites/Particles/Coin_Burst";
inline constexpr const char* GemBurstPath = "ArtAssets/Sprites/Particles/Gem_Burst";
void RegisterIdleScreen();

// The main screen under the interface canvas's safe area, wired into the state machine.
void BuildMainScreen(engine::World& world, engine::Transform* safe, murkle::GUIStateController& gui,
                     engine::GameObject* settingsButton, engine::ui::Image* background);

// ---- panels built in their own files; each returns its root object ----

// The reap menu ("ReapMenu"): hidden; the state machine shows it on entering the reap state.
engine::GameObject* BuildReapMenu(engine::Transform* parent);
// The motivation panel with the rank display ("MotivationPanel"), hidden; shown in the
// motivation state.
engine::GameObject* BuildMotivationPanel(engine::Transform* parent);
// The ceremony ("CeremonyController"), with the black-out and its wings; background is the
// main scene's background image, which the ceremony swaps.
engine::GameObject* BuildCeremony(engine::Transform* parent, engine::ui::Image* background);
// The help pages ("HelpPanel"), hidden.
engine::GameObject* BuildHelpPanel(engine::Transform* parent);
// The help panel's extras page ("ExtrasPage", hidden), opened by an "Extras" button in the
// topic menu; it leads to the two tool play fields.
void BuildExtrasPage(engine::Transform* card, engine::GameObject* menu);
// The quests panel ("QuestsPanel"), hidden.
engine::GameObject* BuildQuestsPanel(engine::Transform* parent);

}  // namespace murkle::content::ui
