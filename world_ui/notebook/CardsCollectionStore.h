#pragma once
// Reading the stored card collection for the notebook: what the store holds, mended so that the
// rest of the game can index it by card id and part position without checking again.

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
    // The stored text did not read; it should be kept aside before the record overwrites it.
    bool unreadable = false;
    // Cards were appended up to the configured count.
    bool appended = false;
    // What was wrong with the stored text, one line each, for the log.
    std::vector<std::string> problems;
};

namespace CardsCollectionStore {

// Where an unreadable stored collection is kept, so that a fresh record does not lose it.
inline constexpr const char* BackupKey = "CardsCollectionBackup";

// The record in `text` for `count` configured cards. Empty or unreadable text gives a new record
// of `count` cards; a shorter record gets the missing cards appended with ids equal to their
// index. Cards and parts that no id or position can reach are kept, and listed in `problems`.
CardsCollectionLoad Parse(std::string_view text, int32_t count);

// Reads "CardsCollection" through Parse, logs each problem, and keeps unreadable text under
// BackupKey before anything overwrites it.
CardsCollectionLoad Load(PlayerDataContext& playerData, int32_t count);

// The card at index `cardId` when its id is `cardId` too; none (logged with `what`) otherwise.
CardSave* FindCard(CardSaveData& data, int32_t cardId, std::string_view what);

// Whether there is a card and no card's reward is still waiting.
bool AllCollected(const CardSaveData& data);

}  // namespace CardsCollectionStore

}  // namespace game
