#pragma once
// What the metaData context's components hold: the meta game's enumerations, the inventory
// record, the quest conditions record, and the scene objects and providers it only points to.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "platform/base/EnumInfo.h"
#include "platform/json/Record.h"
#include "platform/json/SerializableDictionary.h"

namespace platform {
class Transform;
}

namespace game {

enum class AutoTestStatus : int32_t { None = 0, Playing = 1, Paused = 2 };
PLATFORM_ENUM(AutoTestStatus, None, Playing, Paused)

// Plot and Work are unions; Side shares FindBox's value.
enum class QuestType : int32_t {
    SimpleAction = 1,
    MagicAction = 2,
    Plot = 3,
    Injury = 4,
    MiniGame = 8,
    Building = 16,
    Cleaning = 32,
    Work = 48,
    FindBox = 64,
    Side = 64,
    DailyTask = 128,
};
PLATFORM_FLAGS_ENUM(QuestType, SimpleAction, MagicAction, Plot, Injury, MiniGame, Building, Cleaning, Work, FindBox,
                    Side, DailyTask)

enum class QuestStateChanged : int32_t { eNone = 0, eAdded = 1, eGrantable = 2, eSuccess = 3 };
PLATFORM_ENUM(QuestStateChanged, eNone, eAdded, eGrantable, eSuccess)

// None is 1, not 0.
enum class FocusBehaviourType : int32_t { None = 1, FocusOnTaskBehaviour = 2, FocusOnDecorationQuestBehaviour = 4 };
PLATFORM_FLAGS_ENUM(FocusBehaviourType, None, FocusOnTaskBehaviour, FocusOnDecorationQuestBehaviour)

enum class FocusTarget : int32_t { None = 0, Character = 1, Quest = 2, WorldObject = 3 };
PLATFORM_ENUM(FocusTarget, None, Character, Quest, WorldObject)

enum class BuildingState : int32_t {
    Destroyed = -1,
    State1 = 0,
    State2 = 1,
    State3 = 2,
    State4 = 3,
    State5 = 4,
    State6 = 5,
    State7 = 6,
};
PLATFORM_ENUM(BuildingState, Destroyed, State1, State2, State3, State4, State5, State6, State7)

struct InventoryItem {
    int32_t count = 0;

    InventoryItem() = default;
    explicit InventoryItem(int32_t value) : count(value) {}
    // Truncated toward zero; a value beyond the int range keeps the nearest end, NaN gives 0.
    explicit InventoryItem(double value)
        : count(value != value            ? 0
                : value >= 2147483647.0   ? INT32_MAX
                : value <= -2147483648.0  ? INT32_MIN
                                          : static_cast<int32_t>(value)) {}
    PLAT_RECORD(InventoryItem, F(count))
};

struct InventoryData {
    platform::SerializableDictionary<std::string, InventoryItem> items;
    PLAT_RECORD(InventoryData, F(items))
};

struct QuestBuildingCondition {
    std::string buildingId;
    BuildingState buildingState = BuildingState::State1;
    PLAT_RECORD(QuestBuildingCondition, F(buildingId), F(buildingState))
};

// A quest's completion conditions, copied whole into and out of its component.
struct QuestConditions {
    QuestBuildingCondition buildingCondition;
    std::vector<Resource> resources;
    PLAT_RECORD(QuestConditions, F(buildingCondition), F(resources))
};

// The meta part of the save, asked for when those parts are written.
class IMetaSaveData {
public:
    virtual ~IMetaSaveData() = default;
    virtual std::string GetCharacters() = 0;
    virtual std::string GetLogic() = 0;
    virtual std::string GetWorld() = 0;
    // Restores the saved dialogue state and the location's saved objects into the loaded scene.
    virtual void ApplyWorld() {}
};

// Marks the location scene's meta parameters object.
class IParameters {
public:
    virtual ~IParameters() = default;
};

// The location scene's links object; the entity model reads only the canvas indicators go on.
class IMetaLinks {
public:
    virtual ~IMetaLinks() = default;
    virtual platform::Transform* interactiveCanvas() = 0;
};

}  // namespace game
