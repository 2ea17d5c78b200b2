#pragma once
// Where the editor's field sends the designer's strokes: the field design model, unless a
// settings panel has borrowed the field to pick slots of its own.

#include "board/engine/Side.h"
#include "platform/math/VectorInt.h"

namespace game::editor {

class ISlotActionHandler {
public:
    virtual ~ISlotActionHandler() = default;
    // A press on a slot, or the pointer entering another slot during a drag; removing for the
    // right button.
    virtual void ApplySlotAction(bool isRemoving, platform::Vector2Int coord) = 0;
    // During a drag the pointer crossed `side` of the slot at `coord`, the one it came from.
    virtual void ApplySlotBorderAction(platform::Vector2Int coord, Side side, bool isRemoving) = 0;
};

// Borrowing the editor's field and giving it back, through the editor's field controller.
class ISlotActionHandlerExtension {
public:
    static void InterceptSlotAction(ISlotActionHandler* slotHandler);
    // Gives the field back only when `slotHandler` is the one holding it.
    static void ReturnSlotAction(ISlotActionHandler* slotHandler);
};

}  // namespace game::editor
