// The meta and player-data records: every one in its context under its full name with its kind
// (data, flag, unique, unique flag), the important-action set, and the inventory item amounts.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/meta/ImportantActionSources.h"
#include "platform/json/Json.h"

using namespace game;

namespace {

// Two yes-or-no properties, unique and field-less, give four kinds. Data is the case where neither
// holds.
enum class Kind { Data, Flag, Unique, UniqueFlag };

// Turns a kind into words for failure messages. The switch has no default, and the question mark
// after it is reached only by a value outside the four enumerators.
const char* ToText(Kind k) {
    switch (k) {
        case Kind::Data: return "data";
        case Kind::Flag: return "flag";
        case Kind::Unique: return "unique";
        case Kind::UniqueFlag: return "unique flag";
    }
    return "?";
}

// The kind the generated accessors show: unique components have a context-side entity accessor,
// field-less ones an entity-side flag property.
#define KIND_OF(X, lower, Upper)                                                              \
    ([]<class C = X##Context, class E = X##Entity>() {                                        \
        constexpr bool unique = requires(C& c) { c.lower##Entity(); };                         \
        constexpr bool flag = requires(E& e) { e.is##Upper(); };                               \
        return unique ? (flag ? Kind::UniqueFlag : Kind::Unique) : (flag ? Kind::Flag : Kind::Data); \
    }())

// One expectation about one component. The names and types lists are parallel: the position of
// fullName in types is the index at which name must stand in names. The expected kind is written
// by hand in the table, the generated one is worked out from the accessors at compile time.
struct Record {
    const char* context;
    const std::vector<std::string>& names;
    const std::vector<platform::ecs::ComponentType>& types;
    const char* fullName;
    const char* name;
    Kind expected;
    Kind generated;
};

// Builds a Record from one table row, pasting X into the lookup, context and entity names.
// REC(World, ..., interaction, Interaction, K::Flag) reads WorldComponentsLookup, asks
// WorldContext for interactionEntity() and WorldEntity for isInteraction(). An accessor name that
// does not exist makes the requires expression false instead of stopping the build, so a misspelt
// lower in a unique row turns up as a wrong kind.
#define REC(X, full, lower, Upper, kind) \
    Record{#X, X##ComponentsLookup::componentNames(), X##ComponentsLookup::componentTypes(), full, #Upper, kind, \
           KIND_OF(X, lower, Upper)}

// The expectation table, one row for each component with its context, full name, accessor
// spellings and kind. A component that is renamed, moved to another context, or gains or loses its
// fields or its uniqueness needs its row changed here.
std::vector<Record> Records() {
    using K = Kind;
    // The short name is the last part of the full name without a closing "Component":
    // StartBuildingTriggerComponent becomes StartBuildingTrigger, while FinishBuildingTimerTrigger
    // stays whole. The lower spelling changes just the first letter, hence iD for ID. SaveData is
    // the one PlayerData row that is not unique, as several save requests can be pending at the
    // same time.
    return {
        REC(MetaData, "Meta.Triggers.StartBuildingTriggerComponent", startBuildingTrigger, StartBuildingTrigger, K::Data),
        REC(MetaData, "Meta.Triggers.FinishBuildingTimerTrigger", finishBuildingTimerTrigger, FinishBuildingTimerTrigger, K::Data),
        REC(MetaData, "Meta.Triggers.QuestStateChangeTriggerComponent", questStateChangeTrigger, QuestStateChangeTrigger, K::Data),
        REC(MetaData, "Meta.Triggers.TutorialStepFinishTrigger", tutorialStepFinishTrigger, TutorialStepFinishTrigger, K::Data),
        REC(MetaData, "Meta.Quests.QuestNameComponent", questName, QuestName, K::Data),
        REC(MetaData, "Meta.Quests.QuestTypeComponent", questType, QuestType, K::Data),
        REC(MetaData, "Meta.Quests.QuestSceneComponent", questScene, QuestScene, K::Data),
        REC(MetaData, "Meta.Quests.QuestTargetComponent", questTarget, QuestTarget, K::Data),
        REC(MetaData, "Meta.Quests.QuestRewardComponent", questReward, QuestReward, K::Data),
        REC(MetaData, "Meta.Quests.QuestConditionComponent", questCondition, QuestCondition, K::Data),
        REC(MetaData, "Meta.Quests.QuestIconComponent", questIcon, QuestIcon, K::Data),
        REC(MetaData, "Meta.Quests.QuestStateChangedComponent", questStateChanged, QuestStateChanged, K::Data),
        REC(MetaData, "Meta.Quests.StayQuestActiveComponent", stayQuestActive, StayQuestActive, K::UniqueFlag),
        REC(MetaData, "Meta.Inventory.InventoryComponent", inventory, Inventory, K::Unique),
        REC(MetaData, "Meta.Inventory.InventorySelectedItemComponent", inventorySelectedItem, InventorySelectedItem, K::Unique),
        REC(MetaData, "Meta.Common.AutoTestComponent", autoTest, AutoTest, K::Unique),
        REC(MetaData, "Meta.Common.ImportantActionSources", importantActionSources, ImportantActionSources, K::Unique),
        REC(MetaData, "Meta.Common.ParametersComponent", parameters, Parameters, K::Unique),
        REC(MetaData, "Meta.Common.TutorialStepComponent", tutorialStep, TutorialStep, K::Data),
        REC(MetaData, "Meta.Common.TutorialSkipComponent", tutorialSkip, TutorialSkip, K::Data),
        REC(MetaData, "Meta.World.FocusComponent", focus, Focus, K::Unique),
        REC(MetaData, "Meta.World.FocusBehaviourComponent", focusBehaviour, FocusBehaviour, K::Unique),
        REC(MetaData, "Meta.MetaLinksComponent", metaLinks, MetaLinks, K::Unique),
        REC(MetaData, "Meta.MetaSaveDataComponent", metaSaveData, MetaSaveData, K::Unique),
        REC(World, "Meta.World.BuildingComponent", building, Building, K::Data),
        REC(World, "Meta.World.BuildingSignalComponent", buildingSignal, BuildingSignal, K::Data),
        REC(World, "Meta.World.BuildingTimerComponent", buildingTimer, BuildingTimer, K::Data),
        REC(World, "Meta.World.CustomizableComponent", customizable, Customizable, K::Data),
        REC(World, "Meta.World.DecorationCompleteCallbackComponent", decorationCompleteCallback, DecorationCompleteCallback, K::Data),
        REC(World, "Meta.World.DecorationModeComponent", decorationMode, DecorationMode, K::UniqueFlag),
        REC(World, "Meta.World.DecorationSignalComponent", decorationSignal, DecorationSignal, K::Data),
        REC(World, "Meta.World.DecorationStateComponent", decorationState, DecorationState, K::Data),
        REC(World, "Meta.World.IDComponent", iD, ID, K::Data),
        REC(World, "Meta.World.IdleComponent", idle, Idle, K::Data),
        REC(World, "Meta.World.InteractionComponent", interaction, Interaction, K::Flag),
        REC(World, "Meta.World.ClickListenerComponent", clickListener, ClickListener, K::Data),
        REC(World, "Meta.World.ViewComponent", view, View, K::Data),
        REC(World, "Meta.World.WorldAnimatorComponent", worldAnimator, WorldAnimator, K::Data),
        REC(World, "Meta.World.TriggerObjectComponent", triggerObject, TriggerObject, K::Data),
        REC(World, "Meta.World.Castle.CastleComponent", castle, Castle, K::Unique),
        REC(World, "Meta.World.PointsComponent", points, Points, K::Unique),
        REC(World, "Meta.World.MiniGameCooldown", miniGameCooldown, MiniGameCooldown, K::Flag),
        REC(World, "Meta.World.MiniGameLoopComponent", miniGameLoop, MiniGameLoop, K::Flag),
        REC(World, "PoolComponent", pool, Pool, K::Unique),
        REC(Input, "Meta.World.CameraPositionComponent", cameraPosition, CameraPosition, K::Data),
        REC(Input, "Meta.World.CenterViewPortPositionComponent", centerViewPortPosition, CenterViewPortPosition, K::Unique),
        REC(Input, "LandComponent", land, Land, K::Unique),
        REC(Input, "Data.Input.CameraBoundsComponent", cameraBounds, CameraBounds, K::Unique),
        REC(Assets, "Managers.GameConfigComponent", gameConfig, GameConfig, K::Unique),
        REC(PlayerData, "Data.ActiveLocationComponent", activeLocation, ActiveLocation, K::Unique),
        REC(PlayerData, "Data.CoinsComponent", coins, Coins, K::Unique),
        REC(PlayerData, "Data.GemsComponent", gems, Gems, K::Unique),
        REC(PlayerData, "Data.EnergyComponent", energy, Energy, K::Unique),
        REC(PlayerData, "Data.EnergyPriceProgressionComponent", energyPriceProgression, EnergyPriceProgression, K::Unique),
        REC(PlayerData, "Data.EventCupComponent", eventCup, EventCup, K::Unique),
        REC(PlayerData, "Data.SoulsComponent", souls, Souls, K::Unique),
        REC(PlayerData, "Data.ExperienceComponent", experience, Experience, K::Unique),
        REC(PlayerData, "Data.LevelComponent", level, Level, K::Unique),
        REC(PlayerData, "Data.LastRewardLevelComponent", lastRewardLevel, LastRewardLevel, K::Unique),
        REC(PlayerData, "Data.CollectionComponent", collection, Collection, K::Unique),
        REC(PlayerData, "Data.KeyValueDataComponent", keyValueData, KeyValueData, K::Unique),
        REC(PlayerData, "Data.LastMetaActivityTime", lastMetaActivityTime, LastMetaActivityTime, K::Unique),
        REC(PlayerData, "Data.PlayerNameComponent", playerName, PlayerName, K::Unique),
        REC(PlayerData, "Data.IsHavePurchasesDataComponent", isHavePurchasesData, IsHavePurchasesData, K::Unique),
        REC(PlayerData, "Data.PurchaseCounterComponent", purchaseCounter, PurchaseCounter, K::Unique),
        REC(PlayerData, "Data.SaveDataComponent", saveData, SaveData, K::Data),
    };
}

TEST(MetaRecordsTest, EveryRecordIsInItsContextUnderItsFullNameWithItsKind) {
    for (const Record& r : Records()) {
        // The trace names context and full name, since all rows fail on the same lines and would
        // otherwise look alike.
        SCOPED_TRACE(std::string(r.context) + " " + r.fullName);
        // Minus one stands for not found. The lookup's order is not assumed anywhere: the index is
        // searched by full name.
        int index = -1;
        for (size_t i = 0; i < r.types.size(); ++i)
            if (r.types[i].fullName == r.fullName) index = static_cast<int>(i);
        // An assertion that ends the test, not a mere expectation: -1 cast to size_t would index
        // far past the end of names on the next line. One missing record therefore hides the rows
        // after it, while a wrong name or kind lets the loop go on.
        ASSERT_GE(index, 0) << "missing from the context";
        EXPECT_EQ(r.names[static_cast<size_t>(index)], r.name);
        EXPECT_EQ(r.generated, r.expected) << "generated as " << ToText(r.generated) << ", wanted "
                                           << ToText(r.expected);
    }
}

TEST(MetaRecordsTest, ImportantActionsAreActiveOnlyWhileSomeSourceIsNamed) {
    EXPECT_FALSE(Meta::Common::ImportantActionSources{}.IsActive()) << "a new one has an empty set";
    Meta::Common::ImportantActionSources bare;
    // The set is held by pointer and may be null, which must read as inactive just like an empty
    // set.
    bare.sources = nullptr;
    EXPECT_FALSE(bare.IsActive());

    Contexts contexts;
    MetaDataContext& meta = *contexts.metaData();
    // Asked before any source was added, so the answer has to be false for a context that has had
    // no action yet.
    EXPECT_FALSE(meta.IsImportantAction());
    meta.AddImportantAction("CutScene");
    meta.AddImportantAction("Focus");
    // Named twice on purpose. The sources form a set and not a counter, so the single removal of
    // Focus below takes it out completely and CutScene alone keeps the state active.
    meta.AddImportantAction("Focus");
    EXPECT_TRUE(meta.importantActionSources()->IsActive());
    meta.RemoveImportantAction("Focus");
    EXPECT_TRUE(meta.IsImportantAction()) << "one source still runs";
    // Removing a name that was never added must neither fail nor disturb the sources that are
    // there.
    meta.RemoveImportantAction("Missing");
    meta.RemoveImportantAction("CutScene");
    EXPECT_FALSE(meta.IsImportantAction());
    EXPECT_TRUE(meta.hasImportantActionSources()) << "an empty set stays, inactive";
    // The last inactive state: the component is present but its set is null. The query has to look
    // at the set before asking whether it is empty.
    meta.ReplaceImportantActionSources(nullptr);
    EXPECT_FALSE(meta.IsImportantAction());
}

TEST(MetaRecordsTest, InventoryItemsTakeWholeAmountsTruncatedTowardZero) {
    // A real amount as it may be given, and the whole count the item must hold.
    struct Case {
        double value;
        int32_t count;
    };
    // The rows separate truncation from its neighbours: flooring would turn -2.9 into -3 and -0.5
    // into -1, and rounding would turn 2.9 into 3. Amounts beyond 32 bits stop at the nearest
    // limit, so 1e12 gives 2147483647, and NaN gives 0. A plain cast from double to int32_t is
    // undefined for such values, so the range has to be checked before converting.
    const std::vector<Case> cases = {
        {2.9, 2},
        {-2.9, -2},
        {0.999, 0},
        {-0.5, 0},
        {1e12, std::numeric_limits<int32_t>::max()},
        {-1e12, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(InventoryItem(c.value).count, c.count) << c.value;
    // A whole number goes in unchanged, and an item made without an amount holds 0.
    EXPECT_EQ(InventoryItem(7).count, 7);
    EXPECT_EQ(InventoryItem().count, 0);

    InventoryData data;
    data.items["key_gold"] = InventoryItem(3);
    // The fraction is dropped when the item is built, not when it is written: -1.5 is already -1
    // before the JSON is made, and -1 is what must come back.
    data.items["map"] = InventoryItem(-1.5);
    std::optional<InventoryData> back = platform::JsonUtility::FromJson<InventoryData>(platform::JsonUtility::ToJson(data));
    // The optional is checked first because reading through an empty one is undefined. The count
    // is asserted before the two lookups, so a lost or additional entry is reported as such.
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->items.Count(), 2);
    EXPECT_EQ(back->items["key_gold"].count, 3);
    EXPECT_EQ(back->items["map"].count, -1);
}

}  // namespace
