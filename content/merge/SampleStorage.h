#pragma once
// The sample storage: the board element "StorageSlotContent" (one grade) that stores what is dropped
// on it and opens the inventory when tapped, and a builder of the merge scene's inventory with
// its cell views, button, first-cell canvas and cell prices.

#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {
class ContentPool;
class Storage;
}  // namespace game

namespace game::samples {

inline constexpr std::string_view StorageElementName = "StorageSlotContent";
// The gem price of the 6th, 7th and further cells.
inline const std::vector<int> SampleCellPrices = {10, 20, 40};

void RegisterSampleStorage();
// Puts the storage element's template into the pool's template list; the caller refreshes it.
void AddSampleStorage(ContentPool& pool);
// An inventory object with `cellCount` cell views named "Cell0", "Cell1", ..., the first
// `tapCells` of them allowing taps, cell i at world (x0 + i, y0).
platform::Handle<Storage> BuildSampleStorage(int cellCount, int tapCells, float x0, float y0);

}  // namespace game::samples
