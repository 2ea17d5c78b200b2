#pragma once
// A scripted ratings journal: the ratings, ceilings and answers are set by the test; promotions
// are recorded and applied with the journal's own rule (points carried up through the statuses,
// the last status keeping any surplus). Puts itself in place while it lives.

#include <algorithm>
#include <vector>

#include "activities/journal/Journal.h"

namespace testkit {

class FakeJournal final : public game::Journal {
public:
    // Index 0 is the player's world.
    std::vector<game::RatingData> ratings{{game::Journal::PlayerWorldId, -1, game::ReputationStatus::Ruines}};
    // By status index; a status past the list has a ceiling of 0.
    std::vector<int> ceils = std::vector<int>(21, 100);
    bool available = true;
    bool promoTaskDue = false;
    bool regressWarning = false;
    // Every ApplyPromo's points, in order.
    std::vector<int> promos;

    FakeJournal() { game::Journal::set_SharedInstance(this); }
    ~FakeJournal() override {
        if (game::Journal::SharedInstance() == this) game::Journal::set_SharedInstance(nullptr);
    }
    FakeJournal(const FakeJournal&) = delete;
    FakeJournal& operator=(const FakeJournal&) = delete;

    bool IsAvailable() const override { return available; }
    bool IsStarted() const override { return !ratings.empty() && ratings[0].Score >= 0; }
    game::RatingData GetWorldData(int index) const override {
        return index >= 0 && index < static_cast<int>(ratings.size()) ? ratings[index] : game::RatingData{};
    }
    int GetStatusCeil(int status) const override {
        return status >= 0 && status < static_cast<int>(ceils.size()) ? ceils[status] : 0;
    }
    int GetAbsoluteRating(int status, int relativeRating) const override {
        int total = relativeRating;
        for (int s = 0; s < status; ++s) total += GetStatusCeil(s);
        return total;
    }
    std::vector<game::RatingData> GetSortedData() const override {
        std::vector<game::RatingData> sorted = ratings;
        std::stable_sort(sorted.begin(), sorted.end(), [](const game::RatingData& a, const game::RatingData& b) {
            if (a.Status != b.Status) return a.Status > b.Status;
            return a.Score > b.Score;
        });
        return sorted;
    }
    void ApplyPromo(int score) override {
        promos.push_back(score);
        if (ratings.empty() || score < 1) return;
        game::RatingData& own = ratings[0];
        own.Score += score;
        while (own.Score >= GetStatusCeil(static_cast<int>(own.Status)) && own.Status != LastStatus) {
            own.Score -= GetStatusCeil(static_cast<int>(own.Status));
            own.Status = static_cast<game::ReputationStatus>(static_cast<int>(own.Status) + 1);
        }
    }
    bool NeedShowPromoTask() const override { return promoTaskDue; }
    bool NeedWarnAboutRatingRegress() const override { return regressWarning; }
};

}  // namespace testkit
