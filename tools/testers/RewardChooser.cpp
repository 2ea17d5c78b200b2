/*
 * Lets a tester pick an item chain and then one of its grades, which is queued on the board's
 * RewardsSpawner. The first opening fills the chain grid; a click on a chain fills the second grid
 * with grade entries, and a click there queues the reward and closes the chooser. An entry's text
 * is also its data: the click passes the label on, to be used as a chain name in one grid and
 * parsed into name and grade in the other. Grade entries are hidden and reused between clicks.
 */
#include "tools/testers/RewardChooser.h"

#include <algorithm>
#include <functional>

#include "board/contents/ContentPool.h"
#include "board/engine/RunTime.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/session/SessionInfo.h"
#include "core/Contexts.h"
#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/resources/ContextsResources.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/ChestConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeData.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::testers {

// ---- RewardChooserItem ----

void RewardChooserItem::Awake() {
    if (!_button) return;
    const platform::Handle<RewardChooserItem> self(this);
    // The label is read when the click comes, so an entry reused for another item reports its
    // present text.
    _button->onClick.AddListener([self] {
        if (self) self->Clicked.Invoke(self->Label());
    });
}

void RewardChooserItem::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_icon);
    remap.Remap(_button);
    remap.Remap(_name);
}

// The name set here is what a click later passes on, so it has to be the exact chain name or grade
// id, not a free caption.
void RewardChooserItem::UpdateData(const std::string& name, const platform::Ref<platform::Sprite>& icon) {
    if (_name) _name->set_text(name);
    if (_icon) _icon->sprite = icon;
}

std::string RewardChooserItem::Label() const { return _name ? _name->text() : std::string(); }

// ---- RewardChooser ----

void RewardChooser::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
    remap.Remap(_firstItem);
    remap.Remap(_collectionsGrid);
    remap.Remap(_layersGrid);
}

// Gives the prefabs of one chain a shared name: "ToolSpawner" and "ToolElement" both become
// "Tool". Each search starts again from the front, so a word that forms only after a removal is
// cut too.
std::string RewardChooser::ChainName(const std::string& templateName) {
    std::string name = templateName;
    for (const std::string cut : {"Spawner", "Element"})
        for (size_t at = name.find(cut); at != std::string::npos; at = name.find(cut)) name.erase(at, cut.size());
    return name;
}

std::vector<std::string> RewardChooser::ShownLayers() const {
    std::vector<std::string> shown;
    // Entries kept for reuse stay in the list while hidden, so the active flag tells which ones
    // belong to the chosen chain.
    for (const auto& entry : _layers)
        if (entry && entry->gameObject()->activeSelf()) shown.push_back(entry->Label());
    return shown;
}

// A list that is set, even an empty one, counts as built. Opening the chooser again therefore
// neither copies the items nor adds their listeners a second time.
void RewardChooser::OnEnable() {
    if (!_collectionsList) BuildChains();
}

void RewardChooser::BuildChains() {
    platform::Handle<ContentPool> pool = Content();
    std::vector<platform::Handle<AMergeContent>> list;
    std::vector<std::string> chains;
    if (pool)
        for (AMergeContent* prefab : pool->GetPrefabList<AMergeContent>()) {
            std::string chain = ChainName(prefab->name());
            // The first prefab found for a chain stands for it and later gives the icon; the
            // others are passed over.
            if (std::find(chains.begin(), chains.end(), chain) != chains.end()) continue;
            chains.push_back(std::move(chain));
            list.emplace_back(prefab);
        }
    _collectionsList = list;
    _items.clear();
    if (!_firstItem) return;
    const platform::Handle<RewardChooser> self(this);
    const auto bind = [self](RewardChooserItem& item) {
        item.Clicked += [self](const std::string& chain) {
            if (self) self->ItemClickedHandler(chain);
        };
    };
    _items.push_back(_firstItem);
    bind(*_firstItem);
    // Counts filled items apart from the position in the list, because skipped prefabs take no
    // item. At 0 the first item itself is used, and copies are made from 1 on.
    size_t n = 0;
    for (const auto& prefab : *_collectionsList) {
        if (!prefab || dynamic_cast<ABubble*>(prefab.Get()) || dynamic_cast<RewardsSpawner*>(prefab.Get())) continue;
        if (n >= _items.size()) {
            platform::Handle<RewardChooserItem> copy = platform::Object::Instantiate(_firstItem, _collectionsGrid.Get());
            if (!copy) break;
            bind(*copy);
            _items.push_back(copy);
        }
        _items[n]->UpdateData(ChainName(prefab->name()), prefab->GetIcon(0));
        ++n;
    }
}

