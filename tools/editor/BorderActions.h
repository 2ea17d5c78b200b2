#pragma once
// The border actions: gravity, walls, curtain paths and octopus fuzes, painted by drags across
// slot sides.

#include <optional>
#include <string>
#include <vector>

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
    // The whole curtain on its own slot; on a path slot the path from that slot on.
    void Remove(Slot* slot);

    // A curtain's "coords": empty text is an empty path; none when the text does not read.
    static std::optional<std::vector<platform::Vector2Int>> ReadPath(const std::string& text);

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
