#pragma once
// The edit model of the editor's board: every stroke on the field arrives here as a slot action
// or a border action, is decided by the palette's active mechanic, written into the editor's
// design, mirrored in the board's slot-settings map, rebuilt on the board, redrawn in the
// overlay and announced to the editor.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"
#include "tools/editor/ISlotActionHandler.h"

namespace game {
class ALevelExtension;
class FieldAssistant;
class LevelDesign;
class SlotContent;
class SlotSettings;
}  // namespace game

namespace game::editor {

class FieldController;
class FieldInfo;

class FieldDesign : public ISlotActionHandler {
public:
    explicit FieldDesign(platform::Handle<FieldController> controller);
    ~FieldDesign() override;
    FieldDesign(const FieldDesign&) = delete;
    FieldDesign& operator=(const FieldDesign&) = delete;

    // The field design of the editor scene; none before its controller made one.
    static FieldDesign* Instance();
    // The settings of Instance's map at `coord`; none without a slot there.
    static platform::Ref<SlotSettings> GetSlotSettings(platform::Vector2Int coord);

    void UpdateSceneData(platform::Handle<FieldAssistant> assistant);
    // Refills the slot-settings map from `design` (may be none) and redraws the overlay.
    void UpdateSlotsData(const platform::Ref<LevelDesign>& design);
    void UpdateInfo();
    FieldInfo* Info() const { return _fieldInfo.get(); }

    void ApplySlotAction(bool isRemoving, platform::Vector2Int coord) override;
    void ApplySlotBorderAction(platform::Vector2Int coord, Side side, bool isRemoving) override;

    platform::Handle<ALevelExtension> GetExtension(const std::string& name) const;
    platform::Handle<ALevelExtension> AddExtension(platform::Handle<ALevelExtension> extension);
    void UpdateSlot(platform::Vector2Int coord);

private:
    platform::Handle<FieldController> _controller;
    platform::Handle<FieldAssistant> _assistant;
    std::unique_ptr<FieldInfo> _fieldInfo;
    std::vector<platform::Vector2Int> _slotsToUpdate;
};

}  // namespace game::editor
