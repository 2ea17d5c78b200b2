#include "services/player/LevelUpSystem.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Resource.h"
#include "core/data/ResourceServices.h"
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

// How often a row's window may end without granting before its rewards are granted directly;
// a window that keeps being dropped must not hold back the rewards for the rest of the run.
constexpr int kMaxWindowDrops = 3;

// A row whose rewards wait for its window.
struct PendingRow {
    platform::Ref<Contexts> contexts;
    PlayerLevelData row;
    int drops = 0;
};

// Class-wide state that resets with the runtime, as a restart of the process would.
struct LevelUpState {
    bool firstInitialized = false;
    // Rows whose window is queued or shown and not yet completed, in level order. A row's window
    // waits until it is the lowest here, so the windows run one after another in level order.
    std::map<int32_t, PendingRow> pendingRows;
    // Rows whose window has been asked for; a pending row neither here nor queued lost its waiter
    // (the activities were reset, or there was no routine host) and is queued again.
    std::set<int32_t> shownRows;
    // Rows whose zero threshold has been logged.
    std::set<int32_t> loggedRows;
    // One above the highest row granted in this process.
    int32_t grantedThrough = 0;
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

// The current level's row through core's lookup, so the level-up and every progress bar agree.
platform::Ref<PlayerLevelData> CurrentRow(Contexts& contexts) {
    if (!contexts.playerData()->hasLevel()) return nullptr;
    platform::Ref<PlayerLevelData> row;
    return ContextsResources::TryGetCurrentLevelData(contexts, row) ? row : nullptr;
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
    auto lowest = state.pendingRows.begin();
    if (lowest == state.pendingRows.end() || lowest->first >= rowLevel) return true;
    if (!state.shownRows.contains(lowest->first) && !ActivitiesHelper::IsQueued(WaiterId(lowest->first))) {
        // Its waiter is gone but its rewards are not granted: it comes again, still first.
        const PendingRow again = lowest->second;
        LevelUpSystem::QueueWindow(again.contexts, again.row);
    }
    return false;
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
    IPlayerLevelConfigs* levels = ResourceServices::Get().levelConfigs.get();
    if (!table || !levels || !data.hasLevel()) return;
    const int32_t level = data.level()->value;
    const int32_t lastRewardLevel = data.hasLastRewardLevel() ? data.lastRewardLevel()->value : level;
    if (lastRewardLevel < level) {
        // Every level reached since the last grant, in order; the game may have ended with more
        // than one window still waiting.
        for (int32_t rowLevel = lastRewardLevel; rowLevel < level; ++rowLevel) {
            platform::Ref<PlayerLevelData> row;
            if (levels->TryGetLevel(rowLevel, row) && row) SaveRewards(_contexts, *row);
        }
    }
    if (!data.hasLastRewardLevel() || data.lastRewardLevel()->value != level) data.ReplaceLastRewardLevel(level);
    state.firstInitialized = true;
}

void LevelUpSystem::Execute(std::vector<PlayerDataEntity*>&) {
    PlayerDataContext& data = *_contexts->playerData();
    const platform::Ref<PlayerLevelData> found = CurrentRow(*_contexts);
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
    // A row queued again keeps its count of drops.
    PendingRow& pending = State().pendingRows[rowLevel];
    pending.contexts = contexts;
    pending.row = row;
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
        .AddOnDropped([contexts, row](WindowDrop kind) {
            LevelUpState& state = State();
            auto pending = state.pendingRows.find(row.Level);
            const int drops = pending != state.pendingRows.end() ? ++pending->second.drops : kMaxWindowDrops;
            if (kind == WindowDrop::Permanent || drops >= kMaxWindowDrops) {
                // The window will not come: the rewards must not wait for it, nor the higher
                // levels behind it.
                platform::Debug::LogError("LevelUpSystem: the level-up window of level " + std::to_string(row.Level + 1) +
                                          " cannot be shown; its rewards are granted directly");
                SaveRewards(contexts, row);
                return;
            }
            // Nothing was granted: the level's window comes again once the screen is free, still
            // ahead of the higher levels.
            platform::Debug::LogWarning("LevelUpSystem: the level-up window of level " + std::to_string(row.Level + 1) +
                                        " ended without granting; it is queued again");
            state.shownRows.erase(row.Level);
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
    LevelUpState& state = State();
    FinishRow(row.Level);
    // The level these rewards were for; a later level's grant may already have come first. A
    // lower row still waiting is not granted yet, so the catch-up after a restart must still
    // start at it.
    state.grantedThrough = std::max(state.grantedThrough, row.Level + 1);
    int32_t granted = state.grantedThrough;
    if (!state.pendingRows.empty()) granted = std::min(granted, state.pendingRows.begin()->first);
    if (!data.hasLastRewardLevel() || data.lastRewardLevel()->value < granted) data.ReplaceLastRewardLevel(granted);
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
    // The same lookup the level-up makes, so the fill and the level-up agree.
    const platform::Ref<PlayerLevelData> row = CurrentRow(contexts);
    // A level row that requires no experience is already complete; never divide by zero.
    if (!row || row->Experience <= 0) return 1.0f;
    const int32_t experience = data.hasExperience() ? data.experience()->Exp : 0;
    return static_cast<float>(experience) / static_cast<float>(row->Experience);
}

}  // namespace game
