/*
 * Draws a plan of gift names by moves-left count and takes names out of it on request.
 * SetDifficulty and UpdateBonuses both plan through PrepareBonusGifts, which reads the attempt
 * from the current session, so the attempt must be set there first. TryGetBonus tests the stored
 * settings against the session, then serves the design's current movesCount.
 */
#include "match3/rules/M3DifficultyTweaker.h"

#include <algorithm>

#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/session/SessionInfo.h"
#include "board/session/LevelRule.h"

namespace game {

namespace {

// A negative limit keeps nothing rather than looping on a size that is never below it.
void TrimTo(std::vector<std::string>& list, int32_t limit) {
    const size_t keep = static_cast<size_t>(std::max(limit, 0));
    if (list.size() > keep) list.resize(keep);
}

}  // namespace

SessionInfo* M3DifficultyTweaker::Session() const { return _rule ? _rule->Current() : nullptr; }

void M3DifficultyTweaker::SetDifficulty(const DifficultyTweakData& data) {
    _data = data;
    PrepareBonusGifts(_data->BonusGifts);
}

void M3DifficultyTweaker::UpdateBonuses() {
    if (_data) PrepareBonusGifts(_data->BonusGifts);
}

// Rules with the same MovesLeft share one entry. Two rules due at 5 moves that keep 3 and 2 names
// put five there, and an overall MaxSpawnCount of 3 then leaves three.
void M3DifficultyTweaker::PrepareBonusGifts(const std::vector<BonusGiftData>& bonuses) {
    SessionInfo* session = Session();
    const int32_t attempt = session ? session->Attempt : 0;
    for (const BonusGiftData& gift : bonuses) {
        // With the default of 5, attempts up to 5 skip the rule and attempt 6 is the first to
        // draw.
        if (gift.AttemptsBeforeActivation >= attempt) continue;
        std::vector<std::string> names;
        for (const ElementProbabilityData& candidate : gift.Bonuses)
            for (int32_t i = 0; i < candidate.Count; ++i)
                if (ConsequentRandom::Value() <= candidate.Probability) names.push_back(candidate.Name);
        // Shuffled before trimming, so that the cut does not favour the candidates listed first.
        ConsequentRandom::Shuffle(names);
        TrimTo(names, gift.MaxSpawnCount);
        std::vector<std::string>& entry = BonusGiftsMap[gift.MovesLeft];
        entry.insert(entry.end(), names.begin(), names.end());
    }
    for (auto& pair : BonusGiftsMap) {
        ConsequentRandom::Shuffle(pair.Value);
        TrimTo(pair.Value, _data ? _data->MaxSpawnCount : 0);
    }
}

std::optional<ItemData> M3DifficultyTweaker::TryGetBonus() {
    if (!_data) return std::nullopt;
    SessionInfo* session = Session();
    if (!session || !session->Design) return std::nullopt;
    if (session->LevelNumber < _data->StartingLevelNumber) return std::nullopt;
    if (_data->OnlyOddAttempts && session->Attempt % 2 == 0) return std::nullopt;
    if (BonusGiftsMap.Empty()) return std::nullopt;
    const int32_t movesLeft = session->Design->movesCount;
    std::vector<std::string>* entry = BonusGiftsMap.Find(movesLeft);
    if (!entry) return std::nullopt;
    // A list that was used up, or planned without names, is dropped at the next request.
    if (entry->empty()) {
        BonusGiftsMap.Remove(movesLeft);
        return std::nullopt;
    }
    ItemData gift(std::move(entry->back()), ItemColor::Unknown);
    entry->pop_back();
    return gift;
}

void M3DifficultyTweaker::OnKill() {
    _data.reset();
    BonusGiftsMap.Clear();
}

}  // namespace game
