#pragma once
// The sample "PuzzleEffect" behind the riddle and the whole-field mix, with its whole-field
// visual, and the beam part "LaserPart" it flies to each target.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view PuzzleEffectName = "PuzzleEffect";
inline constexpr std::string_view LaserPartName = "LaserPart";
// Designer values of the sample.
inline constexpr float PuzzleFlySpeed = 25.0f;
inline constexpr float PuzzleWaitTimeAfterAllCreated = 0.2f;
inline constexpr float PuzzleDelayBetweenAllDestroyLines = 0.05f;
// The length of the whole-field visual's "Effect" clip, in seconds.
inline constexpr float DestroyAllFieldLength = 0.8f;

void RegisterPuzzleTemplates();
const std::vector<std::string>& PuzzleTemplateNames();

}  // namespace game::samples
