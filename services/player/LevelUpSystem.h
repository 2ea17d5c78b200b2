#pragma once
// Raises the player's level once the experience reaches the current level's threshold in the
// player-level table, grants that level's rewards through the level-up window (directly while
// the automatic test player runs), queues the store-review prompt after level 2 and reports the
// level-up. At start it grants the rewards of levels reached but never granted.

#include <cstdint>
#include <string>
#include <vector>

#include "core/generated/PlayerDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;
class PlayerLevelData;

class LevelUpSystem : public platform::ecs::ReactiveSystem<PlayerDataEntity> {
public:
    // The key prefix of the deferred level-up windows; each level's key ends in its row's level.
    static constexpr const char* WaiterKey = "LevelUp";
    static constexpr const char* RateAppKey = "RateApp";
    static constexpr const char* TitleToken = "gui/NewLevelTitle";

    // Runs the start-up catch-up (once per process).
    explicit LevelUpSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;
    // Grants, without a window and in level order, every row from lastRewardLevel to level - 1;
    // waits for a later construction while the table is not loaded.
    void Initialize();
    // level = row.Level + 1, the experience spent, and the LevelUp statistic action.
    void LevelUp(const PlayerLevelData& row);
    // The row's rewards: directly while the automatic test player runs, else through a window
    // queued behind the windows of lower levels. A window that ends without granting comes again,
    // unless it never can or has been dropped three times: then the rewards are granted directly.
    void AddReward(const PlayerLevelData& row);

    // The rest outlives the system (the windows wait across scene changes), so it takes the root.
    // Grants the row's rewards without a window and marks them granted.
    static void SaveRewards(const platform::Ref<Contexts>& contexts, const PlayerLevelData& row);
    // Queues the row's window under its own key, held until no lower row's window is left.
    static void QueueWindow(const platform::Ref<Contexts>& contexts, const PlayerLevelData& row);
    static void ShowWindow(const platform::Ref<Contexts>& contexts, const PlayerLevelData& row);
    // Marks the row's rewards granted (lastRewardLevel never goes down, nor above a lower row
    // still waiting for its window) and saves resources and the board.
    static void Save(const platform::Ref<Contexts>& contexts, const PlayerLevelData& row);
    // Queues the review prompt, then saves like Save.
    static void RateApp(const platform::Ref<Contexts>& contexts, const PlayerLevelData& row);

    // Whether the catch-up has run in this process; resets with the runtime.
    static bool FirstInitialized();

    // Experience divided by the experience the current level requires, read through core's
    // level lookup as the level-up reads it; 1 when the table or the level is missing.
    static float GetProgressCoeff();
    static float GetProgressCoeff(Contexts& contexts);

protected:
    bool Filter(PlayerDataEntity*) override { return true; }
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
