#pragma once
// The sample tools panel of the merge board: the right-hand column "RightPanel" with its five
// tool buttons (each with its own canvas, icon, back, counter, plus sign and armed mark), the
// shop button, the full-screen disarm button and the lesson arrow; the armed-tool effect
// "ToolsActivityEffect" with its camera and texts; the panel object "MergeToolsPanel" holding
// both. Besides them the buy window "BuyToolWindow" and the terms these screens show.

#include <string_view>

#include "platform/scene/Handle.h"

namespace game {
class InMemoryTermTable;
class MergeToolsPanel;
struct WindowsConfig;
}  // namespace game

namespace game::samples {

inline constexpr std::string_view BuyToolWindowName = "BuyToolWindow";
inline constexpr std::string_view ToolsActivityEffectName = "ToolsActivityEffect";

// Builds the panel in the open scene; its tutorial references are left for the scene to set.
platform::Handle<MergeToolsPanel> BuildSampleToolsPanel();
// Registers the buy window's template (again after a runtime reset).
void RegisterSampleToolsWindows();
void AddSampleToolsWindows(WindowsConfig& config);
void AddSampleToolsTerms(InMemoryTermTable& terms);

}  // namespace game::samples
