// The main scene's interface as laid out so far: the settings panel (sound and music bars with
// their mute buttons), the version label, the on-screen error log, and the audio centre's
// fade picture on a canvas of its own that is kept across scene loads.
#include <glm/gtc/constants.hpp>

#include "content/interface.h"
#include "content/play.h"
#include "content/scenes.h"
#include "engine/render/pictures.h"
#include "engine/services/services.h"
#include "engine/ui/ui.h"
#include "game/audio/audio.h"
#include "game/comfort/comfort.h"
#include "game/core/core.h"
#include "game/interface/interface.h"
#include "game/session/session.h"

namespace murkle::content {
namespace {

using engine::ui::RectTransform;

constexpr const char* SoundOn = "ArtAssets/Sprites/UI/Buttons/icon_sound_on";
constexpr const char* SoundOff = "ArtAssets/Sprites/UI/Buttons/icon_sound_off";
constexpr const char* MusicOn = "ArtAssets/Sprites/UI/Buttons/icon_music_on";
constexpr const char* MusicOff = "ArtAssets/Sprites/UI/Buttons/icon_music_off";
constexpr const char* Gear = "ArtAssets/Sprites/UI/Buttons/icon_settings";

// Icons painted in white on a clear ground, so a button's tint colours them; each is painted
// when first drawn.
void PaintIcons() {
    using engine::render::PictureCanvas;
    engine::render::Pictures& pictures = engine::render::Pictures::Shared();
    if (pictures.Known(Gear)) return;  // registered for an earlier scene
    static constexpr glm::vec4 white(1.0f);
    static constexpr auto speaker = [](PictureCanvas& c) {
        c.FillRoundedRect({22, 48}, {50, 80}, 4, white, 1.5f);
        for (float i = 0; i < 26.0f; i += 1.0f)  // the cone, widening to the right
            c.FillRoundedRect({48.0f + i, 54.0f - i}, {50.0f + i, 74.0f + i}, 0, white, 1.0f);
    };
    static constexpr auto strike = [](PictureCanvas& c) {
        for (float i = 0; i < 80.0f; i += 1.0f)
            c.FillCircle({24.0f + i, 24.0f + i}, 5.0f, {1, 0.35f, 0.35f, 1}, 1.5f);
    };
    static constexpr auto waves = [](PictureCanvas& c) {
        for (float r : {18.0f, 32.0f})
            for (float a = -0.8f; a <= 0.8f; a += 0.02f)
                c.FillCircle({78.0f + r * std::cos(a), 64.0f + r * std::sin(a)}, 3.0f, white, 1.2f);
    };
    static constexpr auto note = [](PictureCanvas& c) {
        c.FillCircle({44, 36}, 14, white, 1.5f);
        c.FillCircle({88, 46}, 14, white, 1.5f);
        c.FillRoundedRect({52, 36}, {58, 100}, 2, white, 1.0f);
        c.FillRoundedRect({96, 46}, {102, 108}, 2, white, 1.0f);
        c.FillRoundedRect({52, 94}, {102, 108}, 3, white, 1.0f);
    };
    pictures.RegisterPainter(SoundOn, 128, 128, [](PictureCanvas& c) {
        speaker(c);
        waves(c);
    });
    pictures.RegisterPainter(SoundOff, 128, 128, [](PictureCanvas& c) {
        speaker(c);
        strike(c);
    });
    pictures.RegisterPainter(MusicOn, 128, 128, [](PictureCanvas& c) { note(c); });
    pictures.RegisterPainter(MusicOff, 128, 128, [](PictureCanvas& c) {
        note(c);
        strike(c);
    });
    pictures.RegisterPainter(Gear, 128, 128, [](PictureCanvas& gear) {
        gear.FillCircle({64, 64}, 34, white, 1.5f);
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * glm::two_pi<float>() / 8.0f;
            gear.FillCircle({64 + 44 * std::cos(a), 64 + 44 * std::sin(a)}, 12, white, 1.5f);
        }
        // The hole in the middle, cut clear with a soft edge.
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const float d = glm::distance(
                    glm::vec2(static_cast<float>(x), static_cast<float>(y)), glm::vec2(64.0f));
                if (d < 16.0f)
                    gear.Set(x, y, glm::vec4(1.0f, 1.0f, 1.0f, std::clamp(d - 15.0f, 0.0f, 1.0f)));
            }
    });
}

