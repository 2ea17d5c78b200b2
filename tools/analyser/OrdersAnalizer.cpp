/*
 * Plays a list of experiments on one simulated merge field, spread over frames by nested routines,
 * and fills in each experiment's figures. A start call checks its preconditions, prepares the
 * field and the player's data, generates the first orders and starts the outer routine, which
 * awaits one experiment at a time. Within an experiment each quest is paid either by choosing and
 * filling merge orders until enough coins are there, or by taking items straight from the field.
 * The quest index, held coins, open orders and generation history carry on from one experiment to
 * the next and start afresh only with a new run. The routines hold references into `_data`, so
 * that vector must keep its size and place until the last experiment is over.
 */
#include "tools/analyser/OrdersAnalizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "board/contents/ContentPool.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/RunTime.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Resource.h"
#include "core/resources/ContextsResources.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/contents/AMergeContent.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/orders/OrderItemsGenerator.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/orders/OrdersGeneratorManager.h"
#include "merge/orders/Planner.h"
#include "platform/math/Numerics.h"
#include "platform/text/Format.h"
#include "platform/log/Log.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "tools/analyser/MergeFieldSimulation.h"
#include "tools/analyser/SimulationDataProvider.h"
#include "tools/analyser/SpawnerSimulator.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/QuestsDataConfig.h"

namespace game::analyser {

using orders::ItemData;
using orders::OrderData;
using orders::OrderGenerationInfo;
using orders::OrderType;
using orders::TOrderDifficult;

namespace {

// The one live driver, held by handle inside a function so that it exists from its first use. An
// empty handle means there is none.
platform::Handle<OrdersAnalizer>& Live() {
    static platform::Handle<OrdersAnalizer> live;
    return live;
}

// Looked up anew for each use instead of being cached; null when the shared contexts do not exist,
// so callers test the result.
PlayerDataContext* PlayerData() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    return contexts ? contexts->playerData() : nullptr;
}

AssetsContext* Assets() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    return contexts ? contexts->assets() : nullptr;
}

// Only the first entry of the type counts: conditions of 50 and 70 coins read as 50. The result
// points into `resources` and lives no longer than that vector does.
const Resource* FirstOfType(const std::vector<Resource>& resources, ResourceType type) {
    for (const Resource& r : resources)
        if (r.type == type) return &r;
    return nullptr;
}

// The mean of one field, chosen by member pointer, summed in 64 bits so that many large values do
// not overflow. Values 3 and 4 give 7 / 2 = 3.5; an empty set gives NaN, which a caller wanting 0
// must handle itself.
float Mean(const std::vector<const OrderCompletionData*>& set, int32_t OrderCompletionData::*field) {
    if (set.empty()) return std::numeric_limits<float>::quiet_NaN();
    int64_t sum = 0;
    for (const OrderCompletionData* c : set) sum += c->*field;
    return static_cast<float>(sum) / static_cast<float>(set.size());
}

std::vector<int32_t> Values(const std::vector<const OrderCompletionData*>& set, int32_t OrderCompletionData::*field) {
    std::vector<int32_t> values;
    values.reserve(set.size());
    for (const OrderCompletionData* c : set) values.push_back(c->*field);
    return values;
}

}  // namespace

OrdersAnalizer* OrdersAnalizer::SharedInstance() { return Live().Get(); }

OrdersAnalizer::OrdersAnalizer() = default;
OrdersAnalizer::~OrdersAnalizer() = default;

