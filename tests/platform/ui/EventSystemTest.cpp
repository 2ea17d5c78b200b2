/*
 * Drives the UI layer on the fixture's 1000 x 2000 overlay canvas, from anchor arithmetic and
 * canvas scaling up to raycasts, pointer events and button clicks. The layout tests set values on
 * a RectTransform or canvas and read rects back at once, while the pointer tests queue scripted
 * input and step the runtime until it has played out. Probe components write what they hear into a
 * log owned by the test, so one comparison checks both which events came and in what order. The
 * centre of the screen, (500, 1000), is where the parentless positions of most elements land,
 * hence its use as the tap point.
 */
#include <functional>
#include <algorithm>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Widgets.h"

namespace platform::uitest {
namespace {

using Lines = std::vector<std::string>;

// Appends "object.event" to the log for each pointer and drag event it receives. It holds a plain
// pointer to that log, so the log must outlive the component. Because it implements all the
// handler interfaces, an object with a Probe can end the bubbling of each of these events.
class Probe final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
                    public IPointerEnterHandler, public IPointerExitHandler, public IBeginDragHandler, public IDragHandler,
                    public IEndDragHandler {
public:
    explicit Probe(Lines* log) : log_(log) {}
    Probe(const Probe&) = default;
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    // The pointer id goes into the entry, so a test can tell that the click came from the pointer
    // it scripted.
    void OnPointerClick(PointerEventData& e) override { Add("click@" + std::to_string(e.pointerId)); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }

private:
    void Add(const std::string& s) { log_->push_back(gameObject()->name() + "." + s); }
    Lines* log_;
};

class EventSystemTest : public UiFixture {};

// The size is the parent's size times the anchor span, plus sizeDelta, and the rect starts at
// minus pivot times size. The local position is the point between the anchors picked by the pivot,
// plus anchoredPosition. In the last case the width is 400 x 0.5 + 20 = 220 and x is -0.2 x 220 =
// -44. Its anchors lie at -100 and 100, so the pivot picks -60, and adding 10 gives -50.
TEST_F(EventSystemTest, StretchedAnchorsFollowTheEngineFormulas) {
    auto panel = Element("panel", canvasObject->transform(), {0, 0}, {400, 600}, false);
    auto child = Element("child", panel->transform(), {0, 0}, {0, 0}, false);
    RectTransform& c = Rt(child);
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;
        Vector2 localPosition;
    };
    const Case cases[] = {
        // stretched both ways with 10-unit margins: offsetMin (10, 10), offsetMax (-10, -10)
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -290, 380, 580}, {0, 0}},
        // stretched across the top, 50 high, pivot at the top edge
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 50}, {-200, -50, 400, 50}, {0, 295}},
        // a corner anchor, pivot bottom-left
        {{1, 0}, {1, 0}, {0, 0}, {-100, 20}, {80, 40}, {0, 0, 80, 40}, {100, -280}},
        // stretched horizontally with a shifted pivot
        {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.2f, 0.5f}, {10, 0}, {20, 30}, {-44, -15, 220, 30}, {-50, 0}},
    };
    // One child serves all cases, so each pass sets all five inputs and nothing carries over from
    // the case before.
    for (const Case& k : cases) {
        c.anchorMin = k.anchorMin;
        c.anchorMax = k.anchorMax;
        c.pivot = k.pivot;
        c.anchoredPosition = k.anchoredPosition;
        c.sizeDelta = k.sizeDelta;
        const Rect r = RectLayout::GetRect(c);
        EXPECT_NEAR(r.x, k.rect.x, 1e-4f);
        EXPECT_NEAR(r.y, k.rect.y, 1e-4f);
        EXPECT_NEAR(r.width, k.rect.width, 1e-4f);
        EXPECT_NEAR(r.height, k.rect.height, 1e-4f);
        EXPECT_EQ(RectLayout::LocalPositionFromAnchors(c), k.localPosition);
    }
    // Offsets of the first case, and setting them back.
    c.anchorMin = {0, 0};
    c.anchorMax = {1, 1};
    c.pivot = {0.5f, 0.5f};
    c.anchoredPosition = {0, 0};
    c.sizeDelta = {-20, -20};
    // offsetMin is anchoredPosition minus pivot times sizeDelta: 0 - 0.5 x -20 = 10. offsetMax
    // adds the remaining part of the pivot instead: 0 + 0.5 x -20 = -10.
    EXPECT_EQ(c.offsetMin(), Vector2(10, 10));
    EXPECT_EQ(c.offsetMax(), Vector2(-10, -10));
    // Moving one corner must leave the other in place, so both sizeDelta and anchoredPosition have
    // to change: here to (-10, -40) and (-5, 10).
    RectLayout::SetOffsetMin(c, {0, 30});
    EXPECT_EQ(c.offsetMin(), Vector2(0, 30));
    EXPECT_EQ(c.offsetMax(), Vector2(-10, -10));
}

