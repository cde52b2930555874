// The customisation overlay: opening and closing its panels in their timed order, the back
// button, and dragging a copy of an owned item onto the pet.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/core/app_services.h"
#include "game/core/game_control.h"
#include "game/core/main_screen.h"
#include "game/customisation/customisation.h"
#include "game/intro/intro.h"
#include "game/pet/pet.h"

namespace murkle {

namespace {

// The tutorial is at a step of a section and not complete.
Tutorial* TutorialAt(int32_t stage, int32_t step) {
    Tutorial* tutorial = Tutorial::Instance();
    const GameControl* gc = GameControl::Instance();
    if (!tutorial || !gc || tutorial->tutorialComplete) return nullptr;
    if (gc->murkleData.tutorialStage != stage || tutorial->currStep != step) return nullptr;
    return tutorial;
}

// activeInHierarchy also looks at the parents, so a panel under a switched-off parent counts as
// closed. An unassigned reference counts as closed too.
bool Active(const engine::ObjectRef<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

// An unassigned panel is skipped, so the opening and closing sequences still run without it.
void SetActive(const engine::ObjectRef<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void TempDisableUI(float seconds) {
    if (MainScreen* gui = MainScreen::Instance()) gui->TempDisableUI(seconds);
}

}  // namespace

CameraOverlayCust* CameraOverlayCust::Instance() {
    return engine::UniqueInstance<CameraOverlayCust>();
}

void CameraOverlayCust::Awake() {
    engine::UniqueAwake(this);
}

void CameraOverlayCust::Start() {
    // The drag camera sees what the main camera sees.
    if (engine::render::Camera* main = engine::render::Camera::main(); main && myCameraTranform) {
        myCameraTranform->transform().SetPosition(main->transform().position());
        myCameraTranform->transform().SetRotation(main->transform().rotation());
        if (auto* camera = myCameraTranform->GetComponent<engine::render::Camera>()) {
            camera->fieldOfView = main->fieldOfView;
            // Off until CreateDragDrop turns it on; EndDrag turns it off again, so it renders only
            // while an item is being dragged.
            camera->SetEnabled(false);
        }
    }
}

void CameraOverlayCust::Trigger(const char* name) {
    if (myAnimController) myAnimController->SetTrigger(name);
}

// ---- opening ----

void CameraOverlayCust::OpenCustomMenu() {
    // Update reads no input until this is set.
    customMenuOpen = true;
    SetActive(CustOverlayPanel, true);
    Trigger("Start");
    StartRoutine(OpenCategories(0.0f));
}

// Shows the category row, scrolls it to the category that matters now, and only then plays its
// opening animation. If the row is missing or inactive, the scroll is skipped and the animation is
// triggered straight away.
engine::Routine CameraOverlayCust::OpenCategories(float wait) {
    co_await engine::Wait(wait);
    SetActive(CategoryPanel, true);
    if (FitContentShape* row = catagoryPanelControl.get(); row && row->isActiveAndEnabled()) {
        // CategoryToShow never returns a negative number, so the cast is sound. An index past the
        // end of categoryButtons gives a null button, and the row is then centred instead.
        const auto shown = static_cast<size_t>(CategoryToShow());
        engine::ObjectRef<engine::GameObject> button =
            shown < categoryButtons.size() ? categoryButtons[shown] : nullptr;
        // Started before the wait: a co_await on a conditional is not safe with every compiler.
        engine::RoutineHandle shift;
        if (button)
            shift = row->StartRoutine(row->ShiftToShow(button));
        else
            shift = row->StartRoutine(row->ShiftContentsPosition(0.5f));
        // The row jumps to its place about 0.1 s after it is started, so waiting here keeps that
        // jump ahead of the opening animation.
        co_await engine::WaitFor(shift);
    }
    Trigger("OpenCategory");
}

void CameraOverlayCust::ChangePanel(int32_t index) {
    // Pressing the category that is already open does nothing. ReturnButton sets the index back to
    // -1, which lets the same category be opened again after it was closed.
    if (index == panelOpenedIndex) return;
    panelOpenedIndex = index;
    TempDisableUI(0.5f);
    StartRoutine(OpenPanel(index));
    if (index == 2)
        if (Tutorial* tutorial = TutorialAt(1, 1)) tutorial->AdvanceTutorialStep();
}

engine::Routine CameraOverlayCust::OpenPanel(int32_t index) {
    if (Active(ObjectsPanel) || Active(EyeColourPanel)) {
        // One of the two inner panels is active here, so ReturnButton takes one of its first two
        // branches and sets closing_. It cannot reach the branch that closes the whole menu.
        ReturnButton();
        // The open panel's close takes 0.6 s; the new one opens once it is done.
        co_await engine::WaitFor(closing_);
    }
    // ReturnButton, called above when another panel was open, has reset the index to -1, so the
    // value given by ChangePanel has to be written again.
    panelOpenedIndex = index;
    // Categories 0 to 7 and Cloaks share the item list, and backgrounds use the same panel with
    // another list. Eye colour has its own panel, and any other index opens nothing.
    const bool itemList = (index >= 0 && index <= 7) || index == CustomisationCatalogue::Cloaks;
    if (itemList || index == BackgroundCategory) {
        SetActive(ObjectsPanel, true);
        if (CreateCustButtons* list = ObjectContainer.get()) {
            if (itemList)
                list->CreateMurkleButtonArray(index);
            else
                list->CreateBackgroundButtonArray(index);
        }
        // The list is filled before the scroll, because the scroll range depends on the row's
        // width. Position 0 puts the row at its first button.
        if (FitContentShape* row = objectContainerPanelControl.get();
            row && row->isActiveAndEnabled())
            co_await engine::WaitFor(row->StartRoutine(row->ShiftContentsPosition(0.0f)));
        Trigger("OpenObjects");
    } else if (index == EyeColourCategory) {
        SetActive(EyeColourPanel, true);
        Trigger("OpenEyeColour");
    }
}

// ---- closing ----

void CameraOverlayCust::ReturnButton() {
    // Each press closes one level: the item or eye colour panel first, and the category row with
    // the whole menu only when neither of those is showing.
    if (Active(ObjectsPanel)) {
        panelOpenedIndex = -1;
        // The UI is disabled for as long as ClosePanel waits; the two 0.6 s values should change
        // together.
        TempDisableUI(0.6f);
        // The handle is kept so that OpenPanel can wait for this close before it shows the next
        // panel.
        closing_ = StartRoutine(ClosePanel(1));
    } else if (Active(EyeColourPanel)) {
        panelOpenedIndex = -1;
        TempDisableUI(0.6f);
        closing_ = StartRoutine(ClosePanel(2));
    } else if (Active(CategoryPanel)) {
        if (Tutorial* tutorial = TutorialAt(1, 4)) tutorial->AdvanceTutorialStep();
        if (RotateMurkle* rotate = rotateMurkle.get()) rotate->StartReturnRotation();
        CloseCustomMenu();
        if (MainScreen* gui = MainScreen::Instance()) {
            gui->SetState(MainScreen::State::MAIN);
            gui->ShiftCurrencyDisplay(false);
            gui->MotivationBarFade(false);
        }
    }
}

// The index here is 1 for the objects panel and 2 for the eye colour panel; it is not a category
// number.
engine::Routine CameraOverlayCust::ClosePanel(int32_t index) {
    Trigger("Return");
    co_await engine::Wait(0.6f);
    if (index == 1) {
        // Unloaded after the wait, so the items stay visible while the panel animates out.
        if (CreateCustButtons* list = ObjectContainer.get()) list->UnloadObjects();
        SetActive(ObjectsPanel, false);
    } else if (index == 2) {
        SetActive(EyeColourPanel, false);
    }
}

void CameraOverlayCust::CloseCustomMenu() {
    StartRoutine(CloseCust());
}

engine::Routine CameraOverlayCust::CloseCust() {
    Trigger("CloseCategory");
    Trigger("Exit");
    // Both panels stay active during the wait, as switching them off at once would cut the closing
    // animations short.
    co_await engine::Wait(0.6f);
    SetActive(CategoryPanel, false);
    SetActive(CustOverlayPanel, false);
}

// ---- dragging ----

bool CameraOverlayCust::OnPet(const glm::vec3& point) const {
    // Depth is ignored: only the distance in x and y from dropCentre counts, and a point exactly
    // at DropRadius is outside.
    return glm::length(glm::vec2(point.x, point.y) - dropCentre) < DropRadius;
}

int32_t CameraOverlayCust::CategoryToShow() const {
    if (panelOpenedIndex >= 0) return panelOpenedIndex;
    // The tutorial's dressing section begins by opening the horns.
    if (TutorialAt(1, 0) || TutorialAt(1, 1)) return 2;
    return 0;
}

// While a finger is down the copy follows it; the first frame without one ends the drag. Input is
// read first, so both cases use this frame's state.
void CameraOverlayCust::Update() {
    if (!customMenuOpen) return;
    ReadInput();
    if (!isDragging) return;
    if (isTouch) {
        if (engine::GameObject* copy = dragDrop.get()) copy->transform().SetPosition(touchPos);
        return;
    }
    EndDrag();
}

void CameraOverlayCust::ReadInput() {
    isTouch = false;
    const std::optional<glm::vec3> at = engine::FirstFingerInWorld(
        engine::Input::Of(world()), engine::render::Camera::main(), 3.0f);
    // touchPos keeps its last value when no finger is found. EndDrag depends on that, since it
    // runs after the finger has lifted and tests where it last was.
    if (!at) return;
    touchPos = *at;
    isTouch = true;
}

void CameraOverlayCust::EndDrag() {
    CustSelectButton* button = buttonRef.get();
    if (button && OnPet(touchPos)) button->EquipItem();
    if (engine::GameObject* copy = dragDrop.get()) world().Destroy(copy);
    dragDrop = nullptr;
    // The button's first child is shown again whether the item was equipped or dropped elsewhere.
    if (button && button->transform().childCount() > 0)
        button->transform().GetChild(0)->gameObject().SetActive(true);
    isDragging = false;
    if (myCameraTranform)
        if (auto* camera = myCameraTranform->GetComponent<engine::render::Camera>())
            camera->SetEnabled(false);
}

void CameraOverlayCust::CreateDragDrop(CustSelectButton* button, const std::string& nameKey) {
    buttonRef = button;
    // Removes a copy left from an earlier drag, so there is at most one at a time.
    if (engine::GameObject* old = dragDrop.get()) world().Destroy(old);
    // Our models face the camera as they are built, so the copy keeps their own facing.
    engine::GameObject* copy =
        world().Instantiate(nameKey, &transform(), touchPos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    dragDrop = copy;
    if (!copy) return;  // no model at that path (logged)
    FitModelToBox(*copy, dragSize);
    if (nameKey.find("Cloak_") != std::string::npos) MakeButtonCopy(*copy);
    SetLayerRecursively(*copy, CustLayer());
    isDragging = true;
    if (myCameraTranform)
        if (auto* camera = myCameraTranform->GetComponent<engine::render::Camera>())
            camera->SetEnabled(true);
    if (engine::ui::EventSystem* events = engine::ui::EventSystem::current())
        events->SetSelectedGameObject(nullptr);
}

// ---- close procedure ----

void CloseCustomGUI::CloseGuiProcedure() {
    // Runs the back buttons' own listeners, as if each had been pressed. Nothing in this procedure
    // waits for the closing animations, so the main state is set while they may still be playing.
    for (auto& button : backButtons)
        if (button) button->onClick.Invoke();
    for (auto& animator : itemsToClose)
        if (animator) animator->SetTrigger("Close");
    for (auto& object : itemsRoutineClose)
        if (object)
            if (auto* close = object->GetComponent<DeactivateObject>()) close->StartAnimClose();
    if (MainScreen* gui = MainScreen::Instance()) gui->SetState(MainScreen::State::MAIN);
}

// ---- the scrolling rows ----

void FitContentShape::OnEnable() {
    myRect = gameObject().GetComponent<engine::ui::RectTransform>();
    // Asks for one resize in the next Update; it is repeated each time the row is enabled.
    updating = true;
    timer = 1.0f;
    // With scaleObjects on, Update sets the children's scale every frame, so only rows without it
    // need the reset.
    if (!scaleObjects)
        for (engine::Transform* child : transform().children())
            child->localScale = glm::vec3(1.0f);
    if (myRect) myRect->anchoredPosition.x = 0.0f;
}

void FitContentShape::Update() {
    if (updating) {
        updating = false;
        for (engine::Transform* child : transform().children()) {
            auto* rect = child->gameObject().GetComponent<engine::ui::RectTransform>();
            if (!rect) continue;
            // Buttons are made square from the side across the scroll direction: in a horizontal
            // row a button 80 wide and 120 high becomes 120 by 120.
            const float side = isHorizontal ? rect->height() : rect->width();
            rect->SetSize({side, side});
        }
        // The models are fitted after the buttons have their final size; the background list is
        // left out.
        if (auto* list = gameObject().GetComponent<CreateCustButtons>();
            list && list->currCustSlotIndex != CreateCustButtons::BackgroundList)
            list->ScaleObjectsToButtonSize();
    }
    if (scaleObjects && transform().parent()) {
        const float parentX = transform().parent()->position().x;
        for (engine::Transform* child : transform().children()) {
            // Children shrink with their distance from the viewport's centre. With a scalefactor
            // of 0.002, a child 100 away gets s = 0.2 and scale 0.8, and from 500 on it is scaled
            // to nothing.
            const float s =
                glm::clamp(std::abs(child->position().x - parentX) * scalefactor, 0.0f, 1.0f);
            child->localScale = glm::vec3(1.0f - s);
        }
    }
}

float FitContentShape::PositionFor(float percent) {
    if (!myRect) myRect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!myRect) return 0.0f;
    // The row's range is what does not fit its viewport; its ends centre the first and last
    // buttons (the row is padded by half the viewport).
    float view = 0.0f;
    if (engine::Transform* parent = transform().parent())
        if (auto* r = parent->gameObject().GetComponent<engine::ui::RectTransform>())
            view = r->width();
    // For a row 1000 wide in a viewport of 400 the range is 600, so percent 0 gives 300, 0.5 gives
    // 0 and 1 gives -300. A row that fits has range 0 and stays at 0.
    const float range = std::max(0.0f, myRect->width() - view);
    return glm::mix(range * 0.5f, -range * 0.5f, percent);
}

engine::Routine FitContentShape::ShiftToShow(engine::ObjectRef<engine::GameObject> child) {
    constexpr float EdgeMargin = 30.0f;  // kept between the child and the viewport's edge
    co_await engine::Wait(0.1f);
    if (!myRect) myRect = gameObject().GetComponent<engine::ui::RectTransform>();
    // Looked up after the wait, because the child may have been destroyed in the meantime.
    auto* rect = child ? child->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!myRect || !rect) co_return;
    float view = 0.0f;
    if (engine::Transform* parent = transform().parent())
        if (auto* r = parent->gameObject().GetComponent<engine::ui::RectTransform>())
            view = r->width();
    const float range = std::max(0.0f, myRect->width() - view);
    // The child's edges in the viewport's space, with the row at its start.
    const float x = range * 0.5f;
    const float centre = child->transform().localPosition.x;
    const float half = rect->width() * 0.5f + EdgeMargin;
    // A child already in view leaves the row at its start. With a range of 600 and a viewport of
    // 400, x is 300; a child 100 wide centred at 200 has half = 80, so its right edge test gives
    // 580 > 200 and target = 200 - 200 - 80 = -80.
    float target = x;
    if (x + centre - half < -view * 0.5f) target = -view * 0.5f - centre + half;
    if (x + centre + half > view * 0.5f) target = view * 0.5f - centre - half;
    // Keeps the row within its ends: in the same row a child centred at 450 would ask for -330 and
    // gets -300.
    myRect->anchoredPosition.x = std::clamp(target, -range * 0.5f, range * 0.5f);
}

engine::Routine FitContentShape::ShiftContentsPosition(float percent) {
    co_await engine::Wait(0.1f);
    if (myRect) myRect->anchoredPosition.x = PositionFor(percent);
}

}  // namespace murkle
