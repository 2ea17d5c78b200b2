#include "world/quests/DialogueSystemWrapper.h"

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/MetaDataEntity.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "world/quests/QuestHelper.h"

namespace game::DialogueSystemWrapper {

void QuestStateChange(const std::string& questName) {
    namespace dialogue = platform::dialogue;
    const dialogue::QuestState state = dialogue::DialogueManager::Instance().questLog().GetQuestState(questName);
    QuestStateChanged change = QuestStateChanged::eAdded;
    if (state == dialogue::QuestState::Grantable)
        change = QuestStateChanged::eGrantable;
    else if (state == dialogue::QuestState::Success)
        change = QuestStateChanged::eSuccess;

    MetaDataEntity* quest = nullptr;
    if (!QuestHelper::GetQuestEntity(questName, quest)) quest = QuestHelper::CreateQuestEntity(questName);
    quest->ReplaceQuestStateChanged(change);

    MetaDataEntity* trigger = Contexts::sharedInstance()->metaData()->CreateEntity();
    trigger->AddQuestStateChangeTrigger(questName, change);
}

void Attach() {
    auto& changed = platform::dialogue::DialogueManager::Instance().questLog().QuestStateChanged();
    changed -= &QuestStateChange;
    changed += &QuestStateChange;
}

void Detach() { platform::dialogue::DialogueManager::Instance().questLog().QuestStateChanged() -= &QuestStateChange; }

}  // namespace game::DialogueSystemWrapper
