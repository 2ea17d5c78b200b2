#pragma once
// Per-slot fall directions and the field-wide diagonal restriction, read from the level data.
// The board core asks through the static queries, which answer Bottom and "diagonals allowed"
// when the level has no such extension.

#include <string_view>
#include <vector>

#include "board/contents/SlotContents.h"
#include "board/engine/Side.h"
#include "board/slots/FieldTopology.h"
#include "platform/math/VectorInt.h"

namespace game {

class LevelExtensionInfo;
class Slot;
class SlotExtension;

class AntiGravitation : public ALevelExtension, public FallDirections {
public:
    static constexpr std::string_view DiagonalFallRestrictionKey = "DiagonalRestrict";

    // The live extension, none without one.
    static AntiGravitation* Current();

    // Read from the level data on every call, so that an edit shows at once.
    static Side GetDirection(platform::Vector2Int pos);
    static bool IsDiagonalFallingRestricted();
    // This extension's own answers, read from its level data.
    Side Direction(platform::Vector2Int pos) override;
    bool DiagonalFallRestricted() override { return IsRestricted(); }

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
    // Makes the extension the live one for the board too; none clears both.
    static void SetLive(AntiGravitation* live);
    bool IsRestricted();
    void DistinctGravityMap();

    std::vector<Side> _gravityMap;
    bool _initialized = false;
};

}  // namespace game