void OrdersAnalizer::Awake() {
    if (OrdersAnalizer* other = SharedInstance(); other && other != this) {
        // Set before the destruction is asked for, because OnDestroy reads it: a duplicate has
        // installed nothing, and without the flag it would go on to the clean-up meant for the
        // live driver.
        _isDuplicate = true;
        platform::Object::Destroy(this);
        return;
    }
    Live() = platform::Handle<OrdersAnalizer>(this);
    AObject::Awake();
    // Configuration lookups through the shared contexts must reach the analyser's tables.
    if (AssetsContext* assets = Assets(); assets && _configurableRoot) {
        // Kept for OnDestroy. If there was no root, the handle stays empty, and OnDestroy then
        // removes the component instead of restoring one.
        if (assets->hasConfigurableRoot()) _replacedRoot = assets->configurableRoot()->value;
        assets->ReplaceConfigurableRoot(_configurableRoot);
    }
    // Made after the root is replaced, so that any configuration lookup during its construction
    // already meets the analyser's tables.
    _ordersGenerationManager = std::make_unique<orders::OrdersGeneratorManager>(Contexts::sharedInstance().get());
}

void OrdersAnalizer::OnDestroy() {
    if (_isDuplicate) return;
    if (Live().Get() == this) Live() = {};
    // A run going on ends here, without its callback: its routines read what is released below.
    StopAllCoroutines();
    _running = false;
    _callback = {};
    // Give back what the driver replaced, unless someone has replaced it since.
    if (PlayerDataContext* player = PlayerData();
        player && _provider && player->hasCoreDataProvider() && player->coreDataProvider()->value == _provider) {
        if (_replacedProvider) player->ReplaceCoreDataProvider(_replacedProvider);
        else player->RemoveCoreDataProvider();
    }
    if (AssetsContext* assets = Assets(); assets && _configurableRoot && assets->hasConfigurableRoot() &&
                                          assets->configurableRoot()->value == _configurableRoot) {
        if (_replacedRoot) assets->ReplaceConfigurableRoot(_replacedRoot);
        else assets->RemoveConfigurableRoot();
    }
    _replacedProvider = {};
    _replacedRoot = {};
    // The generator's item picker reads the provider, which reads the field.
    _ordersGenerationManager.reset();
    // The view was built on the field and the provider on the view, so they are let go in the
    // reverse of the order in which UpdateAnalysisEnviroment made them.
    _provider.reset();
    _simulationView.reset();
    _simulation.reset();
}

// Before the first run there is no provider, so no item picker is set here;
// UpdateAnalysisEnviroment sets one when a run starts. A null generator is accepted, but
// RefusalReason then refuses the next run.
void OrdersAnalizer::SetOrdersGenerator(std::unique_ptr<orders::OrdersGeneratorManager> generator) {
    _ordersGenerationManager = std::move(generator);
    if (_ordersGenerationManager && _provider)
        _ordersGenerationManager->SetItemsGenerator(_provider->CreateGenerator(0.f, _history));
}

bool OrdersAnalizer::IsRunning() const { return _running; }

MergeFieldSimulation* OrdersAnalizer::Simulation() const { return _simulation.get(); }

std::string OrdersAnalizer::CurrentQuestId() const {
    if (_currentQuestIndex < 0) return "None";
    if (_currentQuestIndex >= static_cast<int32_t>(_quests.size()))
        return platform::Format("Wrong index! {0}/{1}", _currentQuestIndex, static_cast<int32_t>(_quests.size()));
    return _quests[static_cast<size_t>(_currentQuestIndex)];
}

// Takes a copy because it sorts. Four values 1, 2, 3, 4 give index 4 * 0.5 = 2 and so 3; three
// values give index 1, the true middle.
int32_t OrdersAnalizer::Median(std::vector<int32_t> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(static_cast<double>(values.size()) * 0.5)];
}

// The weight belongs to each order, not to the difficulty as a whole: two Low orders and one High
// weigh 60 + 60 + 10 = 130, so Low is picked far more often than 60 times in 100.
int32_t OrdersAnalizer::ExecutionWeight(TOrderDifficult difficulty) {
    switch (difficulty) {
        case TOrderDifficult::Low: return 60;
        case TOrderDifficult::Medium: return 30;
        case TOrderDifficult::High: return 10;
        default: return 0;
    }
}

