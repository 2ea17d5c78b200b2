#include "merge/orders/OrdersGeneratorManager.h"

#include <limits>
#include <string>

#include "board/engine/RunTime.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/SessionData.h"
#include "core/extensions/IEnumarableExtensions.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/orders/TerminableOrderGenerator.h"
#include "merge_ui/TutorialManager.h"
#include "platform/log/Log.h"
#include "services/config/RemoteConfigs.h"

namespace game::orders {

void OrdersGeneratorManager::UpdateData(const GenerationHistory& history, const PlayerLevelsConfigData& levelsConfig) {
    (void)history;
    (void)levelsConfig;
}

std::vector<OrderData> OrdersGeneratorManager::Generate(int32_t count, GenerationHistory& history,
                                                        int32_t& unmetLaborCondition, bool& isNewLaborChain) {
    (void)count;
    (void)history;
    unmetLaborCondition = 0;
    isNewLaborChain = false;
    return {};
}

ItemData OrdersGeneratorManager::CalculateCoins(const std::vector<ItemData>& items, float& realLabourness) {
    (void)items;
    realLabourness = 0.f;
    return OrdersHelper::CoinsToItemData(0);
}

namespace {

TerminableOrderGenerator& TimedGenerator(platform::Ref<TerminableOrderGenerator>& generator) {
    if (!generator) generator = platform::MakeRef<TerminableOrderGenerator>();
    return *generator;
}

// Hands the timed-order part of the order-generation table to the generator; none without the table.
platform::Ref<MergeOrderGenerationData> ConfigureTimed(TerminableOrderGenerator& generator) {
    platform::Ref<MergeOrderGenerationData> table;
    if (RemoteConfigs::TryGetConfigByType(ConfigType::MergeOrderGenerationData, table))
        generator.SetConfig(table->TerminableData);
    return table;
}

// Sessions started today; a player data without a session record counts as the day's first.
int32_t SessionToday(Contexts* contexts) {
    if (!contexts) contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    if (data && data->hasSessionData() && data->sessionData()->value) return data->sessionData()->value->SessionTodayNumber;
    platform::Debug::LogError("Timed orders: the player data has no session record; counted as the day's first session.");
    return 1;
}

// Complete on the running board's tutorials or in the saved design ("T:" + id), whichever knows it.
bool IsTimedTutorialComplete(Contexts* contexts) {
    const std::string id(OrdersTutorials::Terminable);
    if (platform::Handle<RunTime> runtime = RunTime::SharedInstance())
        if (TutorialManager* tutorials = runtime->TutorialManager.Get(); tutorials && tutorials->IsTutorialComplete(id))
            return true;
    if (!contexts) contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    if (!data || !data->hasCoreDataProvider() || !data->coreDataProvider()->value) return false;
    return data->coreDataProvider()->value->IsTutorialComplete(id);
}

}  // namespace

platform::Ref<OrderData> OrdersGeneratorManager::TryGetTerminableOrder() {
    TerminableOrderGenerator& generator = TimedGenerator(_terminableOrderGenerator);
    if (!ConfigureTimed(generator)) return nullptr;
    platform::Ref<OrderData> order = generator.Generate();
    order->AppearTime = OrderData::WaitingAppearTime;
    return order;
}

bool OrdersGeneratorManager::TryStartTerminableOrder(OrderData& order, bool isForced) {
    TerminableOrderGenerator& generator = TimedGenerator(_terminableOrderGenerator);
    if (!ConfigureTimed(generator)) return false;
    const MergeTerminableOrderData& config = generator.Config();

    TerminableVariant variant;
    int32_t sessionToday = 0;
    if (generator.InCooldown()) {
        variant = config.RepeatVariant;
        sessionToday = std::numeric_limits<int32_t>::max();
    } else {
        sessionToday = SessionToday(_contexts);
        if (config.Variants.empty()) {
            platform::Debug::LogError("Timed orders: the order-generation table has no variants; the repeat variant is used.");
            variant = config.RepeatVariant;
        } else {
            variant = config.Variants[static_cast<size_t>(IEnumarableExtensions::GetRandomIndexByWeights(config.Variants))];
        }
    }

    ItemData item;
    if (isForced || IsTimedTutorialComplete(_contexts)) {
        std::string id;
        if (!generator.TryGetItemForOrder(sessionToday, variant, isForced, id)) return false;
        int32_t grade = 0;
        std::string name = CollectionsManager::ParseId(id, grade);
        item = ItemData(std::move(name), grade, 1);
        generator.SetTerminationTme(order, variant);
    } else {
        item = ItemData(std::string(TerminableOrderGenerator::TutorialItemName), TerminableOrderGenerator::TutorialItemGrade, 1);
        generator.SetTerminationTime(order, TerminableOrderGenerator::TutorialOrderMinutes);
    }
    order.Items.push_back(std::move(item));
    order.AppearTime = 0;
    TerminableOrderGenerator::SetReward(order);
    if (isForced) order.WasStartedForcely = true;
    return true;
}

void OrdersGeneratorManager::OnCompleteTerminable() {
    TerminableOrderGenerator& generator = TimedGenerator(_terminableOrderGenerator);
    if (ConfigureTimed(generator)) generator.OnComplete();
}

int32_t OrdersGeneratorManager::TrackSpendedEnergy(int32_t count) {
    TerminableOrderGenerator& generator = TimedGenerator(_terminableOrderGenerator);
    ConfigureTimed(generator);
    return generator.TrackAndGetSpendedEnergy(count);
}

bool OrdersGeneratorManager::TerminatedInCooldown() {
    TerminableOrderGenerator& generator = TimedGenerator(_terminableOrderGenerator);
    ConfigureTimed(generator);
    return generator.InCooldown();
}

bool OrdersGeneratorManager::TerminatedLastRepeat() {
    TerminableOrderGenerator& generator = TimedGenerator(_terminableOrderGenerator);
    ConfigureTimed(generator);
    return generator.IsRepeat();
}

}  // namespace game::orders
