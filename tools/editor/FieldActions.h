#pragma once
// The two kinds of painting rule that a mechanic can bring along beside the ordinary slot rules:
// expand actions grow a multi-slot thing (a crypt, a platform, a teleport pair, a bee way) from
// the slot pressed, border actions paint on the sides between slots (gravity, walls, curtains,
// octopus fuzes). The field design looks them up by the palette's mechanic name and makes them
// anew for every board scene.

#include "board/engine/Side.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace game {
class FieldAssistant;
}

namespace game::editor {

class FieldController;
class FieldDesign;

class AbstractExpandAction {
public:
    AbstractExpandAction(platform::Handle<FieldController> controller, FieldDesign* design,
                         platform::Handle<FieldAssistant> assistant);
    virtual ~AbstractExpandAction() = default;
    AbstractExpandAction(const AbstractExpandAction&) = delete;
    AbstractExpandAction& operator=(const AbstractExpandAction&) = delete;

    // True when the action took the slot action; the ordinary rules then do not run.
    bool TryApply(bool isRemoving, platform::Vector2Int coord);

    // Whether the press belongs to this mechanic, judged on the slot where the drag began: by
    // default the selected extension takes that slot's current content.
    virtual bool IsCompatible();
    virtual void ExpandAndConfigure(platform::Vector2Int coord) = 0;
    virtual void TryRemove(platform::Vector2Int coord) = 0;

protected:
    platform::Handle<FieldController> _controller;
    FieldDesign* _design;
    platform::Handle<FieldAssistant> _assistant;
};

class AbstractBorderAction {
public:
    AbstractBorderAction(FieldDesign* design, platform::Handle<FieldAssistant> assistant);
    virtual ~AbstractBorderAction() = default;
    AbstractBorderAction(const AbstractBorderAction&) = delete;
    AbstractBorderAction& operator=(const AbstractBorderAction&) = delete;

    // The pointer crossed `side` of the slot at `coord` during a drag.
    virtual void Apply(platform::Vector2Int coord, Side side, bool isRemoving) = 0;
    // True when the slot action on `coord` must not go on to the ordinary rules: a mechanic
    // painted on borders adds and removes nothing by presses.
    virtual bool DisallowSlotAction(bool isRemoving, platform::Vector2Int coord);

protected:
    FieldDesign* _design;
    platform::Handle<FieldAssistant> _assistant;
};

}  // namespace game::editor
