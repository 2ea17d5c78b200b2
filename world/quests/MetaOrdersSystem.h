#pragma once
// The running quests of the location as orders on the merge board: every quest but the mini-games
// gets one, built from its cost and reward; of the earn-coins quests only the cheapest does, kept
// in step with the player's coins. Completing a quest order leaves the board for the quest's
// location and points the camera at the quest's task. Also switches the board's generated,
// timed and reward-collection features and a few board tutorials by quest progress.
//
// Built with the board's tree: it reads the quests at construction and then follows the coins.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/ecs/Fwd.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;
class MetaDataEntity;
class PlayerDataEntity;
enum class QuestType : int32_t;

namespace orders {
class OrderData;
enum class OrderType : int32_t;
}  // namespace orders

class MetaOrdersSystem final : public platform::ecs::ReactiveSystem<PlayerDataEntity> {
public:
    explicit MetaOrdersSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

    void Initialize();
    void UpdateEarnCoinsOrder();
    // The first Coin amount of a rewarded quest's cost, truncated; 0 for any other quest.
    static int32_t GetCoinsToEarn(MetaDataEntity* quest);
    // The cheapest earn-coins quest; the first of equal ones.
    bool GetMinCoinsToEarnQuest(MetaDataEntity*& quest, int32_t& coins) const;
    void CreateOrder(MetaDataEntity* quest);
    static orders::OrderType GetOrderType(QuestType type);
    // The completion action of every quest order.
    void MoveToMeta(orders::OrderData& order);
    // The quest's scene (the active location when its entity is gone), and whether it is the
    // active location.
    bool IsQuestOnActiveScene(const std::string& questName, std::string& scene) const;
    void CheckStartTutorials(MetaDataEntity* quest);
    void CheckBuildingInfoTutorial(MetaDataEntity* quest);
    void CheckEarnCoinsTutorial(MetaDataEntity* quest);

    // The quest names the board tutorials and features follow.
    static constexpr const char* TerminableOrdersQuest = "ch1/q12";
    static constexpr const char* CollectRewardsQuest = "ch0/q12";

protected:
    bool Filter(PlayerDataEntity* entity) override;
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    // Works without the system: a quest order may outlive the board's tree.
    static void MoveToMeta(const platform::Ref<Contexts>& contexts, orders::OrderData& order);
    void RequestTutorialStep(const std::string& id);

    platform::Ref<Contexts> _contexts;
    // The quest entities; the group keeps no fixed order.
    platform::ecs::Group<MetaDataEntity>* _quests = nullptr;
};

}  // namespace game
