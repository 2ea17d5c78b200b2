/*
 * Runs an experiment table through the orders analyser a chosen number of times, writes the
 * collected results out as tables and shows a finished analysis in text fields.
 * AnalyzeTableConditions makes all checks, fetches one copy of the experiments per iteration and
 * starts the first. Each completion stores its results and starts the next iteration, and the last
 * one writes the files. The in-progress flag ties this together: it blocks a second run, lets late
 * callbacks be ignored and turns the progress label on and off. AnalysisResultPanel takes no part
 * in a run and only formats the data it is given.
 */
#include "tools/analyser/AnalizerPanel.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "board/engine/ConsequentRandom.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/random/EngineRandom.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/analyser/AnalysisConditionsFromGoogleTable.h"
#include "tools/analyser/AnalysisTables.h"
#include "tools/analyser/MergeFieldSimulation.h"
#include "tools/analyser/SpawnerSimulator.h"
#include "tools/analyser/OrdersAnalizer.h"

namespace game::analyser {

// Drops fractions and treats zero or negative time as 00:00:00. Hours are not wrapped at 24.
// Example: 3725.9 becomes 3725, which is 1 hour, 2 minutes and 5 seconds, so 01:02:05.
std::string AnalizerPanel::ElapsedTime(float seconds) {
    const int64_t total = seconds > 0.f ? static_cast<int64_t>(seconds) : int64_t{0};
    return platform::ToString(total / 3600, "D2") + ":" + platform::ToString((total / 60) % 60, "D2") + ":" +
           platform::ToString(total % 60, "D2");
}

namespace {

// Returns an empty text while there is no player data or no level yet, so the progress label can
// be drawn at any time.
std::string PlayerLevelText() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->playerData() || !contexts->playerData()->hasLevel()) return {};
    return platform::ToString(contexts->playerData()->level()->value);
}

template <class Map>
std::string JoinEntries(const Map& map) {
    // Every entry ends with a comma and a space, the last one too: a=1 and b=2 give "a:1, b:2, ".
    // An empty map gives an empty text.
    std::string text;
    for (const auto& [key, value] : map) text += key + ":" + platform::ToString(value) + ", ";
    return text;
}

// Reads exactly the entries 0, 1 and 2 as low, com and high. A further difficulty would need its
// own part here to be shown.
std::string Triple(const char* head, const std::array<float, AnalysisResultData::DifficultyCount>& values) {
    return std::string(head) + " low:" + platform::ToString(values[0]) + ", com:" + platform::ToString(values[1]) +
           ", high:" + platform::ToString(values[2]);
}

// Sets the text without raising the field's change event, so showing a result cannot trigger
// whatever listens for typing. Fields that were not assigned are skipped.
void Show(const platform::Handle<platform::InputField>& input, std::string text) {
    if (input) input->SetTextWithoutNotify(std::move(text));
}

}  // namespace

// Always returns at least 1: empty text, "abc", "0" and "-5" all give 1. Values above the 32-bit
// range are capped at its maximum, so 3000000000 reaches the caller as a number its limit check
// can refuse.
int32_t AnalizerPanel::ParseIterations(std::string_view text) {
    int64_t value = 0;
    if (platform::TryParseInt64(text, value)) {
        if (value < 1) return 1;
        return value > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                           : static_cast<int32_t>(value);
    }
    // A whole number too large for any count is still a count too large, never 1.
    const std::string trimmed = platform::Strings::Trim(text);
    // A view into trimmed, which has to stay alive until the check is done. A leading minus is not
    // removed, so a huge negative number fails the digit test and gives 1.
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // hold for non-ASCII text.
    const bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    return allDigits ? std::numeric_limits<int32_t>::max() : 1;
}

std::string AnalizerPanel::LogRechargesData(const platform::Dictionary<std::string, int32_t>& map) {
    return JoinEntries(map);
}

std::string AnalizerPanel::LogRechargesData(const platform::Dictionary<std::string, float>& map) {
    return JoinEntries(map);
}

void AnalizerPanel::SetLabel(std::string text) {
    if (_analizeTableButtonText) _analizeTableButtonText->set_text(std::move(text));
}

