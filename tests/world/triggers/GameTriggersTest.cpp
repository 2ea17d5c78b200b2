// The game triggers: building entries matched on id and state, quest and tutorial entries in
// list order, the fixed order of the four kinds on one entity, the actions, and the board's copy
// taking over while the location's tree is paused.

#include <string>
#include <vector>

#include "core/generated/MetaDataMatcher.h"
#include "platform/log/Log.h"
#include "tests/world/triggers/TriggersFixture.h"
#include "world_loops/MergeLoop.h"
#include "core/SystemsTree.h"
#include "world_loops/WorldLoop.h"
#include "world/quests/DialogueSystemWrapper.h"
#include "world/quests/GameTriggerSystem.h"

namespace triggers_test {
namespace {

using game::BuildingState;
using game::DataTypes;
using game::QuestStateChanged;
using game::TriggerActionType;

// Each entry carries a single StartQuest action, so the quest that turns up in questChanges tells
// which entry matched.
game::BuildingGameTrigger BuildingEntry(const std::string& id, BuildingState state, const std::string& quest) {
    game::BuildingGameTrigger entry;
    entry.buildingName = id;
    entry.state = state;
    entry.actions = {Action(TriggerActionType::StartQuest, quest)};
    return entry;
}

// The actions are taken by value and moved into the entry; their order is kept, and it is the
// order in which they are expected to run.
game::QuestGameTrigger QuestEntry(const std::string& name, QuestStateChanged state,
                                  std::vector<game::TriggerAction> actions) {
    game::QuestGameTrigger entry;
    entry.questName = name;
    entry.state = state;
    entry.actions = std::move(actions);
    return entry;
}

// Adds one trigger system, shared by all calls within a test, to the common trigger fixture.
class GameTriggers : public TriggersFixture {
protected:
    // Builds the system on the first call and returns the same one afterwards. Tests that use it
    // call it once after installing the config and before raising a trigger, so that the system is
    // already listening when the trigger entity appears. Built later, it could miss the trigger.
    game::GameTriggerSystem& System() {
        if (!system) system = platform::MakeRef<game::GameTriggerSystem>(game::Contexts::sharedInstance());
        return *system;
    }
    platform::Ref<game::GameTriggerSystem> system;
};

// Each building list is read only for its own trigger kind, and an entry runs only when both the
// id and the building's state match; a trigger for a building that is not there does nothing.
TEST_F(GameTriggers, BuildingEntriesNeedTheIdAndTheStateOfTheirOwnList) {
    game::CustomTriggerConfig config;
    // With House at State2 only the first entry fits. The second fails on the state, the third on
    // the lower-case id and the fourth on the name. Those three all start q/two, so a match that
    // is too loose shows up in questChanges.
    config.startBuildingTriggers = {BuildingEntry("House", BuildingState::State2, "q/one"),
                                    BuildingEntry("House", BuildingState::State1, "q/two"),
                                    BuildingEntry("house", BuildingState::State2, "q/two"),
                                    BuildingEntry("Barn", BuildingState::State2, "q/two")};
    config.finishBuildingTimerTriggers = {BuildingEntry("House", BuildingState::State2, "q/three"),
                                          BuildingEntry("House", BuildingState::State3, "q/two")};
    InstallTriggers(config);
    // Only House is placed. Barn has an entry with a fitting state but no building, so the third
    // case must start nothing.
    PlaceBuilding("House", BuildingState::State2);
    System();

    struct Case {
        const char* what;
        bool start;
        std::string building;
        std::vector<std::string> started;
    };
    const Case cases[] = {
        {"work started", true, "House", {"q/one"}},
        {"timer ended", false, "House", {"q/three"}},
        {"no such building", true, "Barn", {}},
        {"no building named", false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's record grows with each quest started, so it is cleared to hold this case
        // alone.
        questChanges.clear();
        game::MetaDataEntity* trigger = R().metaData()->CreateEntity();
        if (c.start)
            trigger->AddStartBuildingTrigger(c.building);
        else
            trigger->AddFinishBuildingTimerTrigger(c.building);
        System().Execute();
        EXPECT_EQ(questChanges, c.started);
        for (const std::string& quest : c.started) EXPECT_EQ(Log().GetQuestState(quest), DState::Active);
        // The trigger entity is destroyed even when no entry ran, as in the last two cases;
        // otherwise it would stay behind in the context.
        EXPECT_FALSE(trigger->isEnabled());
    }
    // One request: a pending one of the same part is not doubled.
    EXPECT_EQ(SaveRequests(), std::vector<DataTypes>{DataTypes::Logic});
}

// The building's state is read when the trigger is handled: a building moved on to another step
// no longer matches the entry of the step it left.
TEST_F(GameTriggers, BuildingEntryFollowsTheBuildingsStateNow) {
    game::CustomTriggerConfig config;
    config.finishBuildingTimerTriggers = {BuildingEntry("House", BuildingState::State2, "q/one")};
    InstallTriggers(config);
    System();
    FakeBuilding* house = PlaceBuilding("House", BuildingState::State2);
    R().metaData()->CreateEntity()->AddFinishBuildingTimerTrigger("House");
    // The change falls between raising the trigger and handling it. A state remembered when the
    // trigger was raised would still be State2 and would start q/one.
    house->building = BuildingState::State3;
    System().Execute();
    EXPECT_TRUE(questChanges.empty());
}

// For q/one with eSuccess the first and fourth entries match; the second differs in state and the
// third in name. Matching does not stop at the first hit, and the actions inside one entry also
// run in order.
TEST_F(GameTriggers, QuestAndTutorialEntriesRunEveryMatchInListOrder) {
    game::CustomTriggerConfig config;
    config.questTriggers = {
        QuestEntry("q/one", QuestStateChanged::eSuccess, {Action(TriggerActionType::StartQuest, "q/three")}),
        QuestEntry("q/one", QuestStateChanged::eAdded, {Action(TriggerActionType::StartQuest, "q/one")}),
        QuestEntry("q/two", QuestStateChanged::eSuccess, {Action(TriggerActionType::StartQuest, "q/one")}),
        QuestEntry("q/one", QuestStateChanged::eSuccess,
                   {Action(TriggerActionType::StartQuest, "q/two"), Action(TriggerActionType::StartConversation, "cs/B")}),
    };
    game::TutorialEndTrigger tutorial;
    tutorial.tutorialStep = "Intro";
    tutorial.actions = {Action(TriggerActionType::StartConversation, "cs/A")};
    // Copies the Intro entry and then replaces both fields, so the two differ in step and action.
    // If Outro ran by mistake, q/one would be started.
    game::TutorialEndTrigger other = tutorial;
    other.tutorialStep = "Outro";
    other.actions = {Action(TriggerActionType::StartQuest, "q/one")};
    config.tutorialEndTriggers = {tutorial, other};
    InstallTriggers(config);
    System();

    R().metaData()->CreateEntity()->AddQuestStateChangeTrigger("q/one", QuestStateChanged::eSuccess);
    System().Execute();
    // The first entry gives q/three and the fourth gives q/two, followed by its conversation cs/B.
    EXPECT_EQ(questChanges, (std::vector<std::string>{"q/three", "q/two"}));
    EXPECT_EQ(LastConversation(), "cs/B");

    // Cleared so that the tutorial run is judged alone: its matching entry starts a conversation
    // and no quest.
    questChanges.clear();
    R().metaData()->CreateEntity()->AddTutorialStepFinishTrigger("Intro");
    System().Execute();
    EXPECT_TRUE(questChanges.empty());
    EXPECT_EQ(LastConversation(), "cs/A");
    // Empty groups show that the trigger entities are gone after handling, so another run would
    // not repeat their actions.
    EXPECT_EQ(Count(game::MetaDataMatcher::TutorialStepFinishTrigger()), 0u);
    EXPECT_EQ(Count(game::MetaDataMatcher::QuestStateChangeTrigger()), 0u);
}

// Added in the reverse of the fixed order; handled in it, then destroyed once.
TEST_F(GameTriggers, OneEntityWithSeveralKindsIsHandledInTheFixedOrderAndDestroyedOnce) {
    game::CustomTriggerConfig config;
    // Each kind starts a quest of its own, so questChanges spells out the order in which the kinds
    // were handled: started building, finished timer, quest, tutorial.
    config.startBuildingTriggers = {BuildingEntry("House", BuildingState::State1, "q/one")};
    config.finishBuildingTimerTriggers = {BuildingEntry("House", BuildingState::State1, "q/two")};
    config.questTriggers = {
        QuestEntry("q/x", QuestStateChanged::eGrantable, {Action(TriggerActionType::StartQuest, "q/three")})};
    game::TutorialEndTrigger tutorial;
    tutorial.tutorialStep = "Intro";
    tutorial.actions = {Action(TriggerActionType::StartQuest, "q/x")};
    config.tutorialEndTriggers = {tutorial};
    InstallTriggers(config);
    System();
    PlaceBuilding("House", BuildingState::State1);

    // All four components go on one entity. Destroying it after the first kind would lose the
    // remaining three, so it must last until the fourth is done.
    game::MetaDataEntity* trigger = R().metaData()->CreateEntity();
    trigger->AddTutorialStepFinishTrigger("Intro");
    trigger->AddQuestStateChangeTrigger("q/x", QuestStateChanged::eGrantable);
    trigger->AddFinishBuildingTimerTrigger("House");
    trigger->AddStartBuildingTrigger("House");
    // The capture has to be in place before Execute, because the exception count below covers only
    // what is logged while it exists.
    platform::LogCapture log;
    System().Execute();
    EXPECT_EQ(questChanges, (std::vector<std::string>{"q/one", "q/two", "q/three", "q/x"}));
    EXPECT_FALSE(trigger->isEnabled());
    EXPECT_EQ(log.Count(platform::LogType::Exception), 0) << log.Dump();
    EXPECT_EQ(Count(game::MetaDataMatcher::StartBuildingTrigger()), 0u);
    EXPECT_EQ(Count(game::MetaDataMatcher::TutorialStepFinishTrigger()), 0u);
}

TEST_F(GameTriggers, ActionsSkipTheTutorialSwitchTheFirstActivatorAndSave) {
    FakeActivator* panel = PlaceActivator("souls_panel");
    FakeActivator* other = PlaceActivator("shop_button");
    game::CustomTriggerConfig config;
    // The actions for q/one mix valid ones with an unknown key and empty fields. An action that
    // finds nothing to do must not stop those after it: the switch to false follows the unknown
    // key and still reaches the panel.
    config.questTriggers = {QuestEntry("q/one", QuestStateChanged::eAdded,
                                       {Action(TriggerActionType::SkipTutorial, ""),
                                        Action(TriggerActionType::SetUIActive, "souls_panel", true),
                                        Action(TriggerActionType::SetUIActive, "no_such_key", true),
                                        Action(TriggerActionType::SetUIActive, "souls_panel", false),
                                        Action(TriggerActionType::StartQuest, ""),
                                        Action(TriggerActionType::StartConversation, "")}),
                            QuestEntry("q/two", QuestStateChanged::eAdded,
                                       {Action(TriggerActionType::SetUIActive, "no_such_key", true),
                                        Action(TriggerActionType::StartQuest, "")})};
    InstallTriggers(config);
    System();
    // The q/two entry goes first because none of its actions has an effect, and so no save may be
    // requested. After q/one a request is pending, and this could no longer be seen.
    R().metaData()->CreateEntity()->AddQuestStateChangeTrigger("q/two", QuestStateChanged::eAdded);
    System().Execute();
    EXPECT_TRUE(SaveRequests().empty());
    R().metaData()->CreateEntity()->AddQuestStateChangeTrigger("q/one", QuestStateChanged::eAdded);
    System().Execute();

    // The action's text argument is empty, so the id \"skip\" is supplied by the handler and not
    // by the entry.
    std::vector<std::string> skips;
    for (game::MetaDataEntity* e : R().metaData()->GetGroup(game::MetaDataMatcher::TutorialSkip())->GetEntities())
        skips.push_back(e->tutorialSkip()->id);
    EXPECT_EQ(skips, std::vector<std::string>{"skip"});
    // Both calls for its key arrive in list order, first on and then off; the unknown key in
    // between reaches neither activator.
    EXPECT_EQ(panel->told, (std::vector<bool>{true, false}));
    EXPECT_TRUE(other->told.empty());
    // World and resources (one pending request); the unknown key and the empty fields ask nothing.
    EXPECT_EQ(SaveRequests(), std::vector<DataTypes>{static_cast<DataTypes>(24)});
    // A StartQuest or StartConversation action with an empty name is passed over, leaving no quest
    // change and no conversation.
    EXPECT_TRUE(questChanges.empty());
    EXPECT_EQ(LastConversation(), "");
}

// Through the dialogue bridge: a quest started by an action raises its own trigger, handled by
// the next run rather than lost, so designers can chain entries.
TEST_F(GameTriggers, ATriggerRaisedByAnActionIsHandledOnTheNextRun) {
    game::CustomTriggerConfig config;
    config.questTriggers = {
        QuestEntry("q/one", QuestStateChanged::eSuccess, {Action(TriggerActionType::StartQuest, "q/two")}),
        QuestEntry("q/two", QuestStateChanged::eAdded, {Action(TriggerActionType::StartConversation, "cs/A")})};
    InstallTriggers(config);
    System();
    // From here on a change of quest state in the log raises a trigger entity. Without the bridge,
    // SetQuestState would leave the system with nothing to handle.
    game::DialogueSystemWrapper::Attach();
    Log().SetQuestState("q/one", DState::Success);

    // Handles q/one's success and starts q/two. That raises a second trigger during the run, which
    // stays pending: the count is 1 and no conversation has started yet.
    System().Execute();
    EXPECT_EQ(Log().GetQuestState("q/two"), DState::Active);
    EXPECT_TRUE(conversations.empty());
    EXPECT_EQ(Count(game::MetaDataMatcher::QuestStateChangeTrigger()), 1u);
    // The second run takes up the pending trigger for q/two, starts cs/A and leaves the group
    // empty.
    System().Execute();
    EXPECT_EQ(conversations, std::vector<std::string>{"cs/A"});
    EXPECT_EQ(Count(game::MetaDataMatcher::QuestStateChangeTrigger()), 0u);
    // Attach and Detach are static calls, so the hook is removed here and does not stay behind
    // after the test.
    game::DialogueSystemWrapper::Detach();
}

// While the board is up the location's copy is paused: the board's copy handles the trigger and
// destroys it, and the location's copy finds nothing left when it wakes.
TEST_F(GameTriggers, TheBoardTreesCopyHandlesTriggersWhileTheLocationIsPaused) {
    game::CustomTriggerConfig config;
    config.questTriggers = {
        QuestEntry("q/one", QuestStateChanged::eSuccess, {Action(TriggerActionType::StartQuest, "q/two")})};
    InstallTriggers(config);
    // Both trees are built on the same contexts and each holds its own trigger system, so one
    // trigger entity is visible to two systems.
    auto world = game::WorldLoop::CreateSystems(game::Contexts::sharedInstance(), nullptr, "Mansion");
    game::MergeLoop merge;
    auto board = merge.CreateSystems(game::Contexts::sharedInstance());
    // Find looks a system up by name and the cast checks its type. Either one failing gives null,
    // which the assertions catch before the pointers are used.
    auto* location = dynamic_cast<game::GameTriggerSystem*>(world->Find("GameTriggerSystem"));
    auto* onBoard = dynamic_cast<game::GameTriggerSystem*>(board->Find("GameTriggerSystem"));
    ASSERT_NE(location, nullptr);
    ASSERT_NE(onBoard, nullptr);

    // Paused before the trigger is raised, so the location's copy does not gather it; its Execute
    // then has no work and starts no quest.
    world->DeactivateReactiveSystems();
    R().metaData()->CreateEntity()->AddQuestStateChangeTrigger("q/one", QuestStateChanged::eSuccess);
    location->Execute();
    EXPECT_TRUE(questChanges.empty());
    onBoard->Execute();
    EXPECT_EQ(questChanges, std::vector<std::string>{"q/two"});
    EXPECT_EQ(Count(game::MetaDataMatcher::QuestStateChangeTrigger()), 0u);

    world->ActivateReactiveSystems();
    location->Execute();
    // The list has not been cleared since the board's run, so a second handling would show q/two
    // twice. One entry means that the woken copy did not replay the trigger.
    EXPECT_EQ(questChanges, std::vector<std::string>{"q/two"});
}

}  // namespace
}  // namespace triggers_test