using ui::ClickSound;
using ui::Place;

// One row of the settings panel: a label, a volume bar and a mute button wired to a control.
void SettingsRow(engine::Transform* panel, const char* name, float y,
                 AudioSettingsControl::SoundSourceType type, const char* on, const char* off) {
    auto* label = engine::ui::CreateLabel(panel, std::string(name) + "Label", name);
    Place(label, {0.5f, 1.0f}, {-250, y});
    label->gameObject().GetComponent<RectTransform>()->sizeDelta = {300, 80};
    auto* bar = engine::ui::CreateSlider(panel, std::string(name) + "Volume", {420, ui::ThumbSide});
    Place(bar, {0.5f, 1.0f}, {100, y});
    // A thumb-tall touch area round the track and knob as they were drawn before.
    for (const char* part : {"Background", "Fill Area", "Handle Slide Area"})
        if (engine::Transform* t = bar->transform().Find(part))
            t->gameObject().GetComponent<RectTransform>()->sizeDelta.y = 60.0f - ui::ThumbSide;
    if (engine::Transform* t = bar->transform().Find("Handle Slide Area"))
        t->gameObject().GetComponent<RectTransform>()->sizeDelta.x = -90.0f;
    if (RectTransform* handle = bar->handleRect.get()) handle->sizeDelta = {90, 30};
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(1.0f);
    auto* mute =
        engine::ui::CreateButton(panel, std::string(name) + "Mute", "", glm::vec2(ui::ThumbSide));
    Place(mute, {0.5f, 1.0f}, {400, y});
    auto* control = panel->gameObject()
                        .world()
                        .CreateObject(std::string(name) + "Settings", panel)
                        ->AddComponent<AudioSettingsControl>();
    control->mySoundType = type;
    control->myBar = engine::ObjectRef<engine::Component>(bar);
    control->myButton = engine::ObjectRef<engine::Component>(mute);
    control->normalSprite = on;
    control->mutedSprite = off;
    engine::ObjectRef<AudioSettingsControl> ref(control);
    bar->onValueChanged.AddListener([ref](float v) {
        if (AudioSettingsControl* c = ref.get()) c->AdjustVolume(v);
    });
    mute->onClick.AddListener([ref] {
        if (AudioSettingsControl* c = ref.get()) c->MuteUnmute();
    });
    ClickSound(mute);
}

// The comfort rows under the sound settings (and the tutorial's skip switch, which the
// tutorial adds at the first free row): a switch for each flag, then the language button.
struct ComfortRow {
    const char* name;
    const char* label;
    bool ComfortSettings::*field;
};
constexpr ComfortRow ComfortRows[] = {
    {"TextSize", "Large text", &ComfortSettings::largeText},
    {"ReducedMotion", "Less motion", &ComfortSettings::reducedMotion},
    {"Captions", "Captions", &ComfortSettings::captions},
    {"Haptics", "Vibration", &ComfortSettings::haptics},
};
constexpr float ComfortRowsTop = -680.0f;  // below the skip switch's row
constexpr float ComfortRowStep = 140.0f;
constexpr float ComfortRowsHeight = ComfortRowStep * (std::size(ComfortRows) + 1);
constexpr float SaveTransferRowsHeight = 325.0f;  // export and import, and their status line

