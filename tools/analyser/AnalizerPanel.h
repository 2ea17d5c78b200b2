#pragma once
// The designer's control of the orders balance analyser. Its button reads the number of
// iterations, makes that many copies of the experiment table's rows and has the driver run them
// one copy after another; the button's label shows the running level and the time since the
// start. When the last copy has run, the result tables are written to the output folder.
//
// The random streams are seeded from `_seed` before each run, so that a run repeats.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/engine/AObject.h"
#include "platform/base/Dictionary.h"
#include "platform/scene/Handle.h"
#include "tools/analyser/ExperimentData.h"

namespace platform {
class InputField;
class TextLabel;
}  // namespace platform

namespace game::analyser {

class AnalysisConditionsFromGoogleTable;
struct AnalysisResultData;

class AnalizerPanel final : public AObject {
public:
    static constexpr int32_t MaxIterations = 1000;
    // Experiments in one run, all iterations together: each is held with its results.
    static constexpr int64_t MaxExperiments = 1000000;
    static constexpr const char* IdleLabel = "Google Table Data Analysis";

    // Set in the scene.
    platform::Handle<platform::InputField> _iterationsInput;
    platform::Handle<AnalysisConditionsFromGoogleTable> _table;
    platform::Handle<platform::TextLabel> _analizeTableButtonText;
    // Where the tables go; empty for the persistent data folder.
    std::string _outputFolder;
    int32_t _seed = 1;

    // Starts a table run. Refused (false, logged, the label says why) while the table is still
    // downloading or missing or holds no experiments, while a run goes on, or for more than
    // MaxIterations iterations. When the driver refuses a copy the run ends (false for the first
    // copy, logged) with the idle label.
    bool AnalyzeTableConditions();
    bool IsRunning() const { return _tableAnalysisInProgress; }
    int32_t IterationsCount() const { return iterationsCount; }
    // The tables of the latest finished run; empty until one was written.
    const std::string& OrdersPath() const { return _ordersPath; }
    const std::string& AnalysisPath() const { return _analysisPath; }
    // Whether the latest run wrote both tables.
    bool LastRunWritten() const { return _lastRunWritten; }
    // Why the latest press was refused or its run ended without tables; empty otherwise.
    const std::string& Refusal() const { return _refusal; }

    void Update() override;

    // The iterations text as a count: 1 when it is empty, not a whole number or below 1.
    static int32_t ParseIterations(std::string_view text);
    // Elapsed seconds as the running label shows them: "00:04:31" (hours grow past two digits).
    static std::string ElapsedTime(float seconds);
    // The entries as "{0}:{1}, " each, in map order.
    static std::string LogRechargesData(const platform::Dictionary<std::string, int32_t>& map);
    static std::string LogRechargesData(const platform::Dictionary<std::string, float>& map);

private:
    void StartIteration();
    void OnIterationCompleted(int32_t index, std::vector<ExperimentData>& data);
    void EndRun();
    bool Refuse(const std::string& why);
    void SetLabel(std::string text);

    AnalysisData _tableAnalysisData;
    bool _tableAnalysisInProgress = false;
    float _analysisStartTime = 0.f;
    int32_t iterationsCount = 10;
    int32_t iterationIndex = 0;
    std::string _ordersPath;
    std::string _analysisPath;
    std::string _refusal;
    bool _lastRunWritten = false;
};

// The result view: ten text inputs filled from one averaged row.
class AnalysisResultPanel final : public platform::Behaviour {
public:
    platform::Handle<platform::InputField> _energySpendedForMergeOrders;
    platform::Handle<platform::InputField> _averageEnergyForMergeOrder;
    platform::Handle<platform::InputField> _medianEnergyForMergeOrder;
    platform::Handle<platform::InputField> _averageEnergyForCommonOrderByDifficulty;
    platform::Handle<platform::InputField> _medianEnergyForCommonOrderByDifficulty;
    platform::Handle<platform::InputField> _commonOrdersCompletionByDifficulty;
    platform::Handle<platform::InputField> _averageCoinsForCommonOrderByDifficulty;
    platform::Handle<platform::InputField> _spawnersRecharges;
    platform::Handle<platform::InputField> _spawnersRechargeTime;
    platform::Handle<platform::InputField> _coinsReceived;

    // Fills the inputs without notifying their listeners.
    void ShowAnalysis(const AnalysisResultData& data);
};

}  // namespace game::analyser