// With weights 60, 30, 10 the running sums are 60, 90, 100: draws 0 to 60 pick index 0, draws 61
// to 90 pick index 1 and draws 91 to 99 pick index 2.
int32_t OrdersAnalizer::PickWeighted(const std::vector<int32_t>& weights, int32_t r) {
    if (weights.empty()) return -1;
    int64_t running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // A draw equal to a running sum picks the earlier order.
        if (running >= r) return static_cast<int32_t>(i);
    }
    // Not reached: the draw is below the total, which is the last running sum.
    return 0;
}

int32_t OrdersAnalizer::PlayerLevel() const {
    PlayerDataContext* player = PlayerData();
    return player && player->hasLevel() ? player->level()->value : 0;
}

int32_t OrdersAnalizer::PlayerExperience() const {
    PlayerDataContext* player = PlayerData();
    return player && player->hasExperience() ? player->experience()->Exp : 0;
}

// Starting a run.

std::string OrdersAnalizer::RefusalReason(const std::vector<ExperimentData>& data) {
    // This is more than a test: the lines below also fetch the three tables that the routines read
    // later, so no run may start without passing here. The running check comes first so that a
    // refused call cannot swap the tables under a run still using them.
    if (_running) return "a run is going on";
    if (data.empty()) return "no experiments";
    if (!PlayerData() || !Assets()) return "no player data";
    if (!RunTimeInstance() || !Content()) return "no board registry or content pool";
    if (!_ordersGenerationManager) return "no order generator";
    _questsConfig = _configurableRoot ? _configurableRoot->QuestsDataConfig : nullptr;
    if (!_questsConfig || _questsConfig->QuestsData().Count() == 0) return "the configuration has no quests";
    // Emptied first, so that a failed lookup cannot leave a table of an earlier run in place.
    _levelsConfig = {};
    _ordersGenConfig = {};
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::PlayerLevelConfig, _levelsConfig) || !_levelsConfig)
        return "the configuration has no player-level table";
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::MergeOrderGenerationData, _ordersGenConfig) ||
        !_ordersGenConfig || _ordersGenConfig->Entries.empty())
        return "the configuration has no order-generation table";
    // The levels of all experiments are checked up front, so that a bad one late in the list
    // refuses the run at once rather than after the earlier experiments have been played.
    for (const ExperimentData& experiment : data)
        if (!_levelsConfig->levels.Find(experiment.Level))
            return platform::Format("player level {0} has no entry in the player-level table", experiment.Level);
    return {};
}

bool OrdersAnalizer::StartAnalysis(std::vector<ExperimentData> data, Callback callback) {
    if (const std::string reason = RefusalReason(data); !reason.empty()) {
        platform::Debug::LogError("The analysis is refused: " + reason);
        return false;
    }
    // Set before anything else is prepared, so that a second start is refused from here on.
    _running = true;
    _callback = std::move(callback);

    _data = std::move(data);
    _currentExperimentIndex = 0;
    _currentCoins = 0;
    UpdateAnalysisEnviroment(0);

    // The table's entry in force decides the history's start chance.
    _ordersGenerationManager->Corrector().UpdateGenerationData();
    _currentOrders.clear();
    _history = orders::GenerationHistory(_ordersGenConfig->StartChanceFor2ItemsOrder());
    _ordersGenerationManager->CurrentPlanner().ResetState();
    _history.UpdateCurrentOrders({});

    int32_t unmet = 0;
    bool newChain = false;
    std::vector<OrderData> generated = _ordersGenerationManager->Generate(_maxOrdersCount, _history, unmet, newChain);
    // The first orders are generated before any experiment routine runs, so their counts are
    // credited to the first experiment here. Later ones are counted by GenerateNewOrders.
    _data[0].OrdersWithUnmetLaborConditionsCount += unmet;
    if (newChain) ++_data[0].GeneratedLaborChainsCount;
    for (OrderData& order : generated) _currentOrders.push_back(std::move(order));

    _quests.clear();
    // The ids are copied in table order, and the index into them runs on through the whole run: if
    // one experiment ends after index 7, the next begins with index 8.
    for (const auto& entry : _questsConfig->QuestsData()) _quests.push_back(entry.Key);
    _currentQuestIndex = 0;

    const platform::Coroutine routine = StartCoroutine(LevelAnalysisRoutine());
    // LevelAnalysisRoutine clears `_running` when it ends, so a run that is already over by now
    // still counts as started; only one that never got going is undone.
    if (!routine && _running) {
        // Logged by the engine (an inactive driver runs no routines).
        _running = false;
        _callback = {};
        return false;
    }
    return true;
}

