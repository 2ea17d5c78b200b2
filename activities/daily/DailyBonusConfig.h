#pragma once
// The seven-day login bonus's remote table: the rewards of day 1 to day 7, the reminder texts and
// the dialogue condition under which the bonus is offered.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "services/config/ARemoteConfig.h"
#include "services/config/RemoteConfigData.h"

namespace game {

struct DailyBonusQuestCondition {
    std::string questName;
    int32_t questState = 0;  // a mask of the dialogue system's quest states

    PLAT_RECORD(DailyBonusQuestCondition, F(questName), F(questState))
};

// A condition of the dialogue system, evaluated without a speaker or listener: every Lua text
// true and every quest in one of its states. An empty condition holds.
struct DailyBonusConditions {
    std::vector<std::string> luaConditions;
    std::vector<DailyBonusQuestCondition> questConditions;

    bool IsTrue() const;

    PLAT_RECORD(DailyBonusConditions, F(luaConditions), F(questConditions))
};

struct NotificationMsg {
    std::string title;
    std::string text;
    std::string intent;

    PLAT_RECORD(NotificationMsg, F(title), F(text), F(intent))
};

class DailuBonusConfigData : public RemoteConfigData {
public:
    static constexpr int DaysCount = 7;

    int32_t Version = 0;
    DailyBonusConditions conditions;
    std::vector<NotificationMsg> notificationsMessages;
    std::vector<ResourceList> DailyBonusItems;  // index 0 is day 1

    bool CheckCondition() const { return conditions.IsTrue(); }
    // The rewards of that day index; none past the list.
    const ResourceList* Day(int index) const;

    PLAT_RECORD(DailuBonusConfigData, F(Version), F(conditions), F(notificationsMessages), F(DailyBonusItems))
};

class DailyBonusConfig : public ARemoteConfig {
public:
    platform::Ref<DailuBonusConfigData> Data = platform::MakeRef<DailuBonusConfigData>();

    ConfigType Type() const override { return ConfigType::DailyBonus; }
    platform::Ref<RemoteConfigData> Config() const override { return Data; }
    // Takes the table when its Version is at least the one held; an older one is ignored (true).
    // A table of fewer than seven days is taken and logged: the missing days grant nothing.
    bool OverrideData(std::string_view jsonData) override;
};

}  // namespace game
