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
#include <string>
#include <vector>

#include "board/engine/AObject.h"
#include "platform/scene/Handle.h"
#include "tools/analyser/ExperimentData.h"

namespace game {
class ConfigurableRoot;
}  // namespace game

namespace game::orders {
class OrdersGeneratorManager;
}  // namespace game::orders

namespace game::analyser {

class MergeFieldSimulation;
class SimulationDataProvider;

class OrdersAnalizer final : public AObject {
public:
    using Callback = std::function<void(std::vector<ExperimentData>&)>;

    // Set in the scene: installed into the assets context when the driver is created.
    platform::Handle<ConfigurableRoot> _configurableRoot;

    // The live driver, or none.
    static OrdersAnalizer* SharedInstance();

    ~OrdersAnalizer() override;
    void Awake() override;
    void OnDestroy() override;

    // Runs the experiments one after another, then calls `callback` with them, their results
    // filled in. Returns at once; the work runs over the next frames. Refused (false, logged, no
    // callback) when `data` is empty, a run is going on, or the configuration lacks the quests,
    // the player-level or the order-generation table, or an experiment's level has no entry.
    bool StartAnalysis(std::vector<ExperimentData> data, Callback callback);
    bool IsRunning() const;

    // The simulated field; none before the first run.
    MergeFieldSimulation* Simulation() const;
    // "None" before a quest is taken; "Wrong index! {0}/{1}" past the end of the quests.
    std::string CurrentQuestId() const;

    // The upper middle value of the sorted values; 0 for none.
    static int32_t Median(std::vector<int32_t> values);
};

}  // namespace game::analyser