TEST_F(EventSystemTest, OverlayCanvasIsTheScreenAndCornersArePixels) {
    auto go = Element("button", canvasObject->transform(), {100, -200}, {200, 100});
    // Corner 0 is the bottom left and corner 2 the top right, with y growing upwards.
    const auto corners = RectLayout::GetWorldCorners(Rt(go));
    EXPECT_EQ(corners[0], Vector3(500, 750, 0));  // centre (600, 800) minus half the size
    EXPECT_EQ(corners[2], Vector3(700, 850, 0));
    canvas->scaleFactor = 2.0f;
    // No frame is stepped in this test, so the canvas update is forced before the corners are read
    // again.
    Canvas::ForceUpdateCanvases();
    // Centre (500 + 2 x 100, 1000 - 2 x 200), half size 2 x (100, 50).
    EXPECT_EQ(RectLayout::GetWorldCorners(Rt(go))[0], Vector3(500, 500, 0));
}

TEST_F(EventSystemTest, CanvasScalerSizesTheRootCanvasByTheReferenceResolution) {
    struct Case {
        int width, height;
        float match;
        float factor;
    };
    // Reference 500 x 1000: a factor of 2 ^ lerp(log2(w / 500), log2(h / 1000), match).
    const Case cases[] = {
        {1000, 2000, 0.0f, 2.0f},
        {1000, 2000, 1.0f, 2.0f},
        {1000, 4000, 0.0f, 2.0f},  // width only
        {1000, 4000, 1.0f, 4.0f},  // height only
        {1000, 4000, 0.5f, 2.8284271f},
        {250, 1000, 0.5f, 0.70710677f},
    };
    auto scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {500, 1000};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
        // The screen size and the match are both inputs of the scaler, so they are set before the
        // update that computes the factor.
        Screen::Set(c.width, c.height);
        scaler->matchWidthOrHeight = c.match;
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor, c.factor, 1e-5f);
        const Rect r = RectLayout::GetRect(Rt(canvasObject));
        EXPECT_NEAR(r.width * c.factor, static_cast<float>(c.width), 1e-2f) << "the canvas spans the screen";
        EXPECT_NEAR(r.height * c.factor, static_cast<float>(c.height), 1e-2f);
    }
    scaler->set_enabled(false);  // a disabled scaler leaves the factor as it is
    // An enabled scaler would give 2 for this size; the expected 0.707 is what the last case left
    // behind.
    Screen::Set(1000, 2000);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor, 0.70710677f, 1e-5f);
}

// Hits are ordered by canvas sorting order first, then within a canvas with later siblings in
// front. The label is under the point too, but is in none of the lists because its raycastTarget
// is off.
TEST_F(EventSystemTest, RaycastTopMostFirstAndBlockingGroups) {
    auto back = Element("back", canvasObject->transform(), {0, 0}, {600, 600});
    auto front = Element("front", canvasObject->transform(), {0, 0}, {200, 200});
    auto text = Element("label", front->transform(), {0, 0}, {100, 50}, false);
    text->AddComponent<TextLabel>()->raycastTarget = false;
    // A second overlay canvas sorted above.
    auto popupCanvas = GameObject::Create("Popup", TransformKind::Rect);
    auto pc = popupCanvas->AddComponent<Canvas>();
    pc->sortingOrder = 5;
    popupCanvas->AddComponent<GraphicRaycaster>();
    Element("popup", popupCanvas->transform(), {0, 0}, {300, 300});
    auto group = popupCanvas->AddComponent<CanvasGroup>();

    auto names = [&](Vector2 p) {
        std::vector<std::string> out;
        for (const RaycastResult& r : EventSystem::current()->RaycastAll(p)) out.push_back(r.gameObject->name());
        return out;
    };
    const Vector2 centre{500, 1000};
    EXPECT_EQ(names(centre), (std::vector<std::string>{"popup", "front", "back"}));
    // The group sits on the popup's canvas object, so it takes the popup image below it out of the
    // hits without hiding it.
    group->blocksRaycasts = false;
    EXPECT_EQ(names(centre), (std::vector<std::string>{"front", "back"}));
    group->blocksRaycasts = true;
    pc->sortingOrder = -1;
    EXPECT_EQ(names(centre), (std::vector<std::string>{"front", "back", "popup"}));
    // Two ways out of the hits: front is made inactive, while back stays active and only its image
    // stops being a target.
    front->SetActive(false);
    back->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(names(centre), (std::vector<std::string>{"popup"}));
    // The popup covers x from 350 to 650 and y from 850 to 1150, so this point misses it.
    EXPECT_EQ(names({100, 100}), std::vector<std::string>{});
    popupCanvas->GetComponent<GraphicRaycaster>()->set_enabled(false);
    EXPECT_EQ(names(centre), std::vector<std::string>{});
}

