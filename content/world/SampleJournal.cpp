/*
 * Fills the term table with the journal's texts: a name for each status and world, and the lines
 * of the promotion tab. Keys for statuses and worlds are put together from a fixed prefix and an
 * ID, so they follow the enumeration and the world constants.
 */
#include "content/world/SampleJournal.h"

#include <iterator>
#include <string>

#include "activities/journal/Journal.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/EnumInfo.h"

namespace game::samples {

namespace {

// The highest status number, which serves as the loop's last index and not as a count.
constexpr int LastStatusIndex = static_cast<int>(Journal::LastStatus);

}  // namespace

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
    // Stops the build when a status is added without a name: 21 names need a last index of 20.
    static_assert(std::size(StatusNames) == LastStatusIndex + 1);
    // The enumerator's name ends the key and its number picks the text, so the names above must
    // keep the enumeration's order.
    for (int status = 0; status <= LastStatusIndex; ++status)
        terms.Set(std::string("gui/journal_status_") +
                      std::string(platform::EnumInfo<ReputationStatus>::ToString(static_cast<ReputationStatus>(status))),
                  StatusNames[status]);

    terms.Set(std::string("gui/journal_world_") + Journal::PlayerWorldId, "Dideredor");
    terms.Set(std::string("gui/journal_world_") + SampleWorldLumenvale, "Lumenvale");
    terms.Set(std::string("gui/journal_world_") + SampleWorldBrassport, "Brassport");
    terms.Set(std::string("gui/journal_world_") + SampleWorldMirewick, "Mirewick");

    // Words between percent signs are slots for values, so a translation has to keep them
    // unchanged.
    terms.Set("gui/journal_current_status", "Status: %status%");
    terms.Set("gui/journal_promo_nextstatus", "%value% points to %next%");
    terms.Set("gui/journal_promo_maxstatus_description", "Your world is the finest of all!");
    terms.Set("gui/journal_promo_slider_value", "+%val%");
    terms.Set("gui/journal_promo_purchase_button", "%val%");
    terms.Set("merge/energy_offer_button_free", "Free");
}

}  // namespace game::samples
