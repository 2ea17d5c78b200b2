// Minion injuries: the chance after each cut-scene and what keeps it from being rolled, the
// injury that starts on the next activation, the medicine drawn from the designers' list, and
// the minion hurt while its quest runs and healed when it succeeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/StatisticAction.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/Scene.h"
#include "services/config/QuestConditions.h"
#include "world/quests/DialogueSystemWrapper.h"
#include "world/quests/QuestHelper.h"
#include "world/reactions/InjureHelper.h"
#include "world/reactions/MignonInjureRandomSystem.h"
#include "world/reactions/MignonInjureSystem.h"

namespace {

using game::CharacterEntity;
using game::MignonInjureRandomSystem;
using game::MignonInjureSystem;
using game::Meta::Characters::State;
using platform::dialogue::LuaValue;
using DState = platform::dialogue::QuestState;
namespace InjureHelper = game::InjureHelper;

// Stands in for the dialogue database. The chance starts at 0 and the delta at 5, and
// InjureDialogIsShowed starts true so that a started injury can be seen turning it false. The
// blank after the comma in InjureObjects is deliberate input: the ids must come out as "herb_1"
// and "salve_2". The actor names must match the minions added in SetUp, because the tests look up
// both by the same name.
constexpr const char* Database = R"json({
  "actors": [
    {"id": 1, "fields": {"Name": "Pip", "IsMignon": true, "State": "Idle"}},
    {"id": 2, "fields": {"Name": "Bo", "IsMignon": true, "State": "Idle"}}
  ],
  "items": [
    {"id": 1, "fields": {"Name": "q/intro", "State": "unassigned", "QuestType": "Plot"}},
    {"id": 10, "fields": {"Name": "Injure0", "State": "unassigned", "QuestType": "Injury"}},
    {"id": 11, "fields": {"Name": "Injure1", "State": "unassigned", "QuestType": "Injury"}},
    {"id": 12, "fields": {"Name": "Injure2", "State": "unassigned", "QuestType": "Injury"}},
    {"id": 13, "fields": {"Name": "Injure3", "State": "unassigned", "QuestType": "Injury"}},
    {"id": 14, "fields": {"Name": "Injure4", "State": "unassigned", "QuestType": "Injury"}}
  ],
  "variables": [
    {"id": 1, "fields": {"Name": "MingonInjuryPercent", "Initial Value": 0}},
    {"id": 2, "fields": {"Name": "MingonDeltaPercent", "Initial Value": 5}},
    {"id": 3, "fields": {"Name": "MingonStartQuest", "Initial Value": "q/intro"}},
    {"id": 4, "fields": {"Name": "InjureNumber", "Initial Value": 0}},
    {"id": 5, "fields": {"Name": "InjureDialogIsShowed", "Initial Value": true}},
    {"id": 6, "fields": {"Name": "InjureObjects", "Initial Value": "herb_1, salve_2"}}
  ]
})json";

platform::harness::HarnessConfig Config() {
    platform::harness::HarnessConfig config;
    // The scene body is empty; the name only has to be registered because SetUp loads "Mansion".
    config.onStart = [] { platform::SceneManager::RegisterScene("Mansion", [] {}); };
    return config;
}

// Googletest builds a new fixture for each test, but the contexts, the dialogue manager and the
// forced random numbers are reached through statics. SetUp and TearDown therefore put that shared
// state in order, and the systems under test are built and run by hand in each test body.
class Injuries : public ::testing::Test {
protected:
    Injuries() : runtime(Config()) {}

