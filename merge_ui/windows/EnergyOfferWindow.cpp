/*
 * Runs the energy offer from its opening to the grant. Each enable reads two tutorial flags, and
 * these decide which controls show, whether the ad tab may appear and whether the price is 0. With
 * enough gems the buy button ends in a purchase or grant and Close, as the tutorial button does
 * without a gem check; the ad button subscribes to the finished ad and grants from that callback,
 * which may outlive the window. _price is the shared state: RefreshPrice sets it, the gem check
 * and RestoreEnergy use it. _holdsTutorStep pairs switching the board's tutorial step on with
 * switching it off.
 */
#include "merge_ui/windows/EnergyOfferWindow.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/shop/ShopWindowController.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/data/SessionData.h"
#include "core/data/ShopBlock.h"
#include "core/network/IAdsController.h"
#include "core/generated/PluginsContext.h"
#include "core/data/StatisticAction.h"
#include "core/resources/ContextsResources.h"
#include "merge_ui/TutorialManager.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/math/Numerics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Shown.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

using platform::SetShown;

// A missing button gives the empty target, so callers need no check of their own.
ResourceCollectTarget TargetOf(const platform::Handle<platform::Button>& button) {
    if (!button) return ResourceCollectTarget::Empty();
    return ResourceCollectTargetExtensions::GetResourceCollectTargetData(*button->transform());
}

// Does nothing when the contexts hold no player data, which a late fly-in callback may meet.
void RequestSave(Contexts& contexts, DataTypes parts) {
    if (PlayerDataContext* data = contexts.playerData()) data->Save(parts);
}

}  // namespace

// The window's own contexts come first; the shared instance serves a window that was given none.
// One of the two must exist.
Contexts& EnergyOfferWindow::Root() const {
    return _contexts ? *_contexts : *Contexts::sharedInstance();
}

// Null without a runtime, so the result has to be tested after each call.
game::TutorialManager* EnergyOfferWindow::Tutorials() const {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    return runtime ? TutorialManagerOf(*runtime).Get() : nullptr;
}

// The flag is set even when no tutorial manager is found: it records what this window asked for,
// and OnDisableAction relies on it to release just a step that this window took.
void EnergyOfferWindow::SetTutorStepActive(bool active) {
    _holdsTutorStep = active;
    if (game::TutorialManager* tutorials = Tutorials()) tutorials->set_TutorStepIsActive(active);
}

void EnergyOfferWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    if (!_buyButton || !_tutorialButton || !_closeButton || !_priceLabel)
        platform::Debug::LogWarning("The energy offer " + ID + " lacks some of its buttons or its price label");
    WireButtons(true);
}

void EnergyOfferWindow::OnDestroyAction() {
    WireButtons(false);
    BaseWindow::OnDestroyAction();
}

// One table serves both adding and removing, so the two cannot drift apart. The delegates are
// built afresh on each call, so removal has to match them by object and method.
void EnergyOfferWindow::WireButtons(bool add) {
    struct Wire {
        const platform::Handle<platform::Button>& button;
        Action action;
    };
    const Wire wires[] = {
        {_buyButton, platform::Bind(this, &EnergyOfferWindow::BuyButtonClickedHandler)},
        {_tutorialButton, platform::Bind(this, &EnergyOfferWindow::TutorialButtonClickHandler)},
        {_screenButton, platform::Bind(this, &EnergyOfferWindow::CloseButtonClickedHandler)},
        {_closeButton, platform::Bind(this, &EnergyOfferWindow::CloseButtonClickedHandler)},
        {_watchAdButton, platform::Bind(this, &EnergyOfferWindow::WatchAdButtonClickedHandler)},
    };
    for (const Wire& wire : wires) {
        if (!wire.button) continue;
        if (add) wire.button->onClick.AddListener(wire.action);
        else wire.button->onClick.RemoveListener(wire.action);
    }
}

// Three states follow from the two flags. With neither done, the tutorial button shows, the price
// is 0 and both closing buttons are off. With just the free one done, the buy hint shows and the
// closing buttons wait for the timer or a purchase. With both done, the window is an ordinary
// offer.
void EnergyOfferWindow::OnEnableAction() {
    BaseWindow::OnEnableAction();
    _time = 0.0f;
    game::TutorialManager* tutorials = Tutorials();
    if (tutorials) {
        _isFreeTutorialComplete = tutorials->IsTutorialComplete(FreeEnergyTutorial);
        // The buy flag counts only after the free one, so a completed buy tutorial cannot skip the
        // free step.
        _isBuyTutorialComplete = _isFreeTutorialComplete && tutorials->IsTutorialComplete(BuyEnergyTutorial);
    } else {
        // Off the board there are no tutorial flags to read; the offer shows without tutorials.
        platform::Debug::LogWarning("The energy offer " + ID + " found no board tutorials; it shows without them");
        _isFreeTutorialComplete = _isBuyTutorialComplete = true;
    }
    const bool done = _isFreeTutorialComplete && _isBuyTutorialComplete;
    if (_screenButton) _screenButton->set_enabled(done);
    SetShown(_tutorialButton, !_isFreeTutorialComplete);
    SetShown(_closeButton, done);
    SetShown(_buyTutorial, _isFreeTutorialComplete && !_isBuyTutorialComplete);
    if (!done) SetTutorStepActive(true);

    // Must follow the flags above: both this test and RefreshPrice read _isFreeTutorialComplete.
    SetShown(_watchAdTab, IsAdOfferAllowed());
    RefreshPrice();
}

