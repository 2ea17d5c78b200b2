/*
 * Fills and runs the window that sells one offer. Initialize takes the offer and its saved record,
 * fills the sale label and the rewards, then sets the price at once or leaves that to the store's
 * initialisation event. Filling the rewards also notes which picture stands for which reward, and
 * TryGetCollectTarget later answers from those notes, so the offer has to stay held meanwhile. The
 * buy button raises a flag that hiding reads to tell a rejected offer from a purchase attempt, and
 * the next show lowers it again.
 */
#include "activities/offers/OfferWindow.h"

#include <optional>

#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/network/InAppManager.h"
#include "core/resources/ContextsResources.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/render/Director.h"
#include "platform/render/Skeleton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/services/Purchasing.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/analytics/ShopAnalyticData.h"
#include "services/time/ServerTime.h"
#include "ui/elements/BaseView.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

void Sound(TAudio audio) {
    if (platform::Handle<ManagerAudio> manager = ManagerAudio::SharedInstance()) manager->PlayAudioClip(audio);
}

// "{0:F2} {1}": an absent amount and currency leave only the space.
std::string PriceText(const std::optional<platform::Decimal>& amount, const std::string& currency) {
    return (amount ? amount->ToString("F2") : std::string()) + " " + currency;
}

}  // namespace

// Whatever is missing from this list starts at its default: no offer, no collect targets, and the
// wait and button flags down, so a copy binds its own buttons. A new designer field has to be
// added here, and in OnRemap too when it is a handle.
OfferWindow::OfferWindow(const OfferWindow& o)
    : BaseWindow(o),
      saleText(o.saleText),
      priceTexts(o.priceTexts),
      priorityResourcesData(o.priorityResourcesData),
      _resourcesViewData(o._resourcesViewData),
      isNeedOldPrice(o.isNeedOldPrice),
      oldPriceText(o.oldPriceText),
      buyButton(o.buyButton),
      closeButton(o.closeButton),
      _variants(o._variants),
      _animatons(o._animatons),
      _skeleton(o._skeleton),
      Director(o.Director) {}

void OfferWindow::OnEnableAction() {
    BaseWindow::OnEnableAction();
    if (!_contexts) _contexts = Contexts::sharedInstance();
    // A window can be enabled many times; without the flag each time would add the listeners again
    // and one tap would buy twice.
    if (_buttonsBound) return;
    _buttonsBound = true;
    if (buyButton) buyButton->onClick.AddListener(platform::Bind(this, &OfferWindow::OnBuyButton));
    if (closeButton) closeButton->onClick.AddListener(platform::Bind(this, &OfferWindow::Close));
}

void OfferWindow::Initialize(const platform::Ref<OfferData>& offer, const platform::Ref<OfferTrackableData>& record) {
    // The targets point into the reward list of the offer held so far, so they go before that
    // offer is released.
    _collectTargets.clear();
    offerData = offer;
    trackableData = record;
    if (!offerData) {
        platform::Debug::LogError("The offer window " + ID + " was given no offer.");
        return;
    }
    if (saleText) saleText->set_text(std::to_string(offerData->SaleText) + "%");
    UpdateRewards();
    if (InAppManager::IsInitialized())
        UpdatePrice();
    else
        WaitForStore();
    if (buyButton) buyButton->set_interactable(true);
    if (trackableData) {
        trackableData->LastViewDate =
            platform::DateTime::SpecifyKind(ServerTime::Now(), platform::DateTimeKind::Local).ToBinary();
        if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
            contexts->playerData()->CreateEntity()->AddSaveData(DataTypes::Events, false, nullptr);
    }
    const int32_t variant = offerData->WindowVisualVariant;
    // With three variants and a WindowVisualVariant of 1, the second object is switched on and the
    // other two off. A negative number or one past the end leaves them as they are.
    if (!_variants.empty() && variant >= 0 && static_cast<size_t>(variant) < _variants.size())
        for (size_t i = 0; i < _variants.size(); ++i)
            if (_variants[i]) _variants[i]->SetActive(i == static_cast<size_t>(variant));
}

// Lays rewards out by resource type when priorityResourcesData has entries, otherwise by position
// in _resourcesViewData. It appends to _collectTargets without clearing them; Initialize does that
// beforehand.
void OfferWindow::UpdateRewards() {
    if (!offerData || offerData->Rewards.empty()) return;
    // A reference, not a copy: the targets store the addresses of these elements, which would
    // dangle after the return if they were local.
    const std::vector<Resource>& rewards = offerData->Rewards.front().elements;
    if (!priorityResourcesData.empty()) {
        for (const Resource& reward : rewards) {
            for (const OfferPriorityResourceViewData& entry : priorityResourcesData) {
                // The first entry of the matching type takes the reward, even when its view is
                // missing. Two rewards of one type share that view, and the later count replaces
                // the earlier text.
                if (entry.type != reward.type) continue;
                if (entry.view) {
                    if (entry.view->titleComponent)
                        entry.view->titleComponent->set_text(Resource::GetResourceCountText(reward));
                    if (entry.view->imageComponent)
                        _collectTargets.emplace_back(&reward, platform::Handle<platform::Transform>(
                                                                  entry.view->imageComponent->transform()));
                }
                break;
            }
        }
        return;
    }
    if (_resourcesViewData.empty()) return;
    for (size_t i = 0; i < _resourcesViewData.size(); ++i) {
        const platform::Handle<BaseView>& view = _resourcesViewData[i];
        if (!view) continue;
        if (i >= rewards.size()) {
            view->gameObject()->SetActive(false);
            continue;
        }
        const Resource& reward = rewards[i];
        view->gameObject()->SetActive(true);
        view->SetData(ContextsResources::ResourceIcon(_contexts.get(), reward), Resource::GetResourceCountText(reward),
                      false);
        if (view->imageComponent)
            _collectTargets.emplace_back(&reward,
                                         platform::Handle<platform::Transform>(view->imageComponent->transform()));
    }
}

