/*
 * Drives offers from configuration to running behaviours. One system refreshes the offers once all
 * the data they need is there, one turns player actions into triggered starts, one creates and
 * ends behaviours as an entity's status changes, and one shows an offer again after its view
 * cooldown. They share the offers context and the saved records and pass work on through
 * components, whose addition wakes the next system. Execute checks components again, because
 * handling one entity can change another.
 */
#include "activities/offers/OfferSystems.h"

#include <utility>

#include "activities_common/TrackableConfig.h"
#include "activities/offers/BankOfferBehaviour.h"
#include "activities/offers/IOfferBehaviour.h"
#include "activities/offers/OffersConfig.h"
#include "activities/offers/OffersHelper.h"
#include "core/Contexts.h"
#include "core/activities/ActiveOffersComponent.h"
#include "core/activities/OfferData.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/OffersMatcher.h"
#include "core/generated/PlayerDataMatcher.h"
#include "platform/base/Exception.h"
#include "services/time/ServerTime.h"

namespace game {

namespace {

// Called inside the base class initialisers, so a null root raises a named error before it is
// dereferenced. The move into the member comes later, since bases are initialised before members.
const platform::Ref<Contexts>& Require(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts;
}

}  // namespace

// The offers' data arrives in no fixed order, so all parts are tested together. A true result also
// guarantees that the configuration is not null, which OfferActionSystem relies on when it walks
// the offers.
bool OffersSystems::IsReady(Contexts& contexts) {
    OffersContext& offers = *contexts.offers();
    return offers.hasOffersConfigData() && offers.offersConfigData()->value &&
           offers.isOfferIAPInitialized() && offers.hasActiveOffers();
}

// ---- InitializeOffersSystem ----

InitializeOffersSystem::InitializeOffersSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(Require(contexts)->offers()->CreateCollector(
          {OffersMatcher::AnyOf({OffersMatcher::OffersConfigData(), OffersMatcher::ActiveOffers(),
                                 OffersMatcher::OfferIAPInitialized()})
               .Added()})),
      _contexts(std::move(contexts)) {
    // OffersStatusSystem registers too, so neither depends on being constructed first; a repeated
    // registration just replaces the same entries.
    OfferBehaviours::RegisterDefaults();
}

void InitializeOffersSystem::Initialize() {
    // The saved records are loaded before the first update of the offers.
    OffersHelper::LoadTrackableConfig();
    if (OffersSystems::IsReady(*_contexts)) OffersHelper::UpdateOffers();
}

void InitializeOffersSystem::Activate() {
    ReactiveSystem::Activate();
    // The collector reacts to additions only. When everything is in place already, no addition
    // need follow, so the update is made here.
    if (OffersSystems::IsReady(*_contexts)) OffersHelper::UpdateOffers();
}

bool InitializeOffersSystem::Filter(OffersEntity*) {
    return OffersSystems::IsReady(*_contexts);
}

// One update serves the whole batch, however many of the awaited components arrived together.
void InitializeOffersSystem::Execute(std::vector<OffersEntity*>&) {
    OffersHelper::UpdateOffers();
}

// ---- OfferActionSystem ----

OfferActionSystem::OfferActionSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(Require(contexts)->playerData()->CreateCollector({PlayerDataMatcher::Action().Added()})),
      _contexts(std::move(contexts)) {}

bool OfferActionSystem::Filter(PlayerDataEntity* entity) {
    return entity->hasAction() && _contexts->playerData()->hasStatisticData() &&
           OffersSystems::IsReady(*_contexts);
}

void OfferActionSystem::Execute(std::vector<PlayerDataEntity*>& entities) {
    OffersContext& offers = *_contexts->offers();
    // The starts below may replace components: walk the table and live list taken now.
    const platform::Ref<OffersConfigData> config = offers.offersConfigData()->value;
    // Copied by value, so a start that replaces the component cannot change the list in the middle
    // of the loop. The reference to the configuration above keeps its table alive in the same way.
    const Data::Activities::Offers::ActiveOffersComponent live = *offers.activeOffers();
    for (PlayerDataEntity* entity : entities) {
        if (!entity->hasAction()) continue;
        const ActionType type = entity->action()->type;
        const std::string parameter = entity->action()->data.Parameter1;
        for (const platform::Ref<OfferData>& offer : config->Offers) {
            // An offer with the trigger None is never started by an action, not even by an action
            // of that type.
            if (!offer || offer->TriggerToStart == ActionType::None || offer->TriggerToStart != type)
                continue;
            // An empty trigger parameter accepts any action of the type; otherwise it must match
            // exactly, so an offer waiting for "5" ignores an action with "4".
            if (!offer->TriggerParameter.empty() && offer->TriggerParameter != parameter) continue;
            ActiveOffer activeOffer;
            // Only an offer whose type is in the live list can be triggered.
            if (!live.TryGetOfferByType(offer->Type, activeOffer)) continue;
            const platform::Ref<OfferTrackableData> record = OffersHelper::GetTrackableData(*offer);
            if (!record) continue;
            // Set before the conditions are checked and saved either way: when they are not met
            // yet, the record still remembers that the trigger happened.
            record->IsTriggered = true;
            if (OffersHelper::CheckConditions(*offer))
                OffersHelper::TryToStartOffer(offer, ServerTime::Now());
            _contexts->playerData()->Save(DataTypes::Events);
        }
    }
}

// ---- OffersStatusSystem ----

OffersStatusSystem::OffersStatusSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(Require(contexts)->offers()->CreateCollector({OffersMatcher::Status().Added()})),
      _contexts(std::move(contexts)) {
    OfferBehaviours::RegisterDefaults();
}

bool OffersStatusSystem::Filter(OffersEntity*) {
    return true;
}

// Brings the behaviour in line with the status: NeedStart and Started need one, any other status
// ends the one there is. An entity that already has a behaviour keeps it, so a repeated status
// does not start the offer twice.
void OffersStatusSystem::Execute(std::vector<OffersEntity*>& entities) {
    for (OffersEntity* entity : entities) {
        if (!entity->hasStatus()) continue;
        const OfferStatus status = entity->status()->value;
        const bool running = status == OfferStatus::NeedStart || status == OfferStatus::Started;
        if (!running) {
            if (entity->hasBehaviour()) {
                // Removed first: a completion that throws leaves no half-ended behaviour behind.
                const platform::Ref<IOfferBehaviour> behaviour = entity->behaviour()->value;
                // The local reference keeps the behaviour alive through OnComplete after the
                // component is gone.
                entity->RemoveBehaviour();
                if (behaviour) behaviour->OnComplete();
            }
            continue;
        }
        if (!entity->hasData() || !entity->data()->value) continue;
        const OfferData& offer = *entity->data()->value;
        if (!entity->hasBehaviour()) {
            const platform::Ref<IOfferBehaviour> behaviour =
                OffersHelper::CreateEventBehaviour(offer.ClassName.value_or(std::string()), offer.ID);
            if (behaviour) {
                // Initialize comes first because the start methods need the entity it looks up.
                behaviour->Initialize(offer.ID);
                entity->AddBehaviour(behaviour);
                // A new run gets both calls, a resumed one only OnStart. The first start must
                // precede it: BankOfferBehaviour writes the multiplier there that its OnStart
                // reads back.
                if (status == OfferStatus::NeedStart) behaviour->OnFirstStart();
                behaviour->OnStart();
            }
        }
        // Marks the saved record, not the entity's status component, and does so even when no
        // behaviour could be created.
        if (const platform::Ref<OfferTrackableData> record = OffersHelper::GetTrackableData(offer))
            record->Status = OfferStatus::Started;
    }
}

// ---- OfferForceOpenSystem ----

OfferForceOpenSystem::OfferForceOpenSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(Require(contexts)->offers()->CreateCollector({OffersMatcher::Trackable().Added()})),
      _contexts(std::move(contexts)) {}

bool OfferForceOpenSystem::Filter(OffersEntity* entity) {
    return entity->hasTrackable() && entity->hasStatus() && entity->hasBehaviour();
}

void OfferForceOpenSystem::Execute(std::vector<OffersEntity*>& entities) {
    const platform::DateTime now = ServerTime::Now();
    for (OffersEntity* entity : entities) {
        if (!entity->hasBehaviour() || !entity->hasTrackable() || !entity->hasStatus()) continue;
        // An offer still at NeedStart is passed over, as its first start takes care of the welcome
        // window.
        if (entity->status()->value != OfferStatus::Started) continue;
        const platform::Ref<OfferTrackableData>& record = entity->trackable()->value;
        const platform::Ref<IOfferBehaviour>& behaviour = entity->behaviour()->value;
        if (!record || !behaviour || !entity->hasData() || !entity->data()->value) continue;
        const double hours = entity->data()->value->ViewCooldown;
        platform::DateTime due = OffersHelper::FromBinary(record->LastViewDate);
        try {
            // A last view at 10:00 with a cooldown of 2.5 hours is due at 12:30. The comparison
            // below is strict, so the window comes back just after 12:30, not at that very moment.
            due = due.AddHours(hours);
        } catch (const platform::Exception&) {
            // A view cooldown beyond the calendar never comes round.
            continue;
        }
        // What happens is up to the behaviour: the base class queues its welcome window again,
        // while the bank offer does nothing.
        if (now > due) behaviour->ShowAgain();
    }
}

}  // namespace game
