// The game's Lua functions, called as the dialogue database calls them: from Lua, through the
// dialogue system's environment, while their component is enabled.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/contexts/ActivitiesContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ICoreDataProvider.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/GameUIEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/SharedContext.h"
#include "core/generated/WorldEntity.h"
#include "core/ui/IUIActivator.h"
#include "core/world/ITriggerObject.h"
#include "platform/base/Dictionary.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/ecs/Group.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "world/buildings/BuildingHelper.h"
#include "world/buildings/IBuilding.h"
#include "world_ui/dialogue/CommonLuaFunctions.h"

namespace lua_functions_test {
namespace {

using platform::Handle;

// Puts the recorded calls on one line, so a single comparison checks their number, their order and
// their arguments. No calls give an empty text.
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

// Takes the place of the game's helpers and writes down each action as text, in the order it
// arrives. Callbacks are kept and not run, so a test can look at the state before and after it
// runs them itself.
class RecordingServices final : public game::ICommonLuaServices {
public:
    std::vector<std::string> calls;
    // Chooses the branch RemoteData takes: false goes straight to the conversation, true opens the
    // window first.
    bool remoteWaits = false;
    std::function<void()> remoteCompletion;
    std::function<void()> waiterAction;

    void LoadLocation(const std::string& id, bool dark) override { Add("LoadLocation " + id + " " + B(dark)); }
    void SetBuildingFreeze(const std::string& id, bool freeze) override { Add("SetBuildingFreeze " + id + " " + B(freeze)); }
    void SetCharacterLocation(const std::string& name, const std::string& scene) override {
        Add("SetCharacterLocation " + name + " " + scene);
    }
    // Only a question, so it is not recorded. The expected lists hold actions alone.
    bool RemoteDataWaitsOpenWindow() override { return remoteWaits; }
    void OpenRemoteDataWindow(std::function<void()> onComplete) override {
        Add("OpenRemoteDataWindow");
        remoteCompletion = std::move(onComplete);
    }
    void StartConversation(const std::string& title) override { Add("StartConversation " + title); }
    void CreateWaiter(const std::string& key, std::function<void()> action) override {
        Add("CreateWaiter " + key);
        waiterAction = std::move(action);
    }
    void RemoveAction(const std::string& key) override { Add("RemoveAction " + key); }
    void LockHUD(const std::string& reason, bool needLock) override { Add("LockHUD " + reason + " " + B(needLock)); }
    void LockSave(bool needLock) override { Add("LockSave " + B(needLock)); }
    // The data types are recorded as their number, which is what the expected texts compare with.
    void Save(game::DataTypes types) override { Add("Save " + std::to_string(static_cast<int>(types))); }

private:
    void Add(std::string s) { calls.push_back(std::move(s)); }
    static std::string B(bool b) { return b ? "true" : "false"; }
};

// Counts of every merge element: "Rose_2" once, nothing else.
class OneRoseProvider final : public game::ICoreDataProvider {
public:
    int32_t Count(const std::string& fullName) override { return fullName == "Rose_2" ? 1 : 0; }
    // From here on the calls that would change something do nothing, and the ones that read give
    // zero, null, false or an empty result. A test on merge elements therefore depends on Count
    // alone.
    void AddReward(const std::string&, int32_t) override {}
    void Remove(const std::string&, int32_t) override {}
    void AddInventoryCell(int32_t) override {}
    void ChangeToolCount(const std::string&, int32_t) override {}
    void OpenTool(const std::string&) override {}
    platform::Sprite* GetIcon(const std::string&) override { return nullptr; }
    platform::Sprite* GetToolIcon(const std::string&) override { return nullptr; }
    void Add(const std::string&, int32_t) override {}
    int32_t GetInventoryCount() override { return 0; }
    void RemoveAll(const std::vector<std::string>&) override {}
    platform::Sprite* GetIcon(const std::string&, int32_t) override { return nullptr; }
    int32_t GetLayerCount(const std::string&) override { return 0; }
    platform::Dictionary<std::string, std::vector<int32_t>> GetSpawnerProducts(const std::string&, int32_t) override {
        return {};
    }
    bool TryGetElementProbability(const std::string&, const std::string&, float& probability) override {
        // The output is set even though the answer is false, so a caller that reads it anyway does
        // not see an uninitialized value.
        probability = 0;
        return false;
    }
    int32_t GetActualCooldownFor(const std::string&) override { return 0; }
    std::vector<std::pair<std::string, int32_t>> GetAllSpawners() override { return {}; }
    bool IsTutorialComplete(const std::string&) override { return false; }
    std::vector<std::string> GetOrdersItems() override { return {}; }
};

// Counts each switch, also one to the state it already has, so a needless second call would show.
struct FakeTrigger : platform::Behaviour, game::ITriggerObject {
    std::string name;
    bool active = false;
    int switches = 0;
    const std::string& Name() const override { return name; }
    bool IsActive() const override { return active; }
    bool IsIgnoreAutotest() const override { return false; }
    platform::Vector3 Position() const override { return {}; }
    void SetActive(bool isActive) override {
        active = isActive;
        ++switches;
    }
};

// Starts inactive and counts the calls apart from the state, which tells a skipped call from one
// that set the same value.
struct FakeActivator : platform::Behaviour, game::IUIActivator {
    bool active = false;
    int calls = 0;
    void SetActiveUI(bool isActive) override {
        active = isActive;
        ++calls;
    }
    bool IsActive() override { return active; }
};

// Both getters give the same stored state. The list of calls shows whether the state was set
// before the work was finished.
struct FakeBuilding : platform::Behaviour, game::IBuilding {
    std::vector<std::string> calls;
    game::BuildingState state{};
    game::BuildingState CurrentState() const override { return state; }
    game::BuildingState BuildingState() const override { return state; }
    void set_BuildingState(game::BuildingState value) override {
        state = value;
        calls.push_back("set_BuildingState " + std::to_string(static_cast<int>(value)));
    }
    void FinishWork(int32_t s) override { calls.push_back("FinishWork " + std::to_string(s)); }
};

class CommonLuaFunctionsTest : public ::testing::Test {
protected:
    // The numbers are chosen to differ from one another, so a function that reads the wrong value
    // gives a wrong result.
    void SetUp() override {
        game::PlayerDataContext& data = *R().playerData();
        data.ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
        data.ReplaceCoins(100);
        data.ReplaceSouls(7);
        data.ReplaceLevel(12);
        data.ReplaceActiveLocation("Mansion");
        data.ReplaceCoreDataProvider(platform::MakeRef<OneRoseProvider>());
        auto object = platform::GameObject::Create("Lua");
        // The component registers its functions when it is enabled, so the object stays off until
        // the recording services are in place.
        object->SetActive(false);
        functions = object->AddComponent<game::CommonLuaFunctions>();
        functions->services = services;
        object->SetActive(true);
    }
    // The flag is static and outlives the test. Resetting it here also covers a test that stops at
    // a failed assertion before it does so itself.
    void TearDown() override { game::ContextsFlags::set_NoActivities(false); }

    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }
    static platform::dialogue::Lua& lua() { return platform::dialogue::DialogueManager::Instance().lua(); }
    size_t Count(const platform::ecs::Matcher& m) { return R().metaData()->GetGroup(m)->GetEntities().size(); }

