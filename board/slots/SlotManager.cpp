/*
 * Keeps two coordinate maps of the board's cells, all of them and the playing ones, and answers
 * lookups, tutorial blocking, counts and extents from them. The neighbour pass reads the full map
 * and writes into each cell's fall path, so the cells have to be added before it runs. Once
 * platforms have moved, both maps are rebuilt from the coordinates the cells now report, and the
 * links are renewed.
 */
#include "board/slots/SlotManager.h"

#include <algorithm>

#include "board/contents/AChip.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"

namespace game {
namespace {

template <class F>
void ForEachCell(F&& f) {
    for (int32_t x = 0; x < SlotManager::Width; ++x)
        for (int32_t y = 0; y < SlotManager::Height; ++y) f(platform::Vector2Int{x, y});
}

// Handles that no longer resolve are left out, so the result can be shorter than the map.
void SlotsOf(const platform::Dictionary<platform::Vector2Int, platform::Handle<Slot>>& map, std::vector<Slot*>& out) {
    out.clear();
    out.reserve(static_cast<size_t>(map.Count()));
    for (const auto& pair : map)
        if (Slot* slot = pair.Value.Get()) out.push_back(slot);
}

std::vector<Slot*> SlotsOf(const platform::Dictionary<platform::Vector2Int, platform::Handle<Slot>>& map) {
    std::vector<Slot*> out;
    SlotsOf(map, out);
    return out;
}

}  // namespace

Slot* SlotManager::GetSlot(platform::Vector2Int coord) const {
    const platform::Handle<Slot>* slot = All.Find(coord);
    return slot ? slot->Get() : nullptr;
}

Slot* SlotManager::GetActiveSlot(platform::Vector2Int coord) const {
    const platform::Handle<Slot>* slot = AllActive.Find(coord);
    return slot ? slot->Get() : nullptr;
}

void SlotManager::AddSlot(platform::Vector2Int coord, Slot* slot) {
    All.Add(coord, platform::Handle<Slot>(slot));
}

void SlotManager::AddActiveSlot(platform::Vector2Int coord, Slot* slot) {
    // Indexing replaces whatever the coordinate held, so activating a cell again does no harm.
    AllActive[coord] = platform::Handle<Slot>(slot);
}

std::vector<Slot*> SlotManager::GetAll() const {
    return SlotsOf(All);
}
std::vector<Slot*> SlotManager::GetAllActive() const {
    return SlotsOf(AllActive);
}
void SlotManager::GetAllActive(std::vector<Slot*>& out) const {
    SlotsOf(AllActive, out);
}

void SlotManager::ClearAllSlots() {
    All.Clear();
    AllActive.Clear();
}

void SlotManager::UpdateNeighbours() {
    for (Slot* slot : GetAll()) UpdateNeighboursFor(slot);
}

void SlotManager::UpdateNeighboursFor(Slot* slot) {
    if (!slot || !slot->FallPath) return;
    FallPath& path = *slot->FallPath;
    path.ClearNear();
    // The lookup goes through All, so inactive cells are linked too; a coordinate with no cell
    // gives a null link.
    for (Side side : SideExtension::AllSides) path.SetNear(side, GetSlot(Utils::WithSide(slot->Coord(), side)));
    path.SetNear(Side::Null, nullptr);
}

// The map keys are still the old ones here, while carried cells already report new coordinates.
// Say a carried cell filed under (3,4) now reports (4,4), where the one idle cell lies: the
// carried cell is refiled at (4,4) and the idle one is given the vacated (3,4).
void SlotManager::UpdateMovedField() {
    platform::Dictionary<platform::Vector2Int, platform::Handle<Slot>> moved;
    std::vector<Slot*> spare;
    ForEachCell([&](platform::Vector2Int coord) {
        Slot* slot = GetSlot(coord);
        if (!slot) return;
        if (slot->IsActiveSlot || slot->ParentPlatform())
            moved[slot->Coord()] = platform::Handle<Slot>(slot);
        else
            spare.push_back(slot);
    });
    // Must follow the walk above, which finds cells by their old keys.
    ClearAllSlots();
    ForEachCell([&](platform::Vector2Int coord) {
        if (const platform::Handle<Slot>* slot = moved.Find(coord)) {
            All.Add(coord, *slot);
            // A carried cell is indexed as active here even if its own IsActiveSlot is false.
            AllActive[coord] = *slot;
            return;
        }
        if (spare.empty()) return;
        Slot* filler = spare.back();
        spare.pop_back();
        filler->set_Coord(coord);
        All.Add(coord, platform::Handle<Slot>(filler));
    });
    UpdateNeighbours();
}

void SlotManager::BlockAllSlotsForTutor(bool value) {
    for (Slot* slot : GetAll()) slot->IsBlockedByTutor = value;
}

void SlotManager::UnblockForTutorThisColumn(int32_t column) {
    for (Slot* slot : GetAll())
        if (slot->X() == column) slot->IsBlockedByTutor = false;
}

// Counts chips by name, so an empty cell or one without a chip adds nothing.
int32_t SlotManager::CountBonus() const {
    int32_t count = 0;
    for (Slot* slot : GetAll())
        if (AChip* chip = slot->Chip(); chip && chip->name() != "SimpleChip") ++count;
    return count;
}

namespace {
template <class Pick>
int32_t Extreme(const platform::Dictionary<platform::Vector2Int, platform::Handle<Slot>>& map, Pick pick,
                bool max) {
    bool any = false;
    int32_t best = 0;
    for (const auto& pair : map) {
        const int32_t v = pick(pair.Key);
        // The first key seeds the result, so the starting 0 never competes: keys 3 and 5 give a
        // minimum of 3. An empty map gives 0.
        if (!any || (max ? v > best : v < best)) best = v;
        any = true;
    }
    return best;
}
}  // namespace

int32_t SlotManager::GetMaxActiveX() const {
    return Extreme(
        AllActive, [](auto c) { return c.x; }, true);
}
int32_t SlotManager::GetMaxActiveY() const {
    return Extreme(
        AllActive, [](auto c) { return c.y; }, true);
}
int32_t SlotManager::GetMinActiveX() const {
    return Extreme(
        AllActive, [](auto c) { return c.x; }, false);
}
int32_t SlotManager::GetMinActiveY() const {
    return Extreme(
        AllActive, [](auto c) { return c.y; }, false);
}

}  // namespace game