void ComfortRowsOf(engine::Transform* panel) {
    const float bodySize = engine::ui::Style::Current().bodyFontSize;
    float y = ComfortRowsTop;
    for (const ComfortRow& row : ComfortRows) {
        ui::Label(panel, (std::string(row.name) + "Label").c_str(), row.label, bodySize,
                  {0.5f, 1.0f}, {-170, y}, {520, 100});
        engine::ui::Toggle* toggle = engine::ui::CreateToggle(
            panel, row.name, Comfort::Instance().settings().*row.field, ui::SwitchSize);
        Place(toggle, {0.5f, 1.0f}, {250, y});
        auto* control = toggle->gameObject().AddComponent<ComfortSwitch>();
        control->field = row.field;
        control->toggle = engine::ObjectRef<engine::Component>(toggle);
        engine::ObjectRef<ComfortSwitch> ref(control);
        toggle->onValueChanged.AddListener([ref](bool on) {
            if (ComfortSwitch* c = ref.get()) c->Flip(on);
        });
        y -= ComfortRowStep;
    }
    ui::Label(panel, "LanguageLabel", "Language", bodySize, {0.5f, 1.0f}, {-170, y}, {520, 100});
    auto* language = engine::ui::CreateButton(panel, "Language", "", {300, ui::ThumbSide});
    Place(language, {0.5f, 1.0f}, {250, y});
    auto* chooser = language->gameObject().AddComponent<LanguageButton>();
    if (engine::Transform* label = language->transform().Find("Label"))
        chooser->label = engine::ObjectRef<engine::Component>(
            label->gameObject().GetComponent<engine::ui::Text>());
    engine::ObjectRef<LanguageButton> ref(chooser);
    language->onClick.AddListener([ref] {
        if (LanguageButton* c = ref.get()) c->Press();
    });
    ClickSound(language);
}

// The save's export and import on the settings panel (a row y above the panel's foot, with a
// status line below it, above the close button), and the card offering a backup when the save
// could not be read.
void BuildSaveTransfer(engine::World& world, engine::Transform* root, engine::Transform* panel,
                       float y) {
    // Beside the panel, not in it: it starts with the scene (the closed panel's controls wait).
    auto* transfer = world.CreateObject("SaveTransfer", root)->AddComponent<SaveTransfer>();
    engine::ObjectRef<SaveTransfer> ref(transfer);
    auto* exportSave =
        engine::ui::CreateButton(panel, "ExportSave", "Export save", {400, ui::ThumbSide});
    Place(exportSave, {0.5f, 0.0f}, {-215, y});
    exportSave->onClick.AddListener([ref] {
        if (SaveTransfer* t = ref.get()) t->Export();
    });
    auto* importSave =
        engine::ui::CreateButton(panel, "ImportSave", "Import save", {400, ui::ThumbSide});
    Place(importSave, {0.5f, 0.0f}, {215, y});
    importSave->onClick.AddListener([ref] {
        if (SaveTransfer* t = ref.get()) t->Import();
    });
    if (engine::Transform* label = importSave->transform().Find("Label"))
        transfer->importLabel = label->gameObject().GetComponent<engine::ui::Text>();
    ClickSound(exportSave);
    ClickSound(importSave);
    auto* status = engine::ui::CreateLabel(panel, "SaveTransferStatus", "",
                                           engine::ui::Style::Current().smallFontSize * 0.8f);
    Place(status, {0.5f, 0.0f}, {0, y - 115});
    status->gameObject().GetComponent<RectTransform>()->sizeDelta = {900, 80};
    transfer->status = status;

    // Its own canvas, over every control of the main screen.
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas(world, "BackupOfferCanvas", 500);
    auto* holder = engine::ui::CreateElement(&canvas->transform(), "BackupOffer", {0, 0});
    ui::Fill(holder);
    auto* dim = engine::ui::CreatePanel(&holder->transform(), "BackupOfferDim", {0, 0});
    ui::Fill(dim);
    dim->cornerRadius = 0.0f;
    dim->color = {0.05f, 0.03f, 0.09f, 0.9f};  // catches every touch under it
    auto* card = engine::ui::CreatePanel(&dim->transform(), "BackupOfferCard", {900, 700});
    Place(card, {0.5f, 0.5f}, {0, 0});
    auto* text = engine::ui::CreateLabel(&card->transform(), "BackupOfferText", "");
    Place(text, {0.5f, 1.0f}, {0, -200});
    text->gameObject().GetComponent<RectTransform>()->sizeDelta = {800, 320};
    auto* use = engine::ui::CreateButton(&card->transform(), "UseBackup", "Play the backup",
                                         {560, ui::ThumbSide});
    Place(use, {0.5f, 0.0f}, {0, 250});
    use->onClick.AddListener([ref] {
        if (SaveTransfer* t = ref.get()) t->UseBackup();
    });
    auto* decline = engine::ui::CreateButton(&card->transform(), "BackupNotNow", "Not now",
                                             {560, ui::ThumbSide});
    Place(decline, {0.5f, 0.0f}, {0, 100});
    decline->onClick.AddListener([ref] {
        if (SaveTransfer* t = ref.get()) t->DeclineBackup();
    });
    ClickSound(use);
    ClickSound(decline);
    transfer->offerCard = &holder->gameObject();
    holder->gameObject().SetActive(false);
    transfer->offerText = text;
}

