/*
 * Merges the level's spawn table with the added modifications, flattens the result into weighted
 * chip-and-colour entries and draws items from them. Weights are checked and scaled when a table
 * or modification comes in, then Recalculate rebuilds the flat list, its ranges and the equable
 * pool together. GetRandom deals from that pool, while GetRandomExcept draws against the ranges.
 * The level table and the modifications are shared objects changed in place, so a weight edited
 * from outside takes effect only at the next Recalculate.
 */
#include "board/generation/ProbabilityRuntime.h"

#include <algorithm>

#include "board/data/LevelDesign.h"
#include "board/data/RealColors.h"
#include "board/engine/ConsequentRandom.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"

namespace game {

namespace {

// A list shorter than the index reads as zero. For the field limits that means no minimum and, as
// GenerationLimiter takes it, no maximum.
template <class T>
T At(const std::vector<T>& values, size_t index) {
    return index < values.size() ? values[index] : T{};
}

}  // namespace

ProbabilityRuntime::ProbabilityRuntime(platform::Ref<game::LevelProbabilityInfo> info, const LevelDesign* design) {
    if (design && design->colorsToGenerate) ColorsPool = *design->colorsToGenerate;
    set_LevelProbabilityInfo(std::move(info));
}

void ProbabilityRuntime::set_LevelProbabilityInfo(platform::Ref<game::LevelProbabilityInfo> info) {
    // The pointer is never null after this line, which Recalculate relies on. Modifications
    // already added stay and are merged into the new table.
    _levelProbabilityInfo = info ? std::move(info) : std::make_shared<game::LevelProbabilityInfo>();
    // Tables read from a design are clean already; one built in code is checked here.
    _levelProbabilityInfo->DropUnusableWeights("spawn table");
    UpgradeFormat(_levelProbabilityInfo->Probabilities);
    Recalculate();
}

void ProbabilityRuntime::UpgradeFormat(game::LevelProbabilityInfo& info) { UpgradeFormat(info.Probabilities); }

void ProbabilityRuntime::UpgradeFormat(std::vector<platform::Ref<ChipProbabilityInfo>>& entries) {
    // Only usable weights count, so a broken one can never keep the loop going.
    const auto anyAboveOne = [&] {
        for (const auto& entry : entries)
            if (entry)
                for (float w : entry->Probabilities)
                    if (w > 1.0f && ChipProbabilityInfo::IsUsableWeight(w)) return true;
        return false;
    };
    // The whole list is scaled together to keep the proportions: weights 50 and 20 become 5 and 2,
    // then 0.5 and 0.2, where the loop stops.
    while (anyAboveOne())
        for (auto& entry : entries)
            if (entry)
                for (float& w : entry->Probabilities) w *= 0.1f;
}

void ProbabilityRuntime::AddModification(const platform::Ref<ProbabilityInfoModification>& modification) {
    if (!modification) return;
    if (std::find(_infoModifications.begin(), _infoModifications.end(), modification) != _infoModifications.end())
        return;
    // Stored beside the level table, a modification is in the same units and gets the same
    // upgrade; unscaled, an old-format weight of 50 would outweigh a whole rescaled level.
    modification->DropUnusableWeights("spawn modification");
    UpgradeFormat(modification->_modifications);
    _infoModifications.push_back(modification);
    Recalculate();
}

void ProbabilityRuntime::AddRestriction(std::string_view typeName) {
    if (_infoModifications.empty()) {
        auto modification = std::make_shared<ProbabilityInfoModification>();
        modification->AddRestriction(typeName);
        AddModification(modification);
    } else {
        // Recalculate applies the restrictions of all modifications to the merged table, so it
        // does not matter to the result which one holds the text. The first one is shared, so its
        // other holders see the added text too.
        _infoModifications.front()->AddRestriction(typeName);
    }
    Recalculate();
}

void ProbabilityRuntime::RemoveRestriction(std::string_view typeName) {
    // The text has to go from every modification, since a single one that still holds it keeps the
    // restriction in force.
    for (auto& modification : _infoModifications) modification->RemoveRestrictedChip(typeName);
    Recalculate();
}

// Searches from the earliest modification, whereas Recalculate lets the latest entry of a name
// win.
platform::Ref<ProbabilityInfoModification> ProbabilityRuntime::GetModification(std::string_view chipName) const {
    for (const auto& modification : _infoModifications)
        for (const auto& entry : modification->Modifications())
            if (entry && entry->ChipName == chipName) return modification;
    return nullptr;
}

ItemData ProbabilityRuntime::GetRandom(ItemData& data) {
    data = _equablePool->GetItem();
    return data;
}

ItemData ProbabilityRuntime::GetRandomExcept(ItemData& data, const std::vector<std::string>& exceptionChipNames) {
    const float v = ConsequentRandom::Value();
    if (_probabilities.empty()) {
        platform::Debug::LogError(platform::Format("Can't create chip for value: {0} in Runtime:\n{1}", v, ToString()));
        throw platform::ArgumentError("v", "No spawn entry for the value drawn.");
    }
    // The hit cannot be null here, because FindHit gives null only for an empty table and that
    // case has thrown above.
    const Probability* hit = FindHit(_probabilities, v);
    const Probability* chosen = hit;
    if (std::find(exceptionChipNames.begin(), exceptionChipNames.end(), hit->ItemData.Name) !=
        exceptionChipNames.end()) {
        std::vector<const Probability*> others;
        for (const auto& p : _probabilities)
            if (p->ItemData.Name != hit->ItemData.Name) others.push_back(p.get());
        chosen = ConsequentRandom::RandomElement(others);
    }
    // A null pick gives a default item instead of being dereferenced.
    data = chosen ? chosen->ItemData : ItemData{};
    return data;
}

const Probability* ProbabilityRuntime::FindHit(const std::vector<platform::Ref<Probability>>& probabilities,
                                               float v) {
    if (probabilities.empty()) return nullptr;
    // A value of exactly 0, or one past a last range that ends below it by rounding or by a
    // small sum of weights, takes the nearest end instead of failing the draw.
    if (v <= probabilities.front()->MinNormalized) return probabilities.front().get();
    // The lower end is excluded so that a shared boundary belongs to one entry. Weights 1 and 3
    // give the ranges 0 to 0.25 and 0.25 to 1: a value of 0.25 takes the first entry, 0.3 the
    // second.
    for (const auto& p : probabilities)
        if (p->MinNormalized < v && v <= p->MaxNormalized) return p.get();
    return probabilities.back().get();
}

void ProbabilityRuntime::AddPredefinedChipsToEquablePool(
    const platform::Dictionary<ItemColor, int32_t>& predefinedChips) {
    // These go to the current pool only. The next Recalculate builds a new pool from the table
    // alone, so add them after the table and its modifications are set.
    _equablePool->AddPredefined(predefinedChips);
}

// The count comes from RealColors and not from ColorsPool, so a design's own colour list does not
// narrow the table.
int32_t ProbabilityRuntime::ColorCount() const { return RealColors::GetColorsCount(); }

platform::Ref<Probability> ProbabilityRuntime::GetProbability(std::string_view chipName, ItemColor itemColor) const {
    // The entry returned is the table's own, shared. Recalculate creates new entries, so one kept
    // across it no longer belongs to the table.
    for (const auto& p : _probabilities)
        if (p->ItemData.Name == chipName && p->ItemData.Color == itemColor) return p;
    return std::make_shared<Probability>(std::string(chipName), itemColor);
}

float ProbabilityRuntime::GetNormilizedValueFor(std::string_view chipName, ItemColor itemColor) const {
    for (const auto& p : _probabilities)
        if (p->ItemData.Name == chipName && p->ItemData.Color == itemColor) return p->NormalizedValue;
    return 0.0f;
}

bool ProbabilityRuntime::HaveProbability(std::string_view chipName) const {
    // A chip whose colours are all restricted or weigh zero has no entry left and counts as
    // absent.
    return std::any_of(_probabilities.begin(), _probabilities.end(),
                       [&](const auto& p) { return p->ItemData.Name == chipName; });
}

// Must run after any change to the level table or a modification. Merging comes first, then
// restrictions, so a restriction also removes chips that a modification has added.
void ProbabilityRuntime::Recalculate() {
    // Chip name to entry, in the order first seen; a later entry of a name takes its place.
    platform::Dictionary<std::string, platform::Ref<ChipProbabilityInfo>> cache;
    for (const auto& entry : _levelProbabilityInfo->Probabilities)
        if (entry) cache.Set(entry->ChipName, entry);
    // A modification replaces the level's entry as a whole, not colour by colour: if it lists a
    // weight for one colour only, the level's other colours of that chip are gone.
    for (const auto& modification : _infoModifications)
        for (const auto& entry : modification->Modifications())
            if (entry) cache.Set(entry->ChipName, entry);

    platform::Dictionary<std::string, std::vector<int32_t>> restrictedColors;
    for (const auto& modification : _infoModifications)
        for (const auto& text : modification->RestrictedChips()) {
            // The full text is tried as a chip name first. "Name_3" then splits into "Name" and 3,
            // which bars only colour 3 of that chip.
            cache.Remove(text);
            const auto parts = platform::Strings::Split(text, '_');
            if (parts.size() > 1 && cache.ContainsKey(parts[0]))
                restrictedColors[parts[0]].push_back(platform::ParseInt32(parts[1]));
        }

    _probabilities.clear();
    const int32_t colors = ColorCount();
    for (const auto& [name, entry] : cache) {
        const auto restricted = restrictedColors.GetValueOrDefault(name);
        for (int32_t c = 0; c < colors; ++c) {
            const auto index = static_cast<size_t>(c);
            if (std::find(restricted.begin(), restricted.end(), c) != restricted.end()) continue;
            if (index >= entry->Probabilities.size()) continue;
            // A weight changed in code after the checks can still be broken: it never spawns.
            const float weight = entry->Probabilities[index];
            // Zero weights are left out entirely, because FindHit falls back to the first or last
            // entry and could otherwise return one that must not spawn.
            if (weight == 0.0f || !ChipProbabilityInfo::IsUsableWeight(weight)) continue;
            auto p = std::make_shared<Probability>(name, static_cast<ItemColor>(c));
            p->OriginalValue = entry->Probabilities[index];
            p->MinOnField = At(entry->MinOnField, index);
            p->MaxOnField = At(entry->MaxOnField, index);
            _probabilities.push_back(std::move(p));
        }
    }
    Normalize(_probabilities);
    // Built last, once the entries have their normalized values; the previous pool is discarded
    // with whatever was added to it.
    _equablePool = std::make_unique<EquablePool>(_probabilities);
}

void ProbabilityRuntime::Normalize(std::vector<platform::Ref<Probability>>& probabilities) {
    float sum = 0.0f;
    for (const auto& p : probabilities) sum += p->OriginalValue;
    // Avoids dividing by zero or a tiny sum. A sum of 0.005 is left unscaled, the ranges end at
    // 0.005, and FindHit gives larger values to the last entry.
    const float divisor = sum < 0.01f ? 1.0f : sum;
    float total = 0.0f;
    for (auto& p : probabilities) {
        p->NormalizedValue = p->OriginalValue / divisor;
        // Each range starts at exactly the running total where the one before ended, so rounding
        // leaves no gap between neighbours.
        p->MinNormalized = total;
        total += p->NormalizedValue;
        p->MaxNormalized = total;
    }
}

std::string ProbabilityRuntime::ToString() const {
    std::string text = platform::Format("Probabilities: {0}", static_cast<int32_t>(_probabilities.size()));
    for (const auto& p : _probabilities) text += p->ToString() + "\n";
    return text;
}

}  // namespace game
