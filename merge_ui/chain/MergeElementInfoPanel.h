#pragma once
// A self-contained chain panel: the grades of one collection as numbered cells with their
// discovery marks, the spawners that produce it, and the collection's contents marked on the
// board while the panel is on.

#include <string>
#include <vector>

#include "merge_ui/chain/MergeElementInfo.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class RectTransform;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

class AMergeContent;
class ASpawner;
class CollectionsManager;
class MergeElementInfoItem;
struct MergeCollectionData;

class MergeElementInfoPanel final : public platform::Behaviour {
public:
    MergeElementInfoPanel() = default;
    MergeElementInfoPanel(const MergeElementInfoPanel& o);

    platform::Handle<MergeElementInfoItem> _itemPrefab;
    platform::Handle<platform::RectTransform> _root;
    platform::Handle<platform::RectTransform> _itemsPanel;
    platform::Handle<platform::RectTransform> _productionPanel;
    platform::Handle<platform::RectTransform> _gettersPanel;
    platform::Handle<platform::TextLabel> _collectionName;
    platform::Handle<platform::Transform> _collectionGrid;
    platform::Handle<platform::Transform> _productionGrid;
    platform::Handle<platform::Transform> _gettersGrid;

    // The spawners a chain comes from: those producing any of its members, else those
    // producing `name` itself.
    static std::vector<ASpawner*> GettersOf(CollectionsManager& collections, const MergeCollectionData& chain,
                                            const std::string& name);

    // Shows the chain of the entry; nothing for an entry without a content.
    void UpdateInfo(const MergeElementInfo& info);

    const std::vector<platform::Handle<MergeElementInfoItem>>& Items() const { return _items; }
    const std::vector<platform::Handle<MergeElementInfoItem>>& Getters() const { return _getters; }
    const std::vector<platform::Handle<AMergeContent>>& Highlights() const { return _highlights; }

    void OnDisable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Routine ItemsRoutine();
    void FillGetters();
    void SetHighlights();
    platform::Handle<MergeElementInfoItem> CellAt(std::vector<platform::Handle<MergeElementInfoItem>>& cells,
                                                  size_t index, platform::Transform* parent);

    MergeCollectionData* _collection = nullptr;
    MergeElementInfo _currentInfo;
    std::vector<platform::Handle<MergeElementInfoItem>> _items;
    std::vector<platform::Handle<MergeElementInfoItem>> _products;
    std::vector<platform::Handle<MergeElementInfoItem>> _getters;
    std::vector<platform::Handle<AMergeContent>> _highlights;
    platform::Coroutine _itemsRoutine;
};

}  // namespace game
