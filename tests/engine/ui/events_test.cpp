// Pointer events from pushed finger input: the handler sequence, drags and scrolling, input
// modules switched off under a press, hit-testing order, and when in the frame it all happens.
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using EventTest = UiTest;

// Records the handler calls it receives in order. Each call adds one entry to events and one to
// data, so the same index describes the same call until a test clears events alone; after that the
// two no longer line up.
struct Probe : Component,
               IPointerDownHandler,
               IPointerUpHandler,
               IPointerClickHandler,
               IBeginDragHandler,
               IDragHandler,
               IEndDragHandler {
    std::vector<std::string> events;
    std::vector<PointerEventData> data;
    void Note(const char* what, const PointerEventData& e) {
        events.push_back(std::string(what) + (e.canceled ? "(canceled)" : ""));
        // Stores a copy, so later changes to the event as the pointer moves on do not alter what
        // was recorded.
        data.push_back(e);
    }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
};

using Events = std::vector<std::string>;

// Both anchors sit at the parent's lower left corner, so the anchored position is the probe's
// centre in canvas units from that corner, the same coordinates that Down and MoveTo take.
Probe* ProbeAt(Transform* parent, glm::vec2 centre, glm::vec2 size) {
    RectTransform* rt =
        CreatePanel(parent, "Probe", size)->gameObject().GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->anchoredPosition = centre;
    return rt->gameObject().AddComponent<Probe>();
}

TEST_F(EventTest, PressDragAndReleaseReachTheHandlersInOrder) {
    Probe* p = ProbeAt(root(), {540, 960}, {400, 400});
    Down({540, 960});
    MoveTo({540, 970});  // 5 pixels: under the drag threshold
    EXPECT_EQ(p->events, (Events{"down"}));
    // This single move crosses the threshold and delivers both begin and drag, so the move after
    // it is the second drag.
    MoveTo({540, 1000});  // 20 pixels from the press
    MoveTo({560, 1000});
    Up();
    EXPECT_EQ(p->events, (Events{"down", "begin", "drag", "drag", "up", "click", "end"}))
        << "a drag taken by the pressed object itself still ends in a click over it";
    // Index 3 follows down, begin and the first drag. It is the move from x 540 to 560, and 20
    // canvas units make the expected delta of 10 pixels.
    const PointerEventData& lastDrag = p->data[3];
    EXPECT_EQ(lastDrag.position, glm::vec2(280, 500)) << "window pixels";
    EXPECT_EQ(lastDrag.delta, glm::vec2(10, 0));
    EXPECT_EQ(lastDrag.pressPosition, glm::vec2(270, 480));
    EXPECT_TRUE(lastDrag.dragging);

    p->events.clear();
    Down({540, 960});
    // The probe covers 340 to 740 across and 760 to 1160 up, so the finger lifts outside it on
    // both axes.
    MoveTo({900, 1800});  // off the probe
    Up();
    EXPECT_EQ(p->events, (Events{"down", "begin", "drag", "up", "end"}))
        << "no click when released away from it";

    p->events.clear();
    // These go straight to the input, which takes window pixels, with no frame between them. The
    // press and the release are therefore both seen in the one frame that follows.
    Input::Of(world).FingerDown(0, Px({540, 960}));
    Input::Of(world).FingerUp(0);
    Frames(1);
    EXPECT_EQ(p->events, (Events{"down", "up", "click"})) << "a tap within one frame still counts";
}

TEST_F(EventTest, ClicksTakeEffectBeforeTheGamesUpdateInTheSameFrame) {
    struct Watcher : Component {
        bool* clicked = nullptr;
        bool sawIt = false;
        // Copies the flag as it stands when Update runs, so sawIt tells whether the click listener
        // had already run earlier in the same step.
        void Update() override { sawIt = *clicked; }
    };
    bool clicked = false;
    Button* button = CreateButton(root(), "Go", "Go");
    button->onClick.AddListener([&] { clicked = true; });
    auto* watcher = world.CreateObject("Watcher")->AddComponent<Watcher>();
    watcher->clicked = &clicked;
    Down({540, 960});
    // The release is queued without stepping a frame, so the click can only happen inside the
    // single Step below, together with the watcher's Update.
    Input::Of(world).FingerUp(0);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(watcher->sawIt);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), &button->gameObject())
        << "a pressed control becomes the selected element";
    // The world was stepped by hand, so the input's frame has to be closed by hand too, or the
    // finished touch would carry over into the tap below.
    Input::Of(world).EndFrame();
    Tap({100, 100});
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr) << "pressing elsewhere clears it";
}

