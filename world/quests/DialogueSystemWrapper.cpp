#include "world/quests/DialogueSystemWrapper.h"

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/MetaDataEntity.h"
#include "platform/dialogue/DialogueDatabase.h"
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

void ConversationEnded(const std::string& title) {
    const platform::dialogue::Conversation* conversation =
        platform::dialogue::DialogueManager::Instance().masterDatabase().GetConversation(title);
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!conversation || !contexts) return;
    PlayerDataContext& data = *contexts->playerData();
    // Characters, logic, world and resources: what a conversation may have changed.
    if (conversation->saveAfterConversation) data.SaveForce(static_cast<DataTypes>(30), nullptr);
    if (conversation->needUnLockSave) data.UnlockSave(nullptr);
}

void Detach() { platform::dialogue::DialogueManager::Instance().questLog().QuestStateChanged() -= &QuestStateChange; }

}  // namespace game::DialogueSystemWrapper
