#pragma once
// The world-ratings journal: the player's world "Dideredor" (index 0 of the saved ratings)
// against the other worlds, each with a reputation status and points within it. The own world
// loses points without promotions; once a day the other worlds move at random. The state is kept
// as JSON text in TrackableConfig::JournalData.
// Screens reach the one journal through SharedInstance(); whoever owns the journal puts it there
// and takes it away again (tests put a recording fake that overrides the screens' calls).

#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/json/Record.h"
#include "platform/loop/Routine.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace game {

enum class ReputationStatus : int32_t {
    Ruines = 0,
    AbandonedPark = 1,
    RustySplendor = 2,
    ChaoticCarcase = 3,
    Wasteland = 4,
    AntiRatingWinner = 5,
    ReasonForNostalgia = 6,
    CreakySplendor = 7,
    BoringPlace = 8,
    IllusorySuccess = 9,
    AdvancedSandbox = 10,
    Playground = 11,
    EntertainmentCorner = 12,
    FamilyVacationSpot = 13,
    ReasonForPride = 14,
    PromisingStartup = 15,
    StepToBigBusiness = 16,
    RoleModel = 17,
    LuxuryAmusementPark = 18,
    FirstAmongEquals = 19,
    OtherworldDiamond = 20,
};
PLATFORM_ENUM(ReputationStatus, Ruines, AbandonedPark, RustySplendor, ChaoticCarcase, Wasteland, AntiRatingWinner,
              ReasonForNostalgia, CreakySplendor, BoringPlace, IllusorySuccess, AdvancedSandbox, Playground,
              EntertainmentCorner, FamilyVacationSpot, ReasonForPride, PromisingStartup, StepToBigBusiness, RoleModel,
              LuxuryAmusementPark, FirstAmongEquals, OtherworldDiamond)

// One world's rating. A negative score of the player's world means its journal has not started.
struct RatingData {
    std::string Id;
    int Score = 0;
    ReputationStatus Status = ReputationStatus::Ruines;

    PLAT_RECORD(RatingData, F(Id), F(Score), F(Status))
};

// The journal's saved record. Dates are file times (100 ns since 1601-01-01) of the local clock;
// 0 means never.
struct JournalData {
    std::vector<RatingData> Ratings;  // index 0 is the player's world
    int64_t LastOtherWorldsUpdate = 0;
    int64_t LastPromo = 0;
    bool IsRatingRegressTutotialCompleted = false;
    int32_t RatingRegressCount = 0;  // since the last promotion

    platform::DateTime LastOtherWorldsUpdateDate() const { return platform::DateTime::FromFileTime(LastOtherWorldsUpdate); }
    platform::DateTime LastPromoDate() const { return platform::DateTime::FromFileTime(LastPromo); }

    PLAT_RECORD(JournalData, F(Ratings), F(LastOtherWorldsUpdate), F(LastPromo), F(IsRatingRegressTutotialCompleted),
                F(RatingRegressCount))
};

class Journal {
public:
    static constexpr const char* PlayerWorldId = "Dideredor";
    static constexpr ReputationStatus LastStatus = ReputationStatus::OtherworldDiamond;
    static constexpr const char* UnlockQuest = "ch1/q4";
    static constexpr const char* RatingDropAction = "RatingDrop";
    static constexpr const char* RatingDropConversation = "events/rating/cs_drop";

    Journal() = default;
    // The designer's initial table (the player's world first) and the points to leave each status.
    Journal(std::vector<RatingData> defaultRatings, std::vector<int> ceils);
    virtual ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // None while no journal is in place.
    static Journal* SharedInstance();
    static void set_SharedInstance(Journal* value);

    // Puts this journal in place as the shared one, loads the saved state and starts the
    // once-a-second rating routine on the shared routine host (first run at once).
    void Start();

    // Once the journal's unlocking quest has succeeded.
    virtual bool IsAvailable() const;
    // The player's world has a score of 0 or more.
    virtual bool IsStarted() const;
    // The saved rating at that index; 0 is the player's world.
    virtual RatingData GetWorldData(int index) const;
    // The points needed to leave that status; 0 for a status without a ceiling.
    virtual int GetStatusCeil(int status) const;
    // The relative rating plus the ceilings of all lower statuses.
    virtual int GetAbsoluteRating(int status, int relativeRating) const;
    // A copy of the saved ratings, status descending, then score descending.
    virtual std::vector<RatingData> GetSortedData() const;
    // Adds the points to the player's world (raising statuses), stamps the promotion time and saves.
    virtual void ApplyPromo(int score);
    // Whether the promotion task is due: once per period turning at 21:00.
    virtual bool NeedShowPromoTask() const;
    // More than a rating interval has passed since the last promotion.
    virtual bool NeedWarnAboutRatingRegress() const;

    // position: 1-based place of "Dideredor" in the sorted table (0 when absent); data: index 0.
    void GetPlayerData(int& position, RatingData& data) const;
    // Moves the world's points by value through the ceilings; the top status keeps any surplus,
    // the bottom one never goes below 0 points.
    void ChangeRating(int value, int worldIndex);
    // One random move of another world, drawn from the logic stream.
    void Promote(int worldIndex, int ceil);
    bool NeedRatingRegress() const;
    bool NeedRatingsUpdate() const;
    // Every saved record takes the default score and status of its id; saves.
    void ResetRatings();
    // Writes the record as JSON into the saved activities state and requests a save of Events.
    void ApplyChangesAndSave();
    // Queues the rating-drop cut-scene once, when the promo task is due.
    void RatingRegressTutorial(JournalData& data);
    // Reads the saved state again (a missing or unreadable text starts from the defaults).
    void Load();
    // One run of the routine: nothing while loading, before the content or the start-up is
    // ready, during an important action or while a window is active.
    void Tick();

    const JournalData& Data() const { return _data; }
    JournalData& Data() { return _data; }
    const std::vector<RatingData>& DefaultRatings() const { return _defaultRatings; }

    platform::TimeSpan _ratingUpdateInterval = platform::TimeSpan::FromHours(24);
    int _ratingHoldIntervalsCount = 2;

private:
    // Reloads when the shared TrackableConfig was replaced since the last load.
    void FollowSavedState();

    std::vector<RatingData> _defaultRatings;
    std::vector<int> _ceils;
    JournalData _data;
    std::vector<std::pair<std::string, int>> _worldsMap;  // id -> index in the defaults
    const void* _loadedFrom = nullptr;
    platform::Coroutine _routine;
    mutable bool _loggedMissingCeil = false;
};

// One rating update of the journal's record: regressions of the own world, then the other
// worlds' daily moves; saves when anything changed.
class RatingsUpdate {
public:
    explicit RatingsUpdate(Journal& journal) : _journal(journal) {}
    // True when anything changed.
    bool Run(JournalData& data);

private:
    Journal& _journal;
};

}  // namespace game
