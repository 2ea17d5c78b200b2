#pragma once
// What a quest demands before it can be finished, and the text form that the dialogue database,
// the quest entity and the injury quests store it in: the resource count, then type, id and
// value of each resource, the building id, the building state and the word "Custom", joined by
// "/". The record itself is the entity model's (QuestConditions); these are its operations.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/data/Resource.h"
#include "core/meta/MetaDataTypes.h"

namespace game {

// Same building id (exact) and same state.
bool operator==(const QuestBuildingCondition& a, const QuestBuildingCondition& b);

namespace Meta::Quests {

// The marker that tells the current text form from the older binary one.
inline constexpr std::string_view CustomMarker = "Custom";

// No building demanded: empty id, Destroyed.
QuestBuildingCondition DefaultBuildingCondition();
// No building and no resources.
QuestConditions DefaultConditions();

// The id's hash times 397, exclusive-or the state; the state alone for an empty id.
int32_t GetHashCode(const QuestBuildingCondition& condition);
// Same building condition and the same resources (type, id, value) in the same order.
bool Equals(const QuestConditions& a, const QuestConditions& b);

bool HasBuildingCondition(const QuestConditions& conditions);
bool ContainType(const QuestConditions& conditions, ResourceType resourceType);
// A copy; the resource list is a value here, so the copy owns its own list.
QuestConditions Clone(const QuestConditions& conditions);

// The text form; values in invariant number text so any device reads them back.
std::string Serialize(const QuestConditions& conditions);

// Reads the text form. Malformed text, or text in the older binary form (which is no longer
// read), logs an error and leaves `result` as DefaultConditions(); false then. An empty text is
// no condition: true, DefaultConditions(), nothing logged. `where` names the text in the log.
bool TryDeserialize(std::string_view text, QuestConditions& result, std::string_view where = {});
// As TryDeserialize, giving DefaultConditions() for text that does not read.
QuestConditions Deserialize(std::string_view text, std::string_view where = {});

}  // namespace Meta::Quests

}  // namespace game
