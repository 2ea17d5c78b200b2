/*
 * Converts quest conditions to and from a "/"-separated text and compares them. Serialize writes
 * the resource count, three elements per resource, the building id and state, and a closing
 * marker; TryDeserialize walks the same positions. The value from DefaultConditions stands for "no
 * condition": reading starts from it, every failure returns to it through Fail, and
 * HasBuildingCondition compares with its building part. Deserialize is the variant for callers
 * that need no success flag.
 */
#include "services/config/QuestConditions.h"

#include <cmath>
#include <functional>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/log/Log.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"

namespace game {

bool operator==(const QuestBuildingCondition& a, const QuestBuildingCondition& b) {
    return a.buildingId == b.buildingId && a.buildingState == b.buildingState;
}

namespace Meta::Quests {

namespace {

constexpr char Separator = '/';

// Only declared values: a number outside the enumeration names nothing the game can grant.
template <class E>
bool TryParseDeclared(std::string_view text, E& out) {
    // TryParse alone is not enough, since a parsed number may match no declared member; IsDefined
    // rejects it.
    return platform::EnumInfo<E>::TryParse(text, out) && platform::EnumInfo<E>::IsDefined(out);
}

// Returns false in every case so that TryDeserialize can report, reset the result and leave in one
// statement.
bool Fail(std::string_view text, std::string_view where, const std::string& why, QuestConditions& result) {
    result = DefaultConditions();
    std::string message = "Quest condition";
    if (!where.empty()) message += " of " + std::string(where);
    message += " \"" + std::string(text) + "\" cannot be read (" + why + "); the quest has no condition.";
    platform::Debug::LogError(message);
    return false;
}

}  // namespace

// An empty id with state Destroyed means "no building condition". Changing this pair changes what
// HasBuildingCondition reports and what empty text reads as.
QuestBuildingCondition DefaultBuildingCondition() {
    QuestBuildingCondition condition;
    condition.buildingState = BuildingState::Destroyed;
    return condition;
}

QuestConditions DefaultConditions() {
    QuestConditions conditions;
    conditions.buildingCondition = DefaultBuildingCondition();
    return conditions;
}

int32_t GetHashCode(const QuestBuildingCondition& condition) {
    const auto state = static_cast<int32_t>(condition.buildingState);
    if (condition.buildingId.empty()) return state;
    // The product is taken in unsigned arithmetic, where overflow wraps instead of being
    // undefined. std::hash may differ between library implementations, so the result suits lookups
    // in memory, not storage.
    const auto hash = static_cast<uint32_t>(std::hash<std::string>{}(condition.buildingId));
    return static_cast<int32_t>(hash * 397u) ^ state;
}

// Resources are compared position by position, so the same two resources in swapped order are
// unequal. Values must match exactly, without tolerance.
bool Equals(const QuestConditions& a, const QuestConditions& b) {
    if (!(a.buildingCondition == b.buildingCondition) || a.resources.size() != b.resources.size())
        return false;
    for (size_t i = 0; i < a.resources.size(); ++i) {
        const Resource& x = a.resources[i];
        const Resource& y = b.resources[i];
        if (x.type != y.type || x.id != y.id || x.value != y.value) return false;
    }
    return true;
}

// Either part differing from the default is enough: an empty id with a state other than Destroyed
// still counts as a condition.
bool HasBuildingCondition(const QuestConditions& conditions) {
    return !(conditions.buildingCondition == DefaultBuildingCondition());
}

bool ContainType(const QuestConditions& conditions, ResourceType resourceType) {
    for (const Resource& resource : conditions.resources)
        if (resource.type == resourceType) return true;
    return false;
}

QuestConditions Clone(const QuestConditions& conditions) {
    return conditions;
}

// An id holding the separator is only logged; the text is still produced. One resource gives
// count/type/id/value/building id/state/marker, seven elements in all.
std::string Serialize(const QuestConditions& conditions) {
    // The separator inside an id would shift every later field when the text is read back.
    auto checkId = [](const std::string& id) {
        if (id.find(Separator) != std::string::npos)
            platform::Debug::LogError("Quest condition id \"" + id +
                                      "\" holds a \"/\"; its text will not read back.");
    };
    for (const Resource& resource : conditions.resources) checkId(resource.id);
    checkId(conditions.buildingCondition.buildingId);
    std::string text = std::to_string(conditions.resources.size());
    for (const Resource& resource : conditions.resources) {
        text += Separator;
        text += platform::EnumInfo<ResourceType>::ToString(resource.type);
        text += Separator;
        text += resource.id;
        text += Separator;
        text += platform::ToString(resource.value);
    }
    text += Separator;
    // An empty id is written as an empty element and the state still follows, so the default
    // building condition reads back as itself.
    text += conditions.buildingCondition.buildingId;
    text += Separator;
    text += platform::EnumInfo<BuildingState>::ToString(conditions.buildingCondition.buildingState);
    text += Separator;
    text += CustomMarker;
    return text;
}

// Empty text is valid and means no condition. The result is either a complete reading or the
// default, never a partly filled one, because parsing works on a local copy that is moved out at
// the end.
bool TryDeserialize(std::string_view text, QuestConditions& result, std::string_view where) {
    result = DefaultConditions();
    if (text.empty()) return true;
    // The older form was a serialised object stream from saved data; it is not trusted any more.
    if (!platform::Strings::Contains(text, CustomMarker))
        return Fail(text, where, "not in the \"Custom\" text form", result);

    const std::vector<std::string> parts = platform::Strings::Split(text, Separator);
    int32_t count = 0;
    // Split elements are addressed by index from here on: element 0 is the count, and resource i
    // occupies elements 1 + 3i to 3 + 3i.
    if (!platform::TryParseInt32(parts[0], count))
        return Fail(text, where, "the resource count is not a number", result);
    // Every resource takes three elements, the building id one more; checked before any is read.
    if (count < 0 || static_cast<int64_t>(count) * 3 + 1 >= static_cast<int64_t>(parts.size()))
        return Fail(text, where, "fewer elements than the resource count promises", result);

    // With one resource and seven elements the check above compares 4 with 7 and passes; a count
    // of 2 in the same text gives 7 and fails. The 64-bit product keeps a huge count from
    // overflowing, and the check also bounds the reservation below.
    QuestConditions read = DefaultConditions();
    read.resources.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        Resource resource;
        if (!TryParseDeclared(parts[1 + 3 * i], resource.type))
            return Fail(text, where, "unknown resource type \"" + parts[1 + 3 * i] + "\"", result);
        resource.id = parts[2 + 3 * i];
        // Single precision and the invariant point, as the form was always read; a value that
        // does not read (a decimal comma, say) stays 0.
        float value = 0;
        const std::string& valueText = parts[3 + 3 * i];
        // Unlike an unknown type, a bad value does not reject the quest's condition. Infinity and
        // NaN parse as floats but are refused too, and the reset to 0 is needed because value may
        // already hold them.
        if (!platform::TryParseSingle(valueText, value, platform::NumberStyles::Float) ||
            !std::isfinite(value)) {
            platform::Debug::LogWarning("Quest condition value \"" + valueText + "\" of " + resource.id +
                                        " is not an invariant number; 0 is used.");
            value = 0;
        }
        resource.value = value;
        read.resources.push_back(std::move(resource));
    }

    // The building id follows the last resource: element 1 with no resources, element 7 with two.
    const size_t building = 3 * static_cast<size_t>(count) + 1;
    // "0" in the id's place means no building condition, and then no state is required after it.
    // The count check guaranteed only the id, so the state's presence is tested separately.
    if (parts[building] != "0") {
        if (building + 1 >= parts.size()) return Fail(text, where, "the building state is missing", result);
        read.buildingCondition.buildingId = parts[building];
        if (!TryParseDeclared(parts[building + 1], read.buildingCondition.buildingState))
            return Fail(text, where, "unknown building state \"" + parts[building + 1] + "\"", result);
    }
    result = std::move(read);
    return true;
}

// The success flag is dropped on purpose: after a failure, already logged by Fail, the result is
// the default and can be used as a quest without conditions.
QuestConditions Deserialize(std::string_view text, std::string_view where) {
    QuestConditions result;
    TryDeserialize(text, result, where);
    return result;
}

}  // namespace Meta::Quests

}  // namespace game
