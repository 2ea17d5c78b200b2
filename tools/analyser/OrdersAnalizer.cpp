#include "tools/analyser/OrdersAnalizer.h"

#include "platform/log/Log.h"
#include "tools/analyser/MergeFieldSimulation.h"
#include "tools/analyser/SpawnerSimulator.h"

namespace game::analyser {

OrdersAnalizer* OrdersAnalizer::SharedInstance() { return nullptr; }
OrdersAnalizer::~OrdersAnalizer() = default;
void OrdersAnalizer::Awake() { AObject::Awake(); }
void OrdersAnalizer::OnDestroy() {}
bool OrdersAnalizer::StartAnalysis(std::vector<ExperimentData>, Callback) {
    platform::Debug::LogError("The analyser's driver is not built yet");
    return false;
}
bool OrdersAnalizer::IsRunning() const { return false; }
MergeFieldSimulation* OrdersAnalizer::Simulation() const { return nullptr; }
std::string OrdersAnalizer::CurrentQuestId() const { return "None"; }
int32_t OrdersAnalizer::Median(std::vector<int32_t>) { return 0; }

}  // namespace game::analyser
