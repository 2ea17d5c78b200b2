#pragma once
// A level of the board engine: field size, slots and their contents, goals, extensions, chip
// spawn table and named parameters. Stored as plain-record JSON in level files and saves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/ItemColor.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelGoalInfo.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/data/ParameterList.h"
#include "board/data/SlotSettings.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/math/VectorInt.h"

namespace game {

class LevelDesign : public ILevelParameters {
public:
    std::string Name;
    // Absent lists and the absent table are written as empty ones and read back present.
    std::optional<std::vector<ItemColor>> colorsToGenerate;
    platform::Ref<game::LevelProbabilityInfo> LevelProbabilityInfo;
    int32_t movesCount = 30;
    std::optional<std::vector<platform::Ref<LevelExtensionInfo>>> extensions;
    platform::Vector2Int fieldSize{12, 9};
    std::optional<std::vector<platform::Ref<LevelGoalInfo>>> goals;
    ParameterList parameters;
    std::vector<platform::Ref<SlotSettings>> slots;
    std::string RulePrefabName;

    LevelDesign() = default;

    // Find or create: reading a key adds it.
    platform::Ref<LevelParameter> Item(std::string_view key) { return Parameters::FindOrCreate(parameters, key); }
    bool HasParameter(std::string_view parameter) const { return Parameters::Has(parameters, parameter); }
    ParameterPrefixView FindAllStartWith(std::string prefix) const override;
    // Removes the first parameter of that name only.
    void RemoveParameter(std::string_view parameterName) { Parameters::RemoveFirst(parameters, parameterName); }

    // Named reads that test for the parameter first and so never add it.
    int32_t CumulitiveAmount() const;
    bool hasCumulitiveBooster() const;
    std::string CumulitiveBoosterTypeName() const;
    bool IsHard() const;

    int32_t Width() const { return fieldSize.x; }
    void set_Width(int32_t value) { fieldSize.x = value; }
    int32_t Height() const { return fieldSize.y; }
    void set_Height(int32_t value) { fieldSize.y = value; }

    // A deep copy sharing nothing with this design.
    LevelDesign Clone() const;
    // Field by field; RulePrefabName is not compared.
    bool Equals(const LevelDesign& other) const;
    friend bool operator==(const LevelDesign& a, const LevelDesign& b) { return a.Equals(b); }
    int32_t GetHashCode() const;
    // Orders designs by name.
    int32_t CompareTo(const LevelDesign& other) const;
    bool HasContents() const;
    bool HasNonEmptyExtensions() const;
    // The name followed by " )" in editor runs, else the type's name.
    std::string ToString() const;

    std::string ToJson(bool prettyPrint = false) const;
    // Reads a stored design. Malformed text is logged and gives none; empty text gives none.
    // Each value of the wrong kind is logged and leaves its field at the default.
    static platform::Ref<LevelDesign> Load(std::string_view json);
    // Resets every unreadable parameter of the design, its slots, extensions and goals to the
    // empty text, logging each; returns how many were reset.
    int ResetUnreadableParameters();
    // Runs after every JSON read of a design, wherever it is stored (level files, the merge
    // save): designs come from synced saves, and one bad value must not stop the board loading.
    // Unusable spawn weights are dropped for the same reason.
    void OnAfterDeserialize();

    PLAT_RECORD(LevelDesign, F(Name), F(colorsToGenerate), F(LevelProbabilityInfo), F(movesCount), F(extensions),
                F(fieldSize), F(goals), F(parameters), F(slots), F(RulePrefabName))
};

}  // namespace game