    void SetUp() override {
        ASSERT_TRUE(Dialogue().LoadDatabase(Database));
        game::Contexts::set_IsAddressablesInitialized(true);
        R().shared()->SetLoading(nullptr);
        platform::SceneManager::LoadScene("Mansion");
        runtime.Step();
        R().character()->Init();
        game::DialogueSystemWrapper::Attach();
        for (const char* name : {"Pip", "Bo"}) AddMinion(name);
        // Starts every test with no forced numbers, so a draw is random unless the test itself
        // fixes it.
        platform::EngineRandom::ClearForced();
    }
    // Runs even when an assertion has ended the test body early, so attached handlers, queued
    // activities and forced numbers do not reach the next test.
    void TearDown() override {
        game::DialogueSystemWrapper::Detach();
        game::ActivitiesHelper::ResetActivities();
        platform::EngineRandom::ClearForced();
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    CharacterEntity* AddMinion(const std::string& name) {
        CharacterEntity* minion = R().character()->CreateEntity();
        minion->AddName(name);
        minion->set_isMignon(true);
        // The first argument is the current state, the second the one before it. Idle is what
        // makes the minion available for an injury.
        minion->AddState(State::Idle, State::Idle);
        return minion;
    }

    // The quest named here must be the one in the MingonStartQuest variable; until it has
    // succeeded no cut-scene leads to a roll.
    static void SucceedStartQuest() { Log().SetQuestState("q/intro", DState::Success); }

    // A cut-scene starts and ends, the roll system running after each change as in the loop;
    // the first minion is the one found free and `roll` the draw against the chance.
    void CutScene(MignonInjureRandomSystem& system, int32_t roll) {
        R().metaData()->AddImportantAction(MignonInjureRandomSystem::CutSceneSource);
        // The system has to run while the action is present, otherwise it would have no start to
        // compare the removal with.
        system.Execute();
        // Forced numbers are used in the order they were given: the 0 picks the minion, then
        // `roll` is compared with the chance. Swapping the two calls would make the roll choose
        // the minion.
        platform::EngineRandom::ForceInt(0);
        platform::EngineRandom::ForceInt(roll);
        R().metaData()->RemoveImportantAction(MignonInjureRandomSystem::CutSceneSource);
        system.Execute();
        // When no roll is made, as before the start quest has succeeded, both numbers are still
        // waiting and would be taken by some later draw.
        platform::EngineRandom::ClearForced();
    }

    static int32_t Percent() { return Lua().GetVariable(InjureHelper::CurrentPercentVariable).asInt(); }
    // The chance lives in the Lua variable, not in the system, so a test may set it after the
    // system is built and the next roll uses it.
    static void SetPercent(int32_t value) { Lua().SetVariable(InjureHelper::CurrentPercentVariable, LuaValue(value)); }

    // Picks injuries by the start of the quest name, so an active "q/intro" is left out while
    // "Injure3" is kept.
    std::vector<std::string> ActiveInjuries() {
        std::vector<std::string> active;
        for (const std::string& quest : Log().GetAllQuests(DState::Active))
            if (quest.rfind("Injure", 0) == 0) active.push_back(quest);
        return active;
    }
    // The player data group holds actions of other types too, so they are filtered by type. The
    // returned pointers are not owned by the caller.
    std::vector<game::PlayerDataEntity*> HealActions() {
        std::vector<game::PlayerDataEntity*> heals;
        for (game::PlayerDataEntity* action : R().playerData()->GetGroup(game::PlayerDataMatcher::Action())->GetEntities())
            if (action->action()->type == game::ActionType::HealImp) heals.push_back(action);
        return heals;
    }
    // Tests compare this count before and after a step, since starting an injury may already have
    // asked for a save.
    size_t SaveRequests() { return R().playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities().size(); }

    static platform::dialogue::DialogueManager& Dialogue() { return platform::dialogue::DialogueManager::Instance(); }
    static platform::dialogue::QuestLog& Log() { return Dialogue().questLog(); }
    static platform::dialogue::Lua& Lua() { return Dialogue().lua(); }
    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }

    // Built before SetUp and destroyed after TearDown, so both can use the contexts and the scene
    // manager.
    platform::harness::TestRuntime runtime;
};

// Runs one system through a whole cycle: the chance climbs to its cap, hits, and starts over. The
// same system is kept throughout because the due injury is remembered in it.
TEST_F(Injuries, EveryMissGrowsTheChanceByTheDeltaUpToAHundredAndAHitResetsIt) {
    SucceedStartQuest();
    MignonInjureRandomSystem system(game::Contexts::sharedInstance());
    EXPECT_EQ(system.DeltaPercent(), 5);
    // The highest roll, 99, misses every chance below 100.
    for (int32_t roll = 1; roll <= 20; ++roll) {
        CutScene(system, 99);
        // The check follows the raise: the first roll compares 99 with 0 and leaves 5, the
        // twentieth compares 99 with 95 and leaves 100.
        EXPECT_EQ(Percent(), std::min(5 * roll, 100)) << "after miss " << roll;
        EXPECT_FALSE(system.IsInjured());
    }
    EXPECT_EQ(Percent(), 100);
    CutScene(system, 99);
    EXPECT_TRUE(system.IsInjured()) << "a chance of 100 always hits";
    EXPECT_EQ(Percent(), 0);
    // The next roll cannot hit: the chance starts again from 0; the injury stays due.
    CutScene(system, 0);
    // A roll of 0 is not below a chance of 0, so it misses and adds 5. This also shows that
    // rolling goes on while an injury is already due.
    EXPECT_EQ(Percent(), 5);
    EXPECT_TRUE(system.IsInjured());
}