void EnergyOfferWindow::OnDisableAction() {
    // Closed by another road than its buttons (all windows hidden, a scene change): the step
    // would otherwise stay on and hold every board tutorial and the HUD back.
    if (_holdsTutorStep) SetTutorStepActive(false);
    BaseWindow::OnDisableAction();
}

// Each test guards the pointers used by the next, and the ads controller is asked last. The
// session must allow the offer and its pause must have run out: with a pause until 12:05 the tab
// stays hidden at 12:04 and may show from 12:05 on.
bool EnergyOfferWindow::IsAdOfferAllowed() const {
    if (!_isFreeTutorialComplete) return false;
    Contexts& contexts = Root();
    PluginsContext* plugins = contexts.plugins();
    if (!plugins || !plugins->hasAds() || !plugins->ads()->Controller) return false;
    PlayerDataContext* data = contexts.playerData();
    if (!data || !data->hasSessionData() || !data->sessionData()->value) return false;
    const SessionData& session = *data->sessionData()->value;
    if (!session.CanOfferEnergyForAdWatch || session.RestoreEnergyPause > platform::DateTime::Now()) return false;
    return plugins->ads()->Controller->IsRewardedAdReady(GamePlacement::Energy);
}

// Both pointers are cleared first, so a failed lookup leaves none from an earlier state of the
// shop. The block may be found without the item, so users must test both.
void EnergyOfferWindow::FindEnergyShopItem() {
    _energyShopOffer = nullptr;
    _energyItem = nullptr;
    PlayerDataContext* data = Root().playerData();
    if (!data || !data->ShopIsInitialized()) return;
    AShopBlock* block = nullptr;
    if (!data->TryGetShopBlock(static_cast<int32_t>(ShopBlockType::Energy), block) || !block) return;
    _energyShopOffer = block;
    _energyItem = block->FindItem(ShopEnergyItemID);
}

// The price is 0 during the free tutorial, the shop's gem price when it has one, and
// OfflinePlayerCost otherwise. A cost in another resource counts as no price.
void EnergyOfferWindow::RefreshPrice() {
    FindEnergyShopItem();
    if (!_isFreeTutorialComplete) {
        _price = 0;
    } else {
        _price = OfflinePlayerCost;
        Resource cost;
        if (_energyShopOffer && _energyItem && _energyShopOffer->TryGetCost(*_energyItem, cost) &&
            cost.type == ResourceType::Gem) {
            // The range test comes before the conversion, as NaN, infinity or a too large value
            // has no int32 form. It also keeps out -2147483648, whose absolute value would
            // overflow. The fraction is dropped first: -50.7 gives -50, then 50.
            if (std::isfinite(cost.value) && std::fabs(cost.value) < 2147483647.0)
                _price = std::abs(platform::TruncToInt32(cost.value));
            else
                platform::Debug::LogError("The energy block prices \"" + std::string(ShopEnergyItemID) +
                                          "\" out of range; the offer costs " + std::to_string(OfflinePlayerCost));
        }
    }
    if (_priceLabel) _priceLabel->SetText(std::to_string(_price));
}

// Time runs just between the end of the free tutorial and the end of the buy tutorial. The limit
// is strict: with frames of 0.5 seconds the sum reaches 2.0 on the fourth and the tutorial
// completes on the fifth.
void EnergyOfferWindow::Update() {
    BaseWindow::Update();
    if (!_isFreeTutorialComplete || _isBuyTutorialComplete) return;
    _time += platform::Time::deltaTime();
    if (_time > BuyTutorialSeconds) CompleteBuyTutorial();
}

// Reached from the timer or from the buy button. Setting the flag stops the count in Update, and
// the closing buttons return here because OnEnableAction held them back.
void EnergyOfferWindow::CompleteBuyTutorial() {
    if (_screenButton) _screenButton->set_enabled(true);
    SetShown(_closeButton, true);
    _isBuyTutorialComplete = true;
    if (game::TutorialManager* tutorials = Tutorials()) tutorials->CompleteTutorial(BuyEnergyTutorial);
    SetTutorStepActive(false);
}

