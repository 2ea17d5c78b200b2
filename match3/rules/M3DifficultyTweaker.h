#pragma once
// Difficulty help: turns a level's difficulty settings into a plan of free specials, the gift
// names due at each count of moves left, and hands them out one by one as the counter shows
// that count. All draws come from the seeded logic stream, so a seed repeats the plan.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/data/MergeRecords.h"
#include "match3/rules/DifficultyTweakData.h"
#include "platform/base/Dictionary.h"

namespace game {

class LevelRule;
class SessionInfo;

class M3DifficultyTweaker {
public:
    explicit M3DifficultyTweaker(LevelRule* rule) : _rule(rule) {}

    // Moves-left count to the gift names due then, handed out from the back.
    platform::Dictionary<int32_t, std::vector<std::string>> BonusGiftsMap;

    // Stores the settings and plans their gifts.
    void SetDifficulty(const DifficultyTweakData& data);
    // Plans the stored settings' gifts again, adding to the plan; nothing without settings.
    void UpdateBonuses();
    // The next gift due at the current moves left, colour Unknown; none when nothing is due.
    std::optional<ItemData> TryGetBonus();
    // Forgets the settings and the plan.
    void OnKill();

    bool HasSettings() const { return _data.has_value(); }

private:
    void PrepareBonusGifts(const std::vector<BonusGiftData>& bonuses);
    SessionInfo* Session() const;

    LevelRule* _rule = nullptr;
    std::optional<DifficultyTweakData> _data;
};

}  // namespace game
