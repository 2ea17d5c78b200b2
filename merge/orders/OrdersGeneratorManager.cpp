/*
 * Turns the configuration tables, the player's level and the saved generation history into
 * finished orders. For merge orders, control runs from the table entry choice through a refresh of
 * the item picker to a loop that asks the planner for a labour, picks one or two items for it and
 * prices them in coins. The passed history is both input and output: its chance for a second item
 * and its record of orders change as the loop runs. A timed order is made in two steps, first as a
 * waiting shell and later started with an item, a countdown and a reward. The timed methods share
 * one lazily made generator, which gets the current table before it is used.
 */
#include "merge/orders/OrdersGeneratorManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "board/engine/ConsequentRandom.h"
#include "board/engine/RunTime.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/SessionData.h"
#include "core/extensions/IEnumarableExtensions.h"
#include "merge/IMergeTutorials.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/orders/IOrdersDataProvider.h"
#include "merge/orders/OrderItemsGenerator.h"
#include "merge/orders/TerminableOrderGenerator.h"
#include "platform/log/Log.h"
#include "platform/text/Strings.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"

namespace game::orders {

// Both conditions must hold, so a purchase does not make a payer of someone carrying the non-payer
// mark. A null context or absent player data also ends in false, which selects entry 0.
bool GenerationCorrector::IsPayer() const {
    PlayerDataContext* player = _contexts ? _contexts->playerData() : nullptr;
    if (!player || !player->hasSessionData() || !player->sessionData()->value) return false;
    const SessionData& session = *player->sessionData()->value;
    return session.HasAnyPurchase() && !session.IsMarkedAsNonPayer;
}

// With the table missing or empty it returns before CorrectGeneration, so the values in force stay
// as they were.
void GenerationCorrector::UpdateGenerationData() {
    platform::Ref<MergeOrderGenerationData> config;
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::MergeOrderGenerationData, config)) return;
    if (config->Entries.empty()) {
        platform::Debug::LogError("The order generation table has no entries; the default entry is used.");
        return;
    }
    const bool payer = IsPayer();
    // Entry 0 is certain to exist after the check above, but entry 1 is not. A payer with a
    // one-entry table therefore gets entry 0 and an error in the log.
    if (payer && config->Entries.size() < 2)
        platform::Debug::LogError("The order generation table has no entry for paying players; entry 0 is used.");
    config->CorrectGeneration(config->Entries[payer && config->Entries.size() >= 2 ? 1 : 0]);
}

// The entry is chosen already here, so the table is corrected even for callers that read it before
// the first Generate.
OrdersGeneratorManager::OrdersGeneratorManager(Contexts* contexts) : _contexts(contexts), _corrector(contexts) {
    _corrector.UpdateGenerationData();
}

// Defined here and not in the header, because destroying the unique_ptr needs the complete
// OrderItemsGenerator, which the header only forward-declares.
OrdersGeneratorManager::~OrdersGeneratorManager() = default;

// Without a level the answer is 0, which callers then look up like any other level and handle as a
// missing row if the table has none.
int32_t OrdersGeneratorManager::PlayerLevel() const {
    PlayerDataContext* player = _contexts ? _contexts->playerData() : nullptr;
    return player && player->hasLevel() ? player->level()->value : 0;
}

OrderItemsGenerator& OrdersGeneratorManager::ItemsGenerator() {
    if (!_itemsGenerator) {
        PlayerDataContext* player = _contexts ? _contexts->playerData() : nullptr;
        ICoreDataProvider* core =
            player && player->hasCoreDataProvider() ? player->coreDataProvider()->value.get() : nullptr;
        // The cast of a null pointer is null, so a missing player and a provider of another kind
        // end the same way. The picker is still created then and kept, so a provider that appears
        // later is not looked up again.
        auto* provider = dynamic_cast<IOrdersDataProvider*>(core);
        // Without a merge provider the picker knows no spawners or chains: nothing is orderable.
        if (!provider) platform::Debug::LogError("No merge data provider for the order item picker!");
        _itemsGenerator = OrderItemsGenerator::Create(provider);
    }
    return *_itemsGenerator;
}

void OrdersGeneratorManager::SetItemsGenerator(std::unique_ptr<OrderItemsGenerator> generator) {
    _itemsGenerator = std::move(generator);
}

