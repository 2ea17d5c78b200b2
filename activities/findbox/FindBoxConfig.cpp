/*
 * Reads the find-box table, works out prices and spacings from it and fills the saved box slots.
 * OverrideData parses and validates a table before putting it in place as a whole. Filling goes
 * through GenerateBoxes, which has GeneratePoints hand out places first and then picks a kind for
 * each placed slot. Both change the caller's boxes directly and know an empty slot by its status
 * None, which GenerateBoxes turns into NotFound.
 */
#include "activities/findbox/FindBoxConfig.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/activities/ActivitiesTypes.h"
#include "core/extensions/IEnumarableExtensions.h"
#include "platform/base/HashSet.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "services/config/RemoteTableReader.h"

namespace game {

namespace {

// Null entries are passed over, so a predicate can take its box by reference; an empty list gives
// false.
bool AnyBox(const std::vector<platform::Ref<BoxTrackableData>>& boxes, auto&& predicate) {
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const platform::Ref<BoxTrackableData>& box) { return box && predicate(*box); });
}

}  // namespace

platform::Vector3 BoxPoint::BoxScale() const {
    return platform::Vector3(Scale.x == 0 ? 1.0f : Scale.x, Scale.y == 0 ? 1.0f : Scale.y, 1.0f);
}

std::vector<Resource> BoxVariant::GetConditions(int32_t lostMinutes) const {
    std::vector<Resource> price;
    price.reserve(_condifiontsPerMinute.size());
    for (const Resource& perMinute : _condifiontsPerMinute) {
        // A designer's decimal price is not exact in binary: 0.07 x 100 comes out a hair above 7,
        // which must not round up to 8.
        const double exact = perMinute.value * lostMinutes;
        // The tolerance grows with the price but never drops below 1e-9. For 0.07 x 100 it is
        // about 7e-9, which brings the value just under 7 and the result to 7, while a real
        // fraction such as 0.25 x 10 = 2.5 still becomes 3.
        const double tolerance = 1e-9 * std::max(1.0, std::abs(exact));
        price.emplace_back(perMinute.type, perMinute.id, std::ceil(exact - tolerance));
    }
    return price;
}

const BoxVariant* FindBoxConfigData::TryGetVariant(BoxType type) const { return _data.Find(type); }

const BoxVariant* FindBoxConfigData::TryGetVariant(std::string_view name) const {
    BoxType type{};
    if (!platform::EnumInfo<BoxType>::TryParse(name, type)) return nullptr;
    return TryGetVariant(type);
}

// The pointer leads into the table's own list, so it is good only while the table lives and its
// points are unchanged.
const BoxPoint* FindBoxConfigData::TryGetPoint(std::string_view name) const {
    for (const BoxPoint& point : _points)
        if (point.Name == name) return &point;
    return nullptr;
}

bool FindBoxConfigData::CheckCondition() const {
    if (Conditions.luaConditions.empty()) return true;
    // Conditions that cannot be evaluated count as not met.
    if (!platform::dialogue::DialogueManager::HasInstance()) return false;
    platform::dialogue::DialogueManager& manager = platform::dialogue::DialogueManager::Instance();
    for (const std::string& lua : Conditions.luaConditions)
        if (!manager.lua().IsTrue(lua)) return false;
    return true;
}

int32_t FindBoxConfigData::RandomSpacingMinutes() const {
    // Bounds of 100 and 140 give 100 to 139; swapped bounds of 140 and 100 give 140 without a
    // draw.
    if (StartDeltaMinuteMin >= StartDeltaMinuteMax) return StartDeltaMinuteMin;
    return platform::EngineRandom::Range(StartDeltaMinuteMin, StartDeltaMinuteMax);
}

