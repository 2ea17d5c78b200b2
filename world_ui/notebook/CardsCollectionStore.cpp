#include "world_ui/notebook/CardsCollectionStore.h"

#include <utility>

#include "core/contexts/PlayerDataContext.h"
#include "platform/base/EnumInfo.h"
#include "platform/log/Log.h"

namespace game {

namespace CardsCollectionStore {

namespace {

bool IsPosition(CardPartPosition pos) {
    const auto value = static_cast<int32_t>(pos);
    return value >= static_cast<int32_t>(CardPartPosition::UpperLeft) &&
           value <= static_cast<int32_t>(CardPartPosition::LowerRight);
}

void CheckCards(const CardSaveData& data, std::vector<std::string>& problems) {
    const auto size = static_cast<int32_t>(data.cards.size());
    for (int32_t i = 0; i < size; ++i) {
        const CardSave& card = data.cards[static_cast<size_t>(i)];
        if (card.id != i)
            problems.push_back("The saved card at index " + std::to_string(i) + " has the id " + std::to_string(card.id) +
                               "; no reward or page reaches it by that id.");
        for (size_t p = 0; p < card.Parts.size(); ++p) {
            const CardPart& part = card.Parts[p];
            if (!IsPosition(part.pos))
                problems.push_back("The saved card " + std::to_string(card.id) + " has a part at the unknown position " +
                                   std::to_string(static_cast<int32_t>(part.pos)) + "; it is ignored.");
        }
    }
}

}  // namespace

CardsCollectionLoad Parse(std::string_view text, int32_t count) {
    if (count < 0) count = 0;
    CardsCollectionLoad load;
    CardSaveDataRead read = CardSaveData::FromJson(text);
    if (read.error) {
        load.unreadable = true;
        load.problems.push_back(read.error->message);
    }
    if (!read.data) {
        load.fresh = true;
        load.data = CardSaveData(count);
        return load;
    }
    load.data = std::move(*read.data);
    CheckCards(load.data, load.problems);
    const auto stored = static_cast<int32_t>(load.data.cards.size());
    if (stored < count) {
        load.problems.push_back("The saved card collection has " + std::to_string(stored) + " cards of " +
                                std::to_string(count) + "; the missing ones are added.");
        for (int32_t i = stored; i < count; ++i) {
            load.data.cards.emplace_back();
            load.data.cards.back().id = i;
        }
        load.appended = true;
    }
    return load;
}

CardsCollectionLoad Load(PlayerDataContext& playerData, int32_t count) {
    const std::string text = playerData.GetStringValue(CardsCollectionKey, "");
    CardsCollectionLoad load = Parse(text, count);
    if (load.unreadable) {
        playerData.SetStringValue(BackupKey, text);
        platform::Debug::LogError(std::string("The saved card collection is kept under \"") + BackupKey +
                                  "\" and a new one is started.");
    }
    for (const std::string& problem : load.problems) platform::Debug::LogError(problem);
    return load;
}

CardSave* FindCard(CardSaveData& data, int32_t cardId, std::string_view what) {
    if (cardId >= 0 && cardId < static_cast<int32_t>(data.cards.size())) {
        CardSave& card = data.cards[static_cast<size_t>(cardId)];
        if (card.id == cardId) return &card;
    }
    platform::Debug::LogError(std::string(what) + ": no card " + std::to_string(cardId) + " in the collection; ignored.");
    return nullptr;
}

bool AllCollected(const CardSaveData& data) {
    if (data.cards.empty()) return false;
    for (const CardSave& card : data.cards)
        if (!card.IsCollected) return false;
    return true;
}

}  // namespace CardsCollectionStore

}  // namespace game
