#pragma once
// A level's difficulty settings: the gift rules that hand free specials to a player who keeps
// failing it. Plain records; the level editor keeps them in "DifficultyTweakData.json".

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "board/data/MergeRecords.h"
#include "platform/json/Record.h"

namespace game {

// One gift rule: its candidates are drawn when the attempt number is above
// AttemptsBeforeActivation and handed out when the move counter shows MovesLeft.
class BonusGiftData {
public:
    // Each candidate is offered Count times, each time kept when a draw in [0, 1) is at most
    // its Probability; its Name is a gift name.
    std::vector<ElementProbabilityData> Bonuses;
    int32_t MovesLeft = 0;
    // The most names this rule keeps, after a shuffle.
    int32_t MaxSpawnCount = 3;
    int32_t AttemptsBeforeActivation = 5;

    PLAT_RECORD(BonusGiftData, F(Bonuses), F(MovesLeft), F(MaxSpawnCount), F(AttemptsBeforeActivation))
};

class DifficultyTweakData {
public:
    std::vector<BonusGiftData> BonusGifts;
    bool OnlyOddAttempts = true;
    // No gifts below this level number.
    int32_t StartingLevelNumber = 25;
    // The most names at one moves-left count, after every rule is merged.
    int32_t MaxSpawnCount = 3;

    // The settings of a "DifficultyTweakData.json" text; none, logged, when the text does not
    // read, so the level gets no gifts. A value of the wrong kind is logged and keeps its default.
    static std::optional<DifficultyTweakData> Load(std::string_view json);

    PLAT_RECORD(DifficultyTweakData, F(BonusGifts), F(OnlyOddAttempts), F(StartingLevelNumber), F(MaxSpawnCount))
};

}  // namespace game