TEST_F(EventTest, DraggingAButtonInAScrollAreaScrollsInsteadOfClicking) {
    ScrollRect* scroll = CreateScrollView(root(), "List", {600, 600});
    // Without inertia the content stays where the finger leaves it, so the scrolled distance can
    // be checked exactly. The spring back from beyond the end still works with inertia off.
    scroll->inertia = false;
    Transform* content = &scroll->content->transform();
    int clicks = 0;
    for (int i = 0; i < 10; ++i)
        CreateButton(content, "Item", "Item", {500, 150})->onClick.AddListener([&] { ++clicks; });
    Frames(2);
    // 10 rows of 150, 9 gaps and two paddings of 20: 1720 tall in a 600 view, at the top.
    EXPECT_FLOAT_EQ(scroll->content->height(), 1720.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    // The view spans 660 to 1260 in height. With 20 of padding the first row lies from 1090 to
    // 1240, so this tap falls on it.
    Tap({540, 1100});
    EXPECT_EQ(clicks, 1) << "a tap on a row clicks it";

    Down({540, 1000});
    for (int y = 1020; y <= 1200; y += 20)
        MoveTo({540, static_cast<float>(y)});
    Up();
    Frames(1);
    EXPECT_EQ(clicks, 1) << "the drag went to the scroll area";
    // The content follows the finger from where the drag began (20 units up): 180 units.
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 180.0f, 0.01f);
    // The scrollable range is the content less the view, 1720 - 600 = 1120. Position 1 is the top
    // and 0 the bottom, so scrolling 180 down leaves 1 - 180 / 1120, about 0.84.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 180.0f / 1120.0f, 1e-4f);

    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 1120.0f, 0.01f);
    scroll->SetVerticalNormalizedPosition(-3.0f);  // kept to the end
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);

    // Dragged past the end, the content follows less than the finger and springs back.
    Down({540, 1000});
    for (int y = 1020; y <= 1400; y += 20)
        MoveTo({540, static_cast<float>(y)});
    const float stretched = scroll->content->anchoredPosition.y;
    // The finger travels 400 units from an end position of 1120. The content has to move past 1120
    // but stay short of 1520, where it would be if it followed the finger fully.
    EXPECT_GT(stretched, 1120.0f);
    EXPECT_LT(stretched, 1120.0f + 400.0f);
    Up();
    Frames(60);
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 1120.0f, 0.5f);
}

TEST_F(EventTest, OnADenseScreenATapInAScrollAreaMayWobbleMorePixels) {
    ScrollRect* scroll = CreateScrollView(root(), "List", {600, 600});
    scroll->inertia = false;
    int clicks = 0;
    for (int i = 0; i < 10; ++i)
        CreateButton(&scroll->content->transform(), "Item", "Item", {500, 150})
            ->onClick.AddListener([&] { ++clicks; });
    Frames(2);
    Input::Of(world).SetPixelsPerPoint(2.0f);  // 10 points of slop are 20 pixels
    // Each row: how far the finger wobbles (canvas units; two to a pixel), and whether the
    // press is still a tap.
    const struct {
        float wobble;
        bool tap;
    } cases[] = {{16, true}, {36, true}, {44, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wobble);
        const int before = clicks;
        Down({540, 1100});
        MoveTo({540, 1100 + c.wobble});
        Up();
        EXPECT_EQ(clicks - before, c.tap ? 1 : 0);
        scroll->SetVerticalNormalizedPosition(1.0f);
        Frames(1);
    }
}

