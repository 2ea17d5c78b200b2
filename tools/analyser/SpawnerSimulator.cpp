/*
 * Plays the taps on one live spawner and keeps count of what they cost. The constructor emits the
 * spawner from the pool, then gathers the ids it can drop and the spawner templates its product
 * chains lead to. CreateNewItem repeats SimulateTapSpawn, which takes a drop from the spawner or
 * its mutation through Mutate and then deals with a spawner that has run dry. The Killed event
 * only sets a flag, which ends that loop. The grade is recorded before each tap, because Id and
 * the recharge time describe the spawner as it was when tapped.
 */
#include "tools/analyser/SpawnerSimulator.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "board/contents/ContentPool.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerStatus.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/log/Log.h"
#include "tools/analyser/MergeFieldSimulation.h"

namespace game::analyser {
namespace {

// The name followed by the grade, written into an empty `id` in one allocation at most.
void WriteItemId(std::string& id, const std::string& name, int32_t grade) {
    // An int32_t needs at most 11 characters with its sign, so to_chars cannot run out of room. It
    // writes no terminator, hence the explicit count in the append.
    char digits[16];
    const auto count = static_cast<size_t>(std::to_chars(digits, digits + sizeof(digits), grade).ptr - digits);
    id.reserve(name.size() + count);
    id.append(name).append(digits, count);
}

// Null while the field has no rule; callers then treat the product chains as unknown and find no
// reachable spawners.
CollectionsManager* Collections(const MergeFieldSimulation& simulation) {
    return simulation.Rule ? simulation.Rule->GetCollectionsManager() : nullptr;
}

}  // namespace

SpawnerSimulator::SpawnerSimulator(std::string_view spawnerId, MergeFieldSimulation& simulation)
    : _simulation(simulation) {
    int32_t grade = 0;
    _name = MergeElementData::ParseId(spawnerId, grade);
    SlotContent description(_name, SlotContent::Type::Block);
    description.Item(SlotContent::LayerKey)->set_Int(grade);
    ContentPool& pool = _simulation.Pool();
    ASpawner* prefab = pool.GetPrefab<ASpawner>(_name);
    ASpawner* spawner = prefab ? pool.Emit<ASpawner>(prefab, false, true) : nullptr;
    // Leaving here keeps the product and reachable lists empty and the last grade at 0;
    // CreateNewItem on such a simulator makes no tap and returns null.
    if (!spawner) {
        platform::Debug::LogError("No spawner template for " + std::string(spawnerId) + "; it is left out.");
        return;
    }
    Spawner = platform::Handle<ASpawner>(spawner);
    // Subscribed before the settings are applied, so a kill during the set-up below is noticed as
    // well.
    spawner->Killed += _onKilled;
    spawner->ApplyContentSettings(nullptr, &description);
    spawner->ForceSetRunData();
    // The analyser's field is never shown: a hidden status view follows each tap's activity
    // without waking its objects.
    if (SpawnerStatus* status = spawner->Status()) status->Show(false);
    // Gives Id and GetLastRechargeTime a valid grade before the first tap.
    _lastLayer = spawner->Layer();

    SpawnerConfiguration* config = spawner->Configuration();
    CollectionsManager* collections = Collections(_simulation);
    if (!config) return;
    // -1 asks for the products of all grades. A product "Wood" with grades 1 and 2 adds "Wood1"
    // and "Wood2", the full ids that CanSpawn compares.
    for (const auto& product : config->GetProducts(-1)) {
        for (int32_t productGrade : product.Value)
            _productsIds.push_back(product.Key + std::to_string(productGrade));
        if (collections)
            for (ASpawner* reachable : collections->GetSpawners(collections->GetCollection(product.Key)))
                AddReachable(reachable);
    }
    // The list is passed by value: the search appends to _spawners while it walks its own copy,
    // which keeps its iterators valid.
    FindAllSubSpawnersRecursive(_spawners);
}

SpawnerSimulator::~SpawnerSimulator() {
    // The delegate captures this, so a spawner that outlives the simulator must not keep it.
    if (Spawner) Spawner->Killed -= _onKilled;
}

std::string SpawnerSimulator::Id() const {
    return _name + std::to_string(_lastLayer);
}

const std::string& SpawnerSimulator::Name() const {
    return _name;
}

int32_t SpawnerSimulator::Grade() const {
    return Spawner ? Spawner->Layer() : 0;
}

// Keeps the order of discovery without duplicates or nulls; CanCreateSpawnerFor relies on both
// when it picks the first match and uses it unchecked.
void SpawnerSimulator::AddReachable(ASpawner* spawner) {
    if (spawner && std::find(_spawners.begin(), _spawners.end(), spawner) == _spawners.end())
        _spawners.push_back(spawner);
}

void SpawnerSimulator::FindAllSubSpawnersRecursive(std::vector<ASpawner*> list) {
    // A template already in the list is never searched again, so chains whose spawners lead
    // back to each other end the search.
    CollectionsManager* collections = Collections(_simulation);
    if (!collections) return;
    // Searches in waves rather than by recursion. If A leads to B, and B leads to C and back to A,
    // a start from A gives the waves A, B, C; when C adds nothing new, the next wave is empty and
    // the loop ends.
    while (!list.empty()) {
        std::vector<ASpawner*> found;
        for (ASpawner* spawner : list) {
            SpawnerConfiguration* config = spawner ? spawner->Configuration() : nullptr;
            if (!config) continue;
            for (const auto& product : config->GetProducts(-1))
                for (ASpawner* reachable :
                     collections->GetSpawners(collections->GetCollection(product.Key))) {
                    if (!reachable ||
                        std::find(_spawners.begin(), _spawners.end(), reachable) != _spawners.end())
                        continue;
                    // _spawners marks the template as seen, while found queues it for the next
                    // wave; both are needed.
                    _spawners.push_back(reachable);
                    found.push_back(reachable);
                }
        }
        list = std::move(found);
    }
}

bool SpawnerSimulator::CanSpawn(std::string_view id) const {
    return std::find(_productsIds.begin(), _productsIds.end(), id) != _productsIds.end();
}

// Takes a name without a grade, unlike CanSpawn, which needs the full id.
bool SpawnerSimulator::CanCreateSpawnerFor(std::string_view itemName, ASpawner*& spawner) const {
    spawner = nullptr;
    for (ASpawner* candidate : _spawners) {
        SpawnerConfiguration* config = candidate->Configuration();
        if (config && config->GetProducts(-1).ContainsKey(std::string(itemName))) {
            spawner = candidate;
            return true;
        }
    }
    return false;
}

// The caller must have checked that the current record exists and has a mutation. A template
// missing from the pool gives an empty id, yet the charge is spent.
std::string SpawnerSimulator::Mutate(AMergeContent*& prefab, int32_t& grade) {
    const SpawnData* data = Spawner->ActualGradeData();
    const ItemData& mutation = *data->Mutation;
    const std::string id = mutation.Name + std::to_string(mutation.Layer);
    platform::Debug::Log("Spawned From mutation: " + id);
    prefab = _simulation.Pool().GetPrefab<AMergeContent>(mutation.Name);
    grade = mutation.Layer;
    Spawner->TrySpendCharge();
    return prefab ? id : std::string();
}

std::string SpawnerSimulator::SimulateTapSpawn(AMergeContent*& prefab, int32_t& grade, bool& withSpeedUp) {
    prefab = nullptr;
    grade = 0;
    // One string for every way out, so that it is built in place and never copied.
    std::string id;
    ASpawner* spawner = Spawner.Get();
    // Read before the tap changes the count: with 1 drop left this tap takes the last one, with 2
    // it does not.
    withSpeedUp = spawner && spawner->GetLeftDropCount() < 2;
    if (!spawner || _isKilled) return id;
    const SpawnData* data = spawner->ActualGradeData();
    const bool hasMutation = data && SpawnerConfiguration::HasMutation(*data);
    // The spawner's CanSpawn, on the record just read.
    if ((data && SpawnerConfiguration::HasDropTable(*data)) || !hasMutation) {
        int32_t layerIndex = 0;
        prefab = spawner->SpawnPrefab(layerIndex);
        // SpawnPrefab reports a zero-based layer while ids use grades from 1: index 2 of "Wood"
        // becomes "Wood3".
        grade = layerIndex + 1;
        if (prefab) WriteItemId(id, prefab->name(), grade);
    } else {
        id = Mutate(prefab, grade);
    }
    if (id.empty()) return id;
    if (spawner->IsAutoDrop()) platform::Debug::Log("From autodrop spawner: " + id);
    if (spawner->IsDestroying() || spawner->Layer() == 0) return id;
    // Dry means that the run data has no drops left or that a recharge is already counting down.
    const bool dry = (spawner->RunData && !spawner->HasDrops()) || spawner->TimeLeft() > 0;
    if (!dry) return id;
    SpawnerConfiguration* config = spawner->Configuration();
    // IsPermanent is asked with a zero-based grade, so layer 3 passes 2.
    if (config && config->IsPermanent(spawner->Layer() - 1)) {
        // Refilled as a free speed-up, which announces no data change: nothing is saved here,
        // and the field's own handler has nothing to do for a grade that never runs out.
        spawner->SpeedUp(true);
        return id;
    }
    data = spawner->ActualGradeData();
    if (!data || !SpawnerConfiguration::HasMutation(*data)) {
        spawner->TrySpendCharge();
        return id;
    }
    // The mutation becomes the result of this tap and overwrites the prefab, grade and id set
    // above.
    id = Mutate(prefab, grade);
    return id;
}

int32_t SpawnerSimulator::GetLastRechargeTime() const {
    SpawnerConfiguration* config = Spawner ? Spawner->Configuration() : nullptr;
    const SpawnData* data = config && _lastLayer >= 1 ? config->GetData(_lastLayer) : nullptr;
    return data ? data->RefreshSeconds : 0;
}

// Wanting "Wood3" with the drops "Wood1", "Stone2", "Wood3" costs three energy, leaves two virtual
// items and returns the third drop as a real one.
AMergeContent* SpawnerSimulator::CreateNewItem(const std::string& id, std::string& createdItemId) {
    createdItemId.clear();
    for (int32_t taps = 0; !_isKilled && Spawner; ++taps) {
        if (taps == MaxTapsPerItem) {
            platform::Debug::LogError(Id() + " gave up on " + id + " after " +
                                      std::to_string(MaxTapsPerItem) + " taps without it.");
            // Nothing made: production above must stop rather than ask again.
            createdItemId.clear();
            return nullptr;
        }
        // Must come before the tap, since GetLastRechargeTime below reads this grade.
        _lastLayer = Spawner->Layer();
        AMergeContent* prefab = nullptr;
        int32_t grade = 0;
        bool withSpeedUp = false;
        createdItemId = SimulateTapSpawn(prefab, grade, withSpeedUp);
        // Counted before the drop is checked, so a tap that yields nothing still costs energy.
        ++_spendedEnergy;
        if (withSpeedUp) {
            ++_rechargeCount;
            _rechargeTime += GetLastRechargeTime();
        }
        if (createdItemId.empty()) break;
        if (createdItemId == id) return _simulation.AddNewItem(prefab, id, grade);
        _simulation.AddVirtualItem(createdItemId);
    }
    if (createdItemId.empty()) platform::Debug::LogError(Id() + " Failed to spawn " + id);
    return nullptr;
}

// Hands over the taps since the previous call and starts again from zero, so summed results count
// no tap twice. The recharge totals keep growing.
int32_t SpawnerSimulator::GetSpendedEnergyAndResetCounter() {
    return std::exchange(_spendedEnergy, 0);
}

}  // namespace game::analyser
