#pragma once
// Writes the remote balance tables into the board's content templates (spawners, chests,
// elements, resources, bubbles), the inventory's cell prices and the orders assistant's
// scripted orders, so that every content made afterwards plays by them. The merge controller
// runs it once per board session, before the board is built. At most one lives at a time.

#include <string>
#include <vector>

#include "board/engine/AObject.h"
#include "platform/base/Dictionary.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class AMergeContent;
class ASpawner;
class ContentPool;
class ElementProbabilityData;
class MergeBubbleData;
class MergeChestData;
class MergeDragRule;
class MergeElementData;
class MergeInventoryCellData;
class MergeOrderData;
class MergeResourceData;
class Storage;

namespace orders {
class ItemData;
class OrdersAssistant;
}  // namespace orders

class BallanceUpdater : public AObject {
public:
    // The live updater; none while no merge scene is loaded.
    static BallanceUpdater* SharedInstance();

    // Designer values; each falls back to the board's pool or the live assistant when unset.
    platform::Handle<game::ContentPool> _content;
    platform::Handle<orders::OrdersAssistant> _ordersAssistant;
    platform::Handle<Storage> _inventory;

    // Applies every remote table there is. A built-in table is applied only when forced, except
    // the scripted orders, which only a built-in table (or forcing) replaces. `saveModifiedAssets`
    // is for the designer's tools and does nothing here.
    void ApplyActualBallance(bool saveModifiedAssets, bool forceUpdate);
    // Whether the assistant's scripted orders changed.
    bool UpdatePredefinedOrders(const std::vector<MergeOrderData>& predefineData);
    // Whether any inventory cell price changed.
    bool UpdateInventory(const std::vector<MergeInventoryCellData>& data);
    // One drop table per grade of the spawner, in grade order; empty without the table.
    std::vector<std::vector<ElementProbabilityData>> GetActualProbabilities(ASpawner* spawner);
    // Whether the last application found a merge template of that name.
    bool IsValidName(const std::string& name) const;
    // Appends one of the item (a table item id); false for an empty or unknown id (logged).
    bool TryAddItemTo(std::vector<orders::ItemData>& items, const std::string& name);

    // The templates the last application changed, each once.
    const std::vector<platform::Handle<platform::GameObject>>& ModifiedPrefabs() const { return _modifiedPrefabs; }

    void Awake() override;
    void OnDestroy() override;

private:
    game::ContentPool* Pool();
    MergeDragRule* RulePrefab();
    void Record(platform::GameObject* prefab);
    void ApplyBubbles(const std::vector<MergeBubbleData>& rows);
    void ApplySpawners(const std::vector<MergeElementData>& rows);
    void ApplyChests(const std::vector<MergeChestData>& rows);
    void ApplyElements(const std::vector<MergeElementData>& rows);
    void ApplyResources(const std::vector<MergeResourceData>& rows);
    void RebuildContents();

    platform::Dictionary<std::string, platform::Handle<AMergeContent>> _contents;
    std::vector<platform::Handle<platform::GameObject>> _modifiedPrefabs;
    platform::Handle<MergeDragRule> _rulePrefab;
    bool _isDuplicate = false;
};

}  // namespace game