void OrdersAnalizer::InstallDataProvider() {
    PlayerDataContext* player = PlayerData();
    // The early return also protects `_replacedProvider`: installing twice would record the
    // driver's own provider as the former one, and OnDestroy would then put it back instead of the
    // real one.
    if (!player || (player->hasCoreDataProvider() && player->coreDataProvider()->value == _provider)) return;
    _replacedProvider = player->hasCoreDataProvider() ? player->coreDataProvider()->value : nullptr;
    player->ReplaceCoreDataProvider(_provider);
}

void OrdersAnalizer::UpdateAnalysisEnviroment(size_t experimentIndex) {
    const ExperimentData& experiment = _data[experimentIndex];
    // The field, its view and the provider are made once and reused, since each refers to the one
    // before. A new run restarts the field; a later experiment of the same run only changes its
    // permanent spawners, so the stock built up so far stays.
    if (!_simulation) {
        _simulation = std::make_unique<MergeFieldSimulation>(RunTimeInstance(), experiment.StartSpawners);
        _simulationView = std::make_unique<MergeFieldSpawners>(*_simulation);
        _provider = platform::MakeRef<SimulationDataProvider>(_simulationView.get(), Content());
    } else if (experimentIndex == 0) {
        _simulation->Restart(experiment.StartSpawners);
    } else {
        _simulation->UpdateSpawners(experiment.StartSpawners);
    }
    if (experimentIndex == 0) {
        // Each run installs it again: another mode may have taken its place between runs.
        InstallDataProvider();
        // A fresh item picker for the simulated field's spawners: the one of an earlier run
        // remembers its recent items, and a run must repeat from its seed alone.
        _ordersGenerationManager->SetItemsGenerator(_provider->CreateGenerator(0.f, _history));
    }
    PlayerDataContext* player = PlayerData();
    player->ReplaceLevel(experiment.Level);
    // Experience starts from 0 in each experiment, so the target is the level's own requirement
    // and not a total over levels.
    player->ReplaceExperience(0);
    _maxOrdersCount = orders::OrdersAssistant::GetMaxOrdersCount();
}

// The routines.

platform::Routine OrdersAnalizer::LevelAnalysisRoutine() {
    while (_currentExperimentIndex < _data.size()) {
        // Read by the level just set for this experiment. Without a row the target is 0, which any
        // experience meets, so the experiment would end after its first completed quest.
        const PlayerLevelData* row = _levelsConfig->levels.Find(PlayerLevel());
        const int32_t target = row ? row->Experience : 0;
        co_yield ExecuteExperimentWithExp(_data[_currentExperimentIndex], target);
        ++_currentExperimentIndex;
        if (_currentExperimentIndex < _data.size()) UpdateAnalysisEnviroment(_currentExperimentIndex);
        co_yield platform::WaitForEndOfFrame{};
    }
    _running = false;
    // The callback may start the next run, which takes new experiments into `_data`.
    Callback callback = std::move(_callback);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; the
    // same goes for `_data` below.
    _callback = {};
    std::vector<ExperimentData> results = std::move(_data);
    _data.clear();
    if (callback) callback(results);
}

