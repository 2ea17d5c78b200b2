#pragma once
// The sample merge tools "AmplifierTool", "BursterTool", "ChargerTool", "DuplicatorTool" and
// "SettlerTool" (five icons each, sprites "{name}_{n}"), and the effect "ToolApplied" that shows
// a used tool's icon where it was applied.

#include <string_view>
#include <vector>

namespace game {
class ContentPool;
}

namespace game::samples {

inline constexpr std::string_view AmplifierToolName = "AmplifierTool";
inline constexpr std::string_view BursterToolName = "BursterTool";
inline constexpr std::string_view ChargerToolName = "ChargerTool";
inline constexpr std::string_view DuplicatorToolName = "DuplicatorTool";
inline constexpr std::string_view SettlerToolName = "SettlerTool";
inline constexpr std::string_view ToolAppliedEffectName = "ToolApplied";
inline constexpr int ToolIcons = 5;

void RegisterSampleTools();
const std::vector<std::string_view>& SampleToolNames();
// Puts the sample tools and their effect into the pool's template list; the caller refreshes it.
void AddSampleTools(ContentPool& pool);

}  // namespace game::samples
