#pragma once
// Testers' reward picker on the merge board: a grid of every item chain of the content pool,
// and for a chosen chain a grid of its grades in merge order across element and spawner. A
// chosen grade is queued on the board's rewards spawner; the chain "ChewingGumInsert" gives a
// collection card part instead.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/engine/AObject.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class Image;
class Sprite;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {
class AMergeContent;
}

namespace game::testers {

// One entry of either grid; a click raises Clicked with the entry's label.
class RewardChooserItem : public platform::Behaviour {
public:
    RewardChooserItem() = default;
    RewardChooserItem(const RewardChooserItem& o) : Behaviour(o), _icon(o._icon), _button(o._button), _name(o._name) {}

    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::Button> _button;
    platform::Handle<platform::TextLabel> _name;
    platform::Event<const std::string&> Clicked;

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;
    void UpdateData(const std::string& name, const platform::Ref<platform::Sprite>& icon);
    std::string Label() const;
};

class RewardChooser : public AObject {
public:
    static constexpr const char* CardPartChain = "ChewingGumInsert";

    RewardChooser() = default;
    RewardChooser(const RewardChooser& o)
        : AObject(o), _firstItem(o._firstItem), _collectionsGrid(o._collectionsGrid), _layersGrid(o._layersGrid) {}

    platform::Handle<RewardChooserItem> _firstItem;
    platform::Handle<platform::Transform> _collectionsGrid;
    platform::Handle<platform::Transform> _layersGrid;

    // The chain name of a template: its name without any "Spawner" or "Element".
    static std::string ChainName(const std::string& templateName);

    const std::vector<platform::Handle<RewardChooserItem>>& Items() const { return _items; }
    const std::vector<platform::Handle<RewardChooserItem>>& Layers() const { return _layers; }
    // The labels of the grade entries that are shown, in grid order.
    std::vector<std::string> ShownLayers() const;

    void OnEnable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    void ItemClickedHandler(const std::string& chainName);
    void LayerClickedHandler(const std::string& id);
    // False, logged, without a rewards spawner on the board.
    bool Choose(const std::string& name, int32_t grade);
    void Close();

private:
    void BuildChains();
    // Fills the template's grades from entry `at`; answers the entry after the last one filled.
    size_t FillGrades(AMergeContent* prefab, size_t at, bool chestBySets);
    RewardChooserItem* LayerEntry(size_t index);
    AMergeContent* FindMergeResult(const std::string& inputName, const std::string& resultName);

    std::optional<std::vector<platform::Handle<AMergeContent>>> _collectionsList;
    std::vector<platform::Handle<RewardChooserItem>> _items;
    std::vector<platform::Handle<RewardChooserItem>> _layers;
};

}  // namespace game::testers