TEST_F(EventSystemTest, TapClicksAndEventsBubbleToTheHandler) {
    Lines log;
    auto button = Element("button", canvasObject->transform(), {0, 0}, {300, 300});
    button->AddComponent<Probe>(&log);
    auto icon = Element("icon", button->transform(), {0, 0}, {100, 100});  // no handler: bubbles up
    InputScript::Tap({500, 1000}, 3);
    rt.StepFrames(3);
    // The icon is hit, but the button hears the events as the nearest ancestor with handlers. The
    // exit comes last, once the touch has ended.
    EXPECT_EQ(log, (Lines{"button.enter", "button.down", "button.up", "button.click@3", "button.exit"}));
    // The raycast record keeps the object that was hit, not the one that handled the events.
    EXPECT_EQ(EventSystem::current()->LastRaycast(3).gameObject, icon);
}

// Pointer handlers that destroy the object under the pointer, or feed pointers of their own
// (enough to move the pointers' records), in the middle of a press.
class Disruptor final : public Behaviour, public IPointerDownHandler {
public:
    // Receives the component itself, so that a test can destroy its object from inside the call.
    std::function<void(Disruptor&)> onDown;
    void OnPointerDown(PointerEventData&) override {
        if (onDown) onDown(*this);
    }
};

// The area's log has neither down nor up, because the button's Disruptor takes the press. The
// button has no click handler, so in the second case the click is passed up to the area.
TEST_F(EventSystemTest, APressGoesOnWhenItsHandlerDestroysItsObjectOrFeedsOtherPointers) {
    struct Case {
        const char* name;
        bool destroys;
        Lines heard;
    };
    const Case cases[] = {
        // The press lost its object: no click, but the area above it still hears the exit.
        {"destroys the object under the pointer", true, {"area.enter", "area.exit"}},
        {"feeds 32 other pointers", false, {"area.enter", "area.click@7", "area.exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines log;
        auto area = Element("area", canvasObject->transform(), {0, 0}, {300, 300});
        area->AddComponent<Probe>(&log);
        auto button = Element("button", area->transform(), {0, 0}, {100, 100});
        auto disruptor = button->AddComponent<Disruptor>();
        disruptor->onDown = [&c](Disruptor& self) {
            if (c.destroys) {
                // The handler's own component goes away here, so the lambda returns at once and
                // does not touch self again.
                Object::DestroyImmediate(self.gameObject());
                return;
            }
            // The ids 100 to 131 differ from the tapping pointer's 7, so these are new pointers.
            // At (0, 0) they lie outside the area and add nothing to its log.
            for (int32_t id = 100; id < 132; ++id) EventSystem::current()->ProcessPointer(id, {0, 0}, false, false, false);
        };
        InputScript::Tap({500, 1000}, 7);
        rt.StepFrames(3);
        // A handle tests false once its object is destroyed.
        EXPECT_EQ(static_cast<bool>(button), !c.destroys);
        EXPECT_EQ(log, c.heard);
        // The Probe points to this pass's log, so the area must go before the log does. This also
        // clears the spot for the next case's area.
        Object::DestroyImmediate(area);
    }
}

TEST_F(EventSystemTest, DragPastTheThresholdSuppressesTheClick) {
    Lines log;
    auto area = Element("area", canvasObject->transform(), {0, 0}, {800, 800});
    area->AddComponent<Probe>(&log);
    // The 100 units are covered in 4 steps, which show up as four drag entries. Begin precedes the
    // first of them, and the end follows the up with no click between.
    InputScript::Drag({500, 1000}, {500, 1100}, 4);
    rt.StepFrames(8);
    EXPECT_EQ(log, (Lines{"area.enter", "area.down", "area.begin", "area.drag", "area.drag", "area.drag", "area.drag", "area.up",
                          "area.end", "area.exit"}));
}

TEST_F(EventSystemTest, ButtonClickNeedsInteractableAndAGroupThatAllowsIt) {
    auto go = Element("ok", canvasObject->transform(), {0, 0}, {300, 300});
    auto button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Each tap is played to its end before the test changes any state, so a click cannot be
    // counted under the wrong setting.
    auto tap = [&] {
        InputScript::Tap({500, 1000});
        rt.StepFrames(3);
    };
    tap();
    EXPECT_EQ(clicks, 1);
    button->set_interactable(false);
    tap();
    EXPECT_EQ(clicks, 1);
    button->set_interactable(true);
    // The group is on the canvas, an ancestor of the button. The button itself is interactable
    // again, so only the group can stop this tap.
    auto group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    tap();
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    // Submit reaches onClick without a pointer, and raises the count just as a tap does.
    EventSystem::current()->Submit(go);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace platform::uitest
