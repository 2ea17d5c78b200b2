#pragma once
// The designers' find-box table (remote kind FindBoxes): where boxes may hide, what each kind of
// box holds and costs, how many boxes a day brings and when, and the unlock condition; with the
// pure logic that gives empty slots their point and kind.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Resource.h"
#include "core/extensions/SerializableDictionary.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/math/Vectors.h"
#include "services/config/ARemoteConfig.h"
#include "activities/TaskActivityModels.h"

namespace game {

class BoxTrackableData;

enum class BoxType : int32_t { Free = 0, Ease = 1, Middle = 2, Hard = 3 };
PLATFORM_ENUM(BoxType, Free, Ease, Middle, Hard)

// One hiding place in a location.
struct BoxPoint {
    std::string Name;  // unique id of the point
    platform::Vector2 Position;  // local position under the location's land root
    platform::Vector3 Scale;  // 0 in x or y means 1; z is always 1
    int32_t SortingOrder = 0;  // added to the box's renderers' orders
    std::string GlobalChapter;
    std::string Scene;
    int32_t MinPlayerLevel = 0;
    int32_t MaxPlayerLevel = 99999;

    // The scale a box at this point gets.
    platform::Vector3 BoxScale() const;

    PLAT_RECORD(BoxPoint, F(Name), F(Position), F(Scale), F(SortingOrder), F(GlobalChapter), F(Scene),
                F(MinPlayerLevel), F(MaxPlayerLevel))
};

// One kind of box: the minions that search it, for how long, what it holds and what cutting the
// search short costs per remaining minute.
class BoxVariant final : public IBoxVariant {
public:
    int32_t _mignons = 0;  // 0: the box opens at once
    std::vector<Resource> _rewards;
    std::vector<Resource> _condifiontsPerMinute;
    float _hours = 0;

    int32_t Mignons() const { return _mignons; }
    const std::vector<Resource>& Rewards() const { return _rewards; }
    const std::vector<Resource>& CondifiontsPerMinute() const { return _condifiontsPerMinute; }
    float Hours() const { return _hours; }

    // Each per-minute price times the minutes, rounded up to a whole number.
    std::vector<Resource> GetConditions(int32_t lostMinutes) const override;

    PLAT_RECORD(BoxVariant, F(_mignons), F(_rewards), F(_condifiontsPerMinute), F(_hours))
};

// A dialogue condition: every Lua text true; empty holds.
struct FindBoxCondition {
    std::vector<std::string> luaConditions;

    PLAT_RECORD(FindBoxCondition, F(luaConditions))
};

class FindBoxConfigData final : public RemoteConfigData {
public:
    int32_t Version = 0;
    int32_t BoxCount = 0;  // box slots, one box each a day
    int32_t StartHours = 8;  // hour of the day at which slot 0 becomes due
    int32_t StartDeltaMinuteMin = 100;  // spacing between slots, minutes, upper bound excluded
    int32_t StartDeltaMinuteMax = 140;
    BoxPoint _tutorial;
    std::vector<BoxPoint> _points;
    BoxVariant _tutorialVariant;
    SerializableDictionary<BoxType, BoxVariant> _data;
    FindBoxCondition Conditions;

    const std::vector<BoxPoint>& GetPoints() const { return _points; }
    // Null when the table has no variant of that type, or the name is no type.
    const BoxVariant* TryGetVariant(BoxType type) const;
    const BoxVariant* TryGetVariant(std::string_view name) const;
    // The first point of the name; null when none.
    const BoxPoint* TryGetPoint(std::string_view name) const;
    const BoxPoint& TutorialPoint() const { return _tutorial; }
    const BoxVariant& TutorialVariant() const { return _tutorialVariant; }
    // The unlock condition, without an interactor.
    bool CheckCondition() const;
    // A random spacing in [min, max); the minimum when the table's range is empty.
    int32_t RandomSpacingMinutes() const;

    // Gives each empty slot an unused point within the level range, another chapter first. A slot
    // for which no point is left stays empty.
    void GeneratePoints(int32_t playerLevel, std::vector<platform::Ref<BoxTrackableData>>& boxes) const;
    // GeneratePoints, then each placed empty slot below BoxCount gets its kind: Free when no box
    // is Free, else Hard when none is Hard, else Ease or Middle at even chance.
    void GenerateBoxes(int32_t playerLevel, std::vector<platform::Ref<BoxTrackableData>>& boxes) const;

    // Designer mistakes mended with a log line: a negative BoxCount, an empty spacing range,
    // point names used twice (the first counts).
    void Validate();

    PLAT_RECORD(FindBoxConfigData, F(Version), F(BoxCount), F(StartHours), F(StartDeltaMinuteMin),
                F(StartDeltaMinuteMax), F(_tutorial), F(_points), F(_tutorialVariant), F(_data), F(Conditions))
};

class FindBoxConfig final : public ARemoteConfig {
public:
    platform::Ref<FindBoxConfigData> Data = platform::MakeRef<FindBoxConfigData>();

    ConfigType Type() const override { return ConfigType::FindBoxes; }
    platform::Ref<RemoteConfigData> Config() const override { return Data; }
    // Takes the read table when its Version is at least the current one's.
    bool OverrideData(std::string_view jsonData) override;
};

}  // namespace game