// The back key on the main scene: closes the open panel or menu, topmost first, through the
// panel's own close control; on the main screen itself it asks the game to quit (which saves).
// Each row: a panel (by object name) and the close control at or inside it. A help page goes
// back to the topics before the help closes; the dressing menu's Back closes its eye sliders or
// item list before the menu itself; play mode puts a picked item back before its Back leaves.
struct BackRoute {
    const char* panel;
    const char* close;
};
constexpr BackRoute BackRoutes[] = {
    {"SettingsPanel", "Close"},
    {"HelpPanel", "HelpBack"},
    {"HelpPanel", "HelpClose"},
    {"QuestsPanel", "QuestsClose"},
    {"MotivationPanel", "RankBack"},
    {"CancelBuy", "NotNow"},
    {"CustOverlayPanel", "Back"},
    {"PlayControls", "PutBack"},
    {"PlayControls", "Back"},
    {"SetsPanel", "SetsClose"},
    {"ReapMenu", "Back"},
};

// The shown button of that name at or under an element (hidden pages keep theirs).
engine::ui::Button* FindButton(engine::Transform& under, std::string_view name) {
    if (!under.gameObject().activeSelf()) return nullptr;
    if (under.gameObject().name == name)
        if (auto* b = under.gameObject().GetComponent<engine::ui::Button>()) return b;
    for (engine::Transform* child : under.children()) {
        if (child->gameObject().name == name)
            if (auto* b = child->gameObject().GetComponent<engine::ui::Button>()) return b;
        if (engine::ui::Button* b = FindButton(*child, name)) return b;
    }
    return nullptr;
}

bool Pressable(const engine::ui::Button* b) {
    return b && b->gameObject().activeInHierarchy() && b->enabled() && b->interactable;
}

void MainSceneBack(engine::World& world) {
    for (const BackRoute& route : BackRoutes) {
        engine::GameObject* panel = world.Find(route.panel);
        if (!panel || !panel->activeInHierarchy()) continue;
        engine::ui::Button* close = FindButton(panel->transform(), route.close);
        if (!close) continue;
        // An uppermost panel whose close is not live yet (opening, closing) takes the key.
        if (Pressable(close)) close->onClick.Invoke();
        return;
    }
    // The return control stands in for any menu without a row of its own.
    if (engine::GameObject* back = world.Find("Return"))
        if (auto* button = back->GetComponent<engine::ui::Button>(); Pressable(button)) {
            button->onClick.Invoke();
            return;
        }
    const GUIStateController* gui = GUIStateController::Instance();
    if (gui && gui->currState == GUIStateController::State::MAIN) world.Quit();
}

}  // namespace

