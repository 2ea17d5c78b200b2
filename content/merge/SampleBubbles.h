#pragma once
// The sample bubble templates: "StandartBubble" and "ResourceBubble" (one layer object each,
// an element and a bubble renderer, a timer with its cooldown image and the burst effect
// "BubbleBurst"); the resource bubble draws "CoinsElement" of grade 1 or 2, weighted 3 to 1.

#include <string_view>
#include <vector>

namespace game {
class ContentPool;
}

namespace game::samples {

inline constexpr std::string_view StandartBubbleName = "StandartBubble";
inline constexpr std::string_view ResourceBubbleName = "ResourceBubble";
inline constexpr std::string_view BubbleBurstEffectName = "BubbleBurst";

void RegisterSampleBubbles();
const std::vector<std::string_view>& SampleBubbleNames();
// Puts the sample bubble templates into the pool's template list; the caller refreshes it.
void AddSampleBubbles(ContentPool& pool);

}  // namespace game::samples
