#pragma once
// The border actions: gravity, walls, curtain paths and octopus fuzes, painted by drags across
// slot sides.

#include "tools/editor/FieldActions.h"

namespace game {
class Slot;
}

namespace game::editor {

class FieldInfo;

class AntigravitationBorderAction final : public AbstractBorderAction {
public:
    AntigravitationBorderAction(FieldDesign* design, platform::Handle<FieldAssistant> assistant, FieldInfo* fieldInfo);
    void Apply(platform::Vector2Int coord, Side side, bool isRemoving) override;

private:
    FieldInfo* _fieldInfo;
};

class WallsBorderAction final : public AbstractBorderAction {
public:
    WallsBorderAction(FieldDesign* design, platform::Handle<FieldAssistant> assistant);
    void Apply(platform::Vector2Int coord, Side side, bool isRemoving) override;
};

class CurtainsBorderAction final : public AbstractBorderAction {
public:
    CurtainsBorderAction(FieldDesign* design, platform::Handle<FieldController> controller,
                         platform::Handle<FieldAssistant> assistant);
    void Apply(platform::Vector2Int coord, Side side, bool isRemoving) override;
    bool DisallowSlotAction(bool isRemoving, platform::Vector2Int coord) override;
    void Remove(Slot* slot);

private:
    platform::Handle<FieldController> _controller;
};

class OctopusBorderAction final : public AbstractBorderAction {
public:
    OctopusBorderAction(FieldDesign* design, platform::Handle<FieldController> controller,
                        platform::Handle<FieldAssistant> assistant);
    void Apply(platform::Vector2Int coord, Side side, bool isRemoving) override;
    bool DisallowSlotAction(bool isRemoving, platform::Vector2Int coord) override;

private:
    platform::Handle<FieldController> _controller;
};

}  // namespace game::editor
