// The component tables of the metaData, activities, offers, gameUI, shared, input, network and
// plugins contexts, swept whole, the misuse texts that quote full class names, and the defaults
// of the camera tuning record.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "platform/base/Exception.h"
#include "testkit/ContextTables.h"

using namespace game;

namespace {

using TableCase = testkit::ContextTable;

// Holds expected values for eight component tables and compares them with the generated lookups.
// LOOKUP pastes a context name into the lookup class, so LOOKUP(Input) supplies the total, names
// and types of InputComponentsLookup. Tables() joins these with hand-written counts and ordinals
// for the sweep in testkit. The remaining tests work on contexts and records directly: the misuse
// text of a second Set, the single entity behind a unique component, and the defaults of
// InputParameters.
#define LOOKUP(X) X##ComponentsLookup::TotalComponents, X##ComponentsLookup::componentNames(), \
                  X##ComponentsLookup::componentTypes()

// A row gives the context name, the expected count, the three lookup values and a list of ordinal
// and name pairs. Each list includes ordinal 0 and the last one, so MetaData with 28 components
// ends at 27. Inserting a component shifts the ordinals after it, and the row's count and pairs
// must then follow.
std::vector<TableCase> Tables() {
    return {
        {"MetaData", 28, LOOKUP(MetaData),
         {{0, "AnyTutorialStepFinishTriggerListener"}, {1, "AnyTutorialStepListener"}, {5, "ImportantActionSources"},
          {8, "TutorialStep"}, {11, "MetaLinks"}, {21, "StayQuestActive"}, {22, "FinishBuildingTimerTrigger"},
          {25, "TutorialStepFinishTrigger"}, {26, "FocusBehaviour"}, {27, "Focus"}}},
        {"Activities", 6, LOOKUP(Activities),
         {{0, "DailyTaskEventListener"}, {1, "DailyTaskEvent"}, {2, "OneTimeSpawnerEvent"}, {3, "ActiveFindBox"},
          {4, "FindBoxCompleted"}, {5, "OneTimeSpawnerEventListener"}}},
        {"Offers", 11, LOOKUP(Offers),
         {{0, "EventButton"}, {2, "EventStatusData"}, {3, "ActiveOffers"}, {4, "Behaviour"}, {5, "Data"},
          {9, "View"}, {10, "OffersConfigData"}}},
        {"GameUI", 12, LOOKUP(GameUI),
         {{0, "CommonCanvas"}, {3, "TopWindow"}, {4, "UIActivator"}, {6, "GlobalUI"}, {7, "HUD"},
          {9, "Match3NumberListener"}, {11, "WindowsController"}}},
        {"Shared", 11, LOOKUP(Shared),
         {{0, "ContentUpdater"}, {1, "Active"}, {3, "DevicePerfomanceType"}, {4, "Tutorial"}, {6, "LoadingActive"},
          {9, "Loading"}, {10, "TrackableConfig"}}},
        {"Input", 29, LOOKUP(Input),
         {{0, "CameraBounds"}, {1, "Camera"}, {10, "RequestDataFromServer"}, {11, "RequestingData"}, {14, "Tick"},
          {15, "Time"}, {22, "UserInputFobbiden"}, {24, "RateApp"}, {25, "InputParameters"}, {26, "Land"},
          {28, "CenterViewPortPosition"}}},
        {"Network", 8, LOOKUP(Network),
         {{0, "Authorization"}, {3, "FinishLoadUser"}, {5, "ServerTime"}, {6, "NetworkClient"},
          {7, "PlayerRemoteDataClient"}}},
        {"Plugins", 6, LOOKUP(Plugins),
         {{0, "AnalyticsManager"}, {1, "InApp"}, {2, "Ads"}, {3, "RewardedAdReady"}, {5, "AppleSingIn"}}},
    };
}

TEST(ContextsTablesTest, EveryTableIsInOrdinalOrderWithUniqueNamesAndTheDocumentedCount) {
    for (const TableCase& c : Tables()) testkit::ExpectTableSweep(c);
}

TEST(ContextsTablesTest, SettingAUniqueComponentTwiceQuotesItsFullClassName) {
    // A case holds a component name, a setter and the whole message. The text follows one pattern:
    // component, context, full class name, entity name with a small first letter, Replace call.
    // Tick thus gives Data.Input.TickComponent, tickEntity and ReplaceTick. The class name can't
    // be derived from the component name, as Loading has no namespace and ImportantActionSources
    // no Component ending.
    const std::vector<testkit::UniqueMisuseCase> cases = {
        {"Tick", [](Contexts& c) { c.input()->SetTick(5); },
         "Could not set Tick!\nInput already has an entity with Data.Input.TickComponent!\n"
         "You should check if the context already has a tickEntity before setting it or use context.ReplaceTick()."},
        {"ImportantActionSources", [](Contexts& c) { c.metaData()->SetImportantActionSources(nullptr); },
         "Could not set ImportantActionSources!\nMetaData already has an entity with "
         "Meta.Common.ImportantActionSources!\nYou should check if the context already has a "
         "importantActionSourcesEntity before setting it or use context.ReplaceImportantActionSources()."},
        {"Loading", [](Contexts& c) { c.shared()->SetLoading(nullptr); },
         "Could not set Loading!\nShared already has an entity with LoadingComponent!\n"
         "You should check if the context already has a loadingEntity before setting it or use "
         "context.ReplaceLoading()."},
        {"Ads", [](Contexts& c) { c.plugins()->SetAds(nullptr); },
         "Could not set Ads!\nPlugins already has an entity with Data.Services.ADS.AdsComponent!\n"
         "You should check if the context already has a adsEntity before setting it or use context.ReplaceAds()."},
        {"DailyTaskEvent", [](Contexts& c) { c.activities()->SetDailyTaskEvent(DailyAction::None); },
         "Could not set DailyTaskEvent!\nActivities already has an entity with "
         "Data.Activities.DailyTasks.DailyTaskEventComponent!\nYou should check if the context already has a "
         "dailyTaskEventEntity before setting it or use context.ReplaceDailyTaskEvent()."},
        {"TopWindow", [](Contexts& c) { c.gameUI()->SetTopWindow(-1); },
         "Could not set TopWindow!\nGameUI already has an entity with Data.UI.TopWindowComponent!\n"
         "You should check if the context already has a topWindowEntity before setting it or use "
         "context.ReplaceTopWindow()."},
    };
    // Null passed by several setters still makes the component present, so the second Set fails
    // whatever the value is.
    testkit::ExpectSecondSetMisuse(cases);
}

TEST(ContextsTablesTest, UniqueFlagsAndReplaceKeepOneEntity) {
    Contexts contexts;
    InputContext& input = *contexts.input();
    input.set_isPause(true);
    // Setting a flag that is already set must neither throw nor add a second entity.
    input.set_isPause(true);
    EXPECT_EQ(input.GetGroup(InputMatcher::Pause())->count(), 1);
    // The entity exists only to carry the flag, so clearing the flag destroys it and leaves the
    // context empty.
    input.set_isPause(false);
    EXPECT_EQ(input.pauseEntity(), nullptr);
    EXPECT_EQ(input.count(), 0);

    // Replace on an empty context creates the entity, and the second call reuses it: the value
    // goes from 5 to 6 and the count stays 1.
    input.ReplaceTick(5);
    input.ReplaceTick(6);
    EXPECT_EQ(input.tick()->value, 6);
    EXPECT_EQ(input.count(), 1);
}

TEST(ContextsTablesTest, ANewInputParametersRecordHoldsTheDesignerDefaults) {
    const InputParameters p;
    const std::vector<std::pair<float, float>> fields = {
        {p.ScrollSpeed, 1.0f},        {p.ScrollDeacceleration, 0.1f}, {p.ScrollTime, 0.5f},
        {p.orthoZoomSpeed, 0.5f},     {p.minOrtho, 3.0f},             {p.maxOrtho, 6.0f},
        {p.zoomThreshold, 0.05f},     {p.cameraInertiaRate, 3.0f},    {p.bounceTimeClamping, 0.5f},
        {p.bounceBorderOffset, 1.0f}, {p.hardBounceDistance, 1.0f},   {p.bounceTimeZoom, 0.5f},
        {p.bounceDeltaZoom, 0.1f},    {p.TEST_COEFF, 1.0f}};
    // Exact comparison holds as long as the defaults are plain literals with no arithmetic behind
    // them. The index in the message points into the list above; field 6 is zoomThreshold.
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].first, fields[i].second) << "field " << i;
    // Adding a float to the record stops the build here, a reminder that the list of 14 needs the
    // new field too.
    static_assert(sizeof(InputParameters) == 14 * sizeof(float));
}

}  // namespace
