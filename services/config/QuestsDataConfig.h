#pragma once
// The designer's quest data (each quest's condition and rewards by quest id) and quest groups,
// the quests that must all be finished before a quest of the group may start.

#include <string>
#include <string_view>
#include <vector>

#include "core/data/Resource.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/json/SerializableDictionary.h"

namespace game {

class MetaDataEntity;

struct QuestsData {
    std::string ID;
    QuestConditions Condition;
    ResourceList Rewards;

    QuestsData();
    explicit QuestsData(std::string id);

    PLAT_RECORD(QuestsData, F(ID), F(Condition), F(Rewards))
};

class QuestsDataConfig {
public:
    const platform::SerializableDictionary<std::string, ::game::QuestsData>& QuestsData() const {
        return _questsData;
    }
    platform::SerializableDictionary<std::string, ::game::QuestsData>& QuestsData() { return _questsData; }
    void set_QuestsData(platform::SerializableDictionary<std::string, ::game::QuestsData> value) {
        _questsData = std::move(value);
    }

    // The quest's data, or none when the designer gave none.
    const ::game::QuestsData* Find(const std::string& questId) const;

    // The asset read from its designer JSON; malformed text is logged (naming `where`) and gives
    // an empty asset.
    static platform::Ref<QuestsDataConfig> FromJson(std::string_view json, std::string_view where);

private:
    platform::SerializableDictionary<std::string, ::game::QuestsData> _questsData;

    PLAT_RECORD(QuestsDataConfig, F(_questsData))
};

class QuestsGroup {
public:
    std::vector<std::string> Quests;

    // A group of no quests.
    static const QuestsGroup& Default();

    // `Quests` becomes the parts of `text` between `separator`s (empty parts kept), each without
    // its spaces.
    void Parse(std::string_view text, char separator);

    // Same ids in the same order.
    bool Equals(const QuestsGroup* other) const;
    bool operator==(const QuestsGroup& other) const { return Equals(&other); }

    // The stored form of a quest's group field ({"Quests": [...]}); a blank text is no group.
    // Malformed text is logged (naming `where`) and gives no group.
    static QuestsGroup FromJson(std::string_view json, std::string_view where);
    std::string ToJson() const;

    PLAT_RECORD(QuestsGroup, F(Quests))
};

namespace Meta::Quests {

// A quest's condition: its entity's QuestCondition when it has one, else the designer's for the
// quest id, else no condition. Either source may be none.
QuestConditions GetCondition(const MetaDataEntity* quest, const std::string& questId,
                             const QuestsDataConfig* config);

}  // namespace Meta::Quests

}  // namespace game
