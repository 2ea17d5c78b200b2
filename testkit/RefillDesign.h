#pragma once
// A 12-by-9 level of plain chips in three colours whose top row holds generators and whose
// other cells start empty: the field the refill tests and benchmarks empty and refill.

#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/data/SlotSettings.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/board/SampleObstacles.h"

namespace testkit {

inline platform::Ref<game::LevelDesign> RefillDesign() {
    auto design = platform::MakeRef<game::LevelDesign>();
    design->RulePrefabName = "Match3SwapRule";
    design->colorsToGenerate =
        std::vector<game::ItemColor>{game::ItemColor::Red, game::ItemColor::Green, game::ItemColor::Blue};
    design->LevelProbabilityInfo = platform::MakeRef<game::LevelProbabilityInfo>();
    for (game::ItemColor color : *design->colorsToGenerate)
        design->LevelProbabilityInfo->ReplaceChipProbability(game::samples::SimpleChipName, color, 1.0f, 0, 0);
    for (int x = 0; x < game::SlotManager::Width; ++x)
        for (int y = 0; y < game::SlotManager::Height; ++y) {
            auto settings = platform::MakeRef<game::SlotSettings>(platform::Vector2Int{x, y});
            if (y == game::SlotManager::Height - 1)
                settings->Content.push_back(platform::MakeRef<game::SlotContent>(
                    std::string(game::samples::GeneratorName), game::SlotContent::Type::Modifier));
            design->slots.push_back(settings);
        }
    return design;
}

}  // namespace testkit
