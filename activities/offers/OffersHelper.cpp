/*
 * Decides when each offer runs and keeps its saved record and its entity's status in step.
 * UpdateOffers is the single pass over the table: it matches offers with the live ones, checks
 * conditions, and either starts an offer or sets a timer for its start date. A run moves from
 * NeedStart to Finished through the duration timer, then waits in the cooldown timer, whose end
 * calls UpdateOffers again and so closes the loop. Timers and reports share one state object. The
 * pass does nothing until the table and the live offers are in the context.
 */
#include "activities/offers/OffersHelper.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "activities_common/TrackableConfig.h"
#include "activities/offers/IOfferBehaviour.h"
#include "activities/offers/OffersConfig.h"
#include "core/Contexts.h"
#include "core/activities/ActiveOffersComponent.h"
#include "core/activities/OfferData.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/DataTypes.h"
#include "core/data/Paths.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Streams.h"
#include "platform/text/Number.h"
#include "services/time/ServerTime.h"

namespace game::OffersHelper {

namespace {

using platform::DateTime;
using platform::Ref;

struct SchedulerState {
    // Holds every timer; never disposed, each timer ends by its own condition.
    platform::CompositeDisposable compositeDisposable;
    // These three lists hold the offer IDs with a timer under way, one list per kind. An ID is
    // added when its timer starts and removed when it completes, which keeps repeated passes from
    // stacking timers for the same offer.
    std::vector<std::string> waitDateTimers;
    std::vector<std::string> waitDurationTimers;
    std::vector<std::string> waitCooldownTimers;
    // Offers whose unknown behaviour class or bad live identifier was already reported.
    std::set<std::string> reportedClassNames;
    std::set<std::string> reportedIdentifiers;
};

SchedulerState& S() { return platform::StaticState<SchedulerState>::Get(); }

bool Listed(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Unlist(std::vector<std::string>& ids, const std::string& id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) ids.erase(it);
}

OffersContext* Offers() {
    const Ref<Contexts>& contexts = Contexts::sharedInstance();
    return contexts ? contexts->offers() : nullptr;
}

OffersEntity* EntityOf(const std::string& id) {
    OffersContext* offers = Offers();
    OffersEntity* entity = nullptr;
    if (offers && offers->OffersData.TryGetValue(id, entity)) return entity;
    return nullptr;
}

// A run end or cooldown end far beyond the calendar is the calendar's end, not a failure.
DateTime AddHours(const DateTime& start, double hours) {
    try {
        return start.AddHours(hours);
    } catch (const platform::Exception&) {
        return hours < 0 ? DateTime::MinValue() : DateTime::MaxValue();
    }
}

// The moment packed the way the saved records hold it (the local kind keeps the UTC instant).
int64_t ToBinary(const DateTime& date) {
    return DateTime::SpecifyKind(date, platform::DateTimeKind::Local).ToBinary();
}

void RequestEventsSave() {
    const Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (contexts) contexts->playerData()->CreateEntity()->AddSaveData(DataTypes::Events, false, nullptr);
}

// The first live offer of the type whose identifier is a decimal number; others are reported
// once and passed over.
bool TryGetLiveOffer(const std::vector<ActiveOffer>& live, const OfferData& offer, ActiveOffer& result) {
    for (const ActiveOffer& candidate : live) {
        if (candidate.Type != offer.Type) continue;
        uint64_t number = 0;
        // The digit check comes before the parse so that signs and spaces are refused whatever the
        // parser accepts: "20341" passes, "+12" and "12a" do not. The number itself is not used
        // further.
        const bool decimal = !candidate.Identifier.empty() &&
                             candidate.Identifier.find_first_not_of("0123456789") == std::string::npos &&
                             platform::TryParseUInt64(candidate.Identifier, number);
        if (decimal) {
            result = candidate;
            return true;
        }
        if (S().reportedIdentifiers.insert(candidate.Identifier).second)
            platform::Debug::LogError("The live offer identifier \"" + candidate.Identifier +
                                      "\" is no decimal number; that live offer is ignored.");
    }
    return false;
}

}  // namespace

void LoadTrackableConfig() {
    const Ref<Contexts>& contexts = Contexts::sharedInstance();
    SharedContext& shared = *contexts->shared();
    if (shared.hasTrackableConfig()) return;
    shared.ReplaceTrackableConfig(TrackableConfig::Load(Paths::EventsDataFilePath()));
}

// -1 is what GetTrackableData stores for a window not yet viewed. It and unreadable values become
// the earliest date, so they compare as long past.
DateTime FromBinary(int64_t data) {
    if (data == -1) return DateTime::MinValue();
    try {
        return DateTime::FromBinary(data);
    } catch (const platform::Exception&) {
        return DateTime::MinValue();
    }
}

void UpdateOffers() {
    OffersContext* offers = Offers();
    // Called from timers as well as systems, so a missing piece is an ordinary case and the pass
    // waits for the next call.
    if (!offers || !offers->hasOffersConfigData() || !offers->offersConfigData()->value || !offers->hasActiveOffers())
        return;
    LoadTrackableConfig();
    const DateTime now = ServerTime::Now();
    // The pass may start timers and replace components; it walks the table it started with.
    const Ref<OffersConfigData> config = offers->offersConfigData()->value;
    const std::vector<ActiveOffer> live = offers->activeOffers()->value;
    for (const Ref<OfferData>& offer : config->Offers) {
        if (!offer) continue;
        if (!EntityOf(offer->ID)) offers->CreateEntity()->AddData(offer);
        const bool started = now > offer->StartDateTime;
        const bool ended = now > offer->EndDateTime;
        ActiveOffer activeOffer;
        if (!TryGetLiveOffer(live, *offer, activeOffer)) continue;
        const Ref<OfferTrackableData> record = GetTrackableData(*offer);
        if (record) {
            // A new identifier means a new live offer: a record left Finished under "41" drops to
            // Default when "42" arrives, so the old finish no longer counts against it in
            // TryToStartOffer.
            if (record->Identifier != activeOffer.Identifier) record->Status = OfferStatus::Default;
            record->Identifier = activeOffer.Identifier;
        }
        if (!CheckConditions(*offer)) continue;
        if (started && !ended)
            TryToStartOffer(offer, now);
        else if (!started)
            StartWaitingTimer(offer);
    }
    // One save request after the loop covers all the records the pass has changed.
    RequestEventsSave();
}

// Returns the saved record or creates one, so even a mere query can add to the saved data. With a
// Duration of 24 and a Cooldown of 48, a new record's cooldown ends 72 hours from now. Null means
// the saved configuration is not loaded.
Ref<OfferTrackableData> GetTrackableData(const OfferData& offerData) {
    TrackableConfig* saved = TrackableConfig::Saved();
    if (!saved) return nullptr;
    Ref<OfferTrackableData> record;
    if (saved->Offers.TryGetValue(offerData.ID, record) && record) return record;
    const DateTime now = ServerTime::Now();
    record = platform::MakeRef<OfferTrackableData>();
    record->Status = OfferStatus::NoneStarted;
    record->StartDate = ToBinary(now);
    record->EndCooldown = ToBinary(AddHours(now, offerData.Duration + offerData.Cooldown));
    record->LastViewDate = -1;
    saved->Offers[offerData.ID] = record;
    return record;
}

bool CheckConditions(const OfferData& offerData) {
    const OfferCondition& conditions = offerData.Conditions;
    // Zero or less means no purchase limit.
    if (conditions.MaxPurchaseCount > 0) {
        const Ref<OfferTrackableData> record = GetTrackableData(offerData);
        if (record && record->PurchaseCount >= conditions.MaxPurchaseCount) return false;
    }
    if (!conditions.Quest.empty() &&
        platform::dialogue::DialogueManager::Instance().questLog().GetQuestState(conditions.Quest) !=
            platform::dialogue::QuestState::Success)
        return false;
    const Ref<Contexts>& contexts = Contexts::sharedInstance();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    // A player without a level counts as level 0. Both bounds are inclusive: with 5 to 10, levels
    // 5 and 10 pass and 11 does not.
    const int32_t level = data && data->hasLevel() ? data->level()->value : 0;
    if (level < conditions.MinLevel || level > conditions.MaxLevel) return false;
    return !IsBlockedByPurchaseOtherOffer(conditions);
}

// Blocks while the named offer has a tracked record with no purchase in it. An unknown offer, or
// one whose entity has no record yet, does not block.
bool IsBlockedByPurchaseOtherOffer(const OfferCondition& conditions) {
    if (conditions.BuyOffer.empty()) return false;
    OffersEntity* other = EntityOf(conditions.BuyOffer);
    return other && other->hasTrackable() && other->trackable()->value && other->trackable()->value->PurchaseCount == 0;
}

// Starts, resumes or finishes one offer whose dates and conditions already hold; UpdateOffers has
// checked those. An offer with a trigger type waits here until its record is marked triggered.
void TryToStartOffer(const Ref<OfferData>& offerData, const DateTime& now) {
    const Ref<OfferTrackableData> record = GetTrackableData(*offerData);
    if (!record) return;
    if (offerData->TriggerToStart != ActionType::None && !record->IsTriggered) return;
    OffersEntity* entity = EntityOf(offerData->ID);
    if (!entity) return;
    entity->ReplaceStatus(record->Status);
    const DateTime runEnd = GetEndTime(*offerData, FromBinary(record->StartDate));
    const DateTime cooldownEnd = FromBinary(record->EndCooldown);
    const bool inRun = now < runEnd && record->Status != OfferStatus::Finished;
    const bool cooldownOver = cooldownEnd < now;
    if (inRun || cooldownOver) {
        // A run still marked Started is resumed with its old dates, also when it ran out while the
        // game was closed. In that case the duration timer of a fixed-length offer completes on
        // its first tick, finishes the run and leads through the cooldown timer to a new pass,
        // which can start afresh.
        const bool running = record->Status == OfferStatus::Started;
        // The weekday limits new starts; a run already going is not cut off when the day changes.
        if (!running && !IsDayOfWeekToStart(*offerData)) return;
        const OfferStatus status = running ? OfferStatus::Started : OfferStatus::NeedStart;
        entity->ReplaceStatus(status);
        record->Status = status;
        if (!running) {
            record->StartDate = ToBinary(now);
            // The cooldown counts from the end of the run. Started Monday at 10:00 with a Duration
            // of 24 and a Cooldown of 48, the run ends Tuesday at 10:00 and the cooldown Thursday
            // at 10:00.
            record->EndCooldown = ToBinary(AddHours(GetEndTime(*offerData, now), offerData->Cooldown));
        }
        entity->ReplaceTrackable(record);
        // Comes after the dates are written, because the timer reads StartDate from the record.
        StartDurationTimer(offerData);
        return;
    }
    StartCooldownTimer(cooldownEnd, offerData->ID);
    if (entity->hasStatus() && entity->status()->value == OfferStatus::Finished) return;
    entity->ReplaceStatus(OfferStatus::Finished);
    record->Status = OfferStatus::Finished;
    // The next run of a triggered offer needs its trigger to fire again.
    record->IsTriggered = false;
}

// An offer with the OneTimeSpawner parameter ignores its start and Duration and ends with the
// spawner's timer, so its end can move while it runs.
DateTime GetEndTime(const OfferData& offerData, const DateTime& start) {
    if (!offerData.HasParameter("OneTimeSpawner")) return AddHours(start, offerData.Duration);
    const Ref<Contexts>& contexts = Contexts::sharedInstance();
    PlayerDataEntity* timer = contexts ? contexts->playerData()->GetTimer(CooldownTypes::OneTimeSpawnerCurrent) : nullptr;
    // Without the spawner's timer the run has no time left.
    if (!timer || !timer->hasCooldown() || !timer->cooldown()->value) return ServerTime::Epoch();
    return timer->cooldown()->value->DateTime();
}

bool IsDayOfWeekToStart(const OfferData& offerData) {
    const std::vector<int32_t>& days = offerData.Conditions.StartDaysOfWeek;
    if (days.empty()) return true;
    const int32_t today = static_cast<int32_t>(ServerTime::Now().DayOfWeek());
    return std::find(days.begin(), days.end(), today) != days.end();
}

void StartWaitingTimer(const Ref<OfferData>& offerData) {
    const std::string id = offerData->ID;
    if (Listed(S().waitDateTimers, id)) return;
    S().waitDateTimers.push_back(id);
    S().compositeDisposable.Add(
        platform::Observables::Interval(1.0f)
            .TakeWhile([offerData](int64_t) { return offerData->StartDateTime > ServerTime::Now(); })
            .Subscribe(nullptr, nullptr, [id] {
                // The ID is removed before the pass, which may need to start this kind of timer
                // again and would otherwise find it listed.
                Unlist(S().waitDateTimers, id);
                UpdateOffers();
            }));
}

void StartDurationTimer(const Ref<OfferData>& offerData) {
    const std::string id = offerData->ID;
    if (Listed(S().waitDurationTimers, id)) return;
    S().waitDurationTimers.push_back(id);
    const Ref<OfferTrackableData> record = GetTrackableData(*offerData);
    if (!record) {
        Unlist(S().waitDurationTimers, id);
        return;
    }
    const DateTime start = FromBinary(record->StartDate);
    S().compositeDisposable.Add(
        platform::Observables::Interval(1.0f)
            .TakeWhile([offerData, record, start](int64_t) {
                // The start is fixed when the timer begins, but the end is worked out on each
                // tick, so it follows a changed spawner timer. A status set to Finished elsewhere
                // ends the run within about a second.
                return GetEndTime(*offerData, start) > ServerTime::Now() && record->Status != OfferStatus::Finished;
            })
            .Subscribe([id](int64_t) { UpdateTimer(id); }, nullptr,
                       [offerData, id] {
                           Unlist(S().waitDurationTimers, id);
                           DurationCompleted(*offerData, nullptr);
                       }));
}

// While a timer is listed, a later call with another date is ignored. A date already past
// completes on the first tick, about a second later, so UpdateOffers is not called back from
// inside its own pass.
void StartCooldownTimer(const DateTime& date, const std::string& id) {
    if (Listed(S().waitCooldownTimers, id)) return;
    S().waitCooldownTimers.push_back(id);
    S().compositeDisposable.Add(platform::Observables::Interval(1.0f)
                                    .TakeWhile([date](int64_t) { return date > ServerTime::Now(); })
                                    .Subscribe(nullptr, nullptr, [id] {
                                        Unlist(S().waitCooldownTimers, id);
                                        UpdateOffers();
                                    }));
}

bool HasWaitingTimer(const std::string& id) { return Listed(S().waitDateTimers, id); }
bool HasDurationTimer(const std::string& id) { return Listed(S().waitDurationTimers, id); }
bool HasCooldownTimer(const std::string& id) { return Listed(S().waitCooldownTimers, id); }

// Ends a run in both the entity and the record, then starts the wait for the cooldown end that was
// fixed when the run began. Passing null picks up the offer's current saved record.
void DurationCompleted(const OfferData& offerData, Ref<OfferTrackableData> record) {
    if (!record) record = GetTrackableData(offerData);
    if (!record) return;
    if (OffersEntity* entity = EntityOf(offerData.ID)) entity->ReplaceStatus(OfferStatus::Finished);
    record->Status = OfferStatus::Finished;
    record->IsTriggered = false;
    StartCooldownTimer(FromBinary(record->EndCooldown), offerData.ID);
}

void UpdateTimer(const std::string& id) {
    OffersEntity* entity = EntityOf(id);
    if (entity && entity->hasBehaviour() && entity->behaviour()->value) entity->behaviour()->value->UpdateTimer();
}

// Returns null for an unknown class name, so callers have to check. The error is logged once per
// offer, and not at all when the offer ID is empty.
Ref<IOfferBehaviour> CreateEventBehaviour(const std::string& className, const std::string& offerId) {
    Ref<IOfferBehaviour> behaviour = OfferBehaviours::Create(className);
    if (!behaviour && !offerId.empty() && S().reportedClassNames.insert(offerId).second)
        platform::Debug::LogError("Offer " + offerId + ": no behaviour is called \"" + className +
                                  "\"; the offer runs without window, button or purchase handling.");
    return behaviour;
}

}  // namespace game::OffersHelper
