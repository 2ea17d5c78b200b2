#pragma once
// The sample explosion accumulator of three layers, with its lightning and deactivation
// pictures, and the bolt it sends to each struck slot.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view AccumulatorName = "ExplosionAccumulator";
inline constexpr std::string_view AccumulatorBoltName = "AccumulatorLightning";
// Layer pictures of the sample accumulator.
inline constexpr int AccumulatorLayers = 3;

void RegisterAccumulatorTemplates();
const std::vector<std::string>& AccumulatorTemplateNames();

}  // namespace game::samples