void BuildMainInterface(engine::World& world) {
    PaintIcons();
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas(world, "MainCanvas", 0);
    engine::ui::CreateEventSystem(world);
    // Everything sits in the part of the screen clear of notches.
    auto* safe = engine::ui::CreateElement(&canvas->transform(), "SafeArea", {0, 0});
    ui::Fill(safe);
    canvas->gameObject().AddComponent<CanvasHelper>();
    engine::Transform* root = &safe->transform();

    // The settings button, top right, opens and closes the panel.
    auto* settings = engine::ui::CreateButton(root, "Settings", "", glm::vec2(ui::ThumbSide));
    Place(settings, {1.0f, 1.0f}, {-95, -100});
    settings->gameObject().GetComponent<engine::ui::Image>()->picture = Gear;

    // The sound rows and the skip switch, the comfort rows, then the save's export and import
    // above the close button at the foot.
    auto* panel = engine::ui::CreatePanel(root, "SettingsPanel",
                                          {960, 740 + ComfortRowsHeight + SaveTransferRowsHeight});
    Place(panel, {0.5f, 0.5f}, {0, -40});  // centred once the skip switch has grown it
    engine::Transform* p = &panel->transform();
    auto* title = engine::ui::CreateLabel(p, "SettingsTitle", "Settings",
                                          engine::ui::Style::Current().titleFontSize);
    Place(title, {0.5f, 1.0f}, {0, -80});
    title->gameObject().GetComponent<RectTransform>()->sizeDelta = {800, 100};
    SettingsRow(p, "Sound", -230, AudioSettingsControl::SoundSourceType::Sound, SoundOn, SoundOff);
    SettingsRow(p, "Music", -380, AudioSettingsControl::SoundSourceType::Music, MusicOn, MusicOff);
    ComfortRowsOf(p);
    BuildSaveTransfer(world, root, p, 380);
    auto* close = engine::ui::CreateButton(p, "Close", "Close", {320, ui::ThumbSide});
    Place(close, {0.5f, 0.0f}, {0, 160});  // the version line below it
    engine::ObjectRef<engine::GameObject> panelRef(&panel->gameObject());
    close->onClick.AddListener([panelRef] {
        if (engine::GameObject* g = panelRef.get()) g->SetActive(false);
    });
    settings->onClick.AddListener([panelRef] {
        if (engine::GameObject* g = panelRef.get()) g->SetActive(!g->activeSelf());
    });
    ClickSound(settings);
    ClickSound(close);
    // Closed until the settings button opens it; its controls start (and show the saved
    // settings) when it first opens.
    panel->gameObject().SetActive(false);

    // The state machine holds the idle rewards screen as its child, over everything else.
    auto* holder = engine::ui::CreateElement(root, "GUIStateController", {0, 0});
    ui::Fill(holder);
    auto* gui = holder->gameObject().AddComponent<GUIStateController>();
    engine::GameObject* background = world.Find("Background");
    ui::BuildMainScreen(world, root, *gui, &settings->gameObject(),
                        background ? background->GetComponent<engine::ui::Image>() : nullptr);
    BuildPlayMode(world, root);
    ui::AddCaptions(root, {0.5f, 0.5f}, {0, 430});  // over the pet's head
    settings->transform().SetAsLastSibling();
    panel->transform().SetAsLastSibling();
    holder->transform().SetAsLastSibling();
    // The ceremony's black-out covers everything while it runs.
    if (gui->CeremonyController) gui->CeremonyController->transform().SetAsLastSibling();

    // The version sits at the foot of the settings panel.
    auto* version =
        engine::ui::CreateLabel(p, "Version", "", engine::ui::Style::Current().smallFontSize);
    Place(version, {0.5f, 0.0f}, {0, 55});
    version->color.a = 0.6f;
    version->gameObject().GetComponent<RectTransform>()->sizeDelta = {600, 60};
    version->gameObject().AddComponent<GameVersion>();

    auto* errors = engine::ui::CreateLabel(root, "ErrorLog", "", 50);
    errors->color = {1.0f, 0.55f, 0.5f, 1.0f};
    auto* er = errors->gameObject().GetComponent<RectTransform>();
    er->anchorMin = {0.05f, 0.3f};
    er->anchorMax = {0.95f, 0.95f};
    er->sizeDelta = {0, 0};
    errors->gameObject().AddComponent<ErrorToScreen>();

    // A short notice when progress could not be saved (the next save point tries again).
    auto* noticeHolder = engine::ui::CreateElement(root, "SaveNoticeHolder", {0, 0});
    ui::Fill(noticeHolder);
    auto* card = engine::ui::CreatePanel(&noticeHolder->transform(), "SaveNoticeCard", {900, 150});
    Place(card, {0.5f, 0.0f}, {0, 470});
    card->cornerRadius = 40.0f;
    card->raycastTarget = false;
    auto* notice = engine::ui::CreateLabel(&card->transform(), "SaveNotice", "",
                                           engine::ui::Style::Current().bodyFontSize);
    notice->color = {1.0f, 0.85f, 0.6f, 1.0f};
    ui::Fill(notice, 20.0f);
    auto* saveNotice = noticeHolder->gameObject().AddComponent<SaveFailedNotice>();
    saveNotice->card = &card->gameObject();
    saveNotice->label = notice;

    auto* back = world.CreateObject("BackKey")->AddComponent<BackButtonControl>();
    engine::World* w = &world;
    back->BackButtonEvent.push_back([w] { MainSceneBack(*w); });
}

