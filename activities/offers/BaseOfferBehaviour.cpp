/*
 * Carries an offer through one run: Initialize binds the behaviour to its entity, the start
 * methods queue the welcome window and load the HUD button, and OnComplete undoes both. The
 * entity's view component holds the button, so timer updates and clean-up find it there. Window
 * and button arrive through callbacks that may run late; they capture copies and weak or checked
 * references instead of the behaviour itself. Purchases change the resources and the record first
 * and force the save last.
 */
#include "activities/offers/BaseOfferBehaviour.h"

#include <exception>
#include <functional>
#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/offers/BankOfferBehaviour.h"
#include "activities/offers/IOfferWindow.h"
#include "activities/offers/OfferButton.h"
#include "activities/offers/OffersHelper.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/flags/ContextsFlags.h"
#include "core/helpers/TimeHelper.h"
#include "core/resources/ContextsResources.h"
#include "platform/base/Exception.h"
#include "platform/content/Content.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "services/time/ServerTime.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDPanel.h"
#include "ui/hud/ResourceCollectorBehaviour.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"

namespace game {

namespace {

WindowsController* Controller(Contexts& contexts) {
    GameUIContext* gameUI = contexts.gameUI();
    if (!gameUI || !gameUI->hasWindowsController()) return nullptr;
    return dynamic_cast<WindowsController*>(gameUI->windowsController()->value.Get());
}

// Turns a stored exception into a suffix for a log line, such as " (file missing)". Rethrowing is
// the way to reach the object behind an exception_ptr; no error, or one of an unknown type, gives
// an empty text.
std::string Describe(std::exception_ptr error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const platform::Exception& e) {
        return " (" + std::string(e.Message()) + ")";
    } catch (const std::exception& e) {
        return std::string(" (") + e.what() + ")";
    } catch (...) {
    }
    return {};
}

}  // namespace

// Looks the entity up once and keeps the raw pointer. An unknown id leaves it null, and the other
// methods test for that before they use it. Call this before any start method.
void BaseOfferBehaviour::Initialize(const std::string& id) {
    _id = id;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    _contexts = contexts;
    _entity = nullptr;
    if (contexts) contexts->offers()->OffersData.TryGetValue(id, _entity);
}

void BaseOfferBehaviour::UpdateTimer() {
    if (!_entity || !_entity->hasData() || !_entity->data()->value) return;
    const OfferData& offer = *_entity->data()->value;
    const platform::Ref<OfferTrackableData> record = OffersHelper::GetTrackableData(offer);
    // Without a record the run is taken to start now, so the text shows the full duration instead
    // of failing.
    const platform::DateTime start = record ? OffersHelper::FromBinary(record->StartDate) : ServerTime::Now();
    const platform::DateTime end = OffersHelper::GetEndTime(offer, start);
    const platform::DateTime now = ServerTime::Now();
    // Clamped at zero: with an end at 10:00 and a clock at 10:05 the text shows no time left
    // rather than minus five minutes. The field is set before the event, so a listener that calls
    // GetRemainingTime gets the new text.
    remainingTime = TimeHelper::FormattedDate(end > now ? end - now : platform::TimeSpan::Zero());
    OnTimerUpdate.Invoke(remainingTime);
    if (_entity->hasView() && _entity->view()->button) _entity->view()->button->SetTime(remainingTime);
}

// Returns the text of the last update. The first call, with no text yet, runs a full UpdateTimer,
// which also notifies the listeners and the button.
std::string BaseOfferBehaviour::GetRemainingTime() {
    if (remainingTime.empty()) UpdateTimer();
    return remainingTime;
}

