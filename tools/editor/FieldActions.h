#pragma once
// The two kinds of painting rule that a mechanic can bring along beside the ordinary slot rules:
// expand actions grow a multi-slot thing (a crypt, a platform, a teleport pair, a bee way) from
// the slot pressed, border actions paint on the sides between slots (gravity, walls, curtains,
// octopus fuzes). The field design looks them up by the palette's mechanic name.

#include "board/engine/Side.h"
#include "platform/math/VectorInt.h"

namespace game::editor {

class AbstractExpandAction {
public:
    virtual ~AbstractExpandAction() = default;
    // True when the action took the slot action; the ordinary rules then do not run.
    virtual bool TryApply(bool isRemoving, platform::Vector2Int coord) = 0;
};

class AbstractBorderAction {
public:
    virtual ~AbstractBorderAction() = default;
    // True when the mechanic paints only on borders and the slot action must not run.
    virtual bool DisallowSlotAction(bool isRemoving, platform::Vector2Int coord) = 0;
    // The pointer crossed `side` of the slot at `coord` during a drag.
    virtual void Apply(platform::Vector2Int coord, Side side, bool isRemoving) = 0;
};

}  // namespace game::editor
