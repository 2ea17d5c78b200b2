#pragma once
// The sample counters of the board screen: the templates "MergeCoinsTab", "MergeGemTab",
// "MergeEnergyTab" (with its refill timer) and "MergeExperienceTab" (with the level label), each
// with a counter, a progress bar, an icon target and a buy button; the coins tab collects the
// sample "CoinsElement" and flies "TabCollectionEffect" icons, its icon counts per grade in
// `_collectCountsMap`. Beside them the background, the merge button and the audio toggles.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {
class AudioButtons;
class ContentPool;
class CoreBackground;
class MergeButton;
}  // namespace game
namespace game::BoardScreen {
class CoinsTab;
class EnergyTab;
class ExperienceTab;
class GemTab;
}  // namespace game::BoardScreen

namespace game::samples {

inline constexpr std::string_view CoinsTabName = "MergeCoinsTab";
inline constexpr std::string_view GemTabName = "MergeGemTab";
inline constexpr std::string_view EnergyTabName = "MergeEnergyTab";
inline constexpr std::string_view ExperienceTabName = "MergeExperienceTab";
inline constexpr std::string_view TabCollectionEffectName = "TabCollectionEffect";
// Icons per grade of a collected coins item.
inline const std::vector<int32_t> SampleCoinsCollectCounts = {1, 2, 3, 4, 5};

// Registers the templates (again after a runtime reset); calling it twice changes nothing.
void RegisterSampleTabTemplates();
// Puts the flying icon into the pool's templates, so the tabs can emit it.
void AddSampleTabEffects(ContentPool& pool);

struct SampleBoardTabs {
    platform::Handle<BoardScreen::CoinsTab> coins;
    platform::Handle<BoardScreen::GemTab> gems;
    platform::Handle<BoardScreen::EnergyTab> energy;
    platform::Handle<BoardScreen::ExperienceTab> experience;
};
// Copies of the four templates under a new "MergeTabs" object of the open scene.
SampleBoardTabs BuildSampleBoardTabs();

// A background with a "garden" picture and one for each of the chapters given (sprites
// registered under "back_" + chapter, "back_garden" for the garden).
platform::Handle<CoreBackground> BuildSampleBackground(const std::vector<std::string_view>& chapters);
platform::Handle<MergeButton> BuildSampleMergeButton();
platform::Handle<AudioButtons> BuildSampleAudioButtons();

}  // namespace game::samples
