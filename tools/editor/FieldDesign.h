#pragma once
// The edit model of the editor's board: every stroke on the field arrives here as a slot action
// or a border action, is decided by the palette's active mechanic, written into the editor's
// design, mirrored in the board's slot-settings map, rebuilt on the board, redrawn in the
// overlay and announced to the editor.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/data/SlotSettings.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"
#include "tools/editor/FieldActions.h"
#include "tools/editor/ISlotActionHandler.h"

namespace game {
class ALevelExtension;
class ASlotContent;
class BeeExtension;
class FieldAssistant;
class LevelDesign;
class MovingFieldExtension;
class SlotManager;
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

    // Takes the new board scene's field assistant; the overlay is made the first time.
    void UpdateSceneData(platform::Handle<FieldAssistant> assistant);
    // Refills the slot-settings map from `design` (may be none) and redraws the overlay.
    void UpdateSlotsData(const platform::Ref<LevelDesign>& design);
    void UpdateInfo();
    FieldInfo* Info() const { return _fieldInfo.get(); }

    // Expand and border actions by mechanic name.
    const std::map<std::string, std::unique_ptr<AbstractExpandAction>>& ExpandActions() const {
        return _expandableExtensions;
    }
    const std::map<std::string, std::unique_ptr<AbstractBorderAction>>& BorderActions() const {
        return _borderExtensions;
    }

    void ApplySlotAction(bool isRemoving, platform::Vector2Int coord) override;
    void ApplySlotBorderAction(platform::Vector2Int coord, Side side, bool isRemoving) override;

    // The first live extension whose object name is `name`; none for an empty name.
    platform::Handle<ALevelExtension> GetExtension(const std::string& name) const;
    // Adds a record named after the template to the design and sets up its live extension; none
    // when the board has no such template.
    platform::Handle<ALevelExtension> AddExtension(platform::Handle<ALevelExtension> extension);
    // Rebuilds the slot on the board, then redraws its overlay and announces the change.
    void UpdateSlot(platform::Vector2Int coord);
    void AddNewSlot(platform::Vector2Int coord);
    void RemoveSlot(platform::Vector2Int coord);
    // Every content out, last first, then the bee ways through the slot.
    void ClearSlot(const platform::Ref<SlotSettings>& settings);
    bool RemoveContent(const platform::Ref<SlotSettings>& settings, const platform::Ref<SlotContent>& content);
    // Drops what the extensions hold for a slot that is removed or replaced.
    void UpdateExtensionsIn(platform::Vector2Int coord);
    void RemoveFromExtensions(platform::Vector2Int pos);
    bool TryApplyForMovingField(platform::Vector2Int coord, bool isRemoving);

    // Content placement on one existing slot.
    bool TryAddMechanic(platform::Vector2Int coord);
    bool TryRemoveMechanic(platform::Vector2Int coord);
    bool TryApplyForRectangularContent(platform::Vector2Int coord, bool isRemoving);
    bool TryAddNewSlotContent(const platform::Ref<SlotSettings>& slot);
    bool TryRepaintContent(platform::Ref<SlotContent> coloredContent, const platform::Ref<SlotSettings>& settings);
    bool ChangeContent(ASlotContent* currentMechanic, const platform::Ref<SlotContent>& content);
    // A new entry for the template as the palette's active entry paints it.
    platform::Ref<SlotContent> CreateSlotContent(ASlotContent* content, SlotContent::Type type) const;
    // Nothing is placed on the first or last slot of a bee way.
    bool IsPlacementRestricted(platform::Vector2Int coord) const;
    bool TryClearSlotsForBlock(bool canItContainChip, const std::vector<platform::Vector2Int>& positions);

    // The slots an entry covers from its head: a missing or 0 size is one slot.
    static std::vector<platform::Vector2Int> Footprint(platform::Vector2Int head, const SlotContent& content);

private:
    platform::Ref<LevelDesign> Design() const;
    platform::Ref<SlotManager> Slots() const;
    MovingFieldExtension* MovingField() const;
    BeeExtension* Bees() const;
    bool IsUnderPlatform(platform::Vector2Int coord) const;
    void RefreshInfo(platform::Vector2Int coord);
    void AnnounceChange();
    void Queue(platform::Vector2Int coord);

    std::map<std::string, std::unique_ptr<AbstractExpandAction>> _expandableExtensions;
    std::map<std::string, std::unique_ptr<AbstractBorderAction>> _borderExtensions;
    platform::Handle<FieldController> _controller;
    platform::Handle<FieldAssistant> _assistant;
    std::unique_ptr<FieldInfo> _fieldInfo;
    std::vector<platform::Vector2Int> _slotsToUpdate;
};

}  // namespace game::editor
