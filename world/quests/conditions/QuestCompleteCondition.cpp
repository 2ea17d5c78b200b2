/*
 * Asks QuestHelper by name whether the listed quests succeeded, and uses their entities only as a
 * signal to ask again. Every entity gathered in trackingQuests is retained and subscribed to once
 * per entry, and Dispose undoes both.
 */
#include "world/quests/conditions/QuestCompleteCondition.h"

#include "core/generated/MetaDataEntity.h"
#include "platform/text/Strings.h"
#include "world/quests/QuestHelper.h"

namespace game::Meta::Quests {

QuestCompleteCondition::QuestCompleteCondition(std::string_view data) : ACondition("QuestCompleteCondition") {
    ParseData(data);
}

QuestCompleteCondition::~QuestCompleteCondition() { Dispose(); }

void QuestCompleteCondition::SetValues(const std::string& valuesText) {
    for (const std::string& name : platform::Strings::Split(valuesText, ',')) {
        std::string trimmed = platform::Strings::Trim(name);
        // " a, ,b" gives "a" and "b": the blank entry would otherwise be a quest name that has to
        // succeed.
        if (!trimmed.empty()) values.push_back(std::move(trimmed));
    }
}

bool QuestCompleteCondition::IsMet() {
    for (const std::string& name : values)
        if (!QuestHelper::IsSuccessed(name)) return false;
    return true;
}

void QuestCompleteCondition::TrackFulfillment() {
    Dispose();
    for (const std::string& name : values) {
        MetaDataEntity* quest = nullptr;
        if (QuestHelper::GetQuestEntity(name, quest)) trackingQuests.push_back(quest);
    }
    // Held while watched, so a destroyed quest entity is not reused under the watch.
    for (platform::ecs::Entity* quest : trackingQuests) {
        quest->Retain(this);
        quest->OnComponentReplaced += platform::Bind(this, &QuestCompleteCondition::OnQuestReplaced);
    }
}

void QuestCompleteCondition::OnQuestReplaced(platform::ecs::Entity*, int, platform::ecs::IComponent*,
                                             platform::ecs::IComponent*) {
    // Any component change on one watched quest rechecks the whole list. With "a,b" and no entity
    // for b, a success of b is noticed only at the next change on a.
    if (IsMet()) Fulfilled();
}

void QuestCompleteCondition::Dispose() {
    std::vector<platform::ecs::Entity*> quests;
    // Emptying the member before the loop makes a second or nested Dispose find nothing to release
    // twice.
    quests.swap(trackingQuests);
    for (platform::ecs::Entity* quest : quests) {
        quest->OnComponentReplaced -= platform::Bind(this, &QuestCompleteCondition::OnQuestReplaced);
        quest->Release(this);
    }
}

}  // namespace game::Meta::Quests
