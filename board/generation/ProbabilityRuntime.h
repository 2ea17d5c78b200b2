#pragma once
// The spawn table at run time: the level table merged with the generators' modifications into
// one flat list of chip-and-colour entries with consecutive ranges of [0, 1], dealt through the
// equable pool or drawn once against the ranges.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/LevelProbabilityInfo.h"
#include "board/generation/EquablePool.h"
#include "board/generation/Probability.h"
#include "board/generation/ProbabilityInfoModification.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"

namespace game {

class LevelDesign;

class ProbabilityRuntime {
public:
    // The key of a generator's parameter holding its modification as JSON.
    static constexpr std::string_view Key = "Probability";

    // The table is shared with the design (not copied) and upgraded in place.
    ProbabilityRuntime(platform::Ref<game::LevelProbabilityInfo> info, const LevelDesign* design);

    // A copy of the design's colours to generate, none when the design has none.
    std::optional<std::vector<ItemColor>> ColorsPool;

    const platform::Ref<game::LevelProbabilityInfo>& LevelProbabilityInfo() const { return _levelProbabilityInfo; }
    // Runs the format upgrade on the table and recalculates; none is taken as an empty table.
    void set_LevelProbabilityInfo(platform::Ref<game::LevelProbabilityInfo> info);

    const std::vector<platform::Ref<ProbabilityInfoModification>>& Modifications() const { return _infoModifications; }
    void AddModification(const platform::Ref<ProbabilityInfoModification>& modification);
    void AddRestriction(std::string_view typeName);
    void RemoveRestriction(std::string_view typeName);
    platform::Ref<ProbabilityInfoModification> GetModification(std::string_view chipName) const;

    // The next item dealt by the equable pool.
    ItemData GetRandom(ItemData& data);
    // One range draw; a hit on one of the named chips is replaced by a further draw among the
    // entries of other chips. An empty table logs and throws ArgumentError.
    ItemData GetRandomExcept(ItemData& data, const std::vector<std::string>& exceptionChipNames);

    void AddPredefinedChipsToEquablePool(const platform::Dictionary<ItemColor, int32_t>& predefinedChips);
    int32_t EquablePoolCapacity() const { return _equablePool ? _equablePool->Capacity : 0; }
    bool IsValid() const { return !_probabilities.empty(); }
    int32_t ColorCount() const;

    // A new zero entry, not added to the table, when there is none.
    platform::Ref<Probability> GetProbability(std::string_view chipName, ItemColor itemColor) const;
    float GetNormilizedValueFor(std::string_view chipName, ItemColor itemColor) const;
    bool HaveProbability(std::string_view chipName) const;
    const std::vector<platform::Ref<Probability>>& Probabilities() const { return _probabilities; }

    void Recalculate();
    std::string ToString() const;

    // While any weight is above 1, every weight of the table is multiplied by 0.1f.
    static void UpgradeFormat(game::LevelProbabilityInfo& info);
    // The same over a list of chip entries, such as a modification's.
    static void UpgradeFormat(std::vector<platform::Ref<ChipProbabilityInfo>>& entries);
    // The entry whose range (lower end excluded) holds v; the first for v at or below 0 and
    // the last for v past the end, so only an empty table gives none.
    static const Probability* FindHit(const std::vector<platform::Ref<Probability>>& probabilities, float v);
    // Weights over their sum (over 1 when the sum is below 0.01) and the consecutive ranges.
    static void Normalize(std::vector<platform::Ref<Probability>>& probabilities);

private:
    platform::Ref<game::LevelProbabilityInfo> _levelProbabilityInfo;
    std::vector<platform::Ref<ProbabilityInfoModification>> _infoModifications;
    std::unique_ptr<EquablePool> _equablePool;
    std::vector<platform::Ref<Probability>> _probabilities;
};

}  // namespace game
