#pragma once
// The notebook's card collection as saved: every card with its four parts, kept as the JSON text
// of CardSaveData in the player data's string value "CardsCollection". Fields are written under
// their own names in declaration order, enumerations as numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/resources/CardPartPosition.h"
#include "platform/json/Record.h"

namespace game {

struct CardPart {
    CardPartPosition pos = CardPartPosition::UpperLeft;
    bool collected = false;

    CardPart() = default;
    CardPart(CardPartPosition position, bool isCollected) : pos(position), collected(isCollected) {}
    friend bool operator==(const CardPart&, const CardPart&) = default;
    PLAT_RECORD(CardPart, F(pos), F(collected))
};

struct CardSave {
    int32_t id = 0;
    bool IsComplete = false;   // all four parts found
    bool IsCollected = false;  // the card's reward was taken
    std::vector<CardPart> Parts;

    // Four parts, UpperLeft, UpperRight, LowerLeft, LowerRight, none collected.
    CardSave();
    CardSave(bool isComplete, bool isCollected, std::vector<CardPart> parts);
    friend bool operator==(const CardSave&, const CardSave&) = default;
    PLAT_RECORD(CardSave, F(id), F(IsComplete), F(IsCollected), F(Parts))
};

// Why a stored collection could not be read; the stored text is then left as it is.
struct CardSaveDataError {
    std::string message;
};

struct CardSaveDataRead;

struct CardSaveData {
    std::vector<CardSave> cards;

    CardSaveData() = default;
    // `count` new cards with ids 0 to count - 1.
    explicit CardSaveData(int32_t count);
    friend bool operator==(const CardSaveData&, const CardSaveData&) = default;

    // The collection read from a stored text, or the error (neither for an empty text, which
    // holds no collection yet). Values of the wrong kind keep their defaults and are listed.
    static CardSaveDataRead FromJson(std::string_view json);
    std::string ToJson() const;

    PLAT_RECORD(CardSaveData, F(cards))
};

struct CardSaveDataRead {
    std::optional<CardSaveData> data;
    std::optional<CardSaveDataError> error;
    // Values passed over because they are of the wrong kind, as "cards[0].IsComplete: ...".
    std::vector<std::string> wrongKinds;
};

inline constexpr const char* CardsCollectionKey = "CardsCollection";

}  // namespace game
