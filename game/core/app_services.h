// Small application services placed in scenes: the rewarded-advert wrapper, the save's notices
// and copies, the screenshot button, components that destroy or hide objects at animation ends,
// and the designer's test-state switch. Scene changes and the back key are in game/session.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace murkle {

// One shared instance, kept across scene loads so minigame screens can offer adverts too.
class AdvertisementControl : public engine::Component {
public:
    enum class AdState { WAITING = 0, FINISHED = 1, SKIPPED = 2, FAILED = 3 };

    static AdvertisementControl* Instance();

    void ShowAd();

    std::string placementID = "rewardedVideo";
    AdState currState = AdState::WAITING;

protected:
    void Awake() override;
    void Start() override;

private:
    bool claimed_ = false;
};

// A short notice on screen when a save failed (the disk is full or the folder read-only), so
// the player knows progress is not yet kept; it shows for a few seconds after each failure.
class SaveFailedNotice : public engine::Component {
public:
    static constexpr const char* Text = "Progress could not be saved. Trying again later.";
    static constexpr float ShowSeconds = 5.0f;
    engine::ObjectRef<engine::GameObject> card;  // shown while the notice is up
    engine::ObjectRef<engine::Component> label;  // an engine::ui::Text on the card
    float shownFor = 0.0f;                       // seconds left on screen

protected:
    void Start() override;
    void Update() override;

private:
    int seenFailures_ = 0;
};

// The player's own copies of the save, on the settings panel: ExportSave hands the game out
// (the browser's download of murkleData.sav; on the desktop a dated copy in backups/, its path
// shown), ImportSave takes one in (the browser's file picker; on the desktop a .sav dropped on
// the window, as the control says). A refused file changes nothing and the status says why.
// At start, when the save could not be read, it offers the newest good backup instead.
class SaveTransfer : public engine::Component {
public:
    static constexpr const char* DropHint = "Drop a .sav file on this window to import it.";
    engine::ObjectRef<engine::Component> status;       // an engine::ui::Text on the panel
    engine::ObjectRef<engine::Component> importLabel;  // the import control's engine::ui::Text
    engine::ObjectRef<engine::GameObject> offerCard;   // the backup offer, hidden unless needed
    engine::ObjectRef<engine::Component> offerText;    // an engine::ui::Text on the card
    std::string message;                               // the status line
    std::string offeredBackup;                         // the backup the card offers

    void Export();
    void Import();
    void TakeFile(const std::string& name, const std::vector<uint8_t>& bytes);
    void UseBackup();
    void DeclineBackup();

protected:
    void Start() override;  // takes the files handed in (held weakly: a later panel takes over)

private:
    void Say(std::string text);
    engine::ObjectRef<engine::GameObject> hiddenLog_;  // the error log, hidden under the offer
};

// The screenshot button: the frame without the interface, as "screenshot.png" in the data
// folder's "Screenshots" folder.
class TakePicture : public engine::Component {
public:
    void OnClickScreenCaptureButton() { StartRoutine(Capture()); }
    engine::ObjectRef<engine::GameObject> canvasObject;
    std::string lastSaved;  // where the last screenshot went, if any

private:
    engine::Routine Capture();
};

class DestroyObject : public engine::Component {
public:
    void DestroyMe() { world().Destroy(&gameObject()); }
};

// Closes objectToClose once its own animation's first clip has played.
class DeactivateObject : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> objectToClose;
    void StartAnimClose();

private:
    engine::Routine CloseAfterClip();
};

// Sets up a test state on its first frame when manipulateMurkle is on.
class GameDataManipulator : public engine::Component {
public:
    enum class ITEMSTATE { NONE = 0, PURCHASED = 1, AVAILABLE = 2, OWNED = 3 };

    bool manipulateMurkle = false;
    int32_t emotionalState = 2;
    float motivationAmount = 48.0f;
    int32_t currencySouls = 550;
    int32_t currencyGems = 50;
    ITEMSTATE itemState = ITEMSTATE::NONE;

protected:
    void Start() override;
};

}  // namespace murkle

namespace murkle {

// Shows "Version: " and the application's version in its label when enabled.
class GameVersion : public engine::Component {
protected:
    void OnEnable() override;
};

// The on-screen error log, shown only when start-up or loading failed: every error and
// exception logged while it is enabled, in a label of font size 50.
class ErrorToScreen : public engine::Component {
public:
    std::vector<std::string> queue;
    std::string shown;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    int subscription_ = 0;
};

// Designer switches for menu buttons, applied on the first frame.
class DebugQuestSets : public engine::Component {
public:
    bool questsOn = true;
    bool toysOn = true;
    engine::ObjectRef<engine::GameObject> questButton, setsButton, playButton;

protected:
    void Start() override;
};

}  // namespace murkle

namespace murkle {

// The advert screen: shown while the advert service plays a rewarded video, with the seconds
// left and a skip button (the labels and the button are designer-set children).
class AdvertScreen : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> card;      // shown while an advert is up
    engine::ObjectRef<engine::Component> countdown;  // an engine::ui::Text

protected:
    void Update() override;
};

}  // namespace murkle