platform::Routine OrdersAnalizer::ExecuteExperimentWithExp(ExperimentData& experiment, int32_t targetExperience) {
    // Lives in this routine's frame and is filled by reference from the quest routines. That holds
    // because each of them is awaited before this one goes on.
    std::vector<OrderCompletionData> completions;
    while (true) {
        // Advanced before the quest is taken: the run starts at 0, so the first quest in
        // configuration order is never played, and the designers' figures are read that way.
        ++_currentQuestIndex;
        if (_currentQuestIndex >= static_cast<int32_t>(_quests.size())) {
            platform::Debug::LogErrorFormat("All {0} quests completed, but player level is still {1}!",
                                            _currentQuestIndex, PlayerLevel());
            break;
        }
        // A copy: the quest outlives any change of the configuration during the frames it takes.
        const QuestsData* found = _questsConfig->Find(_quests[static_cast<size_t>(_currentQuestIndex)]);
        const QuestsData quest = found ? *found : QuestsData(_quests[static_cast<size_t>(_currentQuestIndex)]);
        // The quest routines write this only when play ends early, so it must start as Completed.
        QuestOutcome outcome = QuestOutcome::Completed;
        // Tested before the coin amount is turned into an integer, so that the conversion below
        // gets a value within the limit.
        if (AsksTooMuch(quest))
            outcome = QuestOutcome::EndWithStatistics;
        else if (const Resource* coins = FirstOfType(quest.Condition.resources, ResourceType::Coin))
            co_yield PlayCoinQuest(experiment, quest, platform::TruncToInt32(coins->value), completions, outcome);
        else
            co_yield PlayItemQuest(quest, completions, outcome);
        // Returning here skips ComputeStatistics, so the completions gathered so far are dropped.
        // Every `break` out of the loop still reports what was played.
        if (outcome == QuestOutcome::EndWithoutStatistics) co_return;
        if (outcome == QuestOutcome::EndWithStatistics) break;
        // Tested only after a whole quest, so the final experience may lie above the target.
        if (PlayerExperience() >= targetExperience) break;
    }
    ComputeStatistics(experiment, completions);
}

// The limit itself is allowed: 100000 coins are played, anything beyond ends the experiment.
bool OrdersAnalizer::AsksTooMuch(const QuestsData& quest) {
    // Only coins: an item quest takes one item per entry whatever its amount.
    const Resource* coins = FirstOfType(quest.Condition.resources, ResourceType::Coin);
    // NaN fails the test too. A small negative amount is played as it is.
    if (!coins || std::fabs(coins->value) <= MaxQuestAmount) return false;
    platform::Debug::LogErrorFormat("Quest {0} asks for {1} coins, beyond the {2} a run can play; the experiment ends!",
                                    quest.ID, coins->value, MaxQuestAmount);
    return true;
}

platform::Routine OrdersAnalizer::PlayCoinQuest(ExperimentData& experiment, const QuestsData& quest,
                                                int32_t coinsToEarn, std::vector<OrderCompletionData>& completions,
                                                QuestOutcome& outcome) {
    int32_t coins = 0;
    int32_t energy = 0;
    int32_t withoutCoins = 0;
    // Say the quest asks for 250 and 100 are held. Two orders paying 80 each bring 260, the loop
    // stops, and 260 - 250 = 10 stay for the next quest. When enough is held from the start, no
    // merge order is played and the quest's energy is 0.
    while (_currentCoins + coins < coinsToEarn) {
        GenerateNewOrders(experiment);
        std::optional<OrderData> order = ChooseOrderToExecute();
        if (!order) {
            // Logged by the choice; nothing can earn the coins.
            _currentCoins += coins;
            outcome = QuestOutcome::EndWithStatistics;
            co_return;
        }
        OrderCompletionData record;
        co_yield ExecuteMergeOrder(*order, record);
        experiment.CoinsReceived += record.EarnedCoins;
        coins += record.EarnedCoins;
        energy += record.SpendedEnergy;
        completions.push_back(record);
        // One paying order resets the count, so only an unbroken row of unpaid ones ends the
        // quest. The record is stored before this test, so the last unpaid order still enters the
        // statistics.
        withoutCoins = record.EarnedCoins > 0 ? 0 : withoutCoins + 1;
        if (withoutCoins >= MaxMergeOrdersWithoutCoins) {
            platform::Debug::LogErrorFormat(
                "Coin quest {0} earned no coins in {1} merge orders in a row; the experiment ends!", quest.ID,
                MaxMergeOrdersWithoutCoins);
            _currentCoins += coins;
            outcome = QuestOutcome::EndWithStatistics;
            co_return;
        }
        co_yield platform::WaitForEndOfFrame{};
    }
    _currentCoins += coins;
    OrderCompletionData record = CompleteQuest(quest);
    _currentCoins -= coinsToEarn;
    record.OrderType = OrderType::Meta;
    // These taps were already recorded with the single merge orders above. The energy totals of
    // merge and meta orders therefore overlap for coin quests, and adding them would count the
    // same taps twice.
    record.SpendedEnergy = energy;
    OrderGenerationInfo info;
    // The index is taken before the counter moves on: a counter at 7 gives this record 7 and
    // leaves 8 for the next.
    info.GenerationIndex = _history.CurrentGenIndex++;
    record.Info = info;
    completions.push_back(record);
}

