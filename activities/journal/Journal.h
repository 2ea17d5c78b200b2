#pragma once
// The world-ratings journal as its screens see it: the player's world "Dideredor" (index 0 of the
// saved ratings) against the other worlds, each with a reputation status and points within it.
// Screens reach the one journal through SharedInstance(); whoever owns the journal puts it there
// and takes it away again (tests put a recording fake).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/EnumInfo.h"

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
};

class Journal {
public:
    static constexpr const char* PlayerWorldId = "Dideredor";
    static constexpr ReputationStatus LastStatus = ReputationStatus::OtherworldDiamond;

    virtual ~Journal() = default;

    // None while no journal is in place.
    static Journal* SharedInstance();
    static void set_SharedInstance(Journal* value);

    // Once the journal's unlocking quest has succeeded.
    virtual bool IsAvailable() const = 0;
    // The player's world has a score of 0 or more.
    virtual bool IsStarted() const = 0;
    // The saved rating at that index; 0 is the player's world.
    virtual RatingData GetWorldData(int index) const = 0;
    // The points needed to leave that status.
    virtual int GetStatusCeil(int status) const = 0;
    // The relative rating plus the ceilings of all lower statuses.
    virtual int GetAbsoluteRating(int status, int relativeRating) const = 0;
    // A copy of the saved ratings, status descending, then score descending.
    virtual std::vector<RatingData> GetSortedData() const = 0;
    // Adds the points to the player's world (raising statuses), stamps the promotion time and saves.
    virtual void ApplyPromo(int score) = 0;
    // Whether the promotion task is due.
    virtual bool NeedShowPromoTask() const = 0;
    // More than a rating interval has passed since the last promotion.
    virtual bool NeedWarnAboutRatingRegress() const = 0;
};

}  // namespace game