void BaseOfferBehaviour::ShowWelcomeWindow() {
    if (!_entity || !_entity->hasData() || !_entity->data()->value) return;
    const platform::Ref<OfferData> offer = _entity->data()->value;
    if (ContextsFlags::NoActivities() || offer->WindowsName.empty()) return;
    // The action is filed under the offer's id, the same key OnComplete passes to RemoveAction, so
    // a window still waiting when the run ends is withdrawn.
    ActivitiesHelper::CreateWaiter(
        _id,
        [weak = _contexts, offer] {
            // The contexts may be gone by the time the delay is over; the weak reference then
            // gives null and nothing is shown. The offer data is held strongly, so it outlives the
            // wait.
            const platform::Ref<Contexts> shared = weak.lock();
            WindowsController* windows = shared ? Controller(*shared) : nullptr;
            if (!windows) return;
            windows->Show(offer->WindowsName, std::function<void(IWindow*)>([offer](IWindow* window) {
                              // A window that does not implement IOfferWindow is still shown, just
                              // without the offer's data.
                              if (auto* offerWindow = dynamic_cast<IOfferWindow*>(window))
                                  offerWindow->Initialize(offer, OffersHelper::GetTrackableData(*offer));
                          }),
                          WindowSource::Default);
        })
        ->CanStartInCore(offer->CanShowWindowInCore)
        .AddDelay(offer->DelayToShowWindow);
}

// May be called repeatedly: it refreshes the timer each time but starts a load only when there is
// a button asset, no button yet and no load under way. A load that failed counts as done, so a
// later call tries again.
void BaseOfferBehaviour::LoadView() {
    if (!_entity || !_entity->hasData() || !_entity->data()->value) return;
    // An empty view is added first because the load's callback requires the component to exist and
    // replaces its content.
    if (!_entity->hasView()) _entity->AddView(platform::Handle<OfferButton>());
    UpdateTimer();
    const platform::Ref<OfferData> offer = _entity->data()->value;
    if (offer->ButtonAssetReference.empty() || _entity->view()->button || (_viewLoad && !_viewLoad->done))
        return;
    const platform::Ref<Contexts> contexts = SharedContexts();
    platform::Handle<HUD> hud = contexts ? HUD::From(contexts.get()) : platform::Handle<HUD>();
    if (!hud || !hud->RightPanel) {
        platform::Debug::LogError("Offer " + _id + ": no HUD right panel for its button \"" +
                                  offer->ButtonAssetReference + "\"; the offer has no button.");
        return;
    }
    // Shared with the callback, so that OnComplete can cancel the load and the callback can still
    // read the flag after the behaviour is destroyed.
    _viewLoad = platform::MakeRef<ViewLoad>();
    const platform::Ref<ViewLoad> load = _viewLoad;
    OffersEntity* entity = _entity;
    // Entities can be reused under the same pointer. The creation index recorded here tells the
    // callback whether the pointer still stands for the entity that asked for the button.
    const int32_t creationIndex = entity->creationIndex();
    const std::string id = _id;
    const std::string key = offer->ButtonAssetReference;
    const int32_t priority = offer->ButtonPriority;
    platform::Ref<platform::ContentHandle<platform::GameObject>> handle =
        platform::Content::InstantiateAsync(key, hud->RightPanel->transform());
    handle->OnCompleted([load, entity, creationIndex, id, key,
                         priority](platform::AsyncOperation& operation) {
        auto& loaded = static_cast<platform::ContentHandle<platform::GameObject>&>(operation);
        platform::Handle<platform::GameObject> object = loaded.Result();
        // The order matters: a cancelled load stops the test before the entity is touched.
        const bool current = !load->cancelled && entity->isEnabled() &&
                             entity->creationIndex() == creationIndex && entity->hasView();
        // Set ahead of the early returns below, or a failed load would block every later LoadView
        // of this behaviour.
        load->done = true;
        if (loaded.Status() == platform::AsyncOperationStatus::Failed || !object) {
            platform::Debug::LogError("Offer " + id + ": its button \"" + key + "\" could not be loaded" +
                                      Describe(loaded.OperationException()) + "; the offer has no button.");
            return;
        }
        platform::Handle<OfferButton> button = object->GetComponentInChildren<OfferButton>(true);
        // A button that came too late and an asset without an OfferButton both end in destroying
        // the new object, which would otherwise stay on the panel. Only the second is logged,
        // since a run that ended during the load is normal.
        if (!current || !button) {
            if (current)
                platform::Debug::LogError("Offer " + id + ": its button \"" + key +
                                          "\" has no offer button; the offer has no button.");
            platform::Object::Destroy(object);
            return;
        }
        // The view takes the button before the timer update, because UpdateTimer writes the time
        // only to a button it finds in the view.
        entity->ReplaceView(button);
        button->OfferID = id;
        OffersHelper::UpdateTimer(id);
        object->transform()->SetSiblingIndex(priority);
    });
}

