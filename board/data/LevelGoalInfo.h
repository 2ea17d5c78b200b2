#pragma once
// One goal of a level: the goal's template and its settings.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/ParameterList.h"
#include "platform/json/Record.h"

namespace game {

class LevelGoalInfo {
public:
    static constexpr std::string_view ColorsCountParametr = "count";
    // Followed by an ItemColor number: the amount of that colour ("count_3" for yellow).
    static constexpr std::string_view ColorAmountParameter = "count_";
    // Spelled that way in stored levels.
    static constexpr std::string_view UniversalColorCountParametr = "univeral";

    ParameterList _parameters;
    std::string PrefabName;

    LevelGoalInfo() = default;
    explicit LevelGoalInfo(std::string prefabName) : PrefabName(std::move(prefabName)) {}

    // The goal's own list, not a copy.
    ParameterList& GetParams() { return _parameters; }
    platform::Ref<LevelParameter> Item(std::string_view key) { return Parameters::FindOrCreate(_parameters, key); }
    // Appends even when the name exists already.
    void AddParametr(const platform::Ref<LevelParameter>& param) { _parameters.push_back(param); }

    LevelGoalInfo Clone() const;
    bool Equals(const LevelGoalInfo& other) const {
        return PrefabName == other.PrefabName && Parameters::Equal(_parameters, other._parameters);
    }
    friend bool operator==(const LevelGoalInfo& a, const LevelGoalInfo& b) { return a.Equals(b); }
    int32_t GetHashCode() const;

    PLAT_RECORD(LevelGoalInfo, F(_parameters, "parameters"), F(PrefabName))
};

struct GoalData {
    std::string id;

    PLAT_RECORD(GoalData, F(id))
};

}  // namespace game
