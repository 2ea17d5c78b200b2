/*
 * Edits, checks and compares the spawn table, in which a chip's weight and two limits for a colour
 * sit at the same index of three parallel lists. Stored data can bring lists of differing lengths,
 * so writes grow them before indexing and comparison checks the bounds. An edit adds a chip's
 * entry on demand and takes it out once no colour has a positive weight. Dropping bad weights
 * zeroes them in place, so indexes still match colours.
 */
#include "board/data/LevelProbabilityInfo.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "board/data/ParameterList.h"
#include "board/data/RealColors.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace game {

ChipProbabilityInfo::ChipProbabilityInfo() {
    const auto colors = static_cast<size_t>(RealColors::GetColorsCount());
    Probabilities.assign(colors, 0.0f);
    MinOnField.assign(colors, 0);
    MaxOnField.assign(colors, 0);
}

bool ChipProbabilityInfo::Equals(const ChipProbabilityInfo& other) const {
    if (ChipName != other.ChipName || Probabilities.size() != other.Probabilities.size() ||
        MinOnField.size() != other.MinOnField.size() || MaxOnField.size() != other.MaxOnField.size())
        return false;
    for (size_t i = 0; i < Probabilities.size(); ++i) {
        if (Probabilities[i] != other.Probabilities[i]) return false;
        // Limits shorter than the weights are compared as far as they go.
        if (i < MinOnField.size() && MinOnField[i] != other.MinOnField[i]) return false;
        if (i < MaxOnField.size() && MaxOnField[i] != other.MaxOnField[i]) return false;
    }
    return true;
}

bool ChipProbabilityInfo::IsUsableWeight(float weight) {
    // NaN and the infinities fail the first test; zero passes, and so does MaxWeight itself.
    return std::isfinite(weight) && weight >= 0.0f && weight <= MaxWeight;
}

int ChipProbabilityInfo::DropUnusableWeights(std::string_view where) {
    int dropped = 0;
    for (size_t i = 0; i < Probabilities.size(); ++i) {
        if (IsUsableWeight(Probabilities[i])) continue;
        platform::Debug::LogError(platform::Format(
            "{0}: chip \"{1}\" colour {2} has the unusable spawn weight {3}; that colour will not spawn.", where,
            ChipName, static_cast<int32_t>(i), Probabilities[i]));
        // Zero is itself usable, so a second pass over the same entry drops and logs nothing.
        // Weights of 0.5, -1 and 2 become 0.5, 0 and 2, with a result of 1.
        Probabilities[i] = 0.0f;
        ++dropped;
    }
    return dropped;
}

int32_t ChipProbabilityInfo::GetHashCode() const { return static_cast<int32_t>(std::hash<std::string>{}(ChipName)); }

void LevelProbabilityInfo::ReplaceChipProbability(std::string_view chipName, ItemColor itemColor, float originalValue,
                                                  int32_t minOnField, int32_t maxOnField) {
    // Unknown is mapped before the sign test and so is never rejected. The test keeps any other
    // negative number from turning into a huge size_t below.
    const int32_t index = itemColor == ItemColor::Unknown ? 0 : static_cast<int32_t>(itemColor);
    if (index < 0) throw platform::ArgumentOutOfRangeError("itemColor", "A colour index cannot be negative.");
    auto it = std::find_if(Probabilities.begin(), Probabilities.end(),
                           [&](const auto& e) { return e && e->ChipName == chipName; });
    platform::Ref<ChipProbabilityInfo> entry;
    if (it == Probabilities.end()) {
        entry = platform::MakeRef<ChipProbabilityInfo>();
        Probabilities.push_back(entry);
    } else {
        entry = *it;
    }
    const auto at = static_cast<size_t>(index);
    // Colours skipped by the growth get weight 0 and do not spawn: setting index 7 on an entry
    // with five weights makes eight, with 5 and 6 at zero.
    if (at >= entry->Probabilities.size()) {
        entry->Probabilities.resize(at + 1, 0.0f);
        entry->MinOnField.resize(at + 1, 0);
        entry->MaxOnField.resize(at + 1, 0);
    }
    entry->ChipName = std::string(chipName);
    entry->Probabilities[at] = originalValue;
    // Still needed when the weight list was already long enough: stored limits can be shorter than
    // the weights, and the writes below would then run past their end.
    if (at >= entry->MinOnField.size()) entry->MinOnField.resize(at + 1, 0);
    if (at >= entry->MaxOnField.size()) entry->MaxOnField.resize(at + 1, 0);
    entry->MinOnField[at] = minOnField;
    entry->MaxOnField[at] = maxOnField;
    // Setting a chip's last positive weight to 0 removes the chip together with its limits. The
    // local entry is a reference of its own, not an element of the list, so it stays valid while
    // the erase shifts elements.
    if (std::none_of(entry->Probabilities.begin(), entry->Probabilities.end(), [](float w) { return w > 0.0f; }))
        std::erase(Probabilities, entry);
}

int LevelProbabilityInfo::DropUnusableWeights(std::string_view where) {
    int dropped = 0;
    for (const auto& entry : Probabilities)
        if (entry) dropped += entry->DropUnusableWeights(where);
    return dropped;
}

LevelProbabilityInfo LevelProbabilityInfo::Clone() const {
    LevelProbabilityInfo copy;
    copy.Probabilities = CloneRefList(Probabilities);
    return copy;
}

bool LevelProbabilityInfo::Equals(const LevelProbabilityInfo& other) const {
    return RefListEquals(Probabilities, other.Probabilities);
}

int32_t LevelProbabilityInfo::GetHashCode() const {
    // Unsigned, so that a large sum wraps instead of overflowing a signed type; the order of
    // entries does not affect it.
    uint32_t sum = 0;
    for (const auto& e : Probabilities)
        if (e) sum += static_cast<uint32_t>(e->GetHashCode());
    return static_cast<int32_t>(sum);
}

}  // namespace game