std::vector<std::string> OrdersGeneratorManager::GetAvailableSpawners(const PlayerLevelsConfigData& levelsConfig) {
    std::vector<std::string> names;
    const int32_t level = PlayerLevel();
    const PlayerLevelData* row = levelsConfig.levels.Find(level);
    if (!row) {
        platform::Debug::LogErrorFormat("No player level row for level {0}: no spawners are available for orders!",
                                        level);
        return names;
    }
    // Names are separated by commas and may have spaces around them: "a, b" gives "a" and "b".
    for (const std::string& piece : platform::Strings::Split(row->AvailableSpawners, ','))
        names.push_back(platform::Strings::Trim(piece));
    return names;
}

void OrdersGeneratorManager::UpdateData(const GenerationHistory& history, const PlayerLevelsConfigData& levelsConfig) {
    OrderItemsGenerator& generator = ItemsGenerator();
    generator.UpdateData(GetAvailableSpawners(levelsConfig));
    generator.UpdateIgnorableData(history);
}

float OrdersGeneratorManager::GetFirstItemLaborPart(const MergeOrderGenerationData& config) {
    const std::vector<float>& probabilities = config.OrderLaborParcellingForItemsProbabilities();
    const std::vector<float>& parts = config.OrderLaborParcellingForItemsParts();
    if (probabilities.empty() || probabilities.size() != parts.size()) return 0.5f;
    float sum = 0.f;
    for (float p : probabilities) sum += p;
    const float drawn = ConsequentRandom::Range(0.f, sum);
    float running = 0.f;
    for (size_t i = 0; i < probabilities.size(); ++i) {
        running += probabilities[i];
        if (drawn <= running) return parts[i];
    }
    // Reached only when no running total caught up with the draw; an even split is the fallback.
    return 0.5f;
}