// Adds entries until the index exists and returns that entry, or null when there is no item to
// copy or a copy fails. Entries are never removed here, so a longer chain adds only what is
// lacking.
RewardChooserItem* RewardChooser::LayerEntry(size_t index) {
    while (_layers.size() <= index) {
        if (!_firstItem) return nullptr;
        platform::Handle<RewardChooserItem> copy = platform::Object::Instantiate(_firstItem, _layersGrid.Get());
        if (!copy) return nullptr;
        // The copy carries no listeners of the chain grid: events are not copied.
        const platform::Handle<RewardChooser> self(this);
        copy->Clicked += [self](const std::string& id) {
            if (self) self->LayerClickedHandler(id);
        };
        _layers.push_back(copy);
    }
    return _layers[index].Get();
}

// Writes one entry per grade from position at onward and returns the next free position, so that
// calls can be chained: 4 grades written from 0 return 4, where the next prefab begins. A null
// prefab returns at unchanged.
size_t RewardChooser::FillGrades(AMergeContent* prefab, size_t at, bool chestBySets) {
    if (!prefab) return at;
    int32_t count = prefab->GetLayerCount();
    // When asked to, a chest is counted by its drop sets and not its layers; without a
    // configuration it gets no entries.
    if (chestBySets)
        if (auto* chest = dynamic_cast<AChestSpawner*>(prefab))
            count = chest->ChestConfig() ? chest->ChestConfig()->DropSetsCount() : 0;
    for (int32_t i = 0; i < count; ++i, ++at) {
        RewardChooserItem* entry = LayerEntry(at);
        if (!entry) return at;
        // The number in the id is the grade and the icon index is one less: i = 0 gives a name
        // ending in 1 with icon 0. LayerClickedHandler parses this id back.
        entry->UpdateData(prefab->name() + std::to_string(i + 1), prefab->GetIcon(i));
        entry->gameObject()->SetActive(true);
    }
    return at;
}

// Looks for a merge of two items of the same name that yields the named result, and returns the
// first match. Records with an unset side are skipped before their names are read.
AMergeContent* RewardChooser::FindMergeResult(const std::string& inputName, const std::string& resultName) {
    SessionInfo* session = Current();
    MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    if (!rule) return nullptr;
    for (const MergeData& record : rule->Merges)
        if (record.First && record.Second && record.Result && record.First->name() == inputName &&
            record.Second->name() == inputName && record.Result->name() == resultName)
            return record.Result.Get();
    return nullptr;
}