void BuildAdvertScreen(engine::World& world, AdvertisementControl& ads) {
    // A child of the advert control: kept with it across scene loads, like the control itself.
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas(world, "AdvertCanvas", 2000);
    canvas->transform().SetParent(&ads.transform(), false);
    auto* screen = canvas->gameObject().AddComponent<AdvertScreen>();
    auto* dim = engine::ui::CreatePanel(&canvas->transform(), "AdvertCard", {0, 0});
    auto* dr = dim->gameObject().GetComponent<RectTransform>();
    dr->anchorMin = {0, 0};
    dr->anchorMax = {1, 1};
    dr->sizeDelta = {0, 0};
    dim->cornerRadius = 0.0f;
    dim->color = {0.05f, 0.03f, 0.09f, 0.94f};  // catches every touch under it
    auto* card = engine::ui::CreatePanel(&dim->transform(), "AdvertPanel", {880, 900});
    Place(card, {0.5f, 0.5f}, {0, 60});
    auto* title =
        engine::ui::CreateLabel(&card->transform(), "AdvertTitle", "A word from the Underworld",
                                engine::ui::Style::Current().titleFontSize * 0.8f);
    Place(title, {0.5f, 1.0f}, {0, -120});
    title->gameObject().GetComponent<RectTransform>()->sizeDelta = {800, 200};
    auto* countdown = engine::ui::CreateLabel(&card->transform(), "AdvertCountdown", "");
    Place(countdown, {0.5f, 0.5f}, {0, 0});
    countdown->gameObject().GetComponent<RectTransform>()->sizeDelta = {800, 100};
    auto* skip = engine::ui::CreateButton(&card->transform(), "Skip", "Skip", {320, ui::ThumbSide});
    Place(skip, {0.5f, 0.0f}, {0, 110});
    skip->onClick.AddListener([] { engine::Adverts::Instance().Skip(); });
    ClickSound(skip);
    screen->card = engine::ObjectRef<engine::GameObject>(&dim->gameObject());
    screen->countdown = engine::ObjectRef<engine::Component>(countdown);
    dim->gameObject().SetActive(false);
}

void BuildFadeCanvas(engine::World& world, AudioCenter& center) {
    // A child of the audio centre: kept with it across scene loads, gone with a second copy.
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas(world, "FadeCanvas", 1000);
    canvas->transform().SetParent(&center.transform(), false);
    auto* fade = engine::ui::CreatePanel(&canvas->transform(), "Fade", {0, 0});
    auto* r = fade->gameObject().GetComponent<RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    fade->cornerRadius = 0.0f;
    fade->shadow = 0.0f;
    fade->color = {0, 0, 0, 0};
    fade->raycastTarget = false;
    center.fadeOutSprite = engine::ObjectRef<engine::Component>(fade);
}

}  // namespace murkle::content
