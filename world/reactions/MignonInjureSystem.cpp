/*
 * Translates changes of injury quests into the state of the minion each quest targets. The
 * constructor, for entities already present, and Execute, for later ones, both hand injury
 * entities to Apply, which chooses the new state from the kind of change. SetState finds the
 * minion through the quest's Target field and writes the state to both the character entity and
 * the dialogue Lua actor, so the two agree.
 */
#include "world/reactions/MignonInjureSystem.h"

#include <string>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/StatisticAction.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"

namespace game {

namespace {

using Meta::Characters::State;

constexpr DataTypes InjurySave =
    static_cast<DataTypes>(static_cast<int32_t>(DataTypes::Characters) | static_cast<int32_t>(DataTypes::Logic));

platform::Ref<platform::ecs::Collector<MetaDataEntity>> QuestChangeCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->metaData()->CreateCollector({MetaDataMatcher::QuestStateChanged().Added()});
}

bool IsInjury(const MetaDataEntity& entity) {
    return entity.hasQuestStateChanged() && entity.hasQuestType() && entity.questType()->value == QuestType::Injury;
}

}  // namespace

MignonInjureSystem::MignonInjureSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(QuestChangeCollector(contexts)), _contexts(std::move(contexts)) {
    for (MetaDataEntity* entity : _contexts->metaData()->GetGroup(MetaDataMatcher::QuestStateChanged())->GetEntities())
        if (IsInjury(*entity)) Apply(entity);
}

bool MignonInjureSystem::Filter(MetaDataEntity* entity) { return IsInjury(*entity); }

// Entities are tested again here because handling an earlier one in the batch, which can create an
// action and save, may have disabled or changed a later one.
void MignonInjureSystem::Execute(std::vector<MetaDataEntity*>& entities) {
    for (MetaDataEntity* entity : entities)
        if (entity->isEnabled() && IsInjury(*entity)) Apply(entity);
}

void MignonInjureSystem::Apply(MetaDataEntity* entity) {
    const std::string questName = entity->hasQuestName() ? entity->questName()->value : std::string();
    PlayerDataContext& playerData = *_contexts->playerData();
    // eNone marks the minion hurt without saving, while eAdded and eSuccess save, and do so last
    // so that the new state is already in place. eGrantable changes nothing: the minion stays hurt
    // until eSuccess.
    switch (entity->questStateChanged()->change) {
        case QuestStateChanged::eNone: SetState(questName, true); break;
        case QuestStateChanged::eAdded:
            SetState(questName, true);
            playerData.Save(InjurySave);
            break;
        case QuestStateChanged::eSuccess:
            SetState(questName, false);
            playerData.CreateAction(ActionType::HealImp, 1, std::string(), std::string());
            playerData.Save(InjurySave);
            break;
        case QuestStateChanged::eGrantable: break;
    }
}

// Without a target, or with a minion that is missing or disabled, neither the entity nor the Lua
// actor is written. Healing leads to Idle whatever the minion did before it was hurt.
void MignonInjureSystem::SetState(const std::string& questName, bool injured) {
    platform::dialogue::Lua& lua = platform::dialogue::DialogueManager::Instance().lua();
    const std::string target = lua.GetQuestField(questName, "Target").asString();
    if (target.empty()) return;
    CharacterEntity* minion = _contexts->character()->ById(target);
    if (!minion || !minion->isEnabled()) return;
    const State state = injured ? State::Injure : State::Idle;
    // The state being replaced is handed over with the new one: an idle minion gets (Injure, Idle)
    // when hurt and (Idle, Injure) when healed. One without a state yet passes None.
    const State last = minion->hasState() ? minion->state()->value : State::None;
    minion->ReplaceState(state, last);
    lua.SetActorField(target, "State", platform::EnumInfo<State>::ToString(state));
}

}  // namespace game
