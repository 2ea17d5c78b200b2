// The editor field's pointer input over a real board: strokes become slot and border actions for
// the current handler, the field camera and texture, the two modes, and borrowing the field.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/session/FieldAssistant.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectLayout.h"
#include "tests/tools/FieldInput.h"
#include "tools/editor/FieldDesign.h"

namespace editor_test {
namespace {

using game::editor::ISlotActionHandlerExtension;
using platform::Vector2;
using platform::Vector2Int;
using Strings = std::vector<std::string>;

class FieldInput : public FieldScenes {
protected:
    // The scenes are registered before the editor is made, and OpenLevel waits for the board
    // before it changes the level. A failed assertion here keeps the test body from running, so
    // the cases can use the controller unchecked.
    void SetUp() override {
        FieldScenes::SetUp();
        RegisterBoardScenes(true, false);
        MakeEditorWithField();
        ASSERT_TRUE(OpenLevel(Design("A", "Match3SwapRule", 10, 6)));
    }
};

TEST_F(FieldInput, TheFieldCameraRendersTheBoardIntoATextureOfTheImagesSize) {
    auto& field = Controller();
    ASSERT_TRUE(field.Field());
    EXPECT_EQ(field.CurrentActionHandler(), field.Field()) << "the field design takes the strokes";
    EXPECT_EQ(field.Assistant().Get(), Field());
    ASSERT_TRUE(field.ViewRoot());
    EXPECT_EQ(field.ViewRoot()->gameObject()->name(), "ViewRoot");

    auto cam = field.FieldCamera();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->gameObject()->name(), "fieldCam");
    EXPECT_EQ(cam->transform()->parent(), Field()->SceneFolder()->parent());
    EXPECT_EQ(cam->transform()->localPosition(), platform::Vector3(6.0f, 4.5f, -2.0f));
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->nearClipPlane, 0.0f);
    auto tex = field.FieldTexture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(cam->targetTexture, tex);
    EXPECT_EQ(panel->Controller()->_img->texture, tex);
    EXPECT_EQ(tex->width(), 1235);
    EXPECT_EQ(tex->height(), 935);
    EXPECT_EQ(tex->depth(), 16);
    // 12.35 wide at the texture's aspect: the view is the field's 12.35 by 9.35.
    EXPECT_NEAR(cam->orthographicSize, 9.35f / 2.0f, 1e-4f);

    // Every slot of the board is seen through the image, and the way back finds it.
    auto* rect = static_cast<platform::RectTransform*>(field._img->transform());
    // Slot position to screen point and back again must end at the same slot, for the corner slots
    // as well, so an error in scale or offset between camera, texture and image shows at the edges
    // first.
    for (game::Slot* slot : Field()->SlotManager()->GetAll()) {
        const Vector2 screen = field.FieldPositionToScreenPoint(FieldPositionOf(slot->Coord()));
        EXPECT_TRUE(platform::RectTransformUtility::RectangleContainsScreenPoint(*rect, screen)) << slot->Coord().x << "x" << slot->Coord().y;
        platform::PointerEventData e;
        e.position = screen;
        EXPECT_EQ(field.GetSlotUnder(e).Get(), slot);
    }
}

TEST_F(FieldInput, TestModeHidesTheOverlayAndSwitchesTheCameraOff) {
    auto& field = Controller();
    editor->ToggleDesignMode();
    runtime->Step();
    EXPECT_FALSE(editor->IsDesignMode());
    EXPECT_FALSE(field.ViewRoot()->gameObject()->activeSelf());
    EXPECT_FALSE(field.FieldCamera()->enabled());
    // The handler is called directly while the editor itself is still in test mode, so this covers
    // the field's own reaction and not the editor's switch.
    field.EditorModeChangedHandler(true);
    EXPECT_TRUE(field.ViewRoot()->gameObject()->activeSelf());
    EXPECT_TRUE(field.FieldCamera()->enabled());
}

