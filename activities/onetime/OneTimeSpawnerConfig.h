#pragma once
// The designers' one-time spawner table (remote kind OneTimeSpawner): the chain of timed story
// events, each with its spawner, target item, helper orders and the decorations it opens, the
// tutorial step of the first helper order and the activity's unlock condition.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "services/config/ARemoteConfig.h"

namespace game {

struct OneTimeSpawnerDecoration {
    std::string BuildingID;
    int32_t BuildingState = 0;

    PLAT_RECORD(OneTimeSpawnerDecoration, F(BuildingID), F(BuildingState))
};

// A helper order: what it asks (an id may list alternatives joined by "-") and what it pays.
struct OneTimeSpawnerOrder {
    std::vector<Resource> Conditions;
    Resource Reward;

    PLAT_RECORD(OneTimeSpawnerOrder, F(Conditions), F(Reward))
};

struct OneTimeSpawnerItem {
    std::string ID;
    std::string Scene;
    int32_t ElementID = 0;
    std::vector<OneTimeSpawnerDecoration> Objects;
    ResourceList StartResources;  // the first one is the event's spawner
    Resource Target;
    std::vector<OneTimeSpawnerOrder> Orders;
    double Duration = 0;  // hours
    double Cooldown = 0;  // hours

    PLAT_RECORD(OneTimeSpawnerItem, F(ID), F(Scene), F(ElementID), F(Objects), F(StartResources), F(Target),
                F(Orders), F(Duration), F(Cooldown))
};

struct OneTimeSpawnerQuestCondition {
    std::string questName;
    int32_t questState = 0;

    PLAT_RECORD(OneTimeSpawnerQuestCondition, F(questName), F(questState))
};

// A dialogue condition: every Lua text true and every quest in its states; empty holds.
struct OneTimeSpawnerCondition {
    std::vector<std::string> luaConditions;
    std::vector<OneTimeSpawnerQuestCondition> questConditions;

    PLAT_RECORD(OneTimeSpawnerCondition, F(luaConditions), F(questConditions))
};

class OneTimeSpawnerConfigData final : public RemoteConfigData {
public:
    std::string TutorialStep;
    std::vector<OneTimeSpawnerItem> Items;
    OneTimeSpawnerCondition Conditions;

    // The first event with the id; null when none has it.
    const OneTimeSpawnerItem* GetCurrent(const std::string& id) const;
    // The event to offer after `last`: the first one when nothing ended yet; else the first
    // event after `last` not completed, looking once more from the start of the chain when the
    // end is reached. Null when `last` is not in the chain or nothing qualifies.
    const OneTimeSpawnerItem* GetNextElement(const std::vector<std::string>& completed, const std::string& last) const;
    // The unlock condition, without an interactor.
    bool CanStart() const;

    PLAT_RECORD(OneTimeSpawnerConfigData, F(TutorialStep), F(Items), F(Conditions))
};

class OneTimeSpawnerConfig final : public AGoogleSheetRemoteConfig {
public:
    static constexpr const char* FirstConversation = "events/onetime_spawner/cs_opening";
    static constexpr const char* StartConversation = "events/onetime_spawner/cs_replay";
    static constexpr const char* SuccessConversation = "events/onetime_spawner/cs_success";
    static constexpr const char* FailConversation = "events/onetime_spawner/cs_fail";

    platform::Ref<OneTimeSpawnerConfigData> Data = platform::MakeRef<OneTimeSpawnerConfigData>();

    ConfigType Type() const override { return ConfigType::OneTimeSpawner; }
    platform::Ref<RemoteConfigData> Config() const override { return Data; }
    // Replaces the data wholesale; a text that cannot be read keeps the table in force.
    bool OverrideData(std::string_view jsonData) override;
    void Clear() override { Data->Items.clear(); }
};

}  // namespace game
