#include "tools/analyser/AnalysisTables.h"

#include "merge/discovery/CollectionsManager.h"

namespace game::analyser {

std::vector<AnalysisResultData> AverageIterations(const AnalysisData&) { return {}; }
std::vector<std::string> SpawnerColumns(CollectionsManager&) { return {}; }
std::vector<std::string> RequirementColumns(CollectionsManager&) { return {}; }
std::string OrdersToCSV(std::vector<OrderCompletionData>) { return {}; }
std::string AnalysisToCSV(const std::vector<AnalysisResultData>&, const std::vector<std::string>&,
                          const std::vector<std::string>&) {
    return {};
}
bool OnTableAnalized(const AnalysisData&, CollectionsManager*, const std::string&, std::string&, std::string&) {
    return false;
}

}  // namespace game::analyser
