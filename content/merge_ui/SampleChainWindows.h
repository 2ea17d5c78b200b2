#pragma once
// Sample templates of the merge information screens, each a template of the same name: the chain
// cell "MergeElementInfoItem" (name, background, highlight, icon, number, spawner marks, collect
// and open buttons, separator, net), the chain panel "MergeElementInfoPanel", and the windows
// "MergeItemInfo" (the chain grid of 5 cells a row, production, getters, reward badge, own
// charges and time, event timer), "MergeChestInfo" (production only) and "MergeSpawnerWindow"
// (skeleton with "idle"/"loop"/"exit", icon, name, level, charges and timer lines).

#include <string_view>
#include <vector>

#include "ui/windows/WindowProperties.h"

namespace game {
class InMemoryTermTable;
}

namespace game::samples {

inline constexpr std::string_view MergeElementInfoItemName = "MergeElementInfoItem";
inline constexpr std::string_view MergeElementInfoPanelName = "MergeElementInfoPanel";
inline constexpr std::string_view MergeItemInfoName = "MergeItemInfo";
inline constexpr std::string_view MergeChestInfoName = "MergeChestInfo";
inline constexpr std::string_view MergeSpawnerWindowName = "MergeSpawnerWindow";
inline constexpr int MergeItemInfoCellsPerRow = 5;
// The new-spawner skeleton's animations.
inline constexpr std::string_view SpawnerRestAnimation = "idle";
inline constexpr std::string_view SpawnerLoopAnimation = "loop";
inline constexpr std::string_view SpawnerExitAnimation = "exit";

// Registers the templates (again after a runtime reset).
void RegisterSampleChainWindows();
// The properties of the three windows, to add to a windows configuration.
std::vector<WindowProperties> SampleChainWindowProperties();
// English texts of the keys these screens print: headers, the minute and level words, the
// event end, and the names of the sample chains.
void AddSampleChainWindowTerms(InMemoryTermTable& terms);

}  // namespace game::samples