std::vector<OrderData> OrdersGeneratorManager::Generate(int32_t count, GenerationHistory& history,
                                                        int32_t& unmetLaborCondition, bool& isNewLaborChain) {
    // Chosen anew on each call, so a player who has become a payer since the last one gets the
    // payers' entry now.
    _corrector.UpdateGenerationData();
    // Both outputs are reset before the first early return, so the caller never reads values left
    // from an earlier call.
    unmetLaborCondition = 0;
    isNewLaborChain = false;
    std::vector<OrderData> result;
    platform::Ref<MergeOrderGenerationData> config;
    platform::Ref<PlayerLevelsConfigData> levels;
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::MergeOrderGenerationData, config) ||
        !RemoteConfigs::TryGetConfigByType(ConfigType::PlayerLevelConfig, levels))
        return result;
    // The refresh has to come before the emptiness check, which judges the picker's map for the
    // current level and history.
    UpdateData(history, *levels);
    OrderItemsGenerator& generator = ItemsGenerator();
    if (count > 0 && generator.ItemsMap().Empty()) {
        // An order without an item could never be completed; better none at all.
        platform::Debug::LogError("No item is orderable at this level: no orders are generated!");
        return result;
    }

    for (int32_t n = 0; n < count; ++n) {
        // The rolls and picks share a seeded stream, so reordering the draws in this loop would
        // change which orders a given seed yields.
        const bool twoItems = ConsequentRandom::Roll(history.ChanceFor2ItemsOrder, 1.f);
        TOrderDifficult difficult = TOrderDifficult::Low;
        bool newChain = false;
        const float labor = CurrentPlanner().GetOrderDifficult(difficult, newChain);
        // Sticky over the batch: one order that opens a new chain is enough, and later orders do
        // not clear it.
        if (newChain) isNewLaborChain = true;
        generator.UpdateRestrictions(*config);

        float firstLabor = labor;
        float secondLabor = 0.f;
        // The second share is the remainder, so the two add up to the planner's labour: 100 with a
        // part of 0.3 gives 30 and 70. The chance grows with each one-item order and drops back on
        // a two-item one. Starting at 0.1 with an increment of 0.2, two misses raise it to 0.5,
        // and a hit returns it to 0.1. It lives in the history, so it carries over between calls.
        if (twoItems) {
            firstLabor = labor * GetFirstItemLaborPart(*config);
            secondLabor = labor - firstLabor;
            history.ChanceFor2ItemsOrder = config->StartChanceFor2ItemsOrder();
        } else {
            history.ChanceFor2ItemsOrder += config->IncrementChanceFor2ItemsOrder();
        }

        std::vector<std::string> ids;
        std::vector<std::string> restrictions;
        bool met = true;
        // Picks one item for a share of the labour. One missed condition leaves `met` false for
        // the whole order. The id is reported as recently added before the next pick, and it is
        // moved into `ids` last because that call still needs it.
        auto pick = [&](float share) {
            bool correct = true;
            GenerationRestrictions accepted = GenerationRestrictions::None;
            std::string id = generator.Generate(share, correct, accepted);
            met = met && correct;
            restrictions.push_back(ToString(accepted));
            generator.TryAddRecentlyAddedItem(id);
            ids.push_back(std::move(id));
        };
        pick(firstLabor);
        // A first part of 1 leaves no labour over, so the order then has a single item although
        // the roll asked for two.
        if (secondLabor > 0.f) pick(secondLabor);

        OrderData order;
        order.OrderType = OrderType::Merge;
        order.CalculatedDifficulty = difficult;
        for (const std::string& id : ids) {
            int32_t grade = 0;
            std::string name = CollectionsManager::ParseId(id, grade);
            order.Items.emplace_back(std::move(name), grade, 1);
        }
        order.Labor = labor;
        float realLabourness = 0.f;
        // The price follows the labour of the items actually picked, which can differ from the
        // labour asked for; both are kept in the info below.
        const ItemData coins = CalculateCoins(order.Items, realLabourness);
        order.Rewards.push_back(coins);

        OrderGenerationInfo info;
        info.AskLabourness = order.Labor;
        info.RealLabourness = realLabourness;
        info.CoinsReward = coins.Count;
        info.Level = PlayerLevel();
        info.Items = platform::Strings::Join("-", ids);
        info.Restrictions = platform::Strings::Join("-", restrictions);
        info.MetLaborConditions = met;
        info.GenerationIndex = history.CurrentGenIndex;
        order.Info = info;

        // Counts orders, not items: an order with two missed picks adds one.
        if (!met) ++unmetLaborCondition;
        // The history must receive the order before the move below empties it, and before the next
        // round, which reads the history again.
        history.AddCurrentOrder(order);
        result.push_back(std::move(order));
    }
    return result;
}

// Without the level table or a row for the level the price is a flat 10 coins and `realLabourness`
// stays 0. Otherwise the labours are summed, multiplied by the level's coefficient and rounded up:
// 12.5 at 1.5 is 18.75, so 19 coins.
ItemData OrdersGeneratorManager::CalculateCoins(const std::vector<ItemData>& items, float& realLabourness) {
    realLabourness = 0.f;
    ItemData reward = OrdersHelper::CoinsToItemData(10);
    platform::Ref<PlayerLevelsConfigData> levels;
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::PlayerLevelConfig, levels)) return reward;
    const PlayerLevelData* row = levels->levels.Find(PlayerLevel());
    if (!row) return reward;
    OrderItemsGenerator& generator = ItemsGenerator();
    for (const ItemData& item : items) realLabourness += generator.GetItemLabor(item.GetUniqueID());
    reward.Count = static_cast<int32_t>(std::ceil(realLabourness * row->OrderRewardCoeff));
    return reward;
}

