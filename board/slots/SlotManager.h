#pragma once
// The board's index of slots by grid coordinate: all slots, and the active ones that belong
// to the playing field, both in insertion order.

#include <cstdint>
#include <vector>

#include "board/Fwd.h"
#include "platform/base/Dictionary.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace game {

class SlotManager {
public:
    static constexpr int32_t Width = 12;
    static constexpr int32_t Height = 9;

    platform::Dictionary<platform::Vector2Int, platform::Handle<Slot>> All;
    platform::Dictionary<platform::Vector2Int, platform::Handle<Slot>> AllActive;

    Slot* GetSlot(platform::Vector2Int coord) const;
    Slot* GetActiveSlot(platform::Vector2Int coord) const;
    bool HasSlot(platform::Vector2Int coord) const { return All.ContainsKey(coord); }
    bool HasActiveSlot(platform::Vector2Int coord) const { return AllActive.ContainsKey(coord); }
    // Once per coordinate; the field builder clears the maps first.
    void AddSlot(platform::Vector2Int coord, Slot* slot);
    void AddActiveSlot(platform::Vector2Int coord, Slot* slot);
    void RemoveActiveSlot(platform::Vector2Int coord) { AllActive.Remove(coord); }
    std::vector<Slot*> GetAll() const;
    std::vector<Slot*> GetAllActive() const;
    // The same into `out`, whose room is kept: a pass run every frame allocates nothing.
    void GetAllActive(std::vector<Slot*>& out) const;
    void ClearAllSlots();
    void UpdateNeighbours();
    void UpdateNeighboursFor(Slot* slot);
    // Re-indexes after platforms changed the coordinates of the slots they carry.
    void UpdateMovedField();
    void BlockAllSlotsForTutor(bool value);
    void UnblockForTutorThisColumn(int32_t column);
    int32_t CountBonus() const;
    int32_t GetMaxActiveX() const;
    int32_t GetMaxActiveY() const;
    int32_t GetMinActiveX() const;
    int32_t GetMinActiveY() const;
};

}  // namespace game
