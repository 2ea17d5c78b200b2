#pragma once
// The task window ("TaskWindow", type 2): the portrait, header and condition header, three
// requirement and three reward slots in their rows, the complete button with its four looks
// (buy, watch, speed up, heal), cancel and info, the timer, the heroine's thought bubble and the
// loot-box popup; the texts its views and slots show; and the loot-box table a reward slot lists.

#include "platform/base/Ref.h"

namespace game {
class InMemoryTermTable;
class LootBoxConfig;
struct WindowsConfig;
}  // namespace game

namespace game::samples {

inline constexpr const char* TaskWindowName = "TaskWindow";
inline constexpr int TaskWindowSlots = 3;
inline constexpr const char* SampleLootBoxId = "box_garden";
inline constexpr const char* FountainQuestSprite = "quest_fountain";
inline constexpr const char* CoinsQuestSprite = "quest_coins";

void RegisterSampleTaskWindow();
void AddSampleTaskWindow(WindowsConfig& config);
void AddSampleTaskTerms(InMemoryTermTable& terms);
platform::Ref<LootBoxConfig> BuildSampleLootBoxes();

}  // namespace game::samples