namespace {

TerminableOrderGenerator& TimedGenerator(platform::Ref<TerminableOrderGenerator>& generator) {
    if (!generator) generator = platform::MakeRef<TerminableOrderGenerator>();
    return *generator;
}

// Hands the timed-order part of the order-generation table to the generator; none without the table.
platform::Ref<MergeOrderGenerationData> ConfigureTimed(TerminableOrderGenerator& generator) {
    // Fetched on each call, so a replaced table takes effect at the next timed operation. Without
    // one the generator keeps the settings it already had.
    platform::Ref<MergeOrderGenerationData> table;
    if (RemoteConfigs::TryGetConfigByType(ConfigType::MergeOrderGenerationData, table))
        generator.SetConfig(table->TerminableData);
    return table;
}

// Sessions started today; a player data without a session record counts as the day's first.
int32_t SessionToday(Contexts* contexts) {
    // A null context falls back to the shared one here, unlike in PlayerLevel and IsPayer, where
    // null means no player.
    if (!contexts) contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    if (data && data->hasSessionData() && data->sessionData()->value) return data->sessionData()->value->SessionTodayNumber;
    platform::Debug::LogError("Timed orders: the player data has no session record; counted as the day's first session.");
    return 1;
}

// Complete on the running board's tutorials or in the saved design ("T:" + id), whichever knows it.
bool IsTimedTutorialComplete(Contexts* contexts) {
    const std::string id(OrdersTutorials::Terminable);
    // A "no" from the running board does not settle it; the saved design is asked next.
    if (platform::Handle<RunTime> runtime = RunTime::SharedInstance())
        if (IMergeTutorials* tutorials = IMergeTutorials::Of(*runtime); tutorials && tutorials->IsTutorialComplete(id))
            return true;
    if (!contexts) contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    if (!data || !data->hasCoreDataProvider() || !data->coreDataProvider()->value) return false;
    return data->coreDataProvider()->value->IsTutorialComplete(id);
}

}  // namespace

// The order is only a shell that waits; TryStartTerminableOrder adds the item and the countdown
// later.
platform::Ref<OrderData> OrdersGeneratorManager::TryGetTerminableOrder() {
    TerminableOrderGenerator& generator = TimedGenerator(_terminableOrderGenerator);
    if (!ConfigureTimed(generator)) return nullptr;
    platform::Ref<OrderData> order = generator.Generate();
    order->AppearTime = OrderData::WaitingAppearTime;
    return order;
}

// Each failing return comes before the first write to `order`, so a refused order is still waiting
// as before and can be tried again.
bool OrdersGeneratorManager::TryStartTerminableOrder(OrderData& order, bool isForced) {
    TerminableOrderGenerator& generator = TimedGenerator(_terminableOrderGenerator);
    if (!ConfigureTimed(generator)) return false;
    const MergeTerminableOrderData& config = generator.Config();

    TerminableVariant variant;
    int32_t sessionToday = 0;
    // During the cooldown the repeat variant is used without a draw, and the largest int32 is
    // passed in place of the session number, which is not read on this path.
    if (generator.InCooldown()) {
        variant = config.RepeatVariant;
        sessionToday = std::numeric_limits<int32_t>::max();
    } else {
        sessionToday = SessionToday(_contexts);
        // The weighted draw needs at least one variant to return a usable index, hence the
        // separate branch for an empty list.
        if (config.Variants.empty()) {
            platform::Debug::LogError("Timed orders: the order-generation table has no variants; the repeat variant is used.");
            variant = config.RepeatVariant;
        } else {
            variant = config.Variants[static_cast<size_t>(IEnumarableExtensions::GetRandomIndexByWeights(config.Variants))];
        }
    }

    ItemData item;
    // A forced start skips the tutorial question. An unforced one before the tutorial is complete
    // gets the fixed tutorial item and duration, and the variant chosen above has no effect.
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
    // The item is appended, not assigned, so the order must come in without items; starting one
    // twice would leave it asking for two.
    order.Items.push_back(std::move(item));
    // Zero replaces the waiting mark, which takes the order out of the waiting state.
    order.AppearTime = 0;
    // SetReward is given nothing but the order, so the item and the countdown are written first.
    TerminableOrderGenerator::SetReward(order);
    if (isForced) order.WasStartedForcely = true;
    return true;
}

void OrdersGeneratorManager::OnCompleteTerminable() {
    TerminableOrderGenerator& generator = TimedGenerator(_terminableOrderGenerator);
    if (ConfigureTimed(generator)) generator.OnComplete();
}

// Unlike completion, energy is counted even when the table is missing, since the result of the
// configuration is not checked.
int32_t OrdersGeneratorManager::TrackSpendedEnergy(int32_t count) {
    TerminableOrderGenerator& generator = TimedGenerator(_terminableOrderGenerator);
    ConfigureTimed(generator);
    return generator.TrackAndGetSpendedEnergy(count);
}

// The settings are handed over before the question, so the answer follows the current table when
// there is one.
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
