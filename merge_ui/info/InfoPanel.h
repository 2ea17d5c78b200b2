#pragma once
// The bottom panel of the merge board: the selected content's icon, name line and description,
// and exactly the buttons that fit it (sell or remove and take the sale back, speed up or burst
// for gems, watch an ad, open the item window). It grows one row per extra button row.

#include <cstdint>
#include <functional>
#include <string>

#include "board/Fwd.h"
#include "merge_ui/chain/MergeElementInfo.h"
#include "platform/base/HashSet.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "ui/elements/BasePanel.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class TextLabel;
class Transform;
class Tween;
}  // namespace platform

namespace game {

class AMergeContent;
class ASpawner;
class ASlotContent;
class AObject;
class MergeConfigData;
class MergeDragRule;
class SessionInfo;
class Slot;
class SlotContent;
class ToolInfo;

class InfoPanel : public BasePanel {
public:
    static constexpr const char* PartialSpeedupTutorialKey = "SpawnerPartialSpeedup";

    platform::Handle<platform::RectTransform> ItemInfoRect;
    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::Button> _infoButton;
    platform::Handle<platform::Button> _singleRemoveButton;
    platform::Handle<platform::Button> _singleCoinsButton;
    platform::Handle<platform::TextLabel> _singleCoinsPrice;
    platform::Handle<platform::Transform> _singleCoinsTransform;
    platform::Handle<platform::Button> _singleRestoreButton;
    platform::Handle<platform::Button> _singleGemsButton;
    platform::Handle<platform::TextLabel> _singleGemsPrice;
    platform::Handle<platform::Button> _singleSpeedUpTutorialButton;
    platform::Handle<platform::GameObject> _speedUpTutorial;
    platform::Handle<platform::TextLabel> _speedupTutorialLabel;
    platform::Handle<platform::Button> _singleBurstButton;
    platform::Handle<platform::TextLabel> _singleBurstPrice;
    platform::Handle<platform::Button> _singleWatchButton;
    platform::Handle<platform::Button> _singleWatchPartialSpeedupButton;
    platform::Handle<platform::TextLabel> _watchSpeedupPercent;
    platform::Handle<platform::TextLabel> _elementName;
    platform::Handle<platform::TextLabel> _description;
    platform::Handle<ToolInfo> _firstToolInfo;
    platform::Handle<ToolInfo> _secondToolInfo;
    platform::Vector2 elementOffset{0.0f, 100.0f};
    float time = 0.3f;

    InfoPanel() = default;
    InfoPanel(const InfoPanel& o);
    ~InfoPanel() override;

    AMergeContent* CurrentElement() const;
    void set_CurrentElement(AMergeContent* element);
    const MergeElementInfo& ElementInfo() const { return _mergeElementInfo; }
    const platform::Ref<SlotContent>& RemovedContent() const { return _removedContent; }
    platform::Vector2 DefaultItemInfoSize() const { return defaultItemInfoSize; }
    platform::Vector2 LastPanelSize() const { return lastPanelSize; }
    bool PartialSpeedupTutorialStarted() const { return _partialSpeedupTutorialStarted; }
    bool IsSpeedUpTutorialShown() const;

    // "merge/info_name_" + name (+ grade unless ignored), localised.
    static std::string GetElementName(const std::string& name, int32_t layer, bool ignoreLayer);
    // "" for a chest, else "merge/info_level" with "%number%" = the number in the collection.
    std::string GetElementLevel(int32_t level) const;
    std::string GetDescription() const;

    void UpdateInfoFor(Slot* slot);
    void ResetPanel();
    // The free speed-up overlay of the speed-up tutorial; `onComplete` runs once when it ends.
    void ShowSpawnerSpeedupForFreeTutorial(ASpawner* spawner, std::function<void()> onComplete);

    // The decision rules, each for the described content.
    bool CanSell() const;
    bool CanSpeedUp() const;
    bool CanWatch() const;
    // The speed-up price as a whole number of gems; 0 for anything but a spawner or chest, and
    // for a price that is not a finite number (logged).
    int32_t SpeedUpPriceOf(AMergeContent* content) const;

    // Button handlers.
    void InfoButtonClickedHandler();
    void SellButtonClickedHandler();
    void RestoreElement();
    void GemsButtonClickedHandler();
    void BurstButtonClickedHandler();
    void WatchButtonClickedHandler();
    void SpeedUpTutorialButtonClickedHandler();

    // What the panel shows, for logs and the app's printout: the name line, the description
    // and the shown buttons with their labels, one per line.
    std::string StateText() const;

    void Update() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnEnableAction() override;
    void OnDisableAction() override;
    void OnDestroyAction() override;

private:
    void SellItem(AMergeContent* content);
    void UpdateButtons();
    void UpdateAdsAvailability();
    std::string PartialSpeedupText() const;
    void TryStartPartialSpeedupTutorial();
    void CompleteSpeedUpTutorial();
    void GiveWatchReward(AMergeContent* content, platform::Vector2Int coord);
    void RefreshForLastSlot(AMergeContent* content);
    void AnimateSize(platform::Vector2 target);
    void HideActionButtons();
    void Subscribe(bool on);
    void WireButtons(bool on);
    bool IsFinal(AMergeContent* content) const;
    bool AdsAvailable() const;
    // `content` is the one just sold, on its way off the board.
    bool IsJustSold(AMergeContent* content) const;
    // Whether `content` still stands on the slot at `coord`.
    bool StillStands(AMergeContent* content, platform::Vector2Int coord) const;

    void OnSlotSelected(Slot* slot) { UpdateInfoFor(slot); }
    void OnContentDestroyed(ASlotContent* content);
    void OnSpawnerRunOut(ABlock* block);
    void OnDataChanged(AObject* sender);

    platform::Handle<AMergeContent> _current;
    platform::Ref<SlotContent> _removedContent;
    MergeElementInfo _mergeElementInfo;
    std::function<void()> _speedupForFreeTutorialCompleteCallback;
    bool _partialSpeedupTutorialStarted = false;
    platform::Vector2 defaultItemInfoSize{0.0f, 0.0f};
    platform::Vector2 lastPanelSize{0.0f, 0.0f};
    platform::Ref<platform::Tween> _panelSizeTween;
    platform::Ref<MergeConfigData> _mergeConfig;
    platform::HashSet<std::string> _sellConfirmList;
    bool _started = false;
    bool _subscribed = false;
};

}  // namespace game
