/*
 * Fixes an offer's multiplier in its saved record at the first start of a run and hands the entity
 * to the shop window when that window is on top. OnFirstStart has to run before OnStart, which
 * copies the record's number into the coefficient that Coeff returns. Completion does the common
 * clean-up first and then switches the shop's display off.
 */
#include "activities/offers/BankOfferBehaviour.h"

#include "activities_common/TrackableConfig.h"
#include "activities/offers/IOfferWindow.h"
#include "activities/offers/OffersHelper.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "platform/base/Ref.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"

namespace game {

namespace {

// The shop window when it is the window on top.
IShopOfferWindow* TopShopWindow(Contexts* contexts) {
    GameUIContext* gameUI = contexts ? contexts->gameUI() : nullptr;
    if (!gameUI || !gameUI->hasWindowsController()) return nullptr;
    auto* windows = dynamic_cast<WindowsController*>(gameUI->windowsController()->value.Get());
    platform::Handle<BaseWindow> top;
    // GetTopWindow can succeed with an empty handle, so the handle is tested as well; a top window
    // of another kind yields null through the cast below.
    if (!windows || !windows->GetTopWindow(top) || !top) return nullptr;
    return dynamic_cast<IShopOfferWindow*>(top.Get());
}

}  // namespace

void BankOfferBehaviour::OnFirstStart() {
    if (!_entity || !_entity->hasData() || !_entity->data()->value) return;
    const OfferData& offer = *_entity->data()->value;
    if (const platform::Ref<OfferTrackableData> record = OffersHelper::GetTrackableData(offer))
        record->Modificator = offer.GetParameter<int32_t>("Multiplier", DefaultMultiplier);
    // Saved at once, so a run resumed later reads the multiplier it began with even if the
    // configuration has changed since.
    if (const platform::Ref<Contexts> contexts = SharedContexts()) contexts->playerData()->Save(DataTypes::Events);
}

void BankOfferBehaviour::OnStart() {
    LoadView();
    // Without a record the coefficient stays at DefaultMultiplier, 2.
    if (_entity && _entity->hasData() && _entity->data()->value)
        if (const platform::Ref<OfferTrackableData> record =
                OffersHelper::GetTrackableData(*_entity->data()->value))
            _coeff = record->Modificator;
    if (IShopOfferWindow* shop = TopShopWindow(SharedContexts().get())) shop->ActivateOffer(_entity);
}

void BankOfferBehaviour::OnComplete() {
    BaseOfferBehaviour::OnComplete();
    if (IShopOfferWindow* shop = TopShopWindow(SharedContexts().get())) shop->DeactivateOffer();
}

namespace OfferBehaviours {

void RegisterDefaults() {
    Register(BaseOfferBehaviour::ClassName, [] { return platform::MakeRef<BaseOfferBehaviour>(); });
    Register(BankOfferBehaviour::ClassName, [] { return platform::MakeRef<BankOfferBehaviour>(); });
}

}  // namespace OfferBehaviours

}  // namespace game
