/*
 * Turns the stored card text into a record that can be indexed by part position and, where ids
 * match, by card id. Load fetches the text and hands it to Parse, which reads it, notes odd ids,
 * mends each card's parts and then appends missing cards. Parse touches no storage and logs
 * nothing; its flags and problem lines tell Load what to back up and report. The mended record is
 * only returned, not written back here. FindCard and AllCollected then work on that record.
 */
#include "world_ui/notebook/CardsCollectionStore.h"

#include <utility>

#include "core/contexts/PlayerDataContext.h"
#include "platform/base/EnumInfo.h"
#include "platform/log/Log.h"

namespace game {

namespace CardsCollectionStore {

namespace {

// Guards the slot index in MendParts: a value outside this range would index past the four-element
// arrays there.
bool IsPosition(CardPartPosition pos) {
    const auto value = static_cast<int32_t>(pos);
    return value >= static_cast<int32_t>(CardPartPosition::UpperLeft) &&
           value <= static_cast<int32_t>(CardPartPosition::LowerRight);
}

// Only reports. These lines are not added to `mended`, because the mismatched cards stay in the
// record.
void CheckIds(const CardSaveData& data, std::vector<std::string>& problems) {
    const auto size = static_cast<int32_t>(data.cards.size());
    for (int32_t i = 0; i < size; ++i) {
        const CardSave& card = data.cards[static_cast<size_t>(i)];
        if (card.id != i)
            problems.push_back("The saved card at index " + std::to_string(i) + " has the id " + std::to_string(card.id) +
                               "; no reward or page reaches it by that id.");
    }
}

// Puts the card's parts in the four slots of their positions, so that a part is found at the
// index of its position; a missing part is added as not found. Returns how many problems it added.
size_t MendParts(CardSave& card, std::vector<std::string>& problems) {
    const size_t before = problems.size();
    const std::string name = "The saved card " + std::to_string(card.id);
    // Starts with default parts, so a slot no saved part fills is already the "not found" entry.
    CardSave mended;
    bool placed[4] = {false, false, false, false};
    bool reordered = false;
    size_t last = 0;
    for (size_t p = 0; p < card.Parts.size(); ++p) {
        const CardPart& part = card.Parts[p];
        if (!IsPosition(part.pos)) {
            problems.push_back(name + " has a part at the unknown position " +
                               std::to_string(static_cast<int32_t>(part.pos)) + "; it is dropped.");
            continue;
        }
        const auto slot = static_cast<size_t>(part.pos);
        if (placed[slot]) {
            // A part the player found stays found, whichever copy says so.
            problems.push_back(name + " has two parts at the position " + std::to_string(slot) +
                               "; the second is dropped.");
            // Merging with "or" makes the order of the copies irrelevant: false then true, or true
            // then false, both end as found.
            mended.Parts[slot].collected = mended.Parts[slot].collected || part.collected;
            continue;
        }
        // Gaps do not count as disorder: positions 0, 2, 3 pass, while 2, 0 sets the flag because
        // 0 < 2. Dropped parts never reach this check.
        if (slot < last) reordered = true;
        last = slot;
        placed[slot] = true;
        mended.Parts[slot].collected = part.collected;
    }
    if (reordered) problems.push_back(name + "'s parts are out of order; they are put in order.");
    int32_t missing = 0;
    for (bool found : placed)
        if (!found) ++missing;
    if (missing > 0)
        problems.push_back(name + " lacks " + std::to_string(missing) + " of its four parts; they are added as not found.");
    // Replaces the parts alone; the card's id and its IsCollected flag stay as read.
    card.Parts = std::move(mended.Parts);
    return problems.size() - before;
}

}  // namespace

CardsCollectionLoad Parse(std::string_view text, int32_t count) {
    if (count < 0) count = 0;
    CardsCollectionLoad load;
    CardSaveDataRead read = CardSaveData::FromJson(text);
    if (read.error) {
        load.unreadable = true;
        load.problems.push_back(read.error->message);
        ++load.mended;
    }
    // Empty text comes here without an error, so it is fresh but not unreadable, and Load makes no
    // backup of it.
    if (!read.data) {
        load.fresh = true;
        load.data = CardSaveData(count);
        return load;
    }
    // What was read is kept, but the text itself must be kept too before the record overwrites it:
    // the values passed over may be progress.
    if (!read.wrongKinds.empty()) {
        load.unreadable = true;
        for (const std::string& wrong : read.wrongKinds)
            load.problems.push_back("The saved card collection holds a value of the wrong kind (" + wrong +
                                    "); the default is kept.");
        load.mended += read.wrongKinds.size();
    }
    load.data = std::move(*read.data);
    CheckIds(load.data, load.problems);
    for (CardSave& card : load.data.cards) load.mended += MendParts(card, load.problems);
    // With 3 stored and `count` 5, cards with ids 3 and 4 are added. A record longer than `count`
    // keeps its extra cards.
    const auto stored = static_cast<int32_t>(load.data.cards.size());
    if (stored < count) {
        load.problems.push_back("The saved card collection has " + std::to_string(stored) + " cards of " +
                                std::to_string(count) + "; the missing ones are added.");
        for (int32_t i = stored; i < count; ++i) {
            load.data.cards.emplace_back();
            load.data.cards.back().id = i;
        }
        load.appended = true;
        ++load.mended;
    }
    return load;
}

CardsCollectionLoad Load(PlayerDataContext& playerData, int32_t count) {
    const std::string text = playerData.GetStringValue(CardsCollectionKey, "");
    CardsCollectionLoad load = Parse(text, count);
    if (load.unreadable) {
        playerData.SetStringValue(BackupKey, text);
        platform::Debug::LogError(std::string("The saved card collection is kept under \"") + BackupKey + "\" and " +
                                  (load.fresh ? "a new one is started." : "what could be read of it goes on."));
    }
    for (const std::string& problem : load.problems) platform::Debug::LogError(problem);
    return load;
}

// Both index and id must match: if index 3 holds id 5, asking for 3 gives null, and asking for 5
// looks only at index 5. The pointer refers into `data.cards`, so don't hold it across changes to
// that list.
CardSave* FindCard(CardSaveData& data, int32_t cardId, std::string_view what) {
    if (cardId >= 0 && cardId < static_cast<int32_t>(data.cards.size())) {
        CardSave& card = data.cards[static_cast<size_t>(cardId)];
        if (card.id == cardId) return &card;
    }
    platform::Debug::LogError(std::string(what) + ": no card " + std::to_string(cardId) + " in the collection; ignored.");
    return nullptr;
}

bool AllCollected(const CardSaveData& data) {
    for (const CardSave& card : data.cards)
        if (!card.IsCollected) return false;
    return true;
}

}  // namespace CardsCollectionStore

}  // namespace game