TEST_F(EventTest, SwitchingInputOffDropsThePressUnderWay) {
    Probe* p = ProbeAt(root(), {540, 960}, {400, 400});
    PointerInputModule* module = eventSystem->GetInputModules().at(0);
    EXPECT_EQ(EventSystem::current(), eventSystem);
    EXPECT_EQ(eventSystem->currentInputModule(), module);

    Down({540, 960});
    MoveTo({540, 1000});
    // Switching the module off in mid-drag ends the press with a cancelled up and end. The finger
    // stays down throughout, and the moves and the lift after switching on again must not revive
    // that press.
    module->SetEnabled(false);
    EXPECT_EQ(eventSystem->currentInputModule(), nullptr);
    MoveTo({540, 1040});
    module->SetEnabled(true);
    MoveTo({540, 1080});
    Up();
    EXPECT_EQ(p->events, (Events{"down", "begin", "drag", "up(canceled)", "end(canceled)"}))
        << "the dropped press never clicks, even when lifted with input back on";

    p->events.clear();
    Down({540, 960});
    eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    // The event system goes off and on again with no frame between, and the press is still
    // cancelled. No drag had begun, so there is an up but no end.
    eventSystem->SetEnabled(true);
    Up();
    EXPECT_EQ(p->events, (Events{"down", "up(canceled)"}));

    p->events.clear();
    Tap({540, 960});
    EXPECT_EQ(p->events, (Events{"down", "up", "click"})) << "the next press works as ever";
}

TEST_F(EventTest, AScreenThatAppearsUnderAFingerTakesNoPressFromIt) {
    eventSystem->freshControlSeconds = 0.1f;
    int clicks = 0;
    Button* button = CreateButton(root(), "Home", "Home", {400, 200});
    button->onClick.AddListener([&] { ++clicks; });
    button->gameObject().SetActive(false);
    Frames(1);

    // Steering when the screen comes up: the finger went down on what was there before.
    Down({540, 960});
    MoveTo({560, 960});
    button->gameObject().SetActive(true);
    MoveTo({540, 960});
    Frames(20);
    Up();
    // A tap landing as the screen appears was aimed at the old one.
    button->gameObject().SetActive(false);
    Frames(1);
    button->gameObject().SetActive(true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);

    Frames(6);  // a tenth of a second on screen: a finger now lands on the screen it sees
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, TheTopmostTouchCatcherIsHit) {
    RectTransform* back =
        CreatePanel(root(), "Back", {600, 600})->gameObject().GetComponent<RectTransform>();
    Image* front = CreatePanel(root(), "Front", {200, 200});
    const glm::vec2 centre = Px({540, 960});
    EXPECT_EQ(RaycastTop(world, centre), &front->gameObject()) << "the later sibling is on top";
    EXPECT_EQ(RaycastAll(world, centre),
              (std::vector<GameObject*>{&front->gameObject(), &back->gameObject()}));
    front->raycastTarget = false;
    EXPECT_EQ(RaycastTop(world, centre), &back->gameObject()) << "a graphic that catches nothing";
    front->raycastTarget = true;

    // A child over its parent; then cut away by its parent's mask.
    Image* child = CreatePanel(&back->transform(), "Child", {100, 100});
    child->gameObject().GetComponent<RectTransform>()->anchoredPosition = {280, 0};  // half outside
    const glm::vec2 inside = Px({540 + 260, 960}), outside = Px({540 + 320, 960});
    EXPECT_EQ(RaycastTop(world, inside), &child->gameObject());
    EXPECT_EQ(RaycastTop(world, outside), &child->gameObject());
    back->gameObject().AddComponent<Mask>();
    EXPECT_EQ(RaycastTop(world, inside), &child->gameObject());
    EXPECT_EQ(RaycastTop(world, outside), nullptr) << "masked away, and the mask itself ends there";

    // A canvas sorted higher is on top, whenever it was made.
    Canvas* overlay = CreateCanvas(world, "Overlay", 5);
    Image* cover = CreatePanel(&overlay->transform(), "Cover", {50, 50});
    canvas->sortOrder = 6;
    EXPECT_EQ(RaycastTop(world, centre), &front->gameObject());
    canvas->sortOrder = 0;
    EXPECT_EQ(RaycastTop(world, centre), &cover->gameObject());
    // Drawn before a camera's models, a canvas lies under every canvas drawn after them,
    // whatever its sort order: the pop-up on top of a menu drawn under its models takes the tap.
    overlay->afterCameraDepth = 0.0f;
    overlay->sortOrder = 50;
    EXPECT_EQ(RaycastTop(world, centre), &front->gameObject());
    canvas->afterCameraDepth = -1.0f;
    EXPECT_EQ(RaycastTop(world, centre), &cover->gameObject());
    canvas->afterCameraDepth = overlay->afterCameraDepth = std::numeric_limits<float>::infinity();
    overlay->gameObject().SetActive(false);
    EXPECT_EQ(RaycastTop(world, centre), &front->gameObject());
}

}  // namespace
}  // namespace engine::ui::testing
