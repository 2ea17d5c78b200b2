#pragma once
// The sample location's ratings journal: the player's world "Dideredor" against three other
// worlds, held in memory for the whole run. Promotions carry points up through the statuses; the
// promotion task is due, with the rating-drop warning, until the first promotion of the run (the
// sample has never promoted before it starts).

#include <vector>

#include "activities/journal/Journal.h"

namespace game {
class InMemoryTermTable;
}  // namespace game

namespace game::samples {

// The three other worlds of the sample table, after the player's own at index 0.
inline constexpr const char* SampleWorldLumenvale = "Lumenvale";
inline constexpr const char* SampleWorldBrassport = "Brassport";
inline constexpr const char* SampleWorldMirewick = "Mirewick";

// The activity's own journal over the sample table: it rates and sorts the worlds as the game
// does, held in memory instead of the saved state.
class SampleJournal final : public Journal {
public:
    // Starts with the sample table.
    SampleJournal();

    // The sample table again, as before any promotion.
    void Reset();
    // The default table: the player's world first.
    static std::vector<RatingData> SampleRatings();
    // The points needed to leave each status, by status index.
    static const std::vector<int>& SampleCeils();

    bool IsAvailable() const override { return true; }
    // The points go to the player's world; nothing is saved.
    void ApplyPromo(int score) override;
    bool NeedShowPromoTask() const override;
    bool NeedWarnAboutRatingRegress() const override;

private:
    bool _promotedThisRun = false;
};

// Puts the run's one sample journal in place as the shared journal (again after a runtime
// reset, with the points it has gathered so far) and returns it.
SampleJournal& InstallSampleJournal();

// The worlds' names, every status's name and the promotion tab's labels.
void AddSampleJournalTerms(InMemoryTermTable& terms);

}  // namespace game::samples
