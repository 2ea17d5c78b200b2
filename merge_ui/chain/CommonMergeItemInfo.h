#pragma once
// The information windows of merge contents. CommonMergeItemInfo is their base and holds the one
// entry point that picks and opens the right window: the chest window for a collection of a
// single entry, the item window otherwise. The item window shows the whole chain with its
// discovery marks and rewards, what a spawner produces, where the content comes from and an
// event content's remaining time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "merge_ui/chain/MergeElementInfo.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class GameObject;
class GridLayoutGroup;
class Image;
class Localize;
class RectTransform;
class TextLabel;
class Transform;
class Tween;
}  // namespace platform

namespace game {

class AMergeContent;
class ASpawner;
class Cooldown;
class MergeElementInfoItem;
struct MergeCollectionData;

class CommonMergeItemInfo : public BaseWindow {
public:
    static constexpr std::string_view ProductionLocalizeToken = "merge/info_header_contains";

    // Opens the chest or item window for the entry; nothing in the level editor, and nothing
    // (logged) for a name of no collection.
    static void Show(const MergeElementInfo& info, const std::vector<MergeElementInfo>& saveChainElements);
    // Raised after any window of this family closes.
    static platform::Event<>& OnWindowClose();

    CommonMergeItemInfo() = default;
    // A copy takes the layout only.
    CommonMergeItemInfo(const CommonMergeItemInfo& o);

    platform::Handle<platform::TextLabel> itemNameText;
    platform::Handle<MergeElementInfoItem> itemPrefab;
    platform::Handle<MergeElementInfoItem> currentItemView;
    platform::Handle<platform::GridLayoutGroup> productionGrid;
    platform::Handle<platform::TextLabel> productionDescription;

    MergeElementInfo CurrentInfo;
    // None for a name of no collection.
    MergeCollectionData* Collection = nullptr;
    std::vector<MergeElementInfo> SaveChainElements;

    virtual void Initialize(const MergeElementInfo& info, const std::vector<MergeElementInfo>& saveChainElements);
    virtual void UpdateProductionPanel();
    virtual void UpdateCurrentItem();
    void Close() override;

    const std::vector<platform::Handle<MergeElementInfoItem>>& Products() const { return _products; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    // The described entry's template; none (logged) when the chains have no such name.
    AMergeContent* CurrentTemplate() const;
    // The entry's content as a spawner, or none.
    ASpawner* CurrentSpawner() const;
    // The cell of that index under the grid, made from the cell template when missing.
    platform::Handle<MergeElementInfoItem> CellAt(std::vector<platform::Handle<MergeElementInfoItem>>& cells,
                                                  size_t index, platform::Transform* parent);
    void ShowProduction(bool isOn);

    std::vector<platform::Handle<MergeElementInfoItem>> _products;
    platform::CompositeDisposable _disposable;
};

class MergeChestInfoWindow final : public CommonMergeItemInfo {
public:
    static constexpr std::string_view RewardTokenDescription = "merge/info_description_rewardspawner";

    void UpdateProductionPanel() override;
};

class MergeItemInfoWindow final : public CommonMergeItemInfo {
public:
    static constexpr std::string_view KeyCommonGetter = "merge/info_header_getters";
    static constexpr std::string_view KeyChestGetter = "merge/info_header_fallsoutof_chests";
    static constexpr std::string_view RewardResource = "EnergyElement1";

    MergeItemInfoWindow() = default;
    MergeItemInfoWindow(const MergeItemInfoWindow& o);

    platform::Handle<platform::GridLayoutGroup> grid;
    platform::Handle<platform::GridLayoutGroup> gettersGrid;
    platform::Handle<platform::RectTransform> gettersRoot;
    platform::Handle<platform::Image> rewardImage;
    platform::Handle<platform::RectTransform> rewardImageRect;
    platform::Handle<platform::Localize> getterLocalize;
    platform::Vector3 punchScale{0.2f, 0.2f, 0.2f};
    float rewardShowAnimationDuration = 0.6f;
    float rewardAnimationDuration = 1.0f;
    float initRewardPosition = -192.0f;
    float finishRewardPosition = 60.0f;
    platform::Handle<platform::TextLabel> selfChargesInfo;
    platform::Handle<platform::TextLabel> selfTimeInfo;
    platform::Handle<platform::GameObject> eventRoot;
    platform::Handle<platform::TextLabel> eventTimer;

    void Initialize(const MergeElementInfo& info, const std::vector<MergeElementInfo>& saveChainElements) override;
    void UpdateCurrentItem() override;

    // The chain cells and getter cells, hidden ones included.
    const std::vector<platform::Handle<MergeElementInfoItem>>& Items() const { return _items; }
    const std::vector<platform::Handle<MergeElementInfoItem>>& Getters() const { return _getters; }
    // The reward badge is up.
    bool IsRewardShown() const { return _isEnabled; }
    // Collects the discovery reward of the chain entry of that number (1-based).
    void CollectReward(int32_t number);

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnDisableAction() override;

private:
    void SetCollection();
    void RefreshCollectionItem(MergeElementInfoItem& cell, const std::string& name, int32_t grade);
    void UpdateGettersPanel();
    void UpdateEventTimer();
    void WriteEventTimer(Cooldown& cooldown);
    void StopEventTimer();
    void ShowReward();
    void HideReward();
    void PunchReward();

    std::vector<platform::Handle<MergeElementInfoItem>> _items;
    std::vector<platform::Handle<MergeElementInfoItem>> _getters;
    platform::CompositeDisposable _itemsDisposable;
    platform::Ref<platform::Tween> _tween;
    platform::Ref<platform::Tween> _punchTween;
    bool _isEnabled = false;
    // The event cooldown listened to while an event content is shown.
    platform::Ref<Cooldown> _eventCooldown;
};

}  // namespace game
