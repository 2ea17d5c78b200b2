#pragma once
// A generator's own change of the level's spawn table: chip entries that replace or add to the
// level's, and restrictions that remove a chip ("Name") or one colour of it ("Name_3").

#include <string>
#include <string_view>
#include <vector>

#include "board/data/LevelProbabilityInfo.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"

namespace game {

class ProbabilityInfoModification {
public:
    std::vector<std::string> _restrictedChips;
    std::vector<platform::Ref<ChipProbabilityInfo>> _modifications;

    const std::vector<platform::Ref<ChipProbabilityInfo>>& Modifications() const { return _modifications; }
    const std::vector<std::string>& RestrictedChips() const { return _restrictedChips; }

    // Keeps one copy of each text.
    void AddRestriction(std::string_view typeName);
    void RemoveRestrictedChip(std::string_view restrictedChip);
    // Adds a zero entry for a new chip, then sets that colour's weight in every entry of the name.
    void ChangeProbability(std::string_view chipName, ItemColor color, float newValue);
    void Remove(const platform::Ref<ChipProbabilityInfo>& modification);
    void Remove(std::string_view chipName);

    // Reads a stored modification (a generator's "Probability" parameter); malformed text is
    // logged with `where` and gives none, and unusable weights are dropped as a level's are.
    static platform::Ref<ProbabilityInfoModification> Read(std::string_view json, std::string_view where);
    // Every entry's unusable weights dropped (ChipProbabilityInfo::DropUnusableWeights).
    int DropUnusableWeights(std::string_view where);

    PLAT_RECORD(ProbabilityInfoModification, F(_restrictedChips), F(_modifications))
};

}  // namespace game
