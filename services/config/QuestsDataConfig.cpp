/*
 * Reads the designer's quest data and quest groups from JSON and settles which condition a quest
 * has. Bad text never throws a platform exception out of either reader: it is logged and yields an
 * empty asset or an empty group. GetCondition then picks between the quest's entity and the
 * asset's entry found by quest id.
 */
#include "services/config/QuestsDataConfig.h"

#include "core/generated/MetaDataEntity.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/text/Strings.h"
#include "services/config/QuestConditions.h"

namespace game {

QuestsData::QuestsData() : Condition(Meta::Quests::DefaultConditions()) {}

QuestsData::QuestsData(std::string id) : ID(std::move(id)), Condition(Meta::Quests::DefaultConditions()) {}

const QuestsData* QuestsDataConfig::Find(const std::string& questId) const {
    return _questsData.Find(questId);
}

platform::Ref<QuestsDataConfig> QuestsDataConfig::FromJson(std::string_view json, std::string_view where) {
    auto config = platform::MakeRef<QuestsDataConfig>();
    try {
        // Blank text gives no value, so the asset stays empty and nothing is logged.
        std::vector<std::string> wrongKinds;
        if (auto read = platform::JsonUtility::FromJson<QuestsDataConfig>(json, wrongKinds))
            *config = std::move(*read);
        for (const std::string& wrong : wrongKinds)
            platform::Debug::LogError(std::string(where) +
                                      ": a value of the wrong kind is kept at its default: " + wrong);
    } catch (const platform::Exception& e) {
        *config = QuestsDataConfig();
        platform::Debug::LogError(std::string(where) + " cannot be read; no quest data is used: " + e.what());
    }
    return config;
}

const QuestsGroup& QuestsGroup::Default() {
    static const QuestsGroup group;
    return group;
}

// Spaces inside an id go too: "q1, q 2,,q3" split at ',' gives "q1", "q2", "" and "q3".
void QuestsGroup::Parse(std::string_view text, char separator) {
    Quests.clear();
    for (const std::string& part : platform::Strings::Split(text, separator))
        Quests.push_back(platform::Strings::Replace(part, " ", ""));
}

bool QuestsGroup::Equals(const QuestsGroup* other) const {
    return other && Quests == other->Quests;
}

QuestsGroup QuestsGroup::FromJson(std::string_view json, std::string_view where) {
    try {
        std::vector<std::string> wrongKinds;
        auto read = platform::JsonUtility::FromJson<QuestsGroup>(json, wrongKinds);
        // Stricter than the quest data reader: one value of the wrong kind drops the whole group,
        // and only the first is logged.
        if (!wrongKinds.empty()) {
            platform::Debug::LogError("Quest group " + std::string(where) + " is not a list of quest ids (" +
                                      wrongKinds.front() + "); the quest has no group.");
            return QuestsGroup();
        }
        return read ? std::move(*read) : QuestsGroup();
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("Quest group " + std::string(where) +
                                  " cannot be read; the quest has no group: " + e.what());
        return QuestsGroup();
    }
}

std::string QuestsGroup::ToJson() const {
    return platform::JsonUtility::ToJson(*this);
}

QuestConditions Meta::Quests::GetCondition(const MetaDataEntity* quest, const std::string& questId,
                                           const QuestsDataConfig* config) {
    // Presence decides, not content: a condition on the entity that demands nothing still hides
    // the designer's one. The result is a copy, so changing it alters neither source.
    if (quest && quest->hasQuestCondition()) return quest->questCondition()->value;
    if (config)
        if (const QuestsData* data = config->Find(questId)) return data->Condition;
    return DefaultConditions();
}

}  // namespace game
