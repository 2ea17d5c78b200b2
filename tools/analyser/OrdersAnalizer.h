#pragma once
// The orders balance analyser's driver. For each experiment it sets the player's level and
// experience, then plays the configuration's quests in order on a simulated merge field until
// the player has the level's experience: a coin quest is paid with the coins of merge orders
// made by the real order generator, an item quest with items made on the field. Every completed
// order and quest is recorded with the energy (taps) it cost, and each experiment ends with its
// statistics. The work runs in the driver's per-frame routines; one run at a time.
//
// One driver is live at a time: a second one destroys itself when created.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/engine/AObject.h"
#include "merge/orders/OrderData.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"
#include "tools/analyser/ExperimentData.h"

namespace game {
class ConfigurableRoot;
class ICoreDataProvider;
class MergeOrderGenerationData;
class PlayerLevelsConfigData;
class QuestsDataConfig;
struct QuestsData;
}  // namespace game

namespace game::orders {
class OrdersGeneratorManager;
}  // namespace game::orders

namespace game::analyser {

class MergeFieldSimulation;
class MergeFieldSpawners;
class SimulationDataProvider;

class OrdersAnalizer final : public AObject {
public:
    using Callback = std::function<void(std::vector<ExperimentData>&)>;

    // Set in the scene: installed into the assets context when the driver is created.
    platform::Handle<ConfigurableRoot> _configurableRoot;

    // The live driver, or none.
    static OrdersAnalizer* SharedInstance();

    OrdersAnalizer();
    ~OrdersAnalizer() override;
    void Awake() override;
    void OnDestroy() override;

    // Runs the experiments one after another, then calls `callback` with them, their results
    // filled in. Returns at once; the work runs over the next frames. Refused (false, logged, no
    // callback) when `data` is empty, a run is going on, or the configuration lacks the quests,
    // the player-level or the order-generation table, or an experiment's level has no entry.
    // A run repeats when both the game's logic stream and the engine's (which the order planner
    // draws from) are seeded before it.
    bool StartAnalysis(std::vector<ExperimentData> data, Callback callback);
    bool IsRunning() const;

    // The simulated field; none before the first run.
    MergeFieldSimulation* Simulation() const;
    // "None" before a quest is taken; "Wrong index! {0}/{1}" past the end of the quests.
    std::string CurrentQuestId() const;

    // The upper middle value of the sorted values; 0 for none.
    static int32_t Median(std::vector<int32_t> values);

    // Choice weights of open orders by difficulty; a difficulty without one weighs 0.
    static int32_t ExecutionWeight(orders::TOrderDifficult difficulty);
    // The index of the first weight whose running sum is at least the draw `r` (drawn in
    // [0, total)), so a draw of 0 picks the first; -1 for no weights.
    static int32_t PickWeighted(const std::vector<int32_t>& weights, int32_t r);
    // A coin quest ends its experiment after this many merge orders in a row that paid nothing.
    static constexpr int32_t MaxMergeOrdersWithoutCoins = 100;
    // The most coins a quest may ask for. Each merge order that earns them takes at least a
    // frame, so a count in the millions would outlast any frame budget; one beyond the
    // integers would wrap.
    static constexpr double MaxQuestAmount = 100000;

    // Coins the simulated player holds between coin quests.
    int32_t CurrentCoins() const { return _currentCoins; }
    // Replaces the order generator (tests hand out orders of their own); it keeps the simulation's
    // item picker when the field already exists.
    void SetOrdersGenerator(std::unique_ptr<orders::OrdersGeneratorManager> generator);

private:
    // How a quest's play ended.
    enum class QuestOutcome { Completed, EndWithStatistics, EndWithoutStatistics };

    void UpdateAnalysisEnviroment(size_t experimentIndex);
    void InstallDataProvider();
    platform::Routine LevelAnalysisRoutine();
    platform::Routine ExecuteExperimentWithExp(ExperimentData& experiment, int32_t targetExperience);
    // Logs and answers true when the coins a quest asks for lie beyond MaxQuestAmount.
    static bool AsksTooMuch(const QuestsData& quest);
    platform::Routine PlayCoinQuest(ExperimentData& experiment, const QuestsData& quest, int32_t coinsToEarn,
                                    std::vector<OrderCompletionData>& completions, QuestOutcome& outcome);
    platform::Routine PlayItemQuest(const QuestsData& quest, std::vector<OrderCompletionData>& completions,
                                    QuestOutcome& outcome);
    orders::OrderData CreateMetaOrder(const QuestsData& quest);
    platform::Routine TryConsumeOrderItems(orders::OrderData& order);
    platform::Routine ExecuteMergeOrder(orders::OrderData& order, OrderCompletionData& record);
    void GenerateNewOrders(ExperimentData& experiment);
    std::optional<orders::OrderData> ChooseOrderToExecute();
    OrderCompletionData CompleteQuest(const QuestsData& quest);
    // Adds reward items to the field; a name of no merge template is logged and skipped.
    void AddRewardItems(const std::string& name, int32_t grade, int32_t count);
    bool IsMergeTemplate(const std::string& name);
    void ComputeStatistics(ExperimentData& experiment, const std::vector<OrderCompletionData>& completions);
    int32_t PlayerLevel() const;
    int32_t PlayerExperience() const;
    // Why a run cannot start, or empty.
    std::string RefusalReason(const std::vector<ExperimentData>& data);

    bool _isDuplicate = false;
    bool _running = false;
    Callback _callback;
    std::unique_ptr<orders::OrdersGeneratorManager> _ordersGenerationManager;
    std::unique_ptr<MergeFieldSimulation> _simulation;
    std::unique_ptr<MergeFieldSpawners> _simulationView;
    platform::Ref<SimulationDataProvider> _provider;
    // What the driver replaced in the shared contexts, given back when it goes.
    platform::Ref<ICoreDataProvider> _replacedProvider;
    platform::Handle<ConfigurableRoot> _replacedRoot;
    int32_t _maxOrdersCount = 0;
    std::vector<orders::OrderData> _currentOrders;
    std::vector<std::string> _quests;
    int32_t _currentQuestIndex = -1;
    std::vector<ExperimentData> _data;
    size_t _currentExperimentIndex = 0;
    platform::Ref<QuestsDataConfig> _questsConfig;
    platform::Ref<PlayerLevelsConfigData> _levelsConfig;
    platform::Ref<MergeOrderGenerationData> _ordersGenConfig;
    orders::GenerationHistory _history;
    int32_t _currentCoins = 0;
};

}  // namespace game::analyser