void FindBoxConfigData::GeneratePoints(int32_t playerLevel, std::vector<platform::Ref<BoxTrackableData>>& boxes) const {
    auto isEmpty = [](const BoxTrackableData& box) { return box.Status == BoxTrackableStatus::None; };
    // Empty slots past a lowered BoxCount are never shown or reset: a point left on one would be
    // withheld from the live slots for good, and its chapter would steer theirs.
    const size_t slots = static_cast<size_t>(std::max(BoxCount, 0));
    for (size_t n = slots; n < boxes.size(); ++n)
        if (boxes[n] && isEmpty(*boxes[n])) {
            boxes[n]->PointID.clear();
            boxes[n]->GlobalChapter.clear();
        }
    // With every slot taken there is nothing to place, so the candidate list is not built.
    if (!AnyBox(boxes, isEmpty)) return;
    std::vector<const BoxPoint*> candidates;
    platform::HashSet<std::string> seen;
    for (const BoxPoint& point : _points) {
        // A repeated name is the same place: only its first entry counts.
        if (!seen.Add(point.Name)) continue;
        if (point.MinPlayerLevel > playerLevel || playerLevel > point.MaxPlayerLevel) continue;
        // Every box is looked at here, including an occupied one past BoxCount, so a point in use
        // is never handed out twice.
        if (AnyBox(boxes, [&](const BoxTrackableData& box) { return box.PointID == point.Name; })) continue;
        candidates.push_back(&point);
    }
    IEnumarableExtensions::Shuffle(candidates);
    for (size_t n = 0; n < std::min(slots, boxes.size()); ++n) {
        BoxTrackableData* box = boxes[n].get();
        if (!box || !isEmpty(*box)) continue;
        if (candidates.empty()) break;
        // Each choice is written to its box at once and so steers the next. If the shuffled points
        // are A and B of chapter 1 and C of chapter 2, and no other chapter is in use, the first
        // slot takes A, the second passes over B for C, and the third falls back to B.
        auto chosen = std::find_if(candidates.begin(), candidates.end(), [&](const BoxPoint* point) {
            return !AnyBox(boxes, [&](const BoxTrackableData& other) { return other.GlobalChapter == point->GlobalChapter; });
        });
        if (chosen == candidates.end()) chosen = candidates.begin();
        box->PointID = (*chosen)->Name;
        box->GlobalChapter = (*chosen)->GlobalChapter;
        candidates.erase(chosen);
    }
}

void FindBoxConfigData::GenerateBoxes(int32_t playerLevel, std::vector<platform::Ref<BoxTrackableData>>& boxes) const {
    GeneratePoints(playerLevel, boxes);
    const size_t count = std::min(boxes.size(), static_cast<size_t>(std::max(BoxCount, 0)));
    for (size_t n = 0; n < count; ++n) {
        BoxTrackableData* box = boxes[n].get();
        // A slot that found no point stays empty rather than becoming a box nobody can reach.
        if (!box || box->Status != BoxTrackableStatus::None || box->PointID.empty()) continue;
        // Occupied boxes count too, and a kind given in this loop is seen by the next slot. Three
        // empty slots with no other boxes become Free, Hard, and then Middle or Ease.
        auto hasVariant = [&](const char* name) {
            return AnyBox(boxes, [&](const BoxTrackableData& other) { return other.VariantID == name; });
        };
        BoxType type = BoxType::Free;
        if (hasVariant("Free"))
            type = hasVariant("Hard") ? (platform::EngineRandom::Range(0, 2) == 0 ? BoxType::Middle : BoxType::Ease)
                                      : BoxType::Hard;
        box->VariantID = platform::EnumInfo<BoxType>::ToString(type);
        // From here on the slot counts as occupied, and later calls leave its point and kind
        // alone.
        box->Status = BoxTrackableStatus::NotFound;
    }
}

// Only a negative BoxCount is changed. The other two mistakes are just logged, because
// RandomSpacingMinutes falls back to the minimum and both GeneratePoints and TryGetPoint go by the
// first entry of a name.
void FindBoxConfigData::Validate() {
    if (BoxCount < 0) {
        platform::Debug::LogError("Find-box table: BoxCount " + std::to_string(BoxCount) + " is negative; no box slots.");
        BoxCount = 0;
    }
    if (StartDeltaMinuteMin >= StartDeltaMinuteMax)
        platform::Debug::LogError("Find-box table: StartDeltaMinuteMin " + std::to_string(StartDeltaMinuteMin) +
                                  " is not below StartDeltaMinuteMax " + std::to_string(StartDeltaMinuteMax) +
                                  "; the slots are spaced by the minimum.");
    platform::HashSet<std::string> seen;
    for (const BoxPoint& point : _points)
        if (!seen.Add(point.Name))
            platform::Debug::LogError("Find-box table: the point \"" + point.Name +
                                      "\" is listed more than once; its first entry counts.");
}

bool FindBoxConfig::OverrideData(std::string_view jsonData) {
    std::optional<FindBoxConfigData> read = ReadRemoteTable<FindBoxConfigData>(jsonData, "Find-box table");
    if (!read) return false;
    // An older table is no failure: with version 5 in place, version 4 is dropped and the result
    // is still true, while another version 5 replaces the table. False means that the text could
    // not be read.
    if (Data && read->Version < Data->Version) return true;
    read->Validate();
    // A new object is made instead of writing into the old one, so whoever still holds a reference
    // to the old table sees it unchanged.
    Data = platform::MakeRef<FindBoxConfigData>(std::move(*read));
    return true;
}

}  // namespace game
