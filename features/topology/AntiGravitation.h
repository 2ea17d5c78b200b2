#pragma once
// Per-slot fall directions and the field-wide diagonal restriction, read from the level data.
// The board core asks through the static queries, which answer Bottom and "diagonals allowed"
// when the level has no such extension.

#include <string_view>
#include <vector>

#include "board/contents/SlotContents.h"
#include "board/engine/Side.h"
#include "platform/math/VectorInt.h"

namespace game {

class LevelExtensionInfo;
class Slot;
class SlotExtension;

class AntiGravitation : public ALevelExtension {
public:
    static constexpr std::string_view DiagonalFallRestrictionKey = "DiagonalRestrict";

    // The live extension, none without one.
    static AntiGravitation* Current();

    // Read from the level data on every call, so that an edit shows at once.
    static Side GetDirection(platform::Vector2Int pos);
    static bool IsDiagonalFallingRestricted();

    // The distinct sides chips fall along somewhere on the field, first occurrences first.
    const std::vector<Side>& GravityMap() const { return _gravityMap; }
    bool Initialized() const { return _initialized; }

    void Setup(platform::Ref<LevelExtensionInfo> levelExtensionInfo) override;
    void UpdateContents() override;
    // Without a set the slot falls down; a set with no true side leaves the slot as it is.
    void UpdateSlotGravity(Slot* slot, SlotExtension* info);
    void SetFallDirection(Slot* slot, Side side);

    void OnKill() override;
    void OnDestroy() override;

private:
    bool IsRestricted();
    void DistinctGravityMap();

    std::vector<Side> _gravityMap;
    bool _initialized = false;
};

}  // namespace game
