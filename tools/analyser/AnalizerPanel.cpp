#include "tools/analyser/AnalizerPanel.h"

#include "tools/analyser/AnalysisTables.h"

namespace game::analyser {

bool AnalizerPanel::AnalyzeTableConditions() { return false; }
void AnalizerPanel::Update() {}
int32_t AnalizerPanel::ParseIterations(std::string_view) { return 1; }
std::string AnalizerPanel::LogRechargesData(const platform::Dictionary<std::string, int32_t>&) { return {}; }
std::string AnalizerPanel::LogRechargesData(const platform::Dictionary<std::string, float>&) { return {}; }
void AnalizerPanel::StartIteration() {}
void AnalizerPanel::OnIterationCompleted(std::vector<ExperimentData>&) {}
void AnalizerPanel::EndRun() {}
void AnalysisResultPanel::ShowAnalysis(const AnalysisResultData&) {}

}  // namespace game::analyser