    // Declared first and so destroyed last: the runtime is still there when the services and the
    // handle go.
    platform::harness::TestRuntime t;
    platform::Ref<RecordingServices> services = platform::MakeRef<RecordingServices>();
    Handle<game::CommonLuaFunctions> functions;
};

// The cases share one Lua environment and one set of player data and run in order, so the rows on
// the key 'seen' build on each other.
TEST_F(CommonLuaFunctionsTest, LuaCallsGiveTheirResultsAndReachTheGame) {
    struct Case {
        const char* code;
        const char* result;  // the value's text as Lua gives it; "" for nil
        const char* calls;   // what reached the game's helpers, in order
        bool luaError;       // a missing or wrongly typed argument
    };
    // ContainMergeElement holds when the count is at least the number given, compared without
    // rounding: one Rose_2 is enough for 1 but not for 1.5, which would pass if cut to 1. A count
    // of 0 satisfies 0, and a number that is not one satisfies nothing. Scene names are compared
    // with case. An unknown building counts as finished, and an unknown trigger or activator is
    // passed over without an error. The text '1' is not taken for a number.
    const Case cases[] = {
        {"'' .. Coins()", "100", "", false},
        {"Souls() + CurrentLevel()", "19", "", false},
        {"LoadLocation('Castle', true)", "", "LoadLocation Castle true", false},
        {"SetBuildingFreeze('Mill', false)", "", "SetBuildingFreeze Mill false", false},
        {"ChSetScene('Rowan', 'Castle')", "", "SetCharacterLocation Rowan Castle", false},
        {"IsScene('Mansion')", "true", "", false},
        {"IsScene('mansion')", "false", "", false},
        {"ContainMergeElement('Rose_2', 0)", "true", "", false},
        {"ContainMergeElement('Tulip_1', 0)", "true", "", false},
        {"ContainMergeElement('Rose_2', 1)", "true", "", false},
        {"ContainMergeElement('Rose_2', 1.5)", "false", "", false},
        {"ContainMergeElement('Rose_2', 0/0)", "false", "", false},
        {"GetBoolKVPair('never')", "false", "", false},
        {"SetBoolKVPair('seen', true)", "", "", false},
        {"GetBoolKVPair('seen')", "true", "", false},
        {"SetBoolKVPair('seen', false)", "", "", false},
        {"GetBoolKVPair('seen')", "false", "", false},
        {"GetBoolKVPair('stored2')", "true", "", false},
        {"BuildingIsFinished('Nowhere')", "true", "", false},
        {"LockHUD(true)", "", "LockHUD CommonLua true", false},
        {"LockHUD(false)", "", "LockHUD CommonLua false", false},
        {"LockSave(true)", "", "LockSave true", false},
        {"RemoteData()", "", "StartConversation cs_ch0/AfterIntro", false},
        {"SetBuildingState('Nowhere', 0/0)", "", "", false},
        {"SetActiveTriggerObject('Nowhere', true)", "", "", false},
        {"SetActiveUIActivator('Nowhere', true)", "", "", false},
        // Bad input never reaches the game.
        {"LoadLocation('Castle')", "", "", true},
        {"SetBuildingFreeze(1, true)", "", "", true},
        {"ContainMergeElement('Rose_2', '1')", "", "", true},
        {"LockHUD()", "", "", true},
        {"TutorialStep(nil)", "", "", true},
    };
    // Stored as a number and later read as a flag: 2 is true, so the value is not compared with 1.
    R().playerData()->SetIntValue("stored2", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Emptied along with the log, so that each row is judged only by what its own code caused.
        services->calls.clear();
        t.log().Clear();
        const platform::dialogue::LuaResult result = lua().Run(c.code);
        // Tells of the latest run alone, so it is read before any other Lua code is run.
        EXPECT_EQ(lua().LastRunFailed(), c.luaError);
        EXPECT_EQ(result.asString(), c.result);
        EXPECT_EQ(Join(services->calls), c.calls);
        EXPECT_EQ(t.log().Contains(platform::LogType::Error, ""), c.luaError) << "only bad input is a logged Lua error";
    }
    // The last write in the table was false. It leaves the text 0 under the key and does not
    // remove the key.
    EXPECT_EQ(R().playerData()->GetKeyValueInternal("seen"), "0");
}

TEST_F(CommonLuaFunctionsTest, RegistersItsNamesOnlyWhileEnabled) {
    for (const char* name : game::CommonLuaFunctions::FunctionNames) EXPECT_TRUE(lua().IsFunctionRegistered(name)) << name;
    // Adding or removing a function has to be matched here, so the set of names the dialogues can
    // call does not change unnoticed.
    EXPECT_EQ(std::size(game::CommonLuaFunctions::FunctionNames), 23u);
    EXPECT_FALSE(lua().IsFunctionRegistered("Gems"));
    EXPECT_FALSE(lua().IsFunctionRegistered("CompleteCutScene"));

    functions->gameObject()->SetActive(false);
    // With the component off its functions must be gone from Lua, as a call would otherwise reach
    // an object that is no longer enabled.
    for (const char* name : game::CommonLuaFunctions::FunctionNames) EXPECT_FALSE(lua().IsFunctionRegistered(name)) << name;

    functions->gameObject()->SetActive(true);
    for (const char* name : game::CommonLuaFunctions::FunctionNames) EXPECT_TRUE(lua().IsFunctionRegistered(name)) << name;
    // A registered name does not yet show that a call arrives, so one function is run and its
    // effect looked up.
    lua().Run("StayActiveIndicators(true)");
    EXPECT_TRUE(R().metaData()->isStayQuestActive()) << "bound to the live instance again";
}

TEST_F(CommonLuaFunctionsTest, SkipTutorialWaitsForAPlayingAutomaticTestOnly) {
    struct Case {
        const char* status;
        bool hasTest;
        game::AutoTestStatus value;
        size_t skips;
    };
    // Only a test that is playing holds the skip back. A paused one lets it through, just as when
    // there is none.
    const Case cases[] = {
        {"no test", false, game::AutoTestStatus::None, 1},
        {"playing", true, game::AutoTestStatus::Playing, 0},
        {"paused", true, game::AutoTestStatus::Paused, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Requests from the case before would still be counted, so they go first.
        for (auto* e : R().metaData()->GetGroup(game::MetaDataMatcher::TutorialSkip())->GetEntities()) e->Destroy();
        // The component is there only after a case that set it, so it is asked for before it is
        // removed.
        if (R().metaData()->hasAutoTest()) R().metaData()->RemoveAutoTest();
        if (c.hasTest) R().metaData()->SetAutoTest(c.value);
        lua().Run("SkipTutorial()");
        // An assertion and not an expectation, because the id is read from the first entity below.
        ASSERT_EQ(Count(game::MetaDataMatcher::TutorialSkip()), c.skips);
        if (c.skips) {
            EXPECT_EQ(R().metaData()->GetGroup(game::MetaDataMatcher::TutorialSkip())->GetEntities()[0]->tutorialSkip()->id,
                      "skip");
        }
    }
}

TEST_F(CommonLuaFunctionsTest, FlagsAndRequestsLandInTheContexts) {
    lua().Run("TutorialStep('meta_intro')");
    auto steps = R().metaData()->GetGroup(game::MetaDataMatcher::TutorialStep())->GetEntities();
    // Exactly one step must exist before it is read by index.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]->tutorialStep()->id, "meta_intro");

    lua().Run("StayActiveIndicators(true)");
    EXPECT_TRUE(R().metaData()->isStayQuestActive());
    lua().Run("StayActiveIndicators(false)");
    EXPECT_FALSE(R().metaData()->isStayQuestActive());

    lua().Run("StartFindBox()");
    // The function's whole visible effect here is this flag in the activities context.
    EXPECT_TRUE(R().activities()->isFindBoxCompleted());

    // The test keeps its own reference to the config it hands over, and sees the change through
    // it, so the function has to alter the shared object and not a replacement.
    auto config = platform::MakeRef<game::TrackableConfig>();
    R().shared()->ReplaceTrackableConfig(config);
    lua().Run("DailyTaskTutorialCompleted()");
    EXPECT_TRUE(config->DailyTasks->IsTutorialCompleted);
    // The list has not been cleared in this test, so it also shows that none of the earlier
    // functions went through the services.
    EXPECT_EQ(Join(services->calls), "Save 64");
}

TEST_F(CommonLuaFunctionsTest, TheFirstMatchingTriggerAndAChangedActivatorAreSwitched) {
    auto first = platform::GameObject::Create("T1")->AddComponent<FakeTrigger>();
    auto second = platform::GameObject::Create("T2")->AddComponent<FakeTrigger>();
    // Both triggers get the same name, so a search that did not stop would switch both of them.
    first->name = second->name = "Gate";
    R().world()->CreateEntity()->AddTriggerObject(Handle<game::ITriggerObject>(first.Get()));
    R().world()->CreateEntity()->AddTriggerObject(Handle<game::ITriggerObject>(second.Get()));
    lua().Run("SetActiveTriggerObject('Gate', true)");
    // The sum is checked because the test does not rely on the order in which the two entities are
    // found.
    EXPECT_EQ(first->switches + second->switches, 1) << "the search stops at the first";
    EXPECT_TRUE(first->active || second->active);

    auto panel = platform::GameObject::Create("souls_panel")->AddComponent<FakeActivator>();
    R().gameUI()->CreateEntity()->AddUIActivator("souls_panel", Handle<game::IUIActivator>(panel.Get()));
    // The request equals the present state, so the activator must not be called at all. The fake
    // would count even a call that changes nothing.
    lua().Run("SetActiveUIActivator('souls_panel', false)");
    EXPECT_EQ(panel->calls, 0) << "already inactive";
    lua().Run("SetActiveUIActivator('souls_panel', true)");
    EXPECT_EQ(panel->calls, 1);
    EXPECT_TRUE(panel->active);
}

TEST_F(CommonLuaFunctionsTest, BuildingStateIsTruncatedAndAFinishedBuildingNeedsNoTimer) {
    auto building = platform::GameObject::Create("Mill")->AddComponent<FakeBuilding>();
    game::WorldEntity* entity = R().world()->CreateEntity();
    entity->AddID("Mill");
    entity->AddBuilding(Handle<game::IBuilding>(building.Get()));

    // The fraction is cut off and not rounded: 2.9 becomes 2. The state is set first, and then the
    // work is finished with that same number.
    lua().Run("SetBuildingState('Mill', 2.9)");
    EXPECT_EQ(Join(building->calls), "set_BuildingState 2; FinishWork 2");
    building->calls.clear();
    // In Lua these are a value that is not a number, an infinity, and a finite number far above
    // the 2147483647 a 32-bit integer can hold. Converting any of them to an integer is undefined
    // in C++, so they have to be turned away first.
    for (const char* code : {"SetBuildingState('Mill', 0/0)", "SetBuildingState('Mill', 1/0)", "SetBuildingState('Mill', 1e12)"}) {
        t.log().Clear();
        lua().Run(code);
        // The argument has the right type, so the call itself succeeds. The refusal is a warning
        // and not a Lua error.
        EXPECT_FALSE(lua().LastRunFailed()) << code;
        EXPECT_TRUE(t.log().Contains(platform::LogType::Warning, "not a usable number")) << code;
    }
    EXPECT_TRUE(building->calls.empty()) << "a number that is not finite changes nothing";

    EXPECT_TRUE(lua().Run("BuildingIsFinished('Mill')").asBool()) << "no timer component";
    // A timer id that leads nowhere counts as finished, so a dialogue that waits for the building
    // is not held up for good.
    entity->AddBuildingTimer("Building_Mill/NoSuchTimer");
    EXPECT_TRUE(lua().Run("BuildingIsFinished('Mill')").asBool()) << "the named timer does not exist";

    std::string timerId;
    // Writes the id of the new timer to timerId on success, and the entity needs that id, so a
    // failure ends the test here.
    ASSERT_TRUE(game::BuildingHelper::TryCreateTimer("Mill", game::BuildingState::State1, timerId));
    // Replaces the component, since the entity already carries one with the unknown id.
    entity->ReplaceBuildingTimer(timerId);
    EXPECT_FALSE(lua().Run("BuildingIsFinished('Mill')").asBool()) << "its timer still runs";
    // One second more than the timeout, so the result does not hang on the exact frame in which
    // the timer ends.
    t.StepSeconds(game::BuildingHelper::BuildingTimeout + 1);
    EXPECT_TRUE(lua().Run("BuildingIsFinished('Mill')").asBool()) << "its timer is complete";
}

TEST_F(CommonLuaFunctionsTest, RateAppQueuesOneWaiterThatAsksForTheRatingAndRemovesItself) {
    // With activities off the call must not even queue a waiter.
    game::ContextsFlags::set_NoActivities(true);
    lua().Run("RateApp()");
    EXPECT_TRUE(services->calls.empty()) << "nothing without activities";

    game::ContextsFlags::set_NoActivities(false);
    lua().Run("RateApp()");
    EXPECT_EQ(Join(services->calls), "CreateWaiter RateApp");
    // The rating request is made by the queued action and not by the Lua call, so nothing is in
    // the input context yet.
    EXPECT_FALSE(R().input()->hasRateApp()) << "only once the queue runs it";
    ASSERT_TRUE(services->waiterAction);
    // The test plays the part of the queue here.
    services->waiterAction();
    ASSERT_TRUE(R().input()->hasRateApp());
    EXPECT_TRUE(R().input()->rateApp()->value);
    // No action for a failed rating is attached to the request.
    EXPECT_FALSE(R().input()->rateApp()->OnFailedAction);
    // The waiter is removed under the key it was created with. If the two differed, it would stay
    // in the queue.
    EXPECT_EQ(Join(services->calls), "CreateWaiter RateApp; RemoveAction RateApp");
}

TEST_F(CommonLuaFunctionsTest, RemoteDataLetsAWaitingClientChooseBeforeTheIntroductionGoesOn) {
    // Set before the Lua call, which asks for it to choose between the window and the
    // conversation.
    services->remoteWaits = true;
    lua().Run("RemoteData()");
    // The conversation is not in the list yet: it has to wait until the window reports that it is
    // done.
    EXPECT_EQ(Join(services->calls), "OpenRemoteDataWindow");
    ASSERT_TRUE(services->remoteCompletion);
    // Stands for the player finishing with the window. Only this starts the same conversation that
    // a client with nothing to choose gets at once.
    services->remoteCompletion();
    EXPECT_EQ(Join(services->calls), "OpenRemoteDataWindow; StartConversation cs_ch0/AfterIntro");
}

}  // namespace
}  // namespace lua_functions_test