TEST_F(FieldInput, StrokesBecomeSlotAndBorderActions) {
    RecordingHandler recorder;
    ISlotActionHandlerExtension::InterceptSlotAction(&recorder);
    ASSERT_EQ(Controller().CurrentActionHandler(), &recorder);
    // Offsets are given as parts of the slot distance, so a threshold such as half the spacing is
    // crossed whatever the project's value is.
    const float d = Spacing();

    struct Step {
        enum Kind { Press, Drag, Release } kind;
        Vector2Int slot;
        Vector2 offset;
        bool right = false;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        Strings calls;
    };
    const Vector2 off{-4.0f * d, -4.0f * d};  // from (0, 0): well outside every slot
    // A stroke starts only from a press on a slot. Moving 0.4 of the spacing stays in the slot and
    // sends nothing; 0.8 below slot (3, 0) passes the half-way mark with no slot beyond, so the
    // border is sent alone and the later drag over (4, 0) is ignored. Where a neighbour is
    // entered, the border of the slot left comes before the slot entered.
    const std::vector<Case> cases = {
        {"a press outside the board sends nothing, nor does its drag",
         {{Step::Press, {0, 0}, off}, {Step::Drag, {3, 3}, {}}, {Step::Drag, {4, 3}, {}}, {Step::Release, {4, 3}, {}}},
         {}},
        {"a drag to the right neighbour: the border it left, then the slot it entered",
         {{Step::Press, {3, 3}, {}}, {Step::Drag, {3, 3}, {0.2f * d, 0.1f}}, {Step::Drag, {4, 3}, {}}, {Step::Release, {4, 3}, {}}},
         {"slot 3x3", "border 3x3 Right", "slot 4x3"}},
        {"a quick drag to the diagonal neighbour crosses a slanted side",
         {{Step::Press, {3, 3}, {}}, {Step::Drag, {4, 4}, {}}, {Step::Release, {4, 4}, {}}},
         {"slot 3x3", "border 3x3 TopRight", "slot 4x4"}},
        {"off the board downwards beyond half the spacing: Bottom, and the stroke ends",
         {{Step::Press, {3, 0}, {}}, {Step::Drag, {3, 0}, {0.0f, -0.8f * d}}, {Step::Drag, {4, 0}, {}}, {Step::Release, {4, 0}, {}}},
         {"slot 3x0", "border 3x0 Bottom"}},
        {"the right button removes in the press and in the drag",
         {{Step::Press, {5, 5}, {}, true}, {Step::Drag, {6, 5}, {}, true}, {Step::Drag, {6, 4}, {}, true}, {Step::Release, {6, 4}, {}, true}},
         {"slot 5x5 remove", "border 5x5 Right remove", "slot 6x5 remove", "border 6x5 Bottom remove", "slot 6x4 remove"}},
        {"a drag back and forth inside one slot sends nothing more",
         {{Step::Press, {2, 2}, {}}, {Step::Drag, {2, 2}, {0.4f * d, 0.4f * d}}, {Step::Drag, {2, 2}, {-0.4f * d, 0.0f}}, {Step::Release, {2, 2}, {}}},
         {"slot 2x2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.calls.clear();
        for (const Step& step : c.steps) {
            const Vector2 at = FieldPositionOf(step.slot, step.offset);
            switch (step.kind) {
                case Step::Press: Press(at, step.right); break;
                case Step::Drag: Drag(at, step.right); break;
                case Step::Release: Release(at, step.right); break;
            }
        }
        EXPECT_EQ(recorder.calls, c.calls);
        // This also holds for a press that never started a stroke and for one that ended off the
        // board.
        EXPECT_FALSE(Controller().StartDragSlot()) << "a release ends the stroke";
    }
    // The recorder is a local object and the controller holds a pointer to it, so the field is
    // given back before it goes out of scope.
    ISlotActionHandlerExtension::ReturnSlotAction(&recorder);
}

TEST_F(FieldInput, AnExpandActionMovesTheStartSlotAndTheStrokeGoesOn) {
    RecordingHandler recorder;
    Controller().InterceptSlotAction(&recorder);
    Press(FieldPositionOf({3, 3}));
    EXPECT_EQ(Controller().StartDragSlot().Get(), SlotAt({3, 3}));
    // Called while the button is still down: the start slot changes without a release or a new
    // press.
    Controller().RestartDragging({4, 3});
    EXPECT_EQ(Controller().StartDragSlot().Get(), SlotAt({4, 3}));
    Drag(FieldPositionOf({3, 4}));
    // The border reported is that of (3, 3), where the pointer was pressed, although the start
    // slot is by now (4, 3).
    EXPECT_EQ(recorder.calls, (Strings{"slot 3x3", "border 3x3 Top", "slot 3x4"}));
}

// Borrowing panels take the field when shown and give it back when hidden.
class BorrowingPanel : public platform::Behaviour, public game::editor::ISlotActionHandler {
public:
    // The loan follows the component's enabled state, so a destroyed panel returns the field as
    // well: destroying it disables it first.
    void OnEnable() override { ISlotActionHandlerExtension::InterceptSlotAction(this); }
    void OnDisable() override { ISlotActionHandlerExtension::ReturnSlotAction(this); }
    void ApplySlotAction(bool, Vector2Int coord) override { clicks.push_back(coord); }
    void ApplySlotBorderAction(Vector2Int, game::Side, bool) override {}
    std::vector<Vector2Int> clicks;
};

TEST_F(FieldInput, APanelGoingAwayLateDoesNotTakeTheFieldFromTheOneThatReplacedIt) {
    auto first = GameObject::Create("BoxContents")->AddComponent<BorrowingPanel>();
    runtime->Step();
    EXPECT_EQ(Controller().CurrentActionHandler(), static_cast<game::editor::ISlotActionHandler*>(first.Get()));

    // In one frame the first panel is destroyed (its disable runs at the end of the phase) and
    // the next one is shown.
    platform::Object::Destroy(Handle<platform::Object>(first->gameObject()));
    // The second panel borrows while the first still holds the field, so the order of calls is
    // intercept, intercept, return: the late return comes from a panel that is no longer the
    // handler.
    auto second = GameObject::Create("EscapeSettings")->AddComponent<BorrowingPanel>();
    EXPECT_TRUE(first) << "the first panel is still there when the second borrows";
    // The step carries out the destruction, and with it the first panel's return, which must leave
    // the second in place.
    runtime->Step();
    EXPECT_FALSE(first);
    ASSERT_EQ(Controller().CurrentActionHandler(), static_cast<game::editor::ISlotActionHandler*>(second.Get()));
    Press(FieldPositionOf({2, 3}));
    Release(FieldPositionOf({2, 3}));
    EXPECT_EQ(second->clicks, (std::vector<Vector2Int>{Vector2Int{2, 3}}));

    // The holder's own return gives the field back to the field design.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Controller().CurrentActionHandler(), Controller().Field());
}

}  // namespace
}  // namespace editor_test
