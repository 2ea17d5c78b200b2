/*
 * Shows a resource amount on a HUD tab and animates its changes. Refresh sets the absolute amount,
 * ChangeCounter adds steps to it, and both go through SetCounter, which writes the text and
 * punches it. The shop icons and the progress sprite follow the kind of scene, and the progress
 * variant adds a bar on top of the base refresh.
 */
#include "ui/hud/ResourceTabPresenter.h"

#include <string>

#include "core/Contexts.h"
#include "core/data/Resource.h"
#include "core/resources/ContextsResources.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widgets.h"
#include "core/ui/UIServices.h"

namespace game {

namespace {

// Scales to 1.2 and back to 1.0. The end value is fixed and not the scale found at the start, so a
// target should rest at scale 1.
platform::Ref<platform::Tween> Punch(platform::Transform& target, float up, float down) {
    auto sequence = platform::Tweens::NewSequence();
    auto grow = platform::DOScale(target, 1.2f, up);
    grow->SetEase(platform::Ease::InCubic);
    auto shrink = platform::DOScale(target, 1.0f, down);
    shrink->SetEase(platform::Ease::OutCubic);
    sequence->Append(grow);
    sequence->Append(shrink);
    return sequence;
}

}  // namespace

ResourceTabPresenter::ResourceTabPresenter(const ResourceTabPresenter& o)
    : Behaviour(o),
      countText(o.countText),
      icon(o.icon),
      shopButton(o.shopButton),
      shopIconObject(o.shopIconObject),
      _shopIcons(o._shopIcons),
      _shopIconsForMerge(o._shopIconsForMerge),
      _shopIconsForMeta(o._shopIconsForMeta) {}

void ResourceTabPresenter::Refresh(const Resource& resource, float progress) {
    (void)progress;
    // Replaces whatever the steps of ChangeCounter have added up to; a fraction is cut off, so
    // 12.9 shows 12.
    _currentCount = platform::TruncToInt32(resource.value);
    if (icon) {
        icon->sprite = ContextsResources::ResourceIcon(Contexts::sharedInstance().get(), resource);
    }
    SetCounter(_currentCount);
    UpdateIconsToUseSingleAtlas();
}

void ResourceTabPresenter::SetCounter(int32_t final) {
    if (!countText) return;
    if (_counterAnimation && _counterAnimation->IsActive()) {
        // Finishes a punch that is still running, so two sequences never drive the text's scale at
        // once when steps come in quick succession.
        _counterAnimation->Complete();
        _counterAnimation = nullptr;
    }
    _counterAnimation = Punch(*countText->transform(), 0.2f, 0.1f);
    countText->set_text(GetFormatCounter(final));
}

void ResourceTabPresenter::ChangeCounter(int32_t delta) {
    _currentCount += delta;
    SetCounter(_currentCount);
}

// Punches the whole tab and not the text, so it can overlap the counter's own punch.
void ResourceTabPresenter::OnResourceCollected() { Punch(*transform(), 0.2f, 0.23f); }

void ResourceTabPresenter::UpdateIconsToUseSingleAtlas() {
    const bool isCore = SceneNames::IsCoreScene();
    // Sprites are swapped only when the kind of scene differs from the remembered one.
    if (isCore == _isCoreScene) return;
    _isCoreScene = isCore;
    ApplyShopIcons(_shopIcons, _isCoreScene ? _shopIconsForMerge : _shopIconsForMeta);
}

void ResourceTabPresenter::SetActiveShopButton(bool active) {
    if (shopIconObject) shopIconObject->SetActive(active);
    if (shopButton) shopButton->set_interactable(active);
}

std::string ResourceTabPresenter::GetFormatCounter(int32_t count) { return std::to_string(count); }

void ResourceTabPresenter::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(countText);
    remap.Remap(icon);
    remap.Remap(shopButton);
    remap.Remap(shopIconObject);
    for (auto& image : _shopIcons) remap.Remap(image);
}

void ApplyShopIcons(const std::vector<platform::Handle<platform::Image>>& icons,
                    const std::vector<platform::Ref<platform::Sprite>>& sprites) {
    // Pairs by index and stops at the shorter list; icons beyond the sprites keep what they show.
    for (size_t i = 0; i < icons.size() && i < sprites.size(); ++i)
        if (icons[i]) icons[i]->sprite = sprites[i];
}

void ResourceTabProgressPresenter::Refresh(const Resource& resource, float progress) {
    ResourceTabPresenter::Refresh(resource, progress);
    if (!progressImage) return;
    const auto& sprites = resource.type == ResourceType::Experience ? pinkProgressSprite : blueProgressSprite;
    const size_t index = SceneNames::IsCoreScene() ? 1 : 0;
    // The second sprite is for core scenes, the first for others; if the list is too short, the
    // bar keeps its sprite.
    if (index < sprites.size()) progressImage->sprite = sprites[index];
    // Killed and not completed, so the bar moves on from its present fill without first jumping to
    // the old goal.
    if (_progressAnimation) _progressAnimation->Kill();
    _progressAnimation = platform::DOFillAmount(*progressImage, progress, progressAnimationDuration);
    _progressAnimation->SetEase(platform::Ease::InOutQuad);
}

void ResourceTabProgressPresenter::OnRemap(platform::ObjectRemap& remap) {
    ResourceTabPresenter::OnRemap(remap);
    remap.Remap(progressImage);
}

}  // namespace game