// Always returns false, so a check can report and leave in one statement. It does not touch the
// run state: a refusal during a run changes only the reason and the label, and the next Update
// writes the progress over the label.
bool AnalizerPanel::Refuse(const std::string& why) {
    platform::Debug::LogError("The table run is refused: " + why);
    _refusal = why;
    SetLabel("Refused: " + why);
    return false;
}

// Returns true when a run is under way or has already finished with its tables written. The checks
// come before any change of run data, so a refused call leaves the previous results in place.
bool AnalizerPanel::AnalyzeTableConditions() {
    if (_tableAnalysisInProgress) return Refuse("a run is going on");
    const int32_t iterations = ParseIterations(_iterationsInput ? _iterationsInput->text() : std::string());
    if (iterations > MaxIterations)
        return Refuse("at most " + std::to_string(MaxIterations) + " iterations, not " + std::to_string(iterations));
    if (!_table) return Refuse("no experiment table");
    // Asked before HasTable so that a download still under way is not reported as a failed one.
    if (_table->IsDownloading()) return Refuse("the experiment table is still downloading");
    if (!_table->HasTable()) return Refuse("no experiment table (its download failed or none was given)");
    // Fetched early because the limit depends on its size, then kept as the data of iteration 0.
    // The limit is compared in 64 bits, so the product of experiments and iterations cannot
    // overflow first.
    std::vector<ExperimentData> first = _table->GetData();
    if (first.empty()) return Refuse("the experiment table holds no experiments");
    // Every copy and its results are held until the tables are written.
    if (static_cast<int64_t>(first.size()) * iterations > MaxExperiments)
        return Refuse("at most " + std::to_string(MaxExperiments) + " experiments in a run, not " +
                      std::to_string(static_cast<int64_t>(first.size()) * iterations));

    _refusal.clear();
    _lastRunWritten = false;
    iterationsCount = iterations;
    _tableAnalysisData = AnalysisData{};
    _tableAnalysisData.ExperimentsData.reserve(static_cast<size_t>(iterationsCount));
    _tableAnalysisData.ExperimentsData.push_back(std::move(first));
    // Starts at 1 because iteration 0 is already stored. All copies are in place before the
    // analyser starts, so the outer vector does not grow while an iteration works on one of its
    // elements.
    for (int32_t i = 1; i < iterationsCount; ++i) _tableAnalysisData.ExperimentsData.push_back(_table->GetData());
    // The same seed gives the same tables: the order planner draws from the engine's stream.
    ConsequentRandom::Init(_seed);
    platform::EngineRandom::InitState(_seed);
    // Must be set before StartIteration, since a completion that arrives while the flag is clear
    // is ignored.
    _tableAnalysisInProgress = true;
    _analysisStartTime = platform::Time::realtimeSinceStartup();
    iterationIndex = 0;
    StartIteration();
    // StartIteration can end the run before it returns. A failed start leaves both values false; a
    // run that completed inside the call counts as a success only if its files were written.
    return _tableAnalysisInProgress || _lastRunWritten;
}

void AnalizerPanel::StartIteration() {
    OrdersAnalizer* driver = OrdersAnalizer::SharedInstance();
    if (!driver) {
        platform::Debug::LogError("The table run ends: there is no analyser driver");
        // EndRun has to come first because it puts the idle label back and would otherwise wipe
        // the refusal. The failed start below keeps the same order.
        EndRun();
        Refuse("there is no analyser driver");
        return;
    }
    // The callback holds a handle and the index, not the bare pointer, so it does nothing if the
    // panel is gone and can be matched to the iteration it belongs to.
    platform::Handle<AnalizerPanel> self(this);
    const int32_t index = iterationIndex;
    const bool started = driver->StartAnalysis(
        _tableAnalysisData.ExperimentsData[static_cast<size_t>(index)], [self, index](std::vector<ExperimentData>& data) {
            if (AnalizerPanel* panel = self.Get()) panel->OnIterationCompleted(index, data);
        });
    if (!started) {
        platform::Debug::LogError("The table run ends: the analyser refused iteration " + std::to_string(index));
        EndRun();
        _refusal = "the analyser refused the experiments";
        SetLabel("Refused: " + _refusal);
    }
}

