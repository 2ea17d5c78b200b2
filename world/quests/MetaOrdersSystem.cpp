/*
 * Construction walks the quest group once to fill the board, and after that each change of the
 * player's coins picks the cheapest earn-coins quest again. CreateOrder packs a quest's cost,
 * reward and customer into an order and hands it to the orders assistant, with MoveToMeta as the
 * action that runs on completion. The assistant, the merge controller and the tutorials are looked
 * up at each use and may be missing, in which case the step that needs them is skipped. Tutorials
 * are requested by creating meta-data entities that carry a step id.
 */
#include "world/quests/MetaOrdersSystem.h"

#include <climits>
#include <memory>

#include "board/engine/BoardEnums.h"
#include "board/engine/RunTime.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Resource.h"
#include "core/generated/MetaDataContext.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/SharedContext.h"
#include "core/generated/SharedEntity.h"
#include "core/meta/MetaDataTypes.h"
#include "core/ui/UIServices.h"
#include "merge/IMergeTutorials.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/mode/MergeController.h"
#include "merge/orders/OrderData.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/mode/EnergyBehaviour.h"
#include "platform/ecs/Group.h"
#include "ui/loading/Loading.h"
#include "world/objects/WorldHelper.h"
#include "world/quests/QuestHelper.h"

namespace game {

using orders::ItemData;
using orders::OrderType;
using orders::OrdersAssistant;
using orders::OrdersTutorials;
using orders::QuestOrderData;

namespace {

// Coins and experience carry no merge id to parse, so they enter an order under these fixed item
// names with grade 0.
constexpr const char* CoinItem = "Coin";
constexpr const char* ExperienceItem = "ExpElement";

IMergeTutorials* BoardTutorials() {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    return runtime ? IMergeTutorials::Of(*runtime) : nullptr;
}

// Without a running board this answers false, so a missing tutorial service reads the same as a
// step not yet finished.
bool IsTutorialComplete(std::string_view id) {
    IMergeTutorials* tutorials = BoardTutorials();
    return tutorials && tutorials->IsTutorialComplete(std::string(id));
}

// The id is parsed in a statement of its own because ParseId also writes the grade; inside one
// argument list the grade might be read before it is set. The amount loses its fraction.
ItemData MergeItem(const Resource& resource) {
    int32_t grade = 0;
    std::string name = MergeElementData::ParseId(resource.id, grade);
    return ItemData(std::move(name), grade, static_cast<int32_t>(resource.value));
}

// The camera goes to the quest's task once the location runs again.
void FocusOnQuest(Contexts& contexts, const std::string& questName) {
    MetaDataContext& meta = *contexts.metaData();
    meta.ReplaceFocus(FocusTarget::Quest, questName);
    meta.ReplaceFocusBehaviour(FocusBehaviourType::FocusOnTaskBehaviour, 0.f);
}

// The scene is filled in whatever the answer, since MoveToMeta needs it as the place to load. A
// quest without an entity or a scene takes the active location and so counts as on it; with no
// active location either, both are empty and still match.
bool QuestOnActiveScene(Contexts& contexts, const std::string& questName, std::string& scene) {
    PlayerDataContext& player = *contexts.playerData();
    const std::string active = player.hasActiveLocation() ? player.activeLocation()->value : std::string();
    MetaDataEntity* quest = nullptr;
    scene = QuestHelper::GetQuestEntity(questName, quest) && quest->hasQuestScene() ? quest->questScene()->value : active;
    return scene == active;
}

}  // namespace

// The base is built first, so it can still read the parameter; from the move onwards only the
// member holds the contexts, which is why the group is taken from it. This relies on _contexts
// being declared before _quests.
MetaOrdersSystem::MetaOrdersSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->playerData()->CreateCollector(PlayerDataMatcher::Coins())),
      _contexts(std::move(contexts)),
      _quests(_contexts->metaData()->GetGroup(MetaDataMatcher::QuestName())) {
    Initialize();
}

bool MetaOrdersSystem::Filter(PlayerDataEntity* entity) { return entity->hasCoins(); }

// The collected entities serve only as a signal: the cost comes from the quests and the balance
// from the player context.
void MetaOrdersSystem::Execute(std::vector<PlayerDataEntity*>&) { UpdateEarnCoinsOrder(); }

