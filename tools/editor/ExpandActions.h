#pragma once
// The expand actions: bee ways, crypts, moving platforms and teleport exits, grown by drags that
// start on a slot already holding them.

#include <optional>
#include <vector>

#include "board/data/LevelExtensionInfo.h"
#include "platform/base/Ref.h"
#include "tools/editor/FieldActions.h"

namespace game {
class MovingFieldData;
class MovingPlatformData;
class SlotSettings;
}  // namespace game

namespace game::editor {

class ExpandBeeAction final : public AbstractExpandAction {
public:
    using AbstractExpandAction::AbstractExpandAction;
    bool IsCompatible() override;
    void ExpandAndConfigure(platform::Vector2Int coord) override;
    void TryRemove(platform::Vector2Int coord) override;

    // Of the ways through a slot, the one edited last, else the first; none for no ways.
    MovingWay* GetWayToConfigure(const std::vector<MovingWay*>& ways) const;

private:
    // Forgets the way edited last when it belongs to another level's record: a level change on
    // the same board keeps the actions.
    void FollowRecord(const platform::Ref<LevelExtensionInfo>& record);

    // The way edited last, so that presses on a slot shared by several ways keep to one way.
    std::optional<MovingWay> _lastModified;
    platform::WeakRef<LevelExtensionInfo> _lastModifiedIn;
};

class ExpandCryptAction final : public AbstractExpandAction {
public:
    using AbstractExpandAction::AbstractExpandAction;
    void ExpandAndConfigure(platform::Vector2Int coord) override;
    void TryRemove(platform::Vector2Int coord) override;
};

class ExpandMovingPlatformAction final : public AbstractExpandAction {
public:
    using AbstractExpandAction::AbstractExpandAction;
    bool IsCompatible() override;
    void ExpandAndConfigure(platform::Vector2Int coord) override;
    void TryRemove(platform::Vector2Int coord) override;

    // Extends the path of `data` to the head position `position`, from the drag's start slot on.
    bool TryAddToPath(platform::Vector2Int position, MovingPlatformData& data,
                      const MovingFieldData& fieldData);
};

class ExpandTeleportAction final : public AbstractExpandAction {
public:
    using AbstractExpandAction::AbstractExpandAction;
    bool IsCompatible() override;
    void ExpandAndConfigure(platform::Vector2Int coord) override;
    void TryRemove(platform::Vector2Int coord) override;

    // The settings of the entrance of the teleport standing on `coord` or leading to it; none
    // when there is no such teleport.
    platform::Ref<SlotSettings> FindTeleportAt(platform::Vector2Int coord) const;
};

}  // namespace game::editor
