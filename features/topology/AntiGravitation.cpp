/*
 * Reads the side each slot's chips fall towards from the level data and hands it to the slots and
 * the board. Setup makes this extension the live one, which the static queries reach through
 * FieldTopology. UpdateContents then gives the active slots their direction and collects the sides
 * in use in _gravityMap.
 */
#include "features/topology/AntiGravitation.h"

#include <algorithm>
#include <optional>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "platform/base/StaticState.h"

namespace game {
namespace {

struct LiveAntiGravitation {
    AntiGravitation* instance = nullptr;
};

LiveAntiGravitation& State() {
    return platform::StaticState<LiveAntiGravitation>::Get();
}

struct SideKey {
    Side side;
    std::string_view key;
};
// The order decides when several sides are true: a set with both Right and Bottom reads Right.
constexpr SideKey SideKeys[] = {
    {Side::Right, "Right"}, {Side::Top, "Top"}, {Side::Left, "Left"}, {Side::Bottom, "Bottom"}};

// The first true side; a missing key reads false and is not added (queries never write).
std::optional<Side> FirstTrueSide(SlotExtension& set) {
    for (const SideKey& entry : SideKeys)
        if (set.HasParameter(entry.key) && set.Item(entry.key)->Bool()) return entry.side;
    return std::nullopt;
}

}  // namespace

AntiGravitation* AntiGravitation::Current() {
    return State().instance;
}

void AntiGravitation::SetLive(AntiGravitation* live) {
    State().instance = live;
    FieldTopology::SetDirections(live);
}

Side AntiGravitation::GetDirection(platform::Vector2Int pos) {
    return FieldTopology::FallDirection(pos);
}

Side AntiGravitation::Direction(platform::Vector2Int pos) {
    LevelExtensionInfo* info = Data().get();
    if (!info) return Side::Bottom;
    platform::Ref<SlotExtension> set = info->Item(pos, false);
    if (!set) return Side::Bottom;
    return FirstTrueSide(*set).value_or(Side::Bottom);
}

bool AntiGravitation::IsDiagonalFallingRestricted() {
    return FieldTopology::IsDiagonalFallingRestricted();
}

bool AntiGravitation::IsRestricted() {
    LevelExtensionInfo* info = Data().get();
    // Asked for with true and used without a null check, unlike the lookups with false, whose
    // result may be null.
    return info && info->Item(DiagonalFallRestrictionKey, true)->Bool();
}

void AntiGravitation::Setup(platform::Ref<LevelExtensionInfo> levelExtensionInfo) {
    // Goes live before the base setup, so that a direction asked for during it already reaches
    // this extension.
    SetLive(this);
    ALevelExtension::Setup(std::move(levelExtensionInfo));
    _initialized = true;
}

void AntiGravitation::UpdateContents() {
    _gravityMap.clear();
    LevelExtensionInfo* info = Data().get();
    if (!info || !info->HasAnySettings()) {
        // A level without settings falls down, so the map gets its sides even when there are no
        // slots to walk.
        _gravityMap.push_back(Side::Bottom);
        if (!IsRestricted()) {
            _gravityMap.push_back(Side::BottomLeft);
            _gravityMap.push_back(Side::BottomRight);
        }
    }
    platform::Ref<game::SlotManager> slots = gameObject() ? SlotManager() : nullptr;
    if (!slots) return;
    for (Slot* slot : slots->GetAllActive()) {
        platform::Ref<SlotExtension> set = info ? info->Item(slot->Coord(), false) : nullptr;
        UpdateSlotGravity(slot, set.get());
    }
}

void AntiGravitation::UpdateSlotGravity(Slot* slot, SlotExtension* info) {
    if (!slot) return;
    if (info) {
        if (std::optional<Side> side = FirstTrueSide(*info)) SetFallDirection(slot, *side);
    } else {
        SetFallDirection(slot, Side::Bottom);
    }
    // Run after each slot, so the list does not grow with the size of the field.
    DistinctGravityMap();
}

// Adds the side and, unless restricted, its neighbouring diagonals. Duplicates are left for
// DistinctGravityMap, which a direct caller does not get.
void AntiGravitation::SetFallDirection(Slot* slot, Side side) {
    _gravityMap.push_back(side);
    if (!IsRestricted())
        for (Side diagonal : SideExtension::Adjacent(side)) _gravityMap.push_back(diagonal);
    if (slot && slot->FallPath) slot->FallPath->SetFallDirection(side);
}

void AntiGravitation::DistinctGravityMap() {
    std::vector<Side> distinct;
    // The first occurrence keeps its place: Bottom, Left, Bottom becomes Bottom, Left.
    for (Side side : _gravityMap)
        if (std::find(distinct.begin(), distinct.end(), side) == distinct.end()) distinct.push_back(side);
    _gravityMap = std::move(distinct);
}

void AntiGravitation::OnKill() {
    _gravityMap.clear();
    // Another extension may have gone live since; the late end of this one must not unhook it.
    if (Current() == this) SetLive(nullptr);
    set_Data(nullptr);
    ALevelExtension::OnKill();
}

void AntiGravitation::OnDestroy() {
    if (Current() == this) SetLive(nullptr);
    ALevelExtension::OnDestroy();
}

}  // namespace game
