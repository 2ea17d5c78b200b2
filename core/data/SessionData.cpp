/*
 * Tracks a player's sessions, purchases and energy-ad watches, and derives the non-payer mark, the
 * ad offer and the ad pause from their dates. TrackSession moves the session dates on first, since
 * the later steps read them. A 0 counts as not set for the first launch, current session and last
 * purchase. The ad preloader is a process-wide callback; until one is set, preloading does
 * nothing.
 */
#include "core/data/SessionData.h"

#include <utility>

#include "platform/base/StaticState.h"
#include "platform/random/EngineRandom.h"
#include "platform/time/TimeSpan.h"

namespace game {

namespace {

struct AdSlot {
    std::function<void()> preloadEnergyAd;
};

void PreloadEnergyAd() {
    if (auto& preload = platform::StaticState<AdSlot>::Get().preloadEnergyAd) preload();
}

int64_t NowTicks() { return platform::DateTime::Now().Ticks(); }

// Works on the raw ticks, so a damaged date read from the file gives a strange count instead
// of an out-of-range date error.
float DaysSince(int64_t ticks) {
    // Dividing as doubles keeps part days: 36 hours give 1.5. A date ahead of the clock gives a
    // negative count.
    return static_cast<float>(static_cast<double>(NowTicks() - ticks) /
                              static_cast<double>(platform::TimeSpan::TicksPerDay));
}

}  // namespace

platform::Ref<SessionData> SessionData::Default() {
    auto data = platform::MakeRef<SessionData>();
    data->FirstLaunchDate = NowTicks();
    return data;
}

SessionData& SessionData::TrackSession() {
    const int64_t now = NowTicks();
    ++SessionNumber;
    // Must run before CurrentSessionDate is overwritten. In the first session both dates become
    // now.
    LastSessionDate = CurrentSessionDate != 0 ? CurrentSessionDate : now;
    CurrentSessionDate = now;
    if (FirstLaunchDate == 0) FirstLaunchDate = now;
    // Needs FirstLaunchDate filled in, as a player without a purchase is judged by it.
    TryMarkAsNonPayer();
    if (CanOfferEnergyForAdWatch) {
        PreloadEnergyAd();
    } else {
        float days = DaysFromLastPurchase();
        if (days < 0) days = DaysFromFirstLaunch();
        // Opens at 3 days since the last purchase, or since the first launch without one; later
        // sessions skip this branch, so it stays open.
        CanOfferEnergyForAdWatch = days >= 3;
        if (CanOfferEnergyForAdWatch) PreloadEnergyAd();
    }
    const int64_t today = now / platform::TimeSpan::TicksPerDay;
    // Compares whole day numbers, not elapsed time: sessions at 23:50 and 00:10 fall on different
    // days, so the count restarts at 1.
    SessionTodayNumber = LastSessionDate / platform::TimeSpan::TicksPerDay == today ? SessionTodayNumber + 1 : 1;
    return *this;
}

void SessionData::TryMarkAsNonPayer() {
    // A mark holds until UpdateLastPurchaseDate clears it; until marked, each tracked session
    // draws again.
    if (IsMarkedAsNonPayer) return;
    float days = DaysFromLastPurchase();
    if (days < 0) days = DaysFromFirstLaunch();
    float chance = 0;
    // The bounds are strict and part days count: 2.0 days give no chance, 2.5 give 0.25, 10 give
    // 0.5 and 13.5 give 0.75.
    if (days > 13) chance = 0.75f;
    else if (days > 6) chance = 0.5f;
    else if (days > 2) chance = 0.25f;
    // The draw includes 0, so a zero chance is kept out explicitly: a recent buyer is never
    // marked.
    const float r = platform::EngineRandom::value();
    if (chance > 0 && chance >= r) IsMarkedAsNonPayer = true;
}

float SessionData::DaysFromLastPurchase() const { return LastPurchaseDate == 0 ? -1.0f : DaysSince(LastPurchaseDate); }

float SessionData::DaysFromFirstLaunch() const { return FirstLaunchDate == 0 ? -1.0f : DaysSince(FirstLaunchDate); }

float SessionData::DaysFromLastSession() const { return DaysSince(LastSessionDate); }

SessionData& SessionData::UpdateLastPurchaseDate() {
    LastPurchaseDate = NowTicks();
    IsMarkedAsNonPayer = false;
    return *this;
}

SessionData& SessionData::TrackRestoreEnergyAdWatch() {
    // Drops the oldest watch from a full list to make room for the new one.
    if (EnergyRestoreWatches.size() == static_cast<size_t>(EnergyRestoreWatchesCount))
        EnergyRestoreWatches.erase(EnergyRestoreWatches.begin());
    const platform::DateTime now = platform::DateTime::Now();
    EnergyRestoreWatches.push_back(now);
    // Checked after the push, so the current watch counts towards the limit.
    if (IsRestoreEnergyWatchesLimitExceeded(EnergyRestoreWatchesCount, RestoreEnergyWatchesIntervalMinutes))
        RestoreEnergyPause = now.AddMinutes(RestoreEnergyPauseMinutes);
    return *this;
}

bool SessionData::IsRestoreEnergyWatchesLimitExceeded(int32_t watches, int32_t minutes) const {
    // A negative limit counts as 0, and an empty list then gives true.
    if (EnergyRestoreWatches.size() < static_cast<size_t>(watches < 0 ? 0 : watches)) return false;
    const platform::DateTime since = platform::DateTime::Now().AddMinutes(-minutes);
    // One old watch is enough for false: with limit 3 and 60 minutes, watches 70, 20 and 5 minutes
    // ago do not exceed it.
    for (const platform::DateTime& watch : EnergyRestoreWatches)
        if (watch < since) return false;
    return true;
}

void SessionData::SetEnergyAdPreloader(std::function<void()> preload) {
    platform::StaticState<AdSlot>::Get().preloadEnergyAd = std::move(preload);
}

}  // namespace game
