/*
 * Shows order code the spawners of a simulated field. The constructor keeps the field pointer and
 * binds the pool and the field's rule through the base class; each GetSpawnersFromFieldAndStorage
 * call then reads the live spawners afresh and folds them into one entry per name. The other data
 * operations end in one throwing helper, so a call outside this narrow role stops at once under
 * its own name instead of going on with made-up values. The field is held by plain pointer and
 * must outlive the provider.
 */
#include "tools/analyser/SimulationDataProvider.h"

#include "board/contents/ContentPool.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/base/Exception.h"
#include "tools/analyser/MergeFieldSimulation.h"
#include "tools/analyser/SpawnerSimulator.h"

namespace game::analyser {

namespace {

// Being noreturn lets the overrides that have a result end in this call without a return
// statement. Unsupported("Count") throws "SimulationDataProvider.Count is not supported in the
// orders simulation".
[[noreturn]] void Unsupported(const char* operation) {
    throw platform::NotImplementedError(std::string("SimulationDataProvider.") + operation +
                                        " is not supported in the orders simulation");
}

}  // namespace

std::vector<ASpawner*> MergeFieldSpawners::GetSpawners() { return _field.GetSpawners(); }
MergeDragRule* MergeFieldSpawners::GetRule() { return _field.Rule.Get(); }

SimulationDataProvider::SimulationDataProvider(ISimulatedSpawnerField* simulation,
                                               platform::Handle<ContentPool> contentPool)
    : _simulation(simulation) {
    // The rule is read once, here: a provider built before the field has its rule binds null and
    // does not pick up a later one. A null simulation is accepted and binds null too.
    BindContent(contentPool, simulation ? simulation->GetRule() : nullptr);
}

SimulationDataProvider::~SimulationDataProvider() = default;

void SimulationDataProvider::Add(const std::string&, int32_t) { Unsupported("Add"); }
void SimulationDataProvider::AddReward(const std::string&, int32_t) { Unsupported("AddReward"); }
void SimulationDataProvider::AddInventoryCell(int32_t) { Unsupported("AddInventoryCell"); }
int32_t SimulationDataProvider::GetInventoryCount() { Unsupported("GetInventoryCount"); }
void SimulationDataProvider::Remove(const std::string&, int32_t) { Unsupported("Remove"); }
void SimulationDataProvider::RemoveAll(const std::vector<std::string>&) { Unsupported("RemoveAll"); }
int32_t SimulationDataProvider::Count(const std::string&) { Unsupported("Count"); }
platform::Sprite* SimulationDataProvider::GetIcon(const std::string&) { Unsupported("GetIcon"); }
platform::Sprite* SimulationDataProvider::GetIcon(const std::string&, int32_t) { Unsupported("GetIcon"); }
platform::Sprite* SimulationDataProvider::GetToolIcon(const std::string&) { Unsupported("GetToolIcon"); }
int32_t SimulationDataProvider::GetLayerCount(const std::string&) { Unsupported("GetLayerCount"); }
platform::Dictionary<std::string, std::vector<int32_t>> SimulationDataProvider::GetSpawnerProducts(const std::string&,
                                                                                                  int32_t) {
    Unsupported("GetSpawnerProducts");
}
bool SimulationDataProvider::TryGetElementProbability(const std::string&, const std::string&, float&) {
    Unsupported("TryGetElementProbability");
}
int32_t SimulationDataProvider::GetActualCooldownFor(const std::string&) { Unsupported("GetActualCooldownFor"); }
void SimulationDataProvider::ChangeToolCount(const std::string&, int32_t) { Unsupported("ChangeToolCount"); }
void SimulationDataProvider::OpenTool(const std::string&) { Unsupported("OpenTool"); }
std::vector<std::pair<std::string, int32_t>> SimulationDataProvider::GetAllSpawners() {
    Unsupported("GetAllSpawners");
}
bool SimulationDataProvider::IsTutorialComplete(const std::string&) { Unsupported("IsTutorialComplete"); }
std::vector<std::string> SimulationDataProvider::GetOrdersItems() { Unsupported("GetOrdersItems"); }

platform::Dictionary<std::string, SpawnerInfo> SimulationDataProvider::GetSpawnersFromFieldAndStorage() {
    platform::Dictionary<std::string, SpawnerInfo> found;
    if (!_simulation) return found;
    for (ASpawner* spawner : _simulation->GetSpawners()) {
        // dynamic_cast also matches classes derived from these four kinds, so a new subclass of
        // one is left out without a change here.
        if (!spawner || dynamic_cast<AChestSpawner*>(spawner) || dynamic_cast<AOldSpawner*>(spawner) ||
            dynamic_cast<EnergySpawner*>(spawner) || dynamic_cast<RewardsSpawner*>(spawner))
            continue;
        const std::string& name = spawner->name();
        const int32_t grade = spawner->Layer();
        // The template is looked up by name alone, so the entry does not refer to the live
        // spawner, which can be killed while the simulation runs.
        SpawnerInfo info(name, grade, platform::Handle<ASpawner>(SpawnerTemplate(name)));
        if (SpawnerInfo* entry = found.Find(name)) {
            // Only a strictly higher grade replaces the entry: grades 2, 5, 3 of one name leave 5,
            // and of two equal grades the first met stays.
            if (grade > entry->Layer) *entry = std::move(info);
        } else {
            found.Add(name, std::move(info));
        }
    }
    return found;
}

}  // namespace game::analyser
