#pragma once
// How the sample merge content came to be, as rules that bring old saves up to it:
// - "SeashellElement" was renamed "ShellElement";
// - the old two-chain collection of cherries (2 grades) and plums (2 grades) was folded into the
//   berries, and the cherry spawner (2 grades) is gone, its items now berries;
// - saplings (7 grades) grew into the berry chain: grades 1-4 are berries, 5-7 the berry spawner;
// - the one-grade shell spawner became the top grade of the shells;
// - the berry spawner had a fourth grade, now taken away.

#include <string_view>

namespace game {
class MergeGameDataTweaker;
}

namespace game::samples {

inline constexpr std::string_view SeashellName = "SeashellElement";
inline constexpr std::string_view CherryElementName = "CherryElement";
inline constexpr std::string_view CherrySpawnerName = "CherrySpawner";
inline constexpr std::string_view PlumElementName = "PlumElement";
inline constexpr std::string_view SaplingElementName = "SaplingElement";
inline constexpr int SaplingSpawnerStartGrade = 5;
inline constexpr std::string_view ShellSpawnerName = "ShellSpawner";

// Replaces the tweaker's rules and old collections with the sample history.
void SetSampleContentHistory(MergeGameDataTweaker& tweaker);

}  // namespace game::samples