void AnalizerPanel::OnIterationCompleted(int32_t index, std::vector<ExperimentData>& data) {
    // Drops a callback that comes after the run has ended or twice for one iteration: once index 2
    // is handled, iterationIndex is 3 and a second call with 2 returns here.
    if (!_tableAnalysisInProgress || index != iterationIndex) return;
    _tableAnalysisData.ExperimentsData[static_cast<size_t>(index)] = data;
    platform::Debug::LogError("Iteration " + std::to_string(iterationIndex) + " completed, starting " +
                              std::to_string(iterationIndex + 1));
    // Advanced before StartIteration, which reads it to choose the data and to label the callback.
    // With three iterations the indexes are 0, 1 and 2, and reaching 3 leads on to the writing.
    ++iterationIndex;
    if (iterationIndex < iterationsCount) {
        StartIteration();
        return;
    }
    const std::string folder = _outputFolder.empty() ? platform::FileRoots::PersistentDataPath() : _outputFolder;
    // Stays null when the driver, its simulation or the rule is missing; the tables are then
    // requested without collections.
    CollectionsManager* collections = nullptr;
    if (OrdersAnalizer* driver = OrdersAnalizer::SharedInstance())
        if (MergeFieldSimulation* simulation = driver->Simulation())
            if (simulation->Rule) collections = simulation->Rule->GetCollectionsManager();
    // Cleared first so that paths from an earlier run cannot pass for the results of this one.
    _ordersPath.clear();
    _analysisPath.clear();
    _lastRunWritten = OnTableAnalized(_tableAnalysisData, collections, folder, _ordersPath, _analysisPath);
    if (!_lastRunWritten) {
        platform::Debug::LogError("The result tables could not be written to " + folder);
        _refusal = "the result tables could not be written to " + folder;
    }
    // Runs after a failed write as well. The label then returns to idle, and the reason remains
    // only in _refusal and the log.
    EndRun();
}

// Leaves the collected data and the paths as they are, so the results can still be read after the
// run.
void AnalizerPanel::EndRun() {
    _tableAnalysisInProgress = false;
    SetLabel(IdleLabel);
}

void AnalizerPanel::Update() {
    if (!_tableAnalysisInProgress) return;
    SetLabel("Current level:" + PlayerLevelText() + "\n" +
             ElapsedTime(platform::Time::realtimeSinceStartup() - _analysisStartTime));
}

// The two recharge fields hold only the joined entries, without a heading, so an empty map clears
// them.
void AnalysisResultPanel::ShowAnalysis(const AnalysisResultData& data) {
    using platform::ToString;
    Show(_energySpendedForMergeOrders, "EnergySpendedForMergeOrders: " + ToString(data.EnergySpendedForMergeOrders));
    Show(_averageEnergyForMergeOrder, "AverageEnergyForMergeOrder: " + ToString(data.AverageEnergyForMergeOrder));
    Show(_medianEnergyForMergeOrder, "MedianEnergyForMergeOrder: " + ToString(data.MedianEnergyForMergeOrder));
    Show(_averageEnergyForCommonOrderByDifficulty,
         Triple("AverageEnergyForCommonOrderByDifficulty", data.AverageEnergyForCommonOrderByDifficulty));
    Show(_medianEnergyForCommonOrderByDifficulty,
         Triple("MedianEnergyForCommonOrderByDifficulty", data.MedianEnergyForCommonOrderByDifficulty));
    Show(_commonOrdersCompletionByDifficulty,
         Triple("CommonOrdersCompletionByDifficulty", data.CommonOrdersCompletionByDifficulty));
    Show(_averageCoinsForCommonOrderByDifficulty,
         Triple("AverageCoinsForCommonOrderByDifficulty", data.AverageCoinsForCommonOrderByDifficulty));
    Show(_spawnersRecharges, AnalizerPanel::LogRechargesData(data.SpawnersRechargeMap));
    Show(_spawnersRechargeTime, AnalizerPanel::LogRechargesData(data.SpawnersRechargeTimeMap));
    Show(_coinsReceived, "CoinsReceived: " + ToString(data.CoinsReceived));
}

}  // namespace game::analyser