TEST_F(Injuries, ARollHitsOnlyBelowTheChanceAndTheDeltaDefaultsToFive) {
    SucceedStartQuest();
    struct Case {
        int32_t percent, roll;
        bool hit;
        int32_t after;
    };
    // A hit needs a roll strictly below the chance: 4 against 5 hits, 5 against 5 misses and
    // leaves 5 + 5 = 10. In the last row 98 + 5 would be 103 and is cut to 100.
    const Case cases[] = {
        {5, 4, true, 0}, {5, 5, false, 10}, {0, 0, false, 5}, {100, 99, true, 0}, {98, 99, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chance " << c.percent << ", roll " << c.roll);
        // A new system for each row, because a hit stays due and would make the following rows
        // look injured.
        MignonInjureRandomSystem system(game::Contexts::sharedInstance());
        SetPercent(c.percent);
        CutScene(system, c.roll);
        EXPECT_EQ(system.IsInjured(), c.hit);
        EXPECT_EQ(Percent(), c.after);
    }

    struct Delta {
        const char* assignment;
        int32_t expected;
    };
    // The 7 comes first on purpose. The database also says 5, so only after overwriting it does
    // the nil row show the built-in default rather than the loaded value.
    const Delta deltas[] = {{"Variable['MingonDeltaPercent'] = 7", 7}, {"Variable['MingonDeltaPercent'] = nil", 5}};
    for (const Delta& d : deltas) {
        SCOPED_TRACE(d.assignment);
        Lua().Run(d.assignment);
        MignonInjureRandomSystem system(game::Contexts::sharedInstance());
        EXPECT_EQ(system.DeltaPercent(), d.expected);
        SetPercent(0);
        // A roll of 50 against 0 is a sure miss, so the chance afterwards equals the delta: 7,
        // then 5.
        CutScene(system, 50);
        EXPECT_EQ(Percent(), d.expected);
    }
}

TEST_F(Injuries, NoRollWithoutAnEndedCutSceneASucceededStartQuestAnIdleMinionOrOutsideTheTest) {
    // Each row breaks exactly one condition for a roll and keeps the others met, so a failure
    // points to the condition named in the row.
    struct Case {
        const char* name;
        bool startQuestDone;
        bool autoTest;
        bool minionsBusy;
        const char* source;
        bool otherActionLeft;
    };
    // The literal "cs" has to equal CutSceneSource. With any other value these rows would pass
    // merely because the action is no cut-scene.
    const Case cases[] = {
        {"start quest not succeeded", false, false, false, "cs", false},
        {"automatic test playing", true, true, false, "cs", false},
        {"no idle minion", true, false, true, "cs", false},
        {"not a cut-scene", true, false, false, "window", false},
        {"another action still runs", true, false, false, "cs", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Dialogue().LoadDatabase(Database));
        if (c.startQuestDone) SucceedStartQuest();
        // Set in every row, also to None, so that the Playing status of one row does not block the
        // roll in the next and hide what that row tests.
        R().metaData()->ReplaceAutoTest(c.autoTest ? game::AutoTestStatus::Playing : game::AutoTestStatus::None);
        for (CharacterEntity* minion : R().character()->GetEntities())
            minion->ReplaceState(c.minionsBusy ? State::InWork : State::Idle, State::Idle);
        // At 100 any roll would hit, set the injury due and reset the chance to 0. An unchanged
        // 100 therefore proves that no roll took place, without forcing any numbers.
        SetPercent(100);
        MignonInjureRandomSystem system(game::Contexts::sharedInstance());
        R().metaData()->AddImportantAction(c.source);
        // Added while the cut-scene runs and left in place when it ends, so the set of important
        // actions does not become empty.
        if (c.otherActionLeft) R().metaData()->AddImportantAction("tutorial");
        system.Execute();
        R().metaData()->RemoveImportantAction(c.source);
        system.Execute();
        EXPECT_FALSE(system.IsInjured());
        EXPECT_EQ(Percent(), 100) << "the chance is left as it is";
        // Removes the "tutorial" action, which would otherwise keep later rows from ever reaching
        // a state without actions.
        R().metaData()->RemoveAllImportantActions();
    }
}

TEST_F(Injuries, TheStartQuestIsAskedUntilItHasSucceededAndThenRemembered) {
    // Built before the quest succeeds, so the later roll shows that the system asks again after a
    // first negative answer.
    MignonInjureRandomSystem system(game::Contexts::sharedInstance());
    CutScene(system, 99);
    EXPECT_EQ(Percent(), 0) << "nothing before the start quest";
    SucceedStartQuest();
    CutScene(system, 99);
    EXPECT_EQ(Percent(), 5);
    // A later change of the quest does not switch injuries off again.
    Log().SetQuestState("q/intro", DState::Active);
    CutScene(system, 99);
    EXPECT_EQ(Percent(), 10);
}

// Follows one injury through both systems: the random system rolls it and starts the quest, then
// the state system turns the quest's changes into changes on the minion. Each is driven by hand,
// so the order of the calls below is part of the test.
TEST_F(Injuries, ADueInjuryStartsOnActivationAndTheQuestHurtsAndHealsTheMinion) {
    SucceedStartQuest();
    SetPercent(100);
    MignonInjureRandomSystem roll(game::Contexts::sharedInstance());
    MignonInjureSystem states(game::Contexts::sharedInstance());
    CutScene(roll, 0);
    ASSERT_TRUE(roll.IsInjured());
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued(MignonInjureRandomSystem::InjureAction)) << "only on activation";

    roll.Deactivate();
    // Activation only queues the injury; the quest starts after a random delay, which is why time
    // is stepped before looking for it.
    roll.Activate();
    ASSERT_TRUE(game::ActivitiesHelper::IsQueued(MignonInjureRandomSystem::InjureAction));
    runtime.StepSeconds(16.0);  // beyond the longest delay of 14 s
    // The due flag is dropped once the quest has started, so the next activation does not start
    // the same injury again.
    ASSERT_FALSE(roll.IsInjured());
    const std::vector<std::string> active = ActiveInjuries();
    ASSERT_EQ(active.size(), 1u);
    const std::string quest = active[0];

    EXPECT_EQ(Lua().GetVariable(InjureHelper::InjureNumber).asInt(), 1);
    EXPECT_FALSE(Lua().GetVariable(InjureHelper::InjureDialogIsShowed).asBool());
    const std::string target = Lua().GetQuestField(quest, "Target").asString();
    // The test accepts either minion here, as both are idle.
    ASSERT_TRUE(target == "Pip" || target == "Bo") << target;
    // Quest fields are read as text, so the number has to be parsed. std::stoi throws on an empty
    // or non-numeric field, which also fails the test.
    const int32_t duration = std::stoi(Lua().GetQuestField(quest, "Duration").asString());
    EXPECT_GE(duration, 1);
    EXPECT_LE(duration, 4);
    game::QuestConditions condition;
    // The condition is stored as serialized text and read back into its structure, so the checks
    // cover the format as well as the contents.
    ASSERT_TRUE(game::Meta::Quests::TryDeserialize(Lua().GetQuestField(quest, "Condition").asString(), condition));
    ASSERT_GE(condition.resources.size(), 1u);
    ASSERT_LE(condition.resources.size(), 2u);
    for (const game::Resource& medicine : condition.resources) {
        EXPECT_EQ(medicine.type, game::ResourceType::MergeElement);
        EXPECT_EQ(medicine.value, 1.0);
        EXPECT_TRUE(medicine.id == "herb_1" || medicine.id == "salve_2") << medicine.id;
    }
    // One or two medicines may be drawn; with two, the ids must differ.
    if (condition.resources.size() == 2) {
        EXPECT_NE(condition.resources[0].id, condition.resources[1].id);
    }

    const size_t savesBefore = SaveRequests();
    // Until this call the minion is untouched, although its quest is already active.
    states.Execute();
    CharacterEntity* minion = R().character()->ById(target);
    EXPECT_EQ(minion->state()->value, State::Injure);
    // The state before the injury is kept as the last state, and the actor's field in the database
    // is changed along with the entity.
    EXPECT_EQ(minion->state()->lastState, State::Idle);
    EXPECT_EQ(Lua().GetActorField(target, "State").asString(), "Injure");
    EXPECT_GT(SaveRequests(), savesBefore) << "the new injury is saved";
    EXPECT_TRUE(HealActions().empty());

    Log().SetQuestState(quest, DState::Success);
    // Success moves the minion back to Idle with Injure as its last state, and adds a single heal
    // action with a count of 1.
    states.Execute();
    EXPECT_EQ(minion->state()->value, State::Idle);
    EXPECT_EQ(minion->state()->lastState, State::Injure);
    EXPECT_EQ(Lua().GetActorField(target, "State").asString(), "Idle");
    ASSERT_EQ(HealActions().size(), 1u);
    EXPECT_EQ(HealActions()[0]->action()->data.Count, 1);
}

