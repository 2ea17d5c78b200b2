#pragma once
// The sample merge templates, built by C++ builders with designer values: two short chains,
// "BerryElement" (3 grades) merging on into "JamElement" (2 grades), and "ShellElement"
// (2 grades); "RepairToolsElement" (7 grades), whose top grade the first timed order asks for
// while its lesson is not done; the resource "CoinsElement" (2 grades); the covers "CoverElement" and "CoverBox"
// (3 layer objects each); and the merge rule "MergeRule", whose merge list makes two top berries
// into the first jam.

#include <string_view>
#include <vector>

namespace game {
class ContentPool;
}  // namespace game

namespace game::samples {

inline constexpr std::string_view BerryName = "BerryElement";
inline constexpr int BerryGrades = 3;
inline constexpr std::string_view JamName = "JamElement";
inline constexpr int JamGrades = 2;
inline constexpr std::string_view ShellName = "ShellElement";
inline constexpr int ShellGrades = 2;
inline constexpr std::string_view RepairToolsName = "RepairToolsElement";
inline constexpr int RepairToolsGrades = 7;
inline constexpr std::string_view CoinsElementName = "CoinsElement";
inline constexpr std::string_view CoverElementName = "CoverElement";
inline constexpr std::string_view CoverBoxName = "CoverBox";
inline constexpr int CoverLayers = 3;
inline constexpr std::string_view MergeRuleName = "MergeRule";

// Registers the builders with the content registry; calling it again changes nothing.
void RegisterSampleMergeTemplates();
const std::vector<std::string_view>& SampleMergeTemplateNames();
// Puts every sample merge template into the pool's template list and rebuilds its maps.
void AddSampleMergeTemplates(ContentPool& pool);

}  // namespace game::samples
