#pragma once
// The editor fixture with the field panel of the editor template: the field image with its
// controller under the dialog host's root, set as the editor's field panel; strokes are sent to
// the controller's pointer handlers at the screen points of field positions.

#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "platform/ui/EventSystem.h"
#include "tests/tools/EditorScenes.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/ISlotActionHandler.h"
#include "tools/editor/SampleEditorScene.h"

namespace editor_test {

class FieldScenes : public EditorScenes {
protected:
    // The editor with its field panel, on a board of `width` by `height` slots from (1, 2).
    LevelEditor& MakeEditorWithField() {
        return MakeEditor([this](LevelEditor& made) {
            panel = game::editor::samples::BuildFieldPanel(host->_rootObj);
            made._fieldPanel = panel;
        });
    }
    bool OpenLevel(const platform::Ref<game::LevelDesign>& design) {
        if (!WaitForBoard()) return false;
        editor->ChangeLevel(design, nullptr);
        return WaitForChange();
    }

    game::editor::FieldController& Controller() { return *panel->Controller(); }
    game::Slot* SlotAt(platform::Vector2Int coord) { return Field()->SlotManager()->GetSlot(coord); }
    platform::Vector2 FieldPositionOf(platform::Vector2Int coord, platform::Vector2 offset = {}) {
        const platform::Vector3 p = SlotAt(coord)->transform()->position();
        return {p.x + offset.x, p.y + offset.y};
    }
    platform::PointerEventData Event(platform::Vector2 fieldPosition, bool right) {
        platform::PointerEventData e;
        e.position = Controller().FieldPositionToScreenPoint(fieldPosition);
        e.button = right ? platform::InputButton::Right : platform::InputButton::Left;
        return e;
    }
    void Press(platform::Vector2 at, bool right = false) {
        auto e = Event(at, right);
        Controller().OnPointerDown(e);
    }
    void Drag(platform::Vector2 to, bool right = false) {
        auto e = Event(to, right);
        e.dragging = true;
        Controller().OnDrag(e);
    }
    void Release(platform::Vector2 at, bool right = false) {
        auto e = Event(at, right);
        Controller().OnPointerUp(e);
    }
    float Spacing() {
        auto project = game::Project::Main();
        return project ? project->DistanceBetweenSlots : 1.0f;
    }

    Handle<game::editor::FieldPanel> panel;
};

// Writes every call down as text.
class RecordingHandler : public game::editor::ISlotActionHandler {
public:
    void ApplySlotAction(bool isRemoving, platform::Vector2Int coord) override {
        calls.push_back(platform::Format("slot {0}x{1}{2}", coord.x, coord.y, isRemoving ? " remove" : ""));
    }
    void ApplySlotBorderAction(platform::Vector2Int coord, game::Side side, bool isRemoving) override {
        calls.push_back(platform::Format("border {0}x{1} {2}{3}", coord.x, coord.y, platform::ToString(side),
                                         isRemoving ? " remove" : ""));
    }
    std::vector<std::string> calls;
};

}  // namespace editor_test