TEST_F(Injuries, NoInjuryStartsWhenEveryInjuryQuestIsActive) {
    for (int i = 0; i < InjureHelper::QuestCount; ++i) Log().SetQuestState("Injure" + std::to_string(i), DState::Active);
    // Starts with a value so that the check below can tell an id that was cleared from one that
    // was never written.
    std::string id = "x";
    EXPECT_FALSE(InjureHelper::GetQuest(id));
    EXPECT_EQ(id, "");
    // A failed start must leave no trace: the injury counter stays at 0 and the dialogue flag
    // stays true, as loaded.
    EXPECT_FALSE(InjureHelper::StartQuest(R().character()->ById("Pip")));
    EXPECT_EQ(Lua().GetVariable(InjureHelper::InjureNumber).asInt(), 0);
    EXPECT_TRUE(Lua().GetVariable(InjureHelper::InjureDialogIsShowed).asBool());

    // One free quest left: it is the one taken.
    Log().SetQuestState("Injure3", DState::Success);
    ASSERT_TRUE(InjureHelper::GetQuest(id));
    EXPECT_EQ(id, "Injure3");
}

// Blanks are trimmed, empty entries dropped and repeats merged before counting: "a,,b" with 3
// asked gives 2 ids. The error belongs to a list without any usable id; getting fewer than asked
// is not an error.
TEST_F(Injuries, MedicineIdsAreDistinctAndTheDrawEndsWhenTooFewAreListed) {
    struct Case {
        const char* objects;
        int32_t count;
        size_t expected;
        bool logsError;
    };
    const Case cases[] = {
        {"herb_1", 2, 1, false},  // fewer distinct ids than asked: the draw must end
        {"herb_1,herb_1, herb_1", 2, 1, false},
        {"a,b,c", 2, 2, false},
        {"a,,b", 3, 2, false},
        {"", 1, 0, true},
        {" , ", 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        Lua().SetVariable(InjureHelper::InjureObjectsVariable, LuaValue(c.objects));
        // Opened inside the loop so that an error logged by one row is not counted for the next.
        platform::LogCapture log;
        const std::vector<std::string> ids = InjureHelper::GenerateMergeIDs(c.count);
        EXPECT_EQ(ids.size(), c.expected);
        std::vector<std::string> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        // Sorting brings equal ids next to each other, so adjacent_find reports any repeat,
        // wherever it stood in the draw.
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "ids repeat";
        for (const std::string& id : ids) EXPECT_FALSE(id.empty());
        EXPECT_EQ(log.Contains(platform::LogType::Error, InjureHelper::MissingObjectsError), c.logsError);
    }
    // A missing variable reads like an empty one.
    Lua().Run("Variable['InjureObjects'] = nil");
    platform::LogCapture log;
    EXPECT_TRUE(InjureHelper::GenerateMergeIDs(1).empty());
    EXPECT_TRUE(log.Contains(platform::LogType::Error, InjureHelper::MissingObjectsError));
}

TEST_F(Injuries, AConditionAsksOnlyForListedMedicine) {
    Lua().SetVariable(InjureHelper::InjureObjectsVariable, LuaValue("herb_1"));
    // Two items asked for, one listed: the condition holds that one, not a second with no id.
    platform::EngineRandom::ForceInt(2);
    game::QuestConditions condition;
    ASSERT_TRUE(game::Meta::Quests::TryDeserialize(InjureHelper::GenerateCondition(), condition));
    ASSERT_EQ(condition.resources.size(), 1u);
    EXPECT_EQ(condition.resources[0].id, "herb_1");
}

// The counterpart of the successful start: a start that fails keeps the injury due, so it can be
// tried again.
TEST_F(Injuries, WithoutMedicineTheInjuryStaysDueAndNoQuestStarts) {
    SucceedStartQuest();
    SetPercent(100);
    Lua().SetVariable(InjureHelper::InjureObjectsVariable, LuaValue(""));
    MignonInjureRandomSystem roll(game::Contexts::sharedInstance());
    CutScene(roll, 0);
    platform::LogCapture log;
    roll.Activate();
    runtime.StepSeconds(16.0);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, InjureHelper::MissingObjectsError));
    EXPECT_TRUE(ActiveInjuries().empty());
    EXPECT_TRUE(roll.IsInjured()) << "still due for the next activation";
    // The counter is still 0, so the failed attempt was not counted as an injury.
    EXPECT_EQ(Lua().GetVariable(InjureHelper::InjureNumber).asInt(), 0);

    // Medicine added: the next activation starts it.
    Lua().SetVariable(InjureHelper::InjureObjectsVariable, LuaValue("herb_1"));
    // Another activation is needed: filling the list does not start the waiting injury by itself.
    // The full delay then has to pass again.
    roll.Activate();
    runtime.StepSeconds(16.0);
    EXPECT_EQ(ActiveInjuries().size(), 1u);
    EXPECT_FALSE(roll.IsInjured());
}