void OfferWindow::UpdatePrice() {
    // This is also the handler of the store event, so the subscription ends with its first call.
    StopWaitingForStore();
    if (!offerData) return;
    if (isNeedOldPrice && !oldPriceText) return;
    std::optional<platform::Decimal> price;
    std::string currency;
    if (const platform::services::Product* product = InAppManager::GetProduct(offerData->InAppID)) {
        price = product->metadata.localizedPrice;
        currency = product->metadata.isoCurrencyCode;
    }
    if (isNeedOldPrice) {
        // At 100 % or more, or below 0, there is no price before the sale to show (at 100 it
        // would divide by zero): the label keeps what it shows.
        const int32_t sale = offerData->SaleText;
        if (sale >= 0 && sale < 100) {
            std::optional<platform::Decimal> old;
            // The store price already includes the sale, so it is divided by the share still paid:
            // 7.50 at 25 % gives 7.50 / 0.75 = 10.00.
            if (price)
                old = *price / (platform::Decimal::One() - platform::Decimal(sale) / platform::Decimal(100));
            oldPriceText->set_text(PriceText(old, currency));
        }
    }
    for (const platform::Handle<platform::TextLabel>& label : priceTexts)
        if (label) label->set_text(PriceText(price, currency));
}

void OfferWindow::OnBuyButton() {
    // Checked before the flag is raised, so a tap without a connection followed by closing still
    // counts as a rejection.
    if (platform::Application::internetReachability() == platform::NetworkReachability::NotReachable) {
        if (_contexts && _contexts->gameUI()->hasWindowsController()) _contexts->gameUI()->FailConnectDialog();
        return;
    }
    if (!offerData) return;
    _startBuyOffer = true;
    Sound(TAudio::click);
    InAppManager::BuyProductId(offerData->InAppID);
}

// Matches by address, not by type or amount: the caller has to pass the element of the offer's own
// first reward list, and an equal copy finds nothing. On failure the target is reset to its
// default.
bool OfferWindow::TryGetCollectTarget(const Resource& resource, ResourceCollectTarget& target) {
    for (const auto& [entry, picture] : _collectTargets) {
        if (entry != &resource || !picture) continue;
        target = ResourceCollectTargetExtensions::GetResourceCollectTargetData(*picture);
        return true;
    }
    target = ResourceCollectTarget{};
    return false;
}

void OfferWindow::Start() {
    BaseWindow::Start();
    if (!Director || !Director->playableAsset) {
        PlaySkeleton(1, true);
        return;
    }
    // The callback tests a handle because the director may stop after the window is gone; a window
    // that is inactive by then does not start its loop.
    platform::Handle<OfferWindow> self(this);
    Director->stopped += [self](platform::PlayableDirector&) {
        if (self && self->gameObject()->activeInHierarchy()) self->PlaySkeleton(1, true);
    };
    Director->Play(Director->playableAsset, platform::DirectorWrapMode::None);
}

void OfferWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    // The flag belongs to one showing. Left over from an earlier purchase attempt, it would
    // suppress the rejection event in OnHideAction.
    _startBuyOffer = false;
    Sound(TAudio::special_offer);
}

void OfferWindow::OnHideAction() {
    BaseWindow::OnHideAction();
    if (!_startBuyOffer && offerData) OfferShowAnalyticData::SendRejectOffer(offerData->ID);
    PlaySkeleton(0, false);
    if (buyButton) buyButton->set_interactable(false);
}

void OfferWindow::OnDisableAction() {
    StopWaitingForStore();
    // The timeline stops before the skeleton is changed, so a loop begun by its stopped callback
    // would be replaced by the closing animation.
    if (Director && Director->state() == platform::PlayState::Playing) Director->Stop();
    PlaySkeleton(0, false);
    if (_skeleton) _skeleton->Skeleton().SetToSetupPose();
    BaseWindow::OnDisableAction();
}

void OfferWindow::WaitForStore() {
    if (_waitingForStore) return;
    _waitingForStore = true;
    InAppManager::OnStoreInitialized() += platform::Bind(this, &OfferWindow::UpdatePrice);
}

void OfferWindow::StopWaitingForStore() {
    if (!_waitingForStore) return;
    _waitingForStore = false;
    InAppManager::OnStoreInitialized() -= platform::Bind(this, &OfferWindow::UpdatePrice);
}

void OfferWindow::PlaySkeleton(size_t animation, bool loop) {
    if (!_skeleton || animation >= _animatons.size() || _animatons[animation].empty()) return;
    const std::string& name = _animatons[animation];
    const platform::Ref<platform::SkeletonDataAsset> data = _skeleton->skeletonDataAsset();
    if (!data || !data->FindAnimation(name)) {
        // A misnamed designer animation costs the window its motion, not the game its run.
        platform::Debug::LogError("The offer window " + ID + " has no skeleton animation \"" + name + "\".");
        return;
    }
    _skeleton->AnimationState().SetAnimation(0, name, loop);
}

// Covers the handles that the copy constructor carries over. _collectTargets can be left out
// because a copy starts with none.
void OfferWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(saleText);
    for (auto& label : priceTexts) remap.Remap(label);
    for (auto& entry : priorityResourcesData) remap.Remap(entry.view);
    for (auto& view : _resourcesViewData) remap.Remap(view);
    remap.Remap(oldPriceText);
    remap.Remap(buyButton);
    remap.Remap(closeButton);
    for (auto& variant : _variants) remap.Remap(variant);
    remap.Remap(_skeleton);
    remap.Remap(Director);
}

}  // namespace game