void MetaOrdersSystem::Initialize() {
    for (MetaDataEntity* quest : _quests->GetEntities()) {
        if (quest->hasQuestType() && quest->questType()->value == QuestType::MiniGame) continue;
        if (GetCoinsToEarn(quest) > 0) {
            // Runs once per earn-coins quest but orders the cheapest each time; the
            // ContainMetaOrder test keeps the repeats from building a second order for it. The
            // tutorial check below looks at this quest, not at the cheapest.
            UpdateEarnCoinsOrder();
            CheckBuildingInfoTutorial(quest);
        } else {
            CheckStartTutorials(quest);
            CreateOrder(quest);
        }
    }
    if (OrdersAssistant* assistant = OrdersAssistant::SharedInstance())
        assistant->ToggleTerminableOrders(QuestHelper::IsSuccessed(TerminableOrdersQuest));
    if (MergeController* controller = MergeController::SharedInstance())
        if (EnergyBehaviour* energy = controller->EnergyBehaviour())
            energy->UpdateCollectRewardsTutorialAvailability(QuestHelper::IsSuccessed(CollectRewardsQuest));
}

// Because of the truncation, a cost of 0.6 coins counts as 0 and Initialize treats the quest as an
// ordinary one. A quest without a reward also gives 0, whatever it costs.
int32_t MetaOrdersSystem::GetCoinsToEarn(MetaDataEntity* quest) {
    if (!quest || !quest->hasQuestReward() || !quest->hasQuestCondition()) return 0;
    for (const Resource& resource : quest->questCondition()->value.resources)
        if (resource.type == ResourceType::Coin) return static_cast<int32_t>(resource.value);
    return 0;
}

bool MetaOrdersSystem::GetMinCoinsToEarnQuest(MetaDataEntity*& quest, int32_t& coins) const {
    quest = nullptr;
    // Starting from the largest value lets the first real cost win: costs of 500, 300 and 300 end
    // at 300 with the first quest that had it. When no quest is found, coins keeps this value and
    // must not be used.
    coins = INT32_MAX;
    for (MetaDataEntity* candidate : _quests->GetEntities()) {
        // A mini-game quest is played elsewhere and never becomes an order, not even by its coins.
        if (candidate->hasQuestType() && candidate->questType()->value == QuestType::MiniGame) continue;
        const int32_t amount = GetCoinsToEarn(candidate);
        if (amount > 0 && amount < coins) {
            quest = candidate;
            coins = amount;
        }
    }
    return quest != nullptr;
}

void MetaOrdersSystem::UpdateEarnCoinsOrder() {
    MetaDataEntity* quest = nullptr;
    int32_t coins = 0;
    if (!GetMinCoinsToEarnQuest(quest, coins)) return;
    if (OrdersAssistant* assistant = OrdersAssistant::SharedInstance()) {
        platform::Ref<QuestOrderData> existing;
        if (!assistant->ContainMetaOrder(quest->questName()->value, existing)) CreateOrder(quest);
    }
    PlayerDataContext& player = *_contexts->playerData();
    // The tutorial check does not depend on the order having been added. With a cheapest cost of
    // 300 it runs from a balance of exactly 300 upwards, and again on later coin changes while
    // that holds.
    if (player.hasCoins() && player.coins()->value >= coins) CheckEarnCoinsTutorial(quest);
}

OrderType MetaOrdersSystem::GetOrderType(QuestType type) {
    switch (type) {
        case QuestType::SimpleAction: return OrderType::MetaSimpleAction;
        case QuestType::MagicAction: return OrderType::MetaMagicAction;
        case QuestType::Injury: return OrderType::MetaInjureAction;
        default: return OrderType::MetaBuilding;
    }
}

// Makes no duplicate test of its own; UpdateEarnCoinsOrder asks the assistant first. Costs other
// than coins and merge elements, and rewards other than experience and merge elements, are left
// out of the order.
void MetaOrdersSystem::CreateOrder(MetaDataEntity* quest) {
    OrdersAssistant* assistant = OrdersAssistant::SharedInstance();
    if (!assistant || !quest) return;
    auto order = platform::MakeRef<QuestOrderData>();
    order->QuestName = quest->questName()->value;
    // Must be set before the customer, because the random choice below depends on the order type.
    // A quest without a type counts as a simple action here and does not fall to the MetaBuilding
    // default.
    order->OrderType = GetOrderType(quest->hasQuestType() ? quest->questType()->value : QuestType::SimpleAction);
    order->Customer = quest->hasQuestTarget() ? assistant->Icons().GetMinionIconIndex(quest->questTarget()->value)
                                              : assistant->Icons().GetRandomCustomer(order->OrderType);
    if (quest->hasQuestCondition())
        for (const Resource& resource : quest->questCondition()->value.resources) {
            if (resource.type == ResourceType::Coin)
                order->Items.emplace_back(CoinItem, 0, static_cast<int32_t>(resource.value));
            else if (resource.type == ResourceType::MergeElement)
                order->Items.push_back(MergeItem(resource));
        }
    if (quest->hasQuestReward())
        for (const Resource& resource : quest->questReward()->value.elements) {
            if (resource.type == ResourceType::Experience)
                order->Rewards.emplace_back(ExperienceItem, 0, static_cast<int32_t>(resource.value));
            else if (resource.type == ResourceType::MergeElement)
                order->Rewards.push_back(MergeItem(resource));
        }
    // The contexts, not the system: the board's tree may be gone when the order completes.
    platform::Ref<Contexts> contexts = _contexts;
    order->OnComplete = [contexts](orders::OrderData& completed) { MoveToMeta(contexts, completed); };
    assistant->TryAddOrder(order);
}

