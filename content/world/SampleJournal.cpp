#include "content/world/SampleJournal.h"

#include <iterator>
#include <string>

#include "core/localization/LocalizationHelper.h"
#include "platform/base/EnumInfo.h"

namespace game::samples {

namespace {

constexpr int LastStatusIndex = static_cast<int>(Journal::LastStatus);

// Each status asks ten points more than the one below it.
std::vector<int> BuildCeils() {
    std::vector<int> ceils;
    for (int status = 0; status <= LastStatusIndex; ++status) ceils.push_back(20 + 10 * status);
    return ceils;
}

}  // namespace

SampleJournal::SampleJournal() : Journal(SampleRatings(), SampleCeils()) { Reset(); }

void SampleJournal::Reset() {
    Data() = JournalData{};
    Data().Ratings = DefaultRatings();
    _promotedThisRun = false;
}

std::vector<RatingData> SampleJournal::SampleRatings() {
    // The player's world sits ten points below its next status, behind a world of the same status
    // with more points, so that a promotion of ten points moves it up a place in the table.
    return {
        {PlayerWorldId, 110, ReputationStatus::AdvancedSandbox},
        {SampleWorldLumenvale, 30, ReputationStatus::EntertainmentCorner},
        {SampleWorldBrassport, 115, ReputationStatus::AdvancedSandbox},
        {SampleWorldMirewick, 60, ReputationStatus::BoringPlace},
    };
}

const std::vector<int>& SampleJournal::SampleCeils() {
    static const std::vector<int> ceils = BuildCeils();
    return ceils;
}

void SampleJournal::ApplyPromo(int score) {
    ChangeRating(score, 0);
    _promotedThisRun = true;
}

bool SampleJournal::NeedShowPromoTask() const {
    if (!IsStarted()) return false;
    return NeedWarnAboutRatingRegress();
}

bool SampleJournal::NeedWarnAboutRatingRegress() const { return !_promotedThisRun; }

SampleJournal& InstallSampleJournal() {
    // Lives for the process: the journal's screens keep asking for it across scene changes.
    static SampleJournal* const journal = new SampleJournal();
    Journal::set_SharedInstance(journal);
    return *journal;
}

void AddSampleJournalTerms(InMemoryTermTable& terms) {
    static constexpr const char* StatusNames[] = {
        "Ruins",
        "Abandoned park",
        "Rusty splendour",
        "Chaotic carcass",
        "Wasteland",
        "Anti-rating winner",
        "A reason for nostalgia",
        "Creaky splendour",
        "A boring place",
        "Illusory success",
        "Advanced sandbox",
        "Playground",
        "Entertainment corner",
        "Family holiday spot",
        "A reason for pride",
        "Promising start-up",
        "A step to big business",
        "Role model",
        "Luxury amusement park",
        "First among equals",
        "Otherworld diamond",
    };
    static_assert(std::size(StatusNames) == LastStatusIndex + 1);
    for (int status = 0; status <= LastStatusIndex; ++status)
        terms.Set(std::string("gui/journal_status_") +
                      std::string(platform::EnumInfo<ReputationStatus>::ToString(static_cast<ReputationStatus>(status))),
                  StatusNames[status]);

    terms.Set(std::string("gui/journal_world_") + Journal::PlayerWorldId, "Dideredor");
    terms.Set(std::string("gui/journal_world_") + SampleWorldLumenvale, "Lumenvale");
    terms.Set(std::string("gui/journal_world_") + SampleWorldBrassport, "Brassport");
    terms.Set(std::string("gui/journal_world_") + SampleWorldMirewick, "Mirewick");

    terms.Set("gui/journal_current_status", "Status: %status%");
    terms.Set("gui/journal_promo_nextstatus", "%value% points to %next%");
    terms.Set("gui/journal_promo_maxstatus_description", "Your world is the finest of all!");
    terms.Set("gui/journal_promo_slider_value", "+%val%");
    terms.Set("gui/journal_promo_purchase_button", "%val%");
    terms.Set("merge/energy_offer_button_free", "Free");
}

}  // namespace game::samples
