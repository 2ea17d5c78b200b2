/*
 * Builds new card collections and converts them to and from JSON, turning a platform exception
 * during reading into an error value in the result.
 */
#include "core/resources/CardSaveData.h"

#include <utility>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"

namespace game {

CardSave::CardSave()
    : Parts{{CardPartPosition::UpperLeft, false},
            {CardPartPosition::UpperRight, false},
            {CardPartPosition::LowerLeft, false},
            {CardPartPosition::LowerRight, false}} {}

CardSave::CardSave(bool isComplete, bool isCollected, std::vector<CardPart> parts)
    : IsComplete(isComplete), IsCollected(isCollected), Parts(std::move(parts)) {}

CardSaveData::CardSaveData(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        cards.emplace_back();
        // Ids equal positions: a count of 3 gives 0, 1 and 2, and a zero or negative count gives
        // no cards.
        cards.back().id = i;
    }
}

CardSaveDataRead CardSaveData::FromJson(std::string_view json) {
    CardSaveDataRead result;
    try {
        // A fresh record: the default constructor's cards are none, so missing keys stay empty.
        result.data = platform::JsonUtility::FromJson<CardSaveData>(json, result.wrongKinds);
    } catch (const platform::Exception& e) {
        result.data.reset();
        // Reading may have listed some wrong kinds before it failed; clearing them leaves the
        // error alone in the result.
        result.wrongKinds.clear();
        result.error = CardSaveDataError{std::string("The saved card collection cannot be read: ") + e.what()};
    }
    return result;
}

std::string CardSaveData::ToJson() const { return platform::JsonUtility::ToJson(*this); }

}  // namespace game