OrderData OrdersAnalizer::CreateMetaOrder(const QuestsData& quest) {
    OrderData order;
    for (const Resource& r : quest.Condition.resources) {
        // Conditions of other types are passed over. A quest with no merge element thus gives an
        // order without items, which counts as filled at once.
        if (r.type != ResourceType::MergeElement) continue;
        int32_t grade = 0;
        std::string name = CollectionsManager::ParseId(r.id, grade);
        order.Items.emplace_back(std::move(name), grade, platform::TruncToInt32(r.value));
    }
    OrderGenerationInfo info;
    info.GenerationIndex = _history.CurrentGenIndex++;
    order.Info = info;
    return order;
}

platform::Routine OrdersAnalizer::PlayItemQuest(const QuestsData& quest, std::vector<OrderCompletionData>& completions,
                                                QuestOutcome& outcome) {
    OrderData order = CreateMetaOrder(quest);
    co_yield TryConsumeOrderItems(order);
    // TryConsumeOrderItems reports success by emptying the list, so items left over mean the order
    // was not filled.
    if (!order.Items.empty()) {
        platform::Debug::LogErrorFormat("Failed to consume order items! {0}", orders::OrderTypeName(order.OrderType));
        outcome = QuestOutcome::EndWithoutStatistics;
        co_return;
    }
    OrderCompletionData record = CompleteQuest(quest);
    // Reading also resets the counters, so this must happen exactly once per order, after its
    // items were made; otherwise its taps would be charged to the next one.
    record.SpendedEnergy = _simulation->GetSpendedEnergyAndResetCounters();
    record.OrderType = OrderType::Meta;
    record.Info = order.Info;
    completions.push_back(record);
}

platform::Routine OrdersAnalizer::TryConsumeOrderItems(OrderData& order) {
    // One item per entry, one a frame, whatever the entry's count: the designers' tables have
    // always been read that way. Held by handle, since an item destroyed meanwhile must read as
    // empty rather than dangle.
    std::vector<platform::Handle<AMergeContent>> answers;
    for (const ItemData& item : order.Items) {
        // GetItem takes the item out of the stock, so an order naming the same id twice gets two
        // separate items. All are gathered before the first is consumed.
        answers.emplace_back(_simulation->GetItem(item.GetUniqueID()));
        co_yield platform::WaitForEndOfFrame{};
    }
    // An item that could not be made is logged, and the order is filled all the same.
    for (const platform::Handle<AMergeContent>& answer : answers) {
        if (answer) _simulation->ConsumeItem(answer.Get());
        else platform::Debug::LogError("Empty item! " + CurrentQuestId());
    }
    // The history reads the items, so it must be told before the list is cleared.
    _history.AddToHistory(order.Items, _ordersGenConfig->OrderHistoryCapacity());
    order.Items.clear();
}

