#pragma once
// When each configured offer runs: the pass over the table that starts runs, keeps them going
// and puts ended ones on cooldown, the start conditions, and the one-second timers that wait for
// a start date, count a run down and wait out a cooldown. All times are the game clock's local
// time; the saved records hold them in the packed date form.
//
// The timers and their id lists are class-wide state that ends with the runtime.

#include <string>

#include "platform/base/Ref.h"
#include "platform/time/DateTime.h"

namespace game {
class IOfferBehaviour;
class OfferCondition;
class OfferData;
class OfferTrackableData;
}  // namespace game

namespace game::OffersHelper {

// Reads "/Events" into the shared context's TrackableConfig when the context holds none yet;
// otherwise leaves the one in memory alone.
void LoadTrackableConfig();

// One pass over every configured offer with one `now`; needs the offers context's configuration
// and live offers (nothing happens without them). Requests a save of Events.
void UpdateOffers();

// The offer's saved record, made (NoneStarted, dates from now) and added when missing; none
// while no saved state is loaded.
platform::Ref<OfferTrackableData> GetTrackableData(const OfferData& offerData);
// Purchase cap, quest, level range (inclusive), then the wait for another offer's purchase.
bool CheckConditions(const OfferData& offerData);
bool IsBlockedByPurchaseOtherOffer(const OfferCondition& conditions);
void TryToStartOffer(const platform::Ref<OfferData>& offerData, const platform::DateTime& now);
// The run's end: the one-time spawner's current timer for an offer with "OneTimeSpawner",
// otherwise start + Duration hours.
platform::DateTime GetEndTime(const OfferData& offerData, const platform::DateTime& start);
bool IsDayOfWeekToStart(const OfferData& offerData);

// At most one timer of a kind per offer id; a second request for a listed id does nothing.
void StartWaitingTimer(const platform::Ref<OfferData>& offerData);
void StartDurationTimer(const platform::Ref<OfferData>& offerData);
void StartCooldownTimer(const platform::DateTime& date, const std::string& id);
bool HasWaitingTimer(const std::string& id);
bool HasDurationTimer(const std::string& id);
bool HasCooldownTimer(const std::string& id);

// The run is over: Finished on the entity and the record, the trigger used up, the cooldown
// timer started. A null record is looked up (none: nothing happens).
void DurationCompleted(const OfferData& offerData, platform::Ref<OfferTrackableData> record);
// The running behaviour of `id`, when there is one, refreshes its time left.
void UpdateTimer(const std::string& id);
// A new behaviour of that class; none for a name no behaviour is registered under, logged once
// per offer id when one is given.
platform::Ref<IOfferBehaviour> CreateEventBehaviour(const std::string& className, const std::string& offerId = {});

// A packed date as a moment: -1 (never) and data that is no packed date give the smallest date.
platform::DateTime FromBinary(int64_t data);

}  // namespace game::OffersHelper
