/*
 * Shows merge contents as clickable tiles, a large form with the content's name and a small one
 * for a single grade with its discovery reward. Init sets the content, grade and icon in the base
 * class; the derived versions then add to or replace what it drew. A click raises OnClick first,
 * after which the small tile grants its pending reward or, failing that, may open the item window;
 * _canTakeReward, set by Init and cleared by AddReward, decides which. While waiting for that
 * window to close, the tile holds a subscription that must end before the tile does.
 */
#include "world_ui/notebook/CollectionMergeElement.h"

#include "core/Contexts.h"
#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/flags/ContextsFlags.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge_ui/chain/CommonMergeItemInfo.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Shown.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {
namespace {

using platform::SetShown;

}  // namespace

std::string MergeInfoName(const std::string& name) {
    return LocalizationHelper::GetStringByToken(std::string(LocalizationHelper::MergePrefix) + "/info_name_" + name);
}

CollectionMergeElement::CollectionMergeElement(const CollectionMergeElement& o)
    : platform::Behaviour(o), image(o.image), clickButton(o.clickButton) {}

void CollectionMergeElement::Awake() {
    if (clickButton && !_wired) {
        clickButton->onClick.AddListener(platform::Bind(this, &CollectionMergeElement::OnClickHandler));
        _wired = true;
    }
}

void CollectionMergeElement::OnDestroy() {
    if (_wired && clickButton)
        clickButton->onClick.RemoveListener(platform::Bind(this, &CollectionMergeElement::OnClickHandler));
    _wired = false;
}

void CollectionMergeElement::Init(AMergeContent* content, int32_t layer) {
    _currentContent = content;
    _currentLayer = layer;
    gameObject()->SetActive(true);
    _mergeElementName = content ? content->name() : std::string();
    // Grades count from 1 and icons from 0, so grade 3 uses GetIcon(2). Without content the
    // previous sprite remains.
    if (image && content) image->sprite = content->GetIcon(layer - 1);
}

void CollectionMergeElement::OnClickHandler() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    OnClick.Invoke(_mergeElementName);
}

void CollectionMergeElement::Disable() { gameObject()->SetActive(false); }

void CollectionMergeElement::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(image);
    remap.Remap(clickButton);
}

void CollectionMergeElementLarge::Init(AMergeContent* content, int32_t layer) {
    CollectionMergeElement::Init(content, layer);
    if (itemName) itemName->SetText(MergeInfoName(_mergeElementName));
    DiscoveryManager* discovery = DiscoveryManager::SharedInstance();
    SetShown(indicator, discovery && content && discovery->HasRewardToTakeInCollection(_mergeElementName));
}

void CollectionMergeElementLarge::OnRemap(platform::ObjectRemap& remap) {
    CollectionMergeElement::OnRemap(remap);
    remap.Remap(itemName);
    remap.Remap(indicator);
}

CollectionMergeElementSmall::CollectionMergeElementSmall(const CollectionMergeElementSmall& o)
    : CollectionMergeElement(o),
      _sepiaMaterial(o._sepiaMaterial),
      separator(o.separator),
      spawnerIcon(o.spawnerIcon),
      _rewardSprite(o._rewardSprite),
      notDiscovered(o.notDiscovered) {}

void CollectionMergeElementSmall::Init(AMergeContent* content, int32_t layer) {
    DiscoveryManager* discovery = DiscoveryManager::SharedInstance();
    bool rewardTaken = false;
    // IsDiscovered also reports through rewardTaken. Without a manager or content it is not
    // called, and the tile is neither discovered nor taken.
    _isDiscovered = discovery && content && discovery->IsDiscovered(content, layer, rewardTaken);
    _isLocked = discovery && content && discovery->IsLocked(content, layer);
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // During the tutorial the tile with the reserved name acts as if its reward were still
    // waiting, even when the manager says it was taken.
    if (contexts && ContextsFlags::IsTutorial(*contexts) && gameObject()->name() == TUTORIAL_OBJECT_NAME)
        rewardTaken = false;

    // The base sets the grade's icon, so it has to run before the lines that may replace it.
    CollectionMergeElement::Init(content, layer);
    if (image) {
        // Locked goes first and keeps the icon under the sepia material. Otherwise an undiscovered
        // grade gets the placeholder, a discovered one with its reward not taken the reward
        // sprite, and one whose reward is taken keeps its icon.
        image->material = _isLocked ? _sepiaMaterial : nullptr;
        if (!_isLocked) {
            if (!_isDiscovered) image->sprite = notDiscovered;
            else if (!rewardTaken) image->sprite = _rewardSprite;
        }
    }
    if (separator && !separator->gameObject()->activeSelf()) separator->gameObject()->SetActive(true);
    _isRewardTaken = _isDiscovered && rewardTaken;
    _canTakeReward = DiscoveryManager::IsRewardable(content) && _isDiscovered && !rewardTaken;
    // The spawner mark waits until the reward is gone from the tile, as AddReward shows it after
    // the icon returns.
    SetShown(spawnerIcon, dynamic_cast<ASpawner*>(content) && !_canTakeReward && _isDiscovered);
}

