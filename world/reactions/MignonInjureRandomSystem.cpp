/*
 * Turns the end of a cut-scene into a percentage roll and, on a hit, into a delayed injury quest
 * for an available minion. Filter notes that a cut-scene was seen and lets the entity through once
 * no important action is active; Execute then uses up that note and rolls. The percentage lives in
 * a dialogue Lua variable, the hit in a flag in _state. Activate later reads that flag and queues
 * StartInjure, which clears it just before starting the quest.
 */
#include "world/reactions/MignonInjureRandomSystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/meta/ImportantActionSources.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/random/EngineRandom.h"
#include "world/characters/CharacterHelper.h"
#include "world/quests/QuestHelper.h"
#include "world/reactions/InjureHelper.h"

namespace game {

namespace {

platform::dialogue::Lua& DialogueLua() { return platform::dialogue::DialogueManager::Instance().lua(); }

platform::Ref<platform::ecs::Collector<MetaDataEntity>> ImportantActionCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->metaData()->CreateCollector({MetaDataMatcher::ImportantActionSources().Added()});
}

}  // namespace

// The base class is initialised before the members, so the collector is built while contexts is
// still set; the move into _contexts comes after.
MignonInjureRandomSystem::MignonInjureRandomSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(ImportantActionCollector(contexts)), _contexts(std::move(contexts)) {
    const platform::dialogue::LuaResult delta = DialogueLua().GetVariable(InjureHelper::DeltaPercentVariable);
    if (!delta.isNil()) _deltaPercent = delta.asInt();
}

MignonInjureRandomSystem::~MignonInjureRandomSystem() = default;

bool MignonInjureRandomSystem::Filter(MetaDataEntity* entity) {
    if (!entity->hasImportantActionSources()) return false;
    const Meta::Common::ImportantActionSources& sources = *entity->importantActionSources();
    // Noted even when the entity is then rejected, since the source may have left the list by the
    // time IsActive turns false.
    if (!_CSSource && sources.sources && sources.sources->Contains(CutSceneSource)) _CSSource = true;
    // Rolled once the cut-scene and every other important action have ended.
    return !sources.IsActive();
}

void MignonInjureRandomSystem::Execute(std::vector<MetaDataEntity*>& entities) {
    (void)entities;
    if (!_CSSource) return;
    // Cleared ahead of the early returns, so a cut-scene that finds an auto test, injuries not yet
    // enabled or no available minion is used up without a roll and leaves the percentage as it
    // was.
    _CSSource = false;
    if (_contexts->metaData()->IsAutoTest()) return;
    if (!InjureEnabled()) return;
    CharacterEntity* minion = nullptr;
    if (!CharacterHelper::TryToGetAvailableMignon(minion)) return;

    platform::dialogue::Lua& lua = DialogueLua();
    const int32_t percent = lua.GetVariable(InjureHelper::CurrentPercentVariable).asInt();
    // With 10 stored and a delta of 5, a roll of 7 hits and stores 0, while a roll of 10 misses
    // and stores 15.
    const int32_t roll = platform::EngineRandom::Range(0, 100);
    if (roll < percent) {
        _state->isInjured = true;
        lua.SetVariable(InjureHelper::CurrentPercentVariable, platform::dialogue::LuaValue(0));
    } else {
        // Widened before adding, so a designer's huge delta cannot overflow past the cap.
        const int64_t grown = static_cast<int64_t>(percent) + _deltaPercent;
        lua.SetVariable(InjureHelper::CurrentPercentVariable,
                        platform::dialogue::LuaValue(static_cast<int32_t>(std::min<int64_t>(grown, 100))));
    }
}

bool MignonInjureRandomSystem::InjureEnabled() {
    // Once the quest has been seen as succeeded the answer is kept and Lua is not asked again.
    if (_injureEnabled) return true;
    const std::string quest = DialogueLua().GetVariable(InjureHelper::StartQuestVariable).asString();
    _injureEnabled = QuestHelper::IsSuccessed(quest);
    return _injureEnabled;
}

void MignonInjureRandomSystem::Activate() {
    ReactiveSystem::Activate();
    if (!_state->isInjured) return;
    std::weak_ptr<State> state = _state;
    ActivitiesHelper::CreateWaiter(InjureAction, [state] { StartInjure(state); })
        ->AddDelay(static_cast<float>(platform::EngineRandom::Range(2, 15)));
}

void MignonInjureRandomSystem::StartInjure(const std::weak_ptr<State>& weak) {
    const std::shared_ptr<State> state = weak.lock();
    // The location was left meanwhile: its due injury went with it.
    if (!state || !state->isInjured) return;
    CharacterEntity* minion = nullptr;
    // The minion is picked only now, after the delay; if none is available the flag stays set and
    // the next Activate queues another try.
    if (!CharacterHelper::TryToGetAvailableMignon(minion)) return;
    // Without medicine to ask for the injury stays due (the error is logged) instead of asking
    // for items that do not exist; with no free quest it is dropped.
    if (InjureHelper::MedicineIds().empty()) return;
    state->isInjured = false;
    InjureHelper::StartQuest(minion);
}

}  // namespace game
