/*
 * Fills a chain panel from one entry and marks the same chain on the board. UpdateInfo is the way
 * in: it stores the entry and its collection, which the cell routine, the getter list and the
 * highlights then read, so both must be set before any of them runs. Cells are created on demand
 * by CellAt, kept in the panel's lists, and hidden and refilled on later updates instead of being
 * destroyed. The board marks are held in _highlights until OnDisable takes them off.
 */
#include "merge_ui/chain/MergeElementInfoPanel.h"

#include <algorithm>
#include <cmath>

#include "board/contents/RuntimeContentManager.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionInfo.h"
#include "core/localization/LocalizationHelper.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/rule/MergeDragRule.h"
#include "merge_ui/chain/MergeElementInfoItem.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"

namespace game {
namespace {

// Walks from the runtime to the session, its merge rule and the rule's collections. The result is
// null as soon as one link is absent, so callers test it before use.
CollectionsManager* BoardCollections() {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    SessionInfo* session = runtime ? runtime->Current() : nullptr;
    MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    return rule ? rule->GetCollectionsManager() : nullptr;
}

void Rebuild(const platform::Handle<platform::RectTransform>& rect) {
    if (rect) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// Takes the layout references only. Cells, highlights, the current entry and the running routine
// belong to the source panel; sharing them would let two panels fill the same cells.
MergeElementInfoPanel::MergeElementInfoPanel(const MergeElementInfoPanel& o)
    : Behaviour(o),
      _itemPrefab(o._itemPrefab),
      _root(o._root),
      _itemsPanel(o._itemsPanel),
      _productionPanel(o._productionPanel),
      _gettersPanel(o._gettersPanel),
      _collectionName(o._collectionName),
      _collectionGrid(o._collectionGrid),
      _productionGrid(o._productionGrid),
      _gettersGrid(o._gettersGrid) {}

// The order of the steps matters: the entry and its collection come first because the rest reads
// them, and FillGetters precedes SetHighlights, which takes names from the getter cells. An entry
// without an item leaves the panel as it was.
void MergeElementInfoPanel::UpdateInfo(const MergeElementInfo& info) {
    if (!info.Item) return;
    _currentInfo = info;
    // The token carries the name without a grade, so it titles the whole chain.
    if (_collectionName)
        _collectionName->SetText(
            LocalizationHelper::GetStringByToken(std::string(LocalizationHelper::MergePrefix) + "/info_name_" + info.Name));
    CollectionsManager* collections = BoardCollections();
    _collection = collections ? collections->GetCollection(info.Name) : nullptr;
    // A routine of an earlier update may still be waiting for its frame to end; left alive, it
    // would go on to set separators on cells that now show another chain.
    if (_itemsRoutine) StopCoroutine(_itemsRoutine);
    _itemsRoutine = StartCoroutine(ItemsRoutine());
    FillGetters();
    SetHighlights();
    Rebuild(_root);
}

// Returns the cell at the index, growing the list when it is too short. Without a template the
// handle comes back empty, and both callers stop filling there.
platform::Handle<MergeElementInfoItem> MergeElementInfoPanel::CellAt(
    std::vector<platform::Handle<MergeElementInfoItem>>& cells, size_t index, platform::Transform* parent) {
    while (cells.size() <= index) {
        if (!_itemPrefab) {
            platform::Debug::LogError("The chain panel has no cell template");
            return {};
        }
        auto cell = platform::Object::Instantiate(_itemPrefab, parent ? parent : transform());
        cell->gameObject()->SetActive(true);
        cells.push_back(cell);
        // The number is set once, at creation, from the size after the push, so the first chain
        // cell gets 1. Reused cells keep it, as a cell's place in the list does not change. Getter
        // cells get none here.
        if (&cells == &_items) cell->SetNumber(static_cast<int32_t>(cells.size()));
    }
    return cells[index];
}

platform::Routine MergeElementInfoPanel::ItemsRoutine() {
    // Hiding all cells first covers a shorter chain: going from 8 grades to 5 refills cells 0 to 4
    // and leaves 5 to 7 hidden.
    for (auto& cell : _items)
        if (cell) cell->gameObject()->SetActive(false);
    CollectionsManager* collections = BoardCollections();
    if (!_collection || !collections) co_return;
    std::vector<MergeElementInfoItem*> shown;
    for (size_t i = 0; i < _collection->ContentIds.size(); ++i) {
        int32_t grade = 0;
        // A collection id packs a name and a grade; ParseId returns the name and writes the grade
        // through its second argument.
        const std::string name = CollectionsManager::ParseId(_collection->ContentIds[i], grade);
        AMergeContent* content = nullptr;
        // An id with no known content leaves the pointer null, and the cell is still filled and
        // shown, so the later cells keep their numbers.
        collections->Contents.TryGetValue(name, content);
        auto cell = CellAt(_items, i, _collectionGrid.Get());
        if (!cell) co_return;
        cell->UpdateContent(content, grade, true, {});
        cell->gameObject()->SetActive(true);
        // Both parts must match, since a chain can hold several grades of one name.
        cell->ToggleHighLight(grade == _currentInfo.Layer && name == _currentInfo.Name);
        shown.push_back(cell.Get());
    }
    Rebuild(_itemsPanel);
    // Cell positions are read only after the layout was rebuilt and the frame has ended; before
    // that they could be those of the previous chain.
    co_yield platform::WaitForEndOfFrame{};
    // A separator points to the next cell only on the same grid row.
    for (size_t i = 0; i < shown.size(); ++i) {
        // Two cells count as one row when their heights differ by less than 0.5: 10.0 and 10.2 do,
        // 10.0 and 9.0 do not. The last cell has no neighbour and so fails the test.
        const bool sameRow = i + 1 < shown.size() &&
                             std::abs(shown[i]->transform()->position().y - shown[i + 1]->transform()->position().y) < 0.5f;
        // The argument means "off", hence the negation.
        shown[i]->ToggleSeparator(!sameRow);
    }
}

std::vector<ASpawner*> MergeElementInfoPanel::GettersOf(CollectionsManager& collections, const MergeCollectionData& chain,
                                                        const std::string& name) {
    // Tells whether one of the spawner's products passes the given test. A null spawner or one
    // without a configuration produces nothing.
    auto produces = [](ASpawner* spawner, auto&& matches) {
        SpawnerConfiguration* config = spawner ? spawner->Configuration() : nullptr;
        if (!config) return false;
        for (const auto& product : config->GetProducts(-1))
            if (matches(product.Key)) return true;
        return false;
    };
    std::vector<ASpawner*> getters;
    for (const auto& entry : collections.Spawners)
        if (produces(entry.Value, [&](const std::string& id) { return Contains(chain.Chain, id); }))
            getters.push_back(entry.Value);
    // The fallback runs only if no spawner yields a chain member, so the two kinds of match are
    // never mixed in one result.
    if (getters.empty())
        for (const auto& entry : collections.Spawners)
            if (produces(entry.Value, [&](const std::string& id) { return id == name; })) getters.push_back(entry.Value);
    return getters;
}

void MergeElementInfoPanel::FillGetters() {
    CollectionsManager* collections = BoardCollections();
    std::vector<ASpawner*> getters;
    if (collections && _collection) getters = GettersOf(*collections, *_collection, _currentInfo.Name);
    if (_gettersPanel) _gettersPanel->gameObject()->SetActive(!getters.empty());
    for (auto& cell : _getters)
        if (cell) cell->gameObject()->SetActive(false);
    DiscoveryManager* discovery = DiscoveryManager::SharedInstance();
    size_t index = 0;
    for (ASpawner* getter : getters) {
        // A spawner without grades is skipped before index advances, which leaves no gap among the
        // cells.
        if (getter->GetLayerCount() < 1) continue;
        auto cell = CellAt(_getters, index++, _gettersGrid.Get());
        if (!cell) return;
        // The getter is drawn at the best grade discovered so far, but at least 1: a result of 0,
        // or no discovery manager, still gives grade 1.
        const int32_t grade = std::max(1, discovery ? discovery->GetMaxDiscoveredLayer(getter->name()) : 1);
        cell->UpdateContent(getter, grade, false, {});
        cell->ToggleSeparator(true);
        cell->ToggleNumber(false);
        cell->ToggleSpawnerIndicator(dynamic_cast<SimpleSpawner*>(getter) != nullptr);
        if (dynamic_cast<AChestSpawner*>(getter) || dynamic_cast<AOldSpawner*>(getter)) cell->ForceIconShow();
        cell->gameObject()->SetActive(true);
    }
    Rebuild(_gettersPanel);
}

void MergeElementInfoPanel::SetHighlights() {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    // Nothing is marked unless a board is running and the entry belongs to a collection.
    if (!runtime || !runtime->RuntimeContentManager || !_collection) return;
    std::vector<std::string> names = _collection->Chain;
    // Hidden getter cells of earlier updates count too.
    for (const auto& cell : _getters)
        if (cell && cell->Content()) names.push_back(cell->Content()->name());
    for (AMergeContent* content : runtime->RuntimeContentManager->GetAll<AMergeContent>()) {
        // Marks go only to contents that are visible, stand in a slot and bear a chain or getter
        // name.
        if (content->IsHidden() || !content->Slot() || !Contains(names, content->name())) continue;
        content->AddIndication(SlotIndication::InCollection);
        // Each marked content is remembered so that OnDisable can take the mark off again.
        _highlights.emplace_back(content);
    }
}

// Removes the marks while the board still runs; the handles are tested one by one because a
// content may be gone by now. The list is emptied in either case, so the next showing starts
// afresh.
void MergeElementInfoPanel::OnDisable() {
    if (RunTime::IsRunning())
        for (const auto& content : _highlights)
            if (content) content->RemoveIndication(SlotIndication::InCollection);
    _highlights.clear();
}

void MergeElementInfoPanel::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(_itemPrefab);
    remap.Remap(_root);
    remap.Remap(_itemsPanel);
    remap.Remap(_productionPanel);
    remap.Remap(_gettersPanel);
    remap.Remap(_collectionName);
    remap.Remap(_collectionGrid);
    remap.Remap(_productionGrid);
    remap.Remap(_gettersGrid);
}

}  // namespace game
