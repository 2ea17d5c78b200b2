#pragma once
// The player's session record, held by the player data's SessionData component and saved as
// "/SessionData": sessions and board games counted, the first launch and the last purchase, the
// once-per-player non-payer draw, and how often energy may be restored by watching an ad.
//
// Dates are the device's local time kept as ticks; 0 means never. The ad-watch times are not
// saved, so the watch limit starts afresh with every run.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/time/DateTime.h"

namespace game {

class SessionData {
public:
    static constexpr int32_t EnergyRestoreWatchesCount = 3;
    static constexpr int32_t RestoreEnergyWatchesIntervalMinutes = 10;
    static constexpr int32_t RestoreEnergyPauseMinutes = 25;

    // Sessions started, this one counted.
    int32_t SessionNumber = 0;
    // Sessions started on the calendar day of the previous session start, this one counted.
    int32_t SessionTodayNumber = 0;
    int64_t LastSessionDate = 0;
    int64_t CurrentSessionDate = 0;
    // Board levels started.
    int32_t M3GameNumber = 0;
    int64_t FirstLaunchDate = 0;
    // 0 when the player never bought anything.
    int64_t LastPurchaseDate = 0;
    bool IsMarkedAsNonPayer = false;
    // Once set, never cleared.
    bool CanOfferEnergyForAdWatch = false;
    // The latest energy-for-ad watches, oldest first, at most EnergyRestoreWatchesCount.
    std::vector<platform::DateTime> EnergyRestoreWatches;
    // Energy-for-ad offers wait until this time.
    platform::DateTime RestoreEnergyPause;

    // A new player's record: counters and dates 0, the first launch now.
    static platform::Ref<SessionData> Default();

    // Counts a new session; once per game start.
    SessionData& TrackSession();
    // The one-way non-payer draw, repeated each session until it succeeds.
    void TryMarkAsNonPayer();

    // Fractional days since the last purchase; -1 when there was none.
    float DaysFromLastPurchase() const;
    // Fractional days since the first launch; -1 when it is unknown.
    float DaysFromFirstLaunch() const;
    float DaysFromLastSession() const;
    bool HasAnyPurchase() const { return LastPurchaseDate != 0; }
    // A purchase clears the non-payer mark; the draw starts again from the purchase.
    SessionData& UpdateLastPurchaseDate();

    SessionData& TrackRestoreEnergyAdWatch();
    // At least `watches` recorded and none of them older than `minutes` minutes.
    bool IsRestoreEnergyWatchesLimitExceeded(int32_t watches, int32_t minutes) const;

    // Asked to preload a rewarded ad for the energy placement once the player may get energy
    // for ads. The ads service fills it when it starts; empty until then.
    static void SetEnergyAdPreloader(std::function<void()> preload);

    PLAT_RECORD(SessionData, F(SessionNumber), F(SessionTodayNumber), F(LastSessionDate), F(CurrentSessionDate),
                F(M3GameNumber), F(FirstLaunchDate), F(LastPurchaseDate), F(IsMarkedAsNonPayer),
                F(CanOfferEnergyForAdWatch), F(EnergyRestoreWatches), F(RestoreEnergyPause))
};

}  // namespace game
