#include "world/setup/MetaSaveDataSystem.h"

#include "core/Contexts.h"
#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "core/extensions/FileExtensions.h"
#include "core/generated/MetaDataEntity.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/dialogue/Savers.h"
#include "world/quests/QuestHelper.h"

namespace game {

namespace dialogue = platform::dialogue;

std::string MetaSaveDataSystem::GetCharacters() { return dialogue::PersistentData::GetActorData(); }

std::string MetaSaveDataSystem::GetLogic() {
    return dialogue::PersistentData::GetVariableData() + dialogue::PersistentData::GetItemData();
}

std::string MetaSaveDataSystem::GetWorld() {
    return dialogue::SaveSystem::Serialize(dialogue::SaveSystem::RecordSavedGameData());
}

void MetaSaveDataSystem::ApplyWorld() {
    // Each part on its own, so a damaged one is known by name: its bytes are kept aside and the
    // server's copy of it is taken when it has one.
    for (const std::string* path : {&Paths::CharactersDataFilePath(), &Paths::LogicDataFilePath()}) {
        const std::string text = FileExtensions::Load(*path);
        if (!dialogue::PersistentData::ApplySaveData(text)) PlayerProgress::KeepDamaged(*path, "its assignments do not run");
    }
    const std::string worldPath = Paths::WorldDataFilePath();
    const std::string world = FileExtensions::Load(worldPath);
    dialogue::SavedGameData saved;
    if (!world.empty()) {
        if (dialogue::SaveSystem::TryDeserialize(world, saved)) dialogue::SaveSystem::ApplySavedGameData(saved);
        else PlayerProgress::KeepDamaged(worldPath, "not a scene save");
    }

    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance()) ApplyQuests(*contexts);
}

void MetaSaveDataSystem::ApplyQuests(Contexts&) {
    // The quest helper works on the shared contexts, which are the ones passed in.
    dialogue::QuestLog& quests = dialogue::DialogueManager::Instance().questLog();
    MetaDataEntity* entity = nullptr;
    for (const std::string& quest : quests.GetAllQuests(dialogue::QuestState::Active))
        if (!QuestHelper::GetQuestEntity(quest, entity)) QuestHelper::CreateQuestEntity(quest)->AddQuestStateChanged(QuestStateChanged::eNone);
    for (const std::string& quest : quests.GetAllQuests(dialogue::QuestState::Grantable))
        if (!QuestHelper::GetQuestEntity(quest, entity)) QuestHelper::CreateQuestEntity(quest);
}

}  // namespace game