void MetaOrdersSystem::CheckStartTutorials(MetaDataEntity* quest) {
    if (quest->questName()->value != OrdersTutorials::QuestName1) return;
    if (OrdersAssistant* assistant = OrdersAssistant::SharedInstance()) assistant->ToggleGeneration(false);
}

// Completing Morvigram2 ends the chain, so nothing is left to do after it. Otherwise the running
// QuestName2 asks for its next open step, and a later earn-coins quest closes the whole chain.
void MetaOrdersSystem::CheckBuildingInfoTutorial(MetaDataEntity* quest) {
    if (IsTutorialComplete(OrdersTutorials::Morvigram2)) return;
    const std::string& name = quest->questName()->value;
    if (name == OrdersTutorials::QuestName2) {
        std::string_view step = OrdersTutorials::TutorialStep2;
        // Each test looks at the step the previous line chose. With TutorialStep2 done and
        // Morvigram1 open, the first test moves on to Morvigram1, the second leaves it there, and
        // Morvigram1 is requested.
        if (IsTutorialComplete(step)) step = OrdersTutorials::Morvigram1;
        if (IsTutorialComplete(step)) step = OrdersTutorials::Morvigram2;
        if (!IsTutorialComplete(step)) RequestTutorialStep(std::string(step));
        return;
    }
    // Once QuestName2 has succeeded its steps have no more use, so all three are marked complete
    // and are not requested later.
    if (!QuestHelper::IsSuccessed(std::string(OrdersTutorials::QuestName2))) return;
    if (IMergeTutorials* tutorials = BoardTutorials())
        for (std::string_view id : {OrdersTutorials::TutorialStep2, OrdersTutorials::Morvigram1, OrdersTutorials::Morvigram2})
            tutorials->CompleteTutorial(std::string(id));
}

void MetaOrdersSystem::CheckEarnCoinsTutorial(MetaDataEntity* quest) {
    if (quest->questName()->value == OrdersTutorials::QuestName2)
        RequestTutorialStep(std::string(OrdersTutorials::TutorialStep3));
}

void MetaOrdersSystem::RequestTutorialStep(const std::string& id) {
    _contexts->metaData()->CreateEntity()->AddTutorialStep(id);
}

bool MetaOrdersSystem::IsQuestOnActiveScene(const std::string& questName, std::string& scene) const {
    return QuestOnActiveScene(*_contexts, questName, scene);
}

void MetaOrdersSystem::MoveToMeta(orders::OrderData& order) { MoveToMeta(_contexts, order); }

void MetaOrdersSystem::MoveToMeta(const platform::Ref<Contexts>& contexts, orders::OrderData& order) {
    auto* questOrder = dynamic_cast<QuestOrderData*>(&order);
    if (!questOrder || !contexts) return;
    // Copied before the board is left, so the name stays valid even if leaving it releases the
    // order.
    const std::string questName = questOrder->QuestName;
    if (MergeController* controller = MergeController::SharedInstance())
        controller->ExitFromMerge(MergeExitReason::QuestComplete);

    std::string scene;
    // In the active location the focus is set before the merge scene unloads, so it is waiting
    // when the location runs again. For another location it is set in the callback, on the
    // contexts handed over after loading.
    if (QuestOnActiveScene(*contexts, questName, scene)) {
        FocusOnQuest(*contexts, questName);
        Loading::Unload(SceneNames::Merge, LoadingScreenType::Default, true, true, nullptr);
        return;
    }

    WorldHelper::LeaveBoardForLocation(contexts, scene, true,
                                       [questName](Contexts& loaded) { FocusOnQuest(loaded, questName); });
}

}  // namespace game
