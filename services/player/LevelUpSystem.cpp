#include "services/player/LevelUpSystem.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "activities/common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Resource.h"
#include "core/data/StatisticAction.h"
#include "core/generated/InputContext.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "core/ui/UIServices.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "services/analytics/NewLevelAnalyticData.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"

namespace game {

namespace {

// Class-wide state that resets with the runtime, as a restart of the process would.
struct LevelUpState {
    bool firstInitialized = false;
    // Rows whose window is queued or shown and not yet completed, in level order. A row's window
    // waits until it is the lowest here, so the windows run one after another in level order.
    std::set<int32_t> pendingRows;
    // Rows whose window has been asked for; a pending row not here whose waiter is gone was
    // dropped with the queue and holds no one back.
    std::set<int32_t> shownRows;
    // Rows whose zero threshold has been logged.
    std::set<int32_t> loggedRows;
};

LevelUpState& State() { return platform::StaticState<LevelUpState>::Get(); }

platform::Ref<platform::ecs::Collector<PlayerDataEntity>> ExperienceCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->playerData()->CreateCollector({PlayerDataMatcher::Experience().Added()});
}

platform::Ref<PlayerLevelsConfigData> LevelTable(Contexts& contexts) {
    platform::Ref<PlayerLevelsConfigData> levels;
    if (!RemoteConfigs::TryGetConfigByType(&contexts, ConfigType::PlayerLevelConfig, levels)) return nullptr;
    return levels;
}

std::string WaiterId(int32_t rowLevel) { return std::string(LevelUpSystem::WaiterKey) + std::to_string(rowLevel); }

ResourceList RewardsOf(const PlayerLevelData& row) {
    ResourceList rewards = row.Rewards.Clone();
    rewards.Info = ResourceInfoChange(ResourceInfoCategory::LevelUpReward, "LevelUp");
    return rewards;
}

// The row's window may run once no lower row is still waiting or shown.
bool IsFirstInLine(int32_t rowLevel) {
    LevelUpState& state = State();
    for (auto it = state.pendingRows.begin(); it != state.pendingRows.end() && *it < rowLevel;) {
        if (!state.shownRows.contains(*it) && !ActivitiesHelper::IsQueued(WaiterId(*it)))
            it = state.pendingRows.erase(it);
        else
            return false;
    }
    return true;
}

void FinishRow(int32_t rowLevel) {
    State().pendingRows.erase(rowLevel);
    State().shownRows.erase(rowLevel);
}

}  // namespace

LevelUpSystem::LevelUpSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(ExperienceCollector(contexts)), _contexts(std::move(contexts)) {
    Initialize();
}

bool LevelUpSystem::FirstInitialized() { return State().firstInitialized; }

void LevelUpSystem::Initialize() {
    LevelUpState& state = State();
    if (state.firstInitialized) return;
    PlayerDataContext& data = *_contexts->playerData();
    const platform::Ref<PlayerLevelsConfigData> table = LevelTable(*_contexts);
    if (!table || !data.hasLevel()) return;
    const int32_t level = data.level()->value;
    const int32_t lastRewardLevel = data.hasLastRewardLevel() ? data.lastRewardLevel()->value : level;
    if (lastRewardLevel < level) {
        // Every level reached since the last grant, in order; the game may have ended with more
        // than one window still waiting.
        for (int32_t rowLevel = lastRewardLevel; rowLevel < level; ++rowLevel) {
            if (const PlayerLevelData* row = table->Levels().Find(rowLevel)) SaveRewards(_contexts, *row);
        }
    }
    if (!data.hasLastRewardLevel() || data.lastRewardLevel()->value != level) data.ReplaceLastRewardLevel(level);
    state.firstInitialized = true;
}

void LevelUpSystem::Execute(std::vector<PlayerDataEntity*>&) {
    PlayerDataContext& data = *_contexts->playerData();
    const platform::Ref<PlayerLevelsConfigData> table = LevelTable(*_contexts);
    if (!table || !data.hasLevel()) return;
    const PlayerLevelData* found = table->Levels().Find(data.level()->value);
    if (!found) return;
    const PlayerLevelData row = *found;
    if (row.Experience <= 0) {
        // Such a row would be left at once and climb one level per frame.
        if (State().loggedRows.insert(row.Level).second)
            platform::Debug::LogWarning("LevelUpSystem: the player level " + std::to_string(row.Level) +
                                      " needs no experience (" + std::to_string(row.Experience) +
                                      "); the level is not left");
        return;
    }
    const int32_t experience = data.hasExperience() ? data.experience()->Exp : 0;
    if (experience < row.Experience) return;
    LevelUp(row);
    AddReward(row);
    NewLevelAnalyticData(data.level()->value, row.Rewards).Send();
}

