/*
 * Edits and reads a set of changes to the spawn table: a list of restriction texts and a list of
 * chip entries. The editing methods touch only these lists, so a ProbabilityRuntime that already
 * holds the modification shows a direct edit only after its next Recalculate. Read parses the JSON
 * first and then drops unusable weights, so its callers get either a checked modification or null.
 */
#include "board/generation/ProbabilityInfoModification.h"

#include <algorithm>

#include "board/data/RealColors.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

void ProbabilityInfoModification::AddRestriction(std::string_view typeName) {
    if (std::find(_restrictedChips.begin(), _restrictedChips.end(), typeName) == _restrictedChips.end())
        _restrictedChips.emplace_back(typeName);
}

void ProbabilityInfoModification::RemoveRestrictedChip(std::string_view restrictedChip) {
    // One erase is enough for texts added through AddRestriction; a list read from JSON that holds
    // a text twice keeps the second copy.
    const auto found = std::find(_restrictedChips.begin(), _restrictedChips.end(), restrictedChip);
    if (found != _restrictedChips.end()) _restrictedChips.erase(found);
}

void ProbabilityInfoModification::ChangeProbability(std::string_view chipName, ItemColor color, float newValue) {
    const auto sameName = [&](const platform::Ref<ChipProbabilityInfo>& e) { return e && e->ChipName == chipName; };
    if (std::none_of(_modifications.begin(), _modifications.end(), sameName)) {
        auto entry = std::make_shared<ChipProbabilityInfo>();
        entry->ChipName = std::string(chipName);
        _modifications.push_back(std::move(entry));
    }
    const auto index = static_cast<size_t>(color);
    for (auto& e : _modifications) {
        if (!sameName(e)) continue;
        // The colour's number is the index, so setting colour 3 in a list of one weight grows it
        // to four; the zeros filled in between never spawn.
        if (index >= e->Probabilities.size()) e->Probabilities.resize(index + 1, 0.0f);
        e->Probabilities[index] = newValue;
    }
}

void ProbabilityInfoModification::Remove(const platform::Ref<ChipProbabilityInfo>& modification) {
    // Looks for this very entry, not for one with equal contents; the overload by name removes all
    // entries of that name.
    const auto found = std::find(_modifications.begin(), _modifications.end(), modification);
    if (found != _modifications.end()) _modifications.erase(found);
}

void ProbabilityInfoModification::Remove(std::string_view chipName) {
    std::erase_if(_modifications, [&](const auto& e) { return e && e->ChipName == chipName; });
}

platform::Ref<ProbabilityInfoModification> ProbabilityInfoModification::Read(std::string_view json,
                                                                          std::string_view where) {
    try {
        auto read = platform::JsonUtility::FromJson<ProbabilityInfoModification>(json);
        // A parse that yields nothing returns null without a log; only a thrown platform exception
        // is logged.
        if (!read) return nullptr;
        auto modification = platform::MakeRef<ProbabilityInfoModification>(std::move(*read));
        modification->DropUnusableWeights(where);
        return modification;
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(std::string(where) + ": spawn modification is not readable: " + e.ToString());
        return nullptr;
    }
}

int ProbabilityInfoModification::DropUnusableWeights(std::string_view where) {
    int dropped = 0;
    for (const auto& entry : _modifications)
        if (entry) dropped += entry->DropUnusableWeights(where);
    return dropped;
}

}  // namespace game
