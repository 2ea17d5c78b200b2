#pragma once
// Reading the stored card collection for the notebook: what the store holds, mended so that the
// rest of the game can index it by card id and part position without checking again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/resources/CardSaveData.h"

namespace game {

class PlayerDataContext;

struct CardsCollectionLoad {
    CardSaveData data;
    // Nothing readable was stored (empty or unreadable text): `data` is a new record.
    bool fresh = false;
    // The stored text did not read, or held values of the wrong kind that reading passed over; it
    // should be kept aside before the record overwrites it.
    bool unreadable = false;
    // Cards were appended up to the configured count.
    bool appended = false;
    // What was wrong with the stored text, one line each, for the log.
    std::vector<std::string> problems;
    // How many of `problems` the record no longer has once mended (the rest name cards whose id
    // is not their index, kept as they are).
    size_t mended = 0;
};

namespace CardsCollectionStore {

// Where an unreadable stored collection is kept, so that a fresh record does not lose it.
inline constexpr const char* BackupKey = "CardsCollectionBackup";

// The record in `text` for `count` configured cards. Empty or unreadable text gives a new record
// of `count` cards; a shorter record gets the missing cards appended with ids equal to their
// index. Values of the wrong kind keep their defaults and mark the text unreadable, while what
// was read is kept. Every card's parts are put in four slots ordered by position, keeping their
// found flags: a missing part is added, a second part at one position and a part at no position
// are dropped. Cards whose id is not their index are kept. Each problem is listed in `problems`.
CardsCollectionLoad Parse(std::string_view text, int32_t count);

// Reads "CardsCollection" through Parse, logs each problem, and keeps unreadable text under
// BackupKey before anything overwrites it.
CardsCollectionLoad Load(PlayerDataContext& playerData, int32_t count);

// The card at index `cardId` when its id is `cardId` too; none (logged with `what`) otherwise.
CardSave* FindCard(CardSaveData& data, int32_t cardId, std::string_view what);

// Whether no card's reward is still waiting (true for a record without cards).
bool AllCollected(const CardSaveData& data);

}  // namespace CardsCollectionStore

}  // namespace game