platform::Routine OrdersAnalizer::ExecuteMergeOrder(OrderData& order, OrderCompletionData& record) {
    co_yield TryConsumeOrderItems(order);
    if (!order.Items.empty()) {
        platform::Debug::LogErrorFormat("Failed to consume order items! {0}", orders::OrderTypeName(order.OrderType));
        co_return;
    }
    for (const ItemData& reward : order.Rewards) {
        // Coins are only noted in the record, for the coin quest to add up. Other rewards become
        // real items on the field, one per entry, where later orders can use them.
        if (reward.Name == "CoinsElement") record.EarnedCoins = reward.Count;
        else AddRewardItems(reward.Name, reward.Layer, 1);
    }
    record.OrderType = order.OrderType;
    record.Difficulty = order.CalculatedDifficulty;
    record.SpendedEnergy = _simulation->GetSpendedEnergyAndResetCounters();
    record.Info = order.Info;
    record.CompletionLevel = PlayerLevel();
}

void OrdersAnalizer::AddRewardItems(const std::string& name, int32_t grade, int32_t count) {
    // The name is checked before the field is asked for the item, so a wrong reward in the
    // configuration costs a log line and not the run.
    if (!IsMergeTemplate(name)) {
        platform::Debug::LogError("Reward " + CollectionsManager::MakeId(name, grade) +
                                  " names no merge template; it is skipped");
        return;
    }
    for (int32_t n = 0; n < count; ++n) _simulation->AddNewItem(name, grade);
}

bool OrdersAnalizer::IsMergeTemplate(const std::string& name) {
    ContentPool& pool = *Content();
    // HasPrefab is asked first, so the typed lookup runs only for names the pool knows. Null from
    // that lookup means the template exists but is no merge content.
    return pool.HasPrefab(name) && pool.GetPrefab<AMergeContent>(name) != nullptr;
}

void OrdersAnalizer::GenerateNewOrders(ExperimentData& experiment) {
    const int32_t open = static_cast<int32_t>(_currentOrders.size());
    // With a limit of 5 and 4 orders open, one is asked for below. If the limit drops between
    // experiments, surplus orders stay open and nothing is generated until enough are done.
    if (open >= _maxOrdersCount) return;
    // The generator sees the open orders only through the history, so they are handed over before
    // each generation.
    _history.UpdateCurrentOrders(_currentOrders);
    int32_t unmet = 0;
    bool newChain = false;
    std::vector<OrderData> generated =
        _ordersGenerationManager->Generate(_maxOrdersCount - open, _history, unmet, newChain);
    experiment.OrdersWithUnmetLaborConditionsCount += unmet;
    if (newChain) ++experiment.GeneratedLaborChainsCount;
    for (OrderData& order : generated) _currentOrders.push_back(std::move(order));
}

std::optional<OrderData> OrdersAnalizer::ChooseOrderToExecute() {
    std::vector<int32_t> weights;
    weights.reserve(_currentOrders.size());
    int32_t total = 0;
    for (const OrderData& order : _currentOrders) {
        weights.push_back(ExecutionWeight(order.CalculatedDifficulty));
        total += weights.back();
    }
    // One draw, also for no orders or a total of 0, so that the stream stays in step.
    const int32_t r = ConsequentRandom::Range(0, total);
    const int32_t picked = PickWeighted(weights, r);
    // Only an empty list gives -1. Orders that all weigh 0 still give index 0, so one of them is
    // played.
    if (picked < 0) {
        platform::Debug::LogError("Failed to choose order to execute!");
        return std::nullopt;
    }
    OrderData order = std::move(_currentOrders[static_cast<size_t>(picked)]);
    // Erasing keeps the others in their order. The running sums depend on that order, so a swap
    // with the last element would change which order a given draw picks.
    _currentOrders.erase(_currentOrders.begin() + picked);
    return order;
}

