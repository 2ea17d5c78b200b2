/*
 * Plays a merge board without a board: it keeps the made contents as lists of pointers by id and
 * makes what is asked for when none is in stock. A request through GetItem tries the stock, then
 * the virtual counts, then ProduceNewItem, which recurses down the item's chain until a spawner
 * has to drop something. Spawners are driven by simulators, which hand their drops back to this
 * class. Contents leave the stock through the project's destroyed event, so the stock, the
 * simulator list and the recharge totals are kept in step in the handler and not at each place
 * that destroys. The handlers must therefore be subscribed for as long as the field is in use.
 */
#include "tools/analyser/MergeFieldSimulation.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "board/contents/Capabilities.h"
#include "board/contents/ContentPool.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/log/Log.h"
#include "tools/analyser/SpawnerSimulator.h"

namespace game::analyser {
namespace {

// Equal texts, compared a word at a time: item ids are short, and a call to compare them costs
// more than the comparison.
bool SameText(const std::string& a, const std::string& b) {
    const size_t size = a.size();
    if (size != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    if (size < sizeof(uint64_t)) {
        // Backwards, since ids of one chain differ in the grade at the end. Two empty texts are
        // equal: the loop has nothing to visit.
        for (size_t i = size; i-- > 0;)
            if (x[i] != y[i]) return false;
        return true;
    }
    // Copied with memcpy because a position inside a text need not be aligned for a 64-bit read.
    const auto word = [](const char* at) {
        uint64_t w;
        std::memcpy(&w, at, sizeof(w));
        return w;
    };
    // The last word first, where the grades differ; it may overlap the word before.
    for (size_t at = size - sizeof(uint64_t);; at = at > sizeof(uint64_t) ? at - sizeof(uint64_t) : 0) {
        // For 11 characters the first step compares bytes 3 to 10 and the second bytes 0 to 7. For
        // 17 the starts are 9, 1 and 0. The start is held at 0, so no read goes before the text.
        if (word(x + at) != word(y + at)) return false;
        if (at == 0) return true;
    }
}

// The key of the stock: a content named "CupElement" at layer 3 gives "CupElement3". It follows
// the live layer, so a content has to leave the stock before its layer changes, or it is looked
// for under the wrong key.
std::string IdOf(const AMergeContent& content) {
    return content.name() + std::to_string(content.Layer());
}

// Keeps the production depth right on every way out.
class DepthScope {
public:
    explicit DepthScope(int32_t& depth) : _depth(depth) { ++_depth; }
    ~DepthScope() { --_depth; }
    // A copy would lower the depth a second time when it is destroyed.
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int32_t& _depth;
};

}  // namespace

// The registry and its content pool must be present, since the prefabs are read from the pool at
// once. The prefab map is filled before Restart because items are later made by template name.
MergeFieldSimulation::MergeFieldSimulation(platform::Handle<RunTime> registry,
                                           const std::vector<std::string>& startSpawnerIds)
    : _registry(std::move(registry)) {
    for (AMergeContent* prefab : Pool().GetPrefabList<AMergeContent>())
        _prefabsMap.Set(prefab->name(), prefab);
    // Clearing comes before subscribing, or it would drop the field's own handlers too. Both are
    // in place before Restart makes the first spawners.
    Project::ClearDelegates();
    Project::OnSlotContentDestroyed() += _onDestroyed;
    Project::DataChanged() += _onDataChanged;
    Restart(startSpawnerIds);
}

// Detached so that an event raised later does not reach a field that is gone.
MergeFieldSimulation::~MergeFieldSimulation() {
    Project::OnSlotContentDestroyed() -= _onDestroyed;
    Project::DataChanged() -= _onDataChanged;
}

ContentPool& MergeFieldSimulation::Pool() const {
    return *_registry->Content;
}

// Starts from an empty field. An id given twice adds two spawners, each with its own simulator.
// Without a rule the field still runs, but ProduceNewItem then finds no collection and turns to
// the spawners for every id.
void MergeFieldSimulation::Restart(const std::vector<std::string>& startSpawnerIds) {
    Reset();
    Rule = platform::Handle<MergeDragRule>(Pool().Emit<MergeDragRule>(nullptr, false, true));
    if (!Rule)
        platform::Debug::LogError("The analyser's content pool has no merge rule; nothing can be made.");
    for (const std::string& id : startSpawnerIds) AddSpawner(id);
}

void MergeFieldSimulation::Reset() {
    ClearCountingMaps();
    _spawnerSimulators.clear();
    _removedSimulators.clear();
    _virtualContentsMap.Clear();
    // These point at counts inside the map just cleared; left set, the next AddVirtualItem of the
    // same id would write through a stale pointer.
    for (RecentVirtual& recent : _recentVirtual) recent.count = nullptr;
    _contentsMap.Clear();
    if (_registry && _registry->RuntimeContentManager) _registry->RuntimeContentManager->KillEverything();
}

// Swaps the permanent spawners for those of the next start while the other spawners, the stock and
// the virtual counts stay as they are.
void MergeFieldSimulation::UpdateSpawners(const std::vector<std::string>& startSpawnerIds) {
    ReleaseRemovedSimulators();
    // The destroyed handler takes each simulator out of the list; walking backwards keeps the
    // indexes still to visit in place.
    for (size_t i = _spawnerSimulators.size(); i-- > 0;) {
        // One destruction may take more than one simulator out, which can leave this index past
        // the end.
        if (i >= _spawnerSimulators.size()) continue;
        ASpawner* spawner = _spawnerSimulators[i]->Spawner.Get();
        SpawnerConfiguration* config = spawner ? spawner->Configuration() : nullptr;
        if (config && config->IsPermanent(0)) spawner->DestroyImmediately(HitReason::NewContentArrival);
    }
    // Must follow the loop: destroying a spawner adds its recharges to the removed totals, and
    // they would otherwise count towards the next start.
    ClearCountingMaps();
    for (const std::string& id : startSpawnerIds) AddSpawner(id);
}

// Returns null, with nothing added, when the simulator got no spawner for the id. The returned
// pointer survives growth of the list, because the list holds owning pointers and not the
// simulators themselves.
SpawnerSimulator* MergeFieldSimulation::AddSpawner(const std::string& id) {
    auto simulator = std::make_unique<SpawnerSimulator>(id, *this);
    if (!simulator->Spawner) return nullptr;
    SpawnerSimulator* added = simulator.get();
    _spawnerSimulators.push_back(std::move(simulator));
    // Filed under the requested id. The destroyed handler takes a spawner out under its
    // simulator's Id(), so the two have to agree.
    AddToMap(added->Spawner.Get(), id);
    return added;
}

// An empty id means the content's present name and layer. The stock holds plain pointers and frees
// nothing.
void MergeFieldSimulation::AddToMap(AMergeContent* content, std::string id) {
    if (id.empty()) id = IdOf(*content);
    _contentsMap[id].push_back(content);
}

// The id must be the one the content was filed under. A list that runs empty keeps its entry in
// the map.
void MergeFieldSimulation::RemoveFromMap(AMergeContent* content, std::string id) {
    if (id.empty()) id = IdOf(*content);
    std::vector<AMergeContent*>* list = _contentsMap.Find(id);
    if (!list) {
        platform::Debug::LogError("Can't remove not existing " + id + "!");
        return;
    }
    const size_t before = list->size();
    if (auto it = std::find(list->begin(), list->end(), content); it != list->end()) list->erase(it);
    if (list->size() == before) platform::Debug::LogError("Not removed!");
}

int32_t MergeFieldSimulation::StockCount(const std::string& id) const {
    const std::vector<AMergeContent*>* list = _contentsMap.Find(id);
    return list ? static_cast<int32_t>(list->size()) : 0;
}

// Hands out one item and takes it off the stock, so the caller alone holds it from then on. Null
// means that it could not be made, or that production ended with a different id.
AMergeContent* MergeFieldSimulation::GetItem(const std::string& itemId) {
    // Only at depth 0: deeper down, a simulator further up the call stack may be the one waiting
    // to be freed.
    if (_productionDepth == 0) ReleaseRemovedSimulators();
    if (StockCount(itemId) == 0 && !TryGetFromVirtual(itemId)) {
        std::string producedId;
        ProduceNewItem(itemId, producedId);
        if (producedId != itemId) {
            platform::Debug::LogError("Failed to create " + itemId);
            return nullptr;
        }
    }
    std::vector<AMergeContent*>* list = _contentsMap.Find(itemId);
    if (!list || list->empty()) {
        platform::Debug::LogError("Failed to create " + itemId);
        return nullptr;
    }
    // Takes the newest, while merging in ProduceNewItem uses the two oldest.
    AMergeContent* item = list->back();
    list->pop_back();
    return item;
}

// Turns one counted drop into a real content. The count goes down only once the item exists, so a
// failed attempt loses nothing. Asking for an unknown id leaves an entry of zero behind.
bool MergeFieldSimulation::TryGetFromVirtual(const std::string& id) {
    int32_t& count = _virtualContentsMap[id];
    if (count == 0) return false;
    int32_t grade = 0;
    const std::string name = MergeElementData::ParseId(id, grade);
    if (!AddNewItem(name, grade)) return false;
    _virtualContentsMap[id] -= 1;
    return true;
}

void MergeFieldSimulation::AddVirtualItem(const std::string& id) {
    // The place of an id among the recent ones is its length and last character (the grade):
    // the ids a spawner drops in turn keep places of their own.
    const size_t place = id.empty() ? 0 : (id.size() * 31 + static_cast<unsigned char>(id.back())) % _recentVirtual.size();
    // An id of 12 characters ending in "1" gives 12 * 31 + 49 = 421 and one ending in "2" gives
    // 422 before the remainder, so neighbouring grades fall on neighbouring places.
    RecentVirtual& recent = _recentVirtual[place];
    // Different ids can share a place, hence the comparison; the later one takes the place over
    // and the earlier one's count stays in the map.
    if (recent.count && SameText(recent.id, id)) {
        *recent.count += 1;
        return;
    }
    int32_t& count = _virtualContentsMap[id];
    count += 1;
    recent.id = id;
    // Relies on the dictionary keeping a value at its address while other ids are added.
    recent.count = &count;
}

AMergeContent* MergeFieldSimulation::AddNewItem(std::string_view name, int32_t grade) {
    AMergeContent* const* prefab = _prefabsMap.Find(std::string(name));
    if (!prefab) {
        platform::Debug::LogError("No merge template " + std::string(name) + " to make an item of.");
        return nullptr;
    }
    return AddNewItem(*prefab, std::string(name) + std::to_string(grade), grade);
}

// The id must be the prefab's name followed by the grade, because a plain item is later looked up
// under exactly that.
AMergeContent* MergeFieldSimulation::AddNewItem(AMergeContent* prefab, const std::string& id, int32_t grade) {
    if (!prefab) return nullptr;
    // A spawner has to come with a simulator, or nothing could tap it and the destroyed handler
    // would not find it.
    if (dynamic_cast<ASpawner*>(prefab)) {
        SpawnerSimulator* simulator = AddSpawner(id);
        return simulator ? simulator->Spawner.Get() : nullptr;
    }
    auto* item = Pool().Emit<AMergeContent>(prefab, false, true);
    if (!item) return nullptr;
    // The grade is passed as a block description, the form in which the content takes its
    // settings; it is applied before the item enters the stock.
    SlotContent description(prefab->name(), SlotContent::Type::Block);
    description.Item(SlotContent::LayerKey)->set_Int(grade);
    item->ApplyContentSettings(nullptr, &description);
    AddToMap(item, id);
    return item;
}

// Makes one item by a spawner's drop or by merging two of the id before it in the collection.
// `producedId` tells what really came out: it is empty on failure and may differ from `id` when a
// spawner dropped something else.
AMergeContent* MergeFieldSimulation::ProduceNewItem(const std::string& id, std::string& producedId) {
    producedId.clear();
    // Making an item may need a spawner, which is itself made by this method; the limit ends
    // chains that lead back to themselves.
    if (_productionDepth >= MaxProductionDepth) {
        platform::Debug::LogError("Production of " + id + " nests deeper than " +
                                  std::to_string(MaxProductionDepth) + " steps; it is given up.");
        return nullptr;
    }
    DepthScope depth(_productionDepth);
    int32_t grade = 0;
    const std::string name = MergeElementData::ParseId(id, grade);
    CollectionsManager* collections = Rule ? Rule->GetCollectionsManager() : nullptr;
    MergeCollectionData* collection = collections ? collections->GetCollection(name) : nullptr;
    std::ptrdiff_t position = -1;
    if (collection) {
        auto at = std::find(collection->ContentIds.begin(), collection->ContentIds.end(), id);
        if (at != collection->ContentIds.end()) position = at - collection->ContentIds.begin();
    }

    // 0 is the first id of a chain and -1 an id in no known collection. Neither has a lower one to
    // merge, so a spawner must drop it. The first simulator in the list that can do so is taken,
    // and a new spawner is made only when none can.
    if (position <= 0) {
        SpawnerSimulator* simulator = nullptr;
        for (const auto& candidate : _spawnerSimulators)
            if (candidate->CanSpawn(id)) {
                simulator = candidate.get();
                break;
            }
        if (!simulator) simulator = CreateNewSpawnerFor(name);
        if (!simulator) return nullptr;
        return simulator->CreateNewItem(id, producedId);
    }

    // With the ids X1, X2, X3 and an empty stock, asking for X3 gives position 2 and source X2.
    // Each of the two X2 needs two X1, so four drops of X1 are needed.
    const std::string source = collection->ContentIds[static_cast<size_t>(position - 1)];
    // An attempt that ends with another drop (its spawner was used up first) is tried again,
    // but not for ever: a spawner made anew each time may never drop the source.
    int32_t misses = 0;
    // The stock is counted afresh each round, so items already lying there are used first. Misses
    // add up over the whole loop and are not reset by a success.
    while (StockCount(source) < 2) {
        std::string made;
        ProduceNewItem(source, made);
        if (made.empty()) {
            platform::Debug::LogError("Failed to produce " + source + " to merge into " + id);
            break;
        }
        if (made != source && ++misses == MaxMissedAttempts) {
            platform::Debug::LogError("Gave up producing " + source + " to merge into " + id + " after " +
                                      std::to_string(MaxMissedAttempts) + " attempts without it.");
            break;
        }
    }
    if (StockCount(source) < 2) return nullptr;
    const std::vector<AMergeContent*>& list = *_contentsMap.Find(source);
    // Both pointers are copied out before merging, since Merge changes this very list.
    AMergeContent* first = list[0];
    AMergeContent* second = list[1];
    if (first->Layer() == 0 || second->Layer() == 0)
        platform::Debug::LogError("Merge of destroyed contents! " + source);
    return Merge(first, second, producedId);
}

// Asks the present spawners which template could drop the item, then produces that template at
// grade 1. This calls ProduceNewItem again, so the depth limit covers it. With no simulators at
// all there is nobody to ask and the result is null.
SpawnerSimulator* MergeFieldSimulation::CreateNewSpawnerFor(const std::string& itemName) {
    ASpawner* prefab = nullptr;
    for (const auto& simulator : _spawnerSimulators)
        if (simulator->CanCreateSpawnerFor(itemName, prefab)) break;
    if (!prefab) {
        platform::Debug::LogError("Not found spawner which can create " + itemName);
        return nullptr;
    }
    const std::string spawnerId = prefab->name() + "1";
    std::string producedId;
    AMergeContent* made = ProduceNewItem(spawnerId, producedId);
    if (producedId.empty()) {
        platform::Debug::LogError("Failed to create " + spawnerId + " for " + itemName);
        return nullptr;
    }
    auto* spawner = dynamic_cast<ASpawner*>(made);
    return spawner ? FindSimulator(spawner) : nullptr;
}

// Both contents must be in stock. The destroyed handler takes out those that are destroyed, and
// the result is filed before the method returns.
AMergeContent* MergeFieldSimulation::Merge(AMergeContent* first, AMergeContent* second,
                                           std::string& producedId) {
    producedId.clear();
    // Built now, as the names are needed after a content has been destroyed.
    const std::string failure = "Merge failed: " + first->name() + " -> " + second->name();
    AMergeContent* resultPrefab = nullptr;
    if (!Rule || !Rule->IsMerge(first, second, &resultPrefab)) platform::Debug::LogError(failure);
    first->DestroyImmediately(HitReason::Merge);
    AMergeContent* result = nullptr;
    if (resultPrefab) {
        second->DestroyImmediately(HitReason::Merge);
        // The rule named another template, so the result starts there at grade 1 and both sources
        // go.
        result = AddNewItem(resultPrefab, resultPrefab->name() + "1", 1);
    } else {
        // Without another template the second one is raised in place: of two X2 the first is
        // destroyed and the second moves from the X2 list to the X3 list. It is removed first
        // because its key is taken from the layer about to change.
        RemoveFromMap(second, {});
        const int32_t grade = second->Layer() + 1;
        second->set_Layer(grade);
        second->OnChangeLayer(grade);
        AddToMap(second, {});
        result = second;
    }
    if (!result) {
        platform::Debug::LogError(failure);
        return nullptr;
    }
    producedId = IdOf(*result);
    return result;
}

// Expects an item from GetItem, already off the stock. The Collect reason makes the destroyed
// handler leave the stock alone, so an item still filed would leave a stale pointer there.
void MergeFieldSimulation::ConsumeItem(AMergeContent* item) {
    if (!item) return;
    // Read while the item is still there to be asked.
    const std::string id = IdOf(*item);
    _consumedItemsMap[id];
    item->DestroyImmediately(HitReason::Collect);
    _consumedItemsMap[id] += 1;
}

SpawnerSimulator* MergeFieldSimulation::FindSimulator(const ASpawner* spawner) const {
    for (const auto& simulator : _spawnerSimulators)
        if (simulator->Spawner.Get() == spawner) return simulator.get();
    return nullptr;
}

// Keeps the stock in step with destroyed contents. A spawner also leaves its recharge figures in
// the removed totals, so they outlast its simulator.
void MergeFieldSimulation::OnContentDestroyed(ASlotContent* content) {
    const HitReason reason = content->HitReason();
    if (auto* spawner = dynamic_cast<ASpawner*>(content)) {
        if (reason == HitReason::Collect) platform::Debug::LogError("Spawner collected to complete order!");
        auto it = std::find_if(_spawnerSimulators.begin(), _spawnerSimulators.end(),
                               [&](const auto& simulator) { return simulator->Spawner.Get() == spawner; });
        if (it == _spawnerSimulators.end()) {
            platform::Debug::LogError("Not found spawner sim to remove:" + IdOf(*spawner));
            return;
        }
        SpawnerSimulator& simulator = **it;
        const std::string id = simulator.Id();
        int32_t recharges = simulator.GetRecharges();
        int32_t seconds = simulator.GetRechargeTime();
        // A spawner that ran out counts one recharge more than its simulator recorded: 2 recharges
        // of 600 seconds in all, with a last one of 300, are entered as 3 and 900.
        if (reason == HitReason::RunOut) {
            recharges += 1;
            seconds += simulator.GetLastRechargeTime();
        }
        _removedSpawnersRechargeMap[id] += recharges;
        _removedSpawnersRechargeTimeMap[id] += seconds;
        if (reason != HitReason::Collect) RemoveFromMap(spawner, id);
        // The simulator may be tapping right now: it is freed once the tap is over.
        _removedSimulators.push_back(std::move(*it));
        _spawnerSimulators.erase(it);
        return;
    }
    if (auto* item = dynamic_cast<AMergeContent*>(content); item && reason != HitReason::Collect)
        RemoveFromMap(item, {});
}

// Handles spawners marked downgradable: each change lowers the grade by one, and at grade 1 the
// spawner is replaced by an element. Other objects and spawners without the mark are left alone.
void MergeFieldSimulation::OnDataChanged(AObject* object) {
    // Mostly one of the field's own spawners: found among them before any cast is tried.
    ASpawner* spawner = nullptr;
    for (const auto& simulator : _spawnerSimulators)
        if (ASpawner* own = simulator->Spawner.Get(); own && static_cast<AObject*>(own) == object) {
            spawner = own;
            break;
        }
    if (!spawner) spawner = dynamic_cast<ASpawner*>(object);
    SpawnerConfiguration* config = spawner ? spawner->Configuration() : nullptr;
    if (!config) return;
    // Layer 0 reads the data of grade 1, so the lookup never asks for a grade below 1.
    const SpawnData* data = config->GetData(std::max(spawner->Layer(), 1));
    if (!data || !data->IsDowngradable) return;
    if (spawner->Layer() >= 2) {
        const int32_t grade = spawner->Layer() - 1;
        spawner->set_Layer(grade);
        spawner->OnChangeLayer(grade);
        return;
    }
    // "CupSpawner" becomes "CupElement". Both words have seven letters, and the replaced text no
    // longer matches, so the search moves on and ends.
    std::string elementName = spawner->name();
    for (size_t at = elementName.find("Spawner"); at != std::string::npos;
         at = elementName.find("Spawner", at))
        elementName.replace(at, 7, "Element");
    // The Merge reason, unlike RunOut, adds no extra recharge to the totals.
    spawner->DestroyImmediately(HitReason::Merge);
    AMergeContent* const* element = _prefabsMap.Find(elementName);
    if (!element) {
        platform::Debug::LogError("No merge template " + elementName + " for the used-up " + spawner->name() +
                                  ".");
        return;
    }
    // The element comes at its highest grade: with four layers the field receives "CupElement4".
    const int32_t top = (*element)->GetLayerCount();
    AddNewItem(*element, elementName + std::to_string(top), top);
}

// In the order of the simulators. The pointers are not owned and hold only until the spawner is
// destroyed.
std::vector<ASpawner*> MergeFieldSimulation::GetSpawners() const {
    std::vector<ASpawner*> spawners;
    spawners.reserve(_spawnerSimulators.size());
    for (const auto& simulator : _spawnerSimulators) spawners.push_back(simulator->Spawner.Get());
    return spawners;
}

// Reading resets the counters, so a second call returns only what was spent since the first.
int32_t MergeFieldSimulation::GetSpendedEnergyAndResetCounters() {
    int32_t energy = 0;
    for (const auto& simulator : _spawnerSimulators) energy += simulator->GetSpendedEnergyAndResetCounter();
    return energy;
}

// Spawners with the same id share one entry, destroyed ones included: live ones with 2 and 3
// recharges and a removed total of 4 give 9.
MergeFieldSimulation::CountMap MergeFieldSimulation::GetRechargeMap() const {
    CountMap map;
    for (const auto& simulator : _spawnerSimulators) map[simulator->Id()] += simulator->GetRecharges();
    for (const auto& entry : _removedSpawnersRechargeMap) map[entry.Key] += entry.Value;
    return map;
}

MergeFieldSimulation::CountMap MergeFieldSimulation::GetRechargeTimeMap() const {
    CountMap map;
    for (const auto& simulator : _spawnerSimulators) map[simulator->Id()] += simulator->GetRechargeTime();
    for (const auto& entry : _removedSpawnersRechargeTimeMap) map[entry.Key] += entry.Value;
    return map;
}

// No value means that nothing has been filed since the last Reset. An id whose items are all gone
// is still listed, with 0.
std::optional<MergeFieldSimulation::CountMap> MergeFieldSimulation::GetCurrentMap() const {
    if (_contentsMap.Empty()) return std::nullopt;
    CountMap map;
    for (const auto& entry : _contentsMap) map[entry.Key] = static_cast<int32_t>(entry.Value.size());
    return map;
}

// Clears the totals of destroyed spawners and the consumed items; the counters inside live
// simulators are not touched.
void MergeFieldSimulation::ClearCountingMaps() {
    _removedSpawnersRechargeMap.Clear();
    _removedSpawnersRechargeTimeMap.Clear();
    _consumedItemsMap.Clear();
}

}  // namespace game::analyser