// Ends the run and copes with one that got only partly started: entity, view, data and contexts
// are each tested, so the remaining steps still happen when one is absent.
void BaseOfferBehaviour::OnComplete() {
    // Cancelled before the button is looked at: a load still on its way has no button to destroy
    // here, and its callback then discards the object.
    if (_viewLoad) _viewLoad->cancelled = true;
    _viewLoad = nullptr;
    if (_entity && _entity->hasView() && _entity->view()->button) {
        platform::Object::Destroy(_entity->view()->button->gameObject());
        _entity->ReplaceView(platform::Handle<OfferButton>());
    }
    const platform::Ref<OfferData> offer =
        _entity && _entity->hasData() ? _entity->data()->value : platform::Ref<OfferData>();
    const platform::Ref<Contexts> contexts = SharedContexts();
    if (offer && !offer->WindowsName.empty() && contexts) {
        platform::Handle<BaseWindow> top;
        // Closes the offer's window only when it is the one on top; a window lying above it is not
        // touched.
        if (WindowsController* windows = Controller(*contexts);
            windows && windows->GetTopWindow(top) && top && top->ID == offer->WindowsName)
            top->Close();
    }
    if (contexts) contexts->playerData()->SaveForce(DataTypes::Events, nullptr);
    ActivitiesHelper::RemoveAction(_id);
}

void BaseOfferBehaviour::OnPurchaseCompleted() {
    const platform::Ref<Contexts> contexts = SharedContexts();
    if (!_entity || !_entity->hasData() || !_entity->data()->value || !contexts) return;
    const platform::Ref<OfferData> offer = _entity->data()->value;
    if (offer->Rewards.empty()) return;
    // The window is looked up by name, not as the top one, since another window may cover it. It
    // serves only the fly-ins, and null is fine.
    IOfferWindow* window = nullptr;
    platform::Handle<BaseWindow> instance;
    if (WindowsController* windows = Controller(*contexts);
        windows && !offer->WindowsName.empty() && windows->GetWindowInstance(offer->WindowsName, instance) &&
        instance)
        window = dynamic_cast<IOfferWindow*>(instance.Get());
    platform::Handle<HUD> hud = HUD::From(contexts.get());
    ResourceCollectorBehaviour* collector = hud ? hud->resourceCollectorBehaviour.Get() : nullptr;
    const ResourceInfoChange reason(ResourceInfoCategory::Offer, offer->InAppID);
    for (const Resource& reward : offer->Rewards.front().elements) {
        Resource granted = reward;
        // Works on a copy, because the pick may change the resource. A reward that cannot be
        // picked is skipped and the others are still granted.
        if (!ContextsResources::TryPickReward(granted)) continue;
        ResourceCollectTarget from;
        // Asks with the configured reward, not the picked one, as the window was initialised from
        // the same offer data. The position is taken before the reward is credited.
        const bool fly = window && window->TryGetCollectTarget(reward, from);
        // Paid for: credited now, whatever becomes of the fly-in.
        ContextsResources::AddResource(*contexts, granted, reason);
        if (fly && collector) collector->CollectResource(nullptr, granted, from).Subscribe();
    }
    // The record and the action are updated ahead of SaveForce, so rewards, finished status and
    // purchase count go into the same save.
    if (const platform::Ref<OfferTrackableData> record = OffersHelper::GetTrackableData(*offer)) {
        record->Status = OfferStatus::Finished;
        ++record->PurchaseCount;
    }
    contexts->playerData()->CreateAction(ActionType::BuyOffer, 1, _id, "");
    contexts->playerData()->SaveForce(DataTypes::Merge | DataTypes::Resources | DataTypes::Events, nullptr);
}

}  // namespace game