OrderCompletionData OrdersAnalizer::CompleteQuest(const QuestsData& quest) {
    OrderCompletionData record;
    for (const Resource& reward : quest.Rewards.elements) {
        if (reward.type == ResourceType::Coin) {
            record.EarnedCoins = platform::TruncToInt32(reward.value);
        } else if (reward.type == ResourceType::Experience) {
            // This goes into the shared player data, where PlayerExperience reads it, and so it is
            // what brings an experiment to its target. Merge orders add none here.
            ContextsResources::AddExperience(*Contexts::sharedInstance(), platform::TruncToInt32(reward.value));
        } else {
            platform::Debug::LogError("Quest reward contains item " + reward.id);
            int32_t grade = 0;
            const std::string name = CollectionsManager::ParseId(reward.id, grade);
            AddRewardItems(name, grade, platform::TruncToInt32(reward.value));
        }
    }
    return record;
}

// The statistics.

void OrdersAnalizer::ComputeStatistics(ExperimentData& experiment,
                                       const std::vector<OrderCompletionData>& completions) {
    // Copied, since `completions` belongs to the calling routine and ends with it. The lists below
    // hold pointers into that same vector, which stays unchanged throughout this method.
    experiment.CompletedOrders.insert(experiment.CompletedOrders.end(), completions.begin(), completions.end());
    std::vector<const OrderCompletionData*> merge;
    std::vector<const OrderCompletionData*> meta;
    std::vector<const OrderCompletionData*> byDifficulty[3];
    for (const OrderCompletionData& c : completions) {
        if (c.OrderType == OrderType::Merge) {
            merge.push_back(&c);
            const int32_t d = static_cast<int32_t>(c.Difficulty);
            // An order whose difficulty lies outside the three groups still counts in the overall
            // merge figures but in no group, so the group sizes may sum to less than the number of
            // merge orders.
            if (d >= 0 && d < 3) byDifficulty[d].push_back(&c);
        } else if (c.OrderType == OrderType::Meta) {
            meta.push_back(&c);
        }
    }
    for (const OrderCompletionData* c : merge) experiment.EnergySpendedForMergeOrders += c->SpendedEnergy;
    for (const OrderCompletionData* c : meta) experiment.EnergySpendedForMetaOrders += c->SpendedEnergy;

    constexpr auto energy = &OrderCompletionData::SpendedEnergy;
    constexpr auto coins = &OrderCompletionData::EarnedCoins;
    // With no orders of a kind the average is NaN while the median is 0, so a reader of the
    // results must expect both.
    experiment.AverageEnergyForMetaOrder = Mean(meta, energy);
    experiment.MedianEnergyForMetaOrder = Median(Values(meta, energy));
    experiment.AverageEnergyForMergeOrder = Mean(merge, energy);
    experiment.MedianEnergyForMergeOrder = Median(Values(merge, energy));
    for (size_t d = 0; d < 3; ++d) {
        const auto& group = byDifficulty[d];
        // Unlike the overall averages, an empty group reports 0 instead of NaN; its completion
        // count of 0 tells it from a group whose orders really cost nothing.
        const bool none = group.empty();
        experiment.AverageCoinsForCommonOrderByDifficulty[d] = none ? 0.f : Mean(group, coins);
        experiment.AverageEnergyForCommonOrderByDifficulty[d] = none ? 0.f : Mean(group, energy);
        experiment.MedianEnergyForCommonOrderByDifficulty[d] = none ? 0 : Median(Values(group, energy));
        experiment.CommonOrdersCompletionByDifficulty[d] = static_cast<int32_t>(group.size());
    }

    // The field returns these maps by value; the range loop keeps the temporary alive until it
    // ends. Entries are set one by one, so ids already in the experiment's map and not named here
    // remain, whereas the requirements below are replaced as a whole.
    for (const auto& entry : _simulation->GetRechargeMap()) experiment.SpawnersRechargeMap.Set(entry.Key, entry.Value);
    for (const auto& entry : _simulation->GetRechargeTimeMap())
        experiment.SpawnersRechargeTimeMap.Set(entry.Key, entry.Value);
    experiment.OrdersRequirements = _simulation->GetConsumedItems();
}

}  // namespace game::analyser