void CollectionMergeElementSmall::OnClickHandler() {
    CollectionMergeElement::OnClickHandler();
    if (_canTakeReward) {
        AddReward();
        return;
    }
    if (!_isDiscovered && !_isLocked) return;
    if (!_currentContent) return;
    MergeElementInfo info;
    info.Item = platform::Handle<AObject>(_currentContent);
    info.Layer = _currentLayer;
    info.Name = _currentContent->name();
    // Several clicks before the window closes must leave one subscription, or EventWrapper would
    // run more than once per closing.
    if (!_waitsForClose) {
        CommonMergeItemInfo::OnWindowClose() += platform::Bind(this, &CollectionMergeElementSmall::EventWrapper);
        _waitsForClose = true;
    }
    CommonMergeItemInfo::Show(info, {});
}

void CollectionMergeElementSmall::EventWrapper() {
    StopWaitingForClose();
    OnReinitCall.Invoke(_mergeElementName);
}

void CollectionMergeElementSmall::StopWaitingForClose() {
    if (!_waitsForClose) return;
    CommonMergeItemInfo::OnWindowClose() -= platform::Bind(this, &CollectionMergeElementSmall::EventWrapper);
    _waitsForClose = false;
}

void CollectionMergeElementSmall::AddReward() {
    AMergeContent* content = _currentContent;
    if (!content) return;
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance()) {
        ResourceCollectTarget from = ResourceCollectTarget::Empty();
        if (image) from = ResourceCollectTargetExtensions::GetResourceCollectTargetData(*image->transform());
        ContextsResources::AddAnimatedResource(*contexts, Resource(ResourceType::MergeElement, std::string(RewardElement), 1),
                                               ResourceInfoChange(ResourceInfoCategory::Rewards, std::string(RewardPlace)),
                                               from, {});
    }
    if (DiscoveryManager* discovery = DiscoveryManager::SharedInstance()) discovery->TakeReward(content->name(), _currentLayer);
    if (image) {
        platform::Handle<CollectionMergeElementSmall> self(this);
        // The zero-length fade makes the image transparent, and the sprite is swapped while unseen
        // before fading back in. The callback reads content and layer when it runs, so a tile
        // refilled meanwhile gets its new icon.
        platform::DOFade(*image, 0.0f, 0.0f)->OnComplete([self] {
            if (!self || !self->image || !self->_currentContent) return;
            self->image->sprite = self->_currentContent->GetIcon(self->_currentLayer - 1);
            platform::DOFade(*self->image, 1.0f, FadeInSeconds);
            if (dynamic_cast<ASpawner*>(self->_currentContent)) SetShown(self->spawnerIcon, true);
        });
    }
    // The flags change before listeners hear of it; a further click on this tile then opens the
    // item window instead of granting again.
    _canTakeReward = false;
    _isRewardTaken = true;
    OnRewardTaken.Invoke();
}

void CollectionMergeElementSmall::DisableSeparator() { SetShown(separator, false); }

void CollectionMergeElementSmall::OnDestroy() {
    // The close event is reached through the window class and can outlive this tile, so a waiting
    // tile has to leave it here.
    StopWaitingForClose();
    CollectionMergeElement::OnDestroy();
}

void CollectionMergeElementSmall::OnRemap(platform::ObjectRemap& remap) {
    CollectionMergeElement::OnRemap(remap);
    remap.Remap(separator);
    remap.Remap(spawnerIcon);
}

}  // namespace game