void LevelUpSystem::LevelUp(const PlayerLevelData& row) {
    PlayerDataContext& data = *_contexts->playerData();
    data.ReplaceLevel(row.Level + 1);
    data.ReplaceExperience(data.experience()->Exp - row.Experience);
    data.CreateAction(ActionType::LevelUp, 1, "", "")->set_isStatistic(true);
}

void LevelUpSystem::AddReward(const PlayerLevelData& row) {
    if (_contexts->metaData()->IsAutoTest()) {
        SaveRewards(_contexts, row);
        return;
    }
    QueueWindow(_contexts, row);
}

void LevelUpSystem::QueueWindow(const platform::Ref<Contexts>& contexts, const PlayerLevelData& row) {
    const int32_t rowLevel = row.Level;
    State().pendingRows.insert(rowLevel);
    const std::string id = WaiterId(rowLevel);
    ActivitiesHelper::CreateWaiter(id, [contexts, row, id]() {
        ActivitiesHelper::RemoveAction(id);
        ShowWindow(contexts, row);
    })->AddConditions([rowLevel]() { return IsFirstInLine(rowLevel); });
}

void LevelUpSystem::ShowWindow(const platform::Ref<Contexts>& contexts, const PlayerLevelData& row) {
    GameUIContext& gameUI = *contexts->gameUI();
    if (!gameUI.rewardWindowBuilderFactory) {
        // The rewards must not wait on a window no one can build.
        platform::Debug::LogError("LevelUpSystem: no reward window can be built; the rewards of level " +
                                  std::to_string(row.Level + 1) + " are granted directly");
        SaveRewards(contexts, row);
        return;
    }
    State().shownRows.insert(row.Level);
    auto builder = gameUI.CreateRewardWindow(RewardsOf(row));
    builder->AddToken(TitleToken)
        .AddWindowType(WindowType::LevelUp)
        .AddCallback([contexts, row]() {
            // Leaving level 2 is when the player is asked for a store review.
            if (row.Level == 2)
                RateApp(contexts, row);
            else
                Save(contexts, row);
        })
        .AddOnDropped([contexts, row]() {
            // Nothing was granted: the level's window comes again once the screen is free, still
            // ahead of the higher levels.
            platform::Debug::LogWarning("LevelUpSystem: the level-up window of level " + std::to_string(row.Level + 1) +
                                        " ended without granting; it is queued again");
            State().shownRows.erase(row.Level);
            QueueWindow(contexts, row);
        });
    builder->Open();
}

void LevelUpSystem::SaveRewards(const platform::Ref<Contexts>& contexts, const PlayerLevelData& row) {
    const ResourceList rewards = RewardsOf(row);
    for (const Resource& reward : rewards.elements) ContextsResources::AddResource(*contexts, reward, rewards.Info);
    Save(contexts, row);
}

void LevelUpSystem::Save(const platform::Ref<Contexts>& contexts, const PlayerLevelData& row) {
    PlayerDataContext& data = *contexts->playerData();
    // The level these rewards were for; a later level's grant may already have come first.
    const int32_t granted = row.Level + 1;
    if (!data.hasLastRewardLevel() || data.lastRewardLevel()->value < granted) data.ReplaceLastRewardLevel(granted);
    FinishRow(row.Level);
    data.Save(DataTypes::Resources | DataTypes::Merge);
}

void LevelUpSystem::RateApp(const platform::Ref<Contexts>& contexts, const PlayerLevelData& row) {
    const std::string id = RateAppKey;
    ActivitiesHelper::CreateWaiter(id, [contexts, id]() {
        contexts->input()->ReplaceRateApp(true, {});
        ActivitiesHelper::RemoveAction(id);
    });
    Save(contexts, row);
}

float LevelUpSystem::GetProgressCoeff() {
    const auto& contexts = Contexts::sharedInstance();
    return contexts ? GetProgressCoeff(*contexts) : 1.0f;
}

float LevelUpSystem::GetProgressCoeff(Contexts& contexts) {
    PlayerDataContext& data = *contexts.playerData();
    if (!data.hasLevel()) return 1.0f;
    // The same table the level-up reads, so the fill and the level-up agree.
    const platform::Ref<PlayerLevelsConfigData> table = LevelTable(contexts);
    const PlayerLevelData* row = table ? table->Levels().Find(data.level()->value) : nullptr;
    // A level row that requires no experience is already complete; never divide by zero.
    if (!row || row->Experience <= 0) return 1.0f;
    const int32_t experience = data.hasExperience() ? data.experience()->Exp : 0;
    return static_cast<float>(experience) / static_cast<float>(row->Experience);
}

}  // namespace game