// The state system handles quests that changed before it existed, so Pip is checked straight after
// construction, with no Execute in between.
TEST_F(Injuries, ChangesPresentAtConstructionAreAppliedAndOnlyInjuryQuestsCount) {
    // As a load leaves them: an active injury on Pip marked eNone, and a plain quest on Bo.
    Lua().SetQuestField("Injure2", "Target", LuaValue("Pip"));
    Log().SetQuestState("Injure2", DState::Active);
    game::MetaDataEntity* injury = nullptr;
    ASSERT_TRUE(game::QuestHelper::GetQuestEntity("Injure2", injury));
    // Replaces the change left by SetQuestState with eNone, so the system has to go by the quest's
    // active state.
    injury->ReplaceQuestStateChanged(game::QuestStateChanged::eNone);
    Lua().SetQuestField("q/intro", "Target", LuaValue("Bo"));
    // This quest is active and has a target just like the injury, but its type is Plot. Bo staying
    // Idle shows that a target alone is not enough.
    Log().SetQuestState("q/intro", DState::Active);

    MignonInjureSystem states(game::Contexts::sharedInstance());
    EXPECT_EQ(R().character()->ById("Pip")->state()->value, State::Injure);
    states.Execute();
    EXPECT_EQ(R().character()->ById("Bo")->state()->value, State::Idle);

    // Grantable changes nothing; a success heals.
    Log().SetQuestState("Injure2", DState::Grantable);
    states.Execute();
    EXPECT_EQ(R().character()->ById("Pip")->state()->value, State::Injure);
    Log().SetQuestState("Injure2", DState::Success);
    states.Execute();
    EXPECT_EQ(R().character()->ById("Pip")->state()->value, State::Idle);
}

// The target has no character entity, so there is no state to change. The heal action and the save
// request must still be made.
TEST_F(Injuries, ASuccessForAMinionThatIsNotLoadedOnlyCountsAndSaves) {
    Lua().SetQuestField("Injure0", "Target", LuaValue("Ghost"));
    MignonInjureSystem states(game::Contexts::sharedInstance());
    Log().SetQuestState("Injure0", DState::Active);
    // Both changes happen before the system runs, so by the time of Execute the quest has already
    // succeeded.
    Log().SetQuestState("Injure0", DState::Success);
    const size_t savesBefore = SaveRequests();
    states.Execute();
    EXPECT_EQ(HealActions().size(), 1u);
    EXPECT_GT(SaveRequests(), savesBefore);
    // Looking up the missing minion must not create one.
    EXPECT_FALSE(R().character()->HasId("Ghost"));
}

}  // namespace