void EnergyOfferWindow::BuyButtonClickedHandler() {
    if (IsHidden()) return;
    Contexts& contexts = Root();
    // Nothing has changed yet, so a player short of gems loses nothing and this window is not
    // closed. At a price of 60, a player with 59 gems is sent to the shop and one with 60 goes on.
    if (ContextsResources::Gems() < _price) {
        ShopWindowController::OpenNoGemsWindow(_price);
        return;
    }
    PlayerDataContext& data = *contexts.playerData();
    FindEnergyShopItem();
    if (!_isFreeTutorialComplete) {
        // The free grant comes once: taken through this button it ends the free tutorial too.
        _isFreeTutorialComplete = true;
        if (game::TutorialManager* tutorials = Tutorials()) tutorials->CompleteTutorial(FreeEnergyTutorial);
        // _price is still 0 from the opening, as the flag changed after it was computed. A
        // RefreshPrice in between would charge for the free grant.
        RestoreEnergy();
    } else if (_energyShopOffer && _energyItem) {
        // The block makes the purchase itself, so RestoreEnergy must not run as well. Just the
        // item's first resource gets the buy button as its target; an item without resources
        // passes an empty list.
        ShopPurchaseTargets targets;
        if (!_energyItem->Resources.empty()) targets.emplace_back(_energyItem->Resources.front(), TargetOf(_buyButton));
        _energyShopOffer->TryBuyItem(*_energyItem, targets);
        data.CreateAction(ActionType::BuyEnergyForGems, 1, "", "");
    } else {
        // No shop item was found: RestoreEnergy spends the price already shown, and the statistic
        // action is the same as in the shop branch.
        data.CreateAction(ActionType::BuyEnergyForGems, 1, "", "");
        RestoreEnergy();
    }
    if (!_isBuyTutorialComplete) CompleteBuyTutorial();
    Close();
}

// The flag, the manager's completion and the tutorial step change before DataChanged is raised, so
// its listeners find the step already off. As in the buy handler, _price stays 0 for the grant.
void EnergyOfferWindow::TutorialButtonClickHandler() {
    if (IsHidden()) return;
    _isFreeTutorialComplete = true;
    if (game::TutorialManager* tutorials = Tutorials()) tutorials->CompleteTutorial(FreeEnergyTutorial);
    SetTutorStepActive(false);
    Project::DataChanged().Invoke(nullptr);
    RestoreEnergy();
    Close();
}

// Takes the gems at once and requests the energy fly-in; the save is asked for from the fly-in's
// callback. _price must be settled before the call, since it is charged without a further gem
// check.
void EnergyOfferWindow::RestoreEnergy() {
    Contexts& contexts = Root();
    const Resource energy(ResourceType::Energy, RestoredEnergy);
    ContextsResources::AddGems(contexts, -_price,
                               ResourceInfoChange::Create(ResourceInfoCategory::BuyItem, energy.ToString()));
    // Weak: the fly-in request lives in the contexts, which must not be kept alive by it.
    platform::WeakRef<Contexts> root = _contexts ? _contexts : Contexts::sharedInstance();
    ContextsResources::AddAnimatedResource(
        contexts, energy, ResourceInfoChange::Create(ResourceInfoCategory::Offer, gameObject()->name()),
        TargetOf(_buyButton), [root] {
            if (platform::Ref<Contexts> alive = root.lock()) RequestSave(*alive, DataTypes::Resources);
        });
}

void EnergyOfferWindow::WatchAdButtonClickedHandler() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    Contexts& contexts = Root();
    PluginsContext* plugins = contexts.plugins();
    if (!plugins || !plugins->hasAds() || !plugins->ads()->Controller) {
        platform::Debug::LogError("The energy offer " + ID + " has no ads to show");
        return;
    }
    // Weak: the ads controller and the fly-in request live in the contexts.
    platform::WeakRef<Contexts> root = _contexts ? _contexts : Contexts::sharedInstance();
    platform::Handle<EnergyOfferWindow> self(this);
    // Place and target are taken now and by value, as the window and its button may be gone when
    // the ad ends.
    const std::string place = gameObject()->name();
    const ResourceCollectTarget target = TargetOf(_watchAdButton);
    // The reward is the player's even when the window has gone meanwhile.
    plugins->ads()->Controller->RewardedAdFinishedCompletely += [root, self, place, target](const AdReceivedRewardEvent&) {
        platform::Ref<Contexts> alive = root.lock();
        if (!alive) return;
        ContextsResources::AddAnimatedResource(*alive, Resource(ResourceType::Energy, AdEnergy),
                                               ResourceInfoChange::Create(ResourceInfoCategory::Offer, place), target,
                                               [root] {
                                                   if (platform::Ref<Contexts> still = root.lock())
                                                       RequestSave(*still, DataTypes::Resources);
                                               });
        if (self) self->Close();
    };
    // Comes after the subscription, so an ad that finishes within this call is still heard.
    plugins->ads()->Controller->ShowRewardedAd(GamePlacement::Energy);
    PlayerDataContext& data = *contexts.playerData();
    // The watch is counted at the request, while the energy waits for the finished ad. So the
    // session is saved here and the resources from the fly-in's callback.
    if (data.hasSessionData() && data.sessionData()->value) data.sessionData()->value->TrackRestoreEnergyAdWatch();
    data.Save(DataTypes::Session);
}

// A new scene handle in the window has to be added to this list, or it would be left out of the
// remap.
void EnergyOfferWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(_buyButton);
    remap.Remap(_tutorialButton);
    remap.Remap(_screenButton);
    remap.Remap(_closeButton);
    remap.Remap(_watchAdButton);
    remap.Remap(_priceLabel);
    remap.Remap(_buyTutorial);
    remap.Remap(_watchAdTab);
}

}  // namespace game