void RewardChooser::ItemClickedHandler(const std::string& chainName) {
    // This chain has no grades to pick: one part is granted as a resource straight away, and the
    // chooser closes even when there are no contexts.
    if (chainName == CardPartChain) {
        if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
            ContextsResources::AddAnimatedResource(
                *contexts, Resource(ResourceType::CollectionCardPart, 1),
                ResourceInfoChange(ResourceInfoCategory::Rewards, "CardCollectionPart"),
                ResourceCollectTargetExtensions::GetResourceCollectTargetData(*transform()), {});
        Close();
        return;
    }
    platform::Handle<ContentPool> pool = Content();
    if (!pool) return;
    const auto find = [&](const std::string& name) -> AMergeContent* {
        return pool->HasPrefab(name) ? pool->GetPrefab<AMergeContent>(name) : nullptr;
    };
    AMergeContent* element = find(chainName + "Element");
    AMergeContent* spawnerPrefab = find(chainName + "Spawner");
    auto* spawner = dynamic_cast<ASpawner*>(spawnerPrefab);
    SessionInfo* session = Current();
    MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    CollectionsManager* collections = rule ? rule->GetCollectionsManager() : nullptr;
    // A kind leads when the collections manager says it can merge into the other kind, or when the
    // other kind does not exist. A chain with only an element prefab thus sets elementFirst, with
    // or without a manager.
    const bool spawnerFirst =
        spawnerPrefab && ((collections && spawner && collections->CanMergeIntoElement(spawner)) || !element);
    const bool elementFirst =
        element && ((collections && collections->CanMergeIntoSpawner(element)) || !spawnerPrefab);

    // The new chain may have fewer grades. After one with 8 entries, a chain with 5 would
    // otherwise still show the last three.
    for (auto& entry : _layers)
        if (entry) entry->gameObject()->SetActive(false);
    if (elementFirst) {
        const size_t next = FillGrades(element, 0, false);
        // The grades of the leading kind are followed by those of what two of its items merge
        // into. Without such a merge record the list ends with the leading kind.
        AMergeContent* result = spawnerPrefab ? FindMergeResult(element->name(), spawnerPrefab->name()) : nullptr;
        if (!result) return;
        FillGrades(result, next, false);
    }
    if (spawnerFirst) {
        const size_t next = FillGrades(spawnerPrefab, 0, true);
        AMergeContent* result = element ? FindMergeResult(spawnerPrefab->name(), element->name()) : nullptr;
        if (!result) return;
        FillGrades(result, next, false);
    }
    if (elementFirst || spawnerFirst) return;
    // Reached only when both prefabs exist and neither leads, since a lone prefab sets its flag
    // above. Both are listed, element first.
    if (element || spawnerPrefab) {
        const size_t next = FillGrades(element, 0, false);
        FillGrades(spawnerPrefab, next, false);
        return;
    }
    // No prefab carries either suffix, so the chain name is tried as a prefab name itself. If that
    // is unknown too, the grid stays empty.
    FillGrades(find(chainName), 0, true);
}

// The chooser closes whether or not the reward could be queued; a failure shows only in the log.
void RewardChooser::LayerClickedHandler(const std::string& id) {
    int32_t grade = 0;
    const std::string name = MergeElementData::ParseId(id, grade);
    Choose(name, grade);
    Close();
}

// Needs a RewardsSpawner among the runtime contents and returns false without one. A name with no
// prefab is still queued, just with a null icon.
bool RewardChooser::Choose(const std::string& name, int32_t grade) {
    platform::Handle<RunTime> registry = RunTime::SharedInstance();
    RewardsSpawner* rewards =
        registry && registry->RuntimeContentManager ? registry->RuntimeContentManager->Find<RewardsSpawner>() : nullptr;
    if (!rewards) {
        platform::Debug::LogError("Failed to add reward to queue! RewardsSpawner not found.");
        return false;
    }
    platform::Handle<ContentPool> pool = Content();
    AMergeContent* prefab = pool && pool->HasPrefab(name) ? pool->GetPrefab<AMergeContent>(name) : nullptr;
    // The start point of the animation: the grade grid, or the chooser itself when no grid is set.
    const platform::Vector3 from = _layersGrid ? _layersGrid->position() : transform()->position();
    rewards->AddToQueueAnimated(from, prefab ? prefab->GetIcon(grade - 1) : nullptr, name, grade, "");
    return true;
}

void RewardChooser::Close() { gameObject()->SetActive(false); }

}  // namespace game::testers
