// A building step on the virtual clock: the quest start with its minion check, the minion call
// and camera, the walk, arrival and timer, the end and finish with the quests it completes and
// the minions it releases; repeated and missing-building signals, the work picked up after a
// board scene, a step that cannot get its minions, and a restart in the middle of a step.

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/generated/WorldMatcher.h"
#include "platform/log/Log.h"
#include "tests/world/building_work/BuildingWorkFixture.h"

namespace building_work_test {
namespace {

// The lookups added here search what the fixture gathers: saves, which grows with each Frame, and
// the cooldown entities held by the player data.
class BuildingWork : public BuildingWorkFixture {
protected:
    // Compares whole values, not bits: a recorded 30 does not satisfy a search for 2, so each
    // expected save must have been requested with exactly that value.
    static bool Contains(const std::vector<int32_t>& list, int32_t value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }
    // The id must match exactly, and entities whose cooldown holds no value are passed over. The
    // result is null when no timer has the id, which the tests use to show that a finished step
    // removed its timer.
    game::PlayerDataEntity* FindTimer(const std::string& id) {
        for (game::PlayerDataEntity* timer : R().playerData()->GetGroup(game::PlayerDataMatcher::Cooldown())->GetEntities())
            if (timer->cooldown()->value && timer->cooldown()->value->Id() == id) return timer;
        return nullptr;
    }
};

// Follows one step in the order its parts hand over to each other. Each block relies on the frames
// run before it, so an extra Frame between the blocks would move the signals and saves that are
// checked.
TEST_F(BuildingWork, AWholeStepRunsFromTheQuestStartThroughItsTimerToTheQuestsSuccess) {
    AddMinions();
    FakeBuilding* building = PlaceHouse();
    StartSystems();
    // StartQuest ends by running the completion steps of the save lock, and no frame follows. The
    // StartWork signal is therefore still on the house, and the 10 coins are already taken from
    // the 100.
    StartQuest("q/house");
    ASSERT_TRUE(house->hasBuildingSignal());
    EXPECT_EQ(house->buildingSignal()->value, BuildingSignal::StartWork);
    EXPECT_EQ(building->building, BuildingState::State2);
    EXPECT_EQ(R().playerData()->coins()->value, 90);

    Frame();  // the control system takes the signal, the quest-condition system removes it
    EXPECT_FALSE(house->hasBuildingSignal());
    EXPECT_TRUE(HudLocked());
    EXPECT_TRUE(R().metaData()->IsImportantAction());
    EXPECT_EQ(CameraToFake::Played(), 1);
    EXPECT_FALSE(ada->hasBuildingId()) << "the minions are called once the camera is there";

    // One frame counts as 0.02 s, so 100 frames give the camera move up to 2 s to end before the
    // call is considered missing.
    ASSERT_TRUE(RunUntil([&] { return ada->hasBuildingId(); }, 100));
    EXPECT_TRUE(Contains(saves, 30)) << "the minion call saves characters, logic, world and resources";
    // The House stands at x = 12. Ada at 9 is 3 away, Bo at 5 is 7 away and Cy at 1 is 11 away, so
    // a call for two takes Ada and Bo.
    for (CharacterEntity* minion : {ada, bo}) {
        SCOPED_TRACE(minion->name()->value);
        EXPECT_EQ(minion->buildingId()->value, "House");
        EXPECT_EQ(minion->state()->value, State::ProcessStartWork);
        EXPECT_EQ(minion->state()->lastState, State::Idle);
    }
    EXPECT_EQ(cy->state()->value, State::Idle) << "the two nearest go; the third stays";
    EXPECT_FALSE(cy->hasBuildingId());

    Frame();  // the minion work starts the walks
    // The fake effector moves next forward once for every start position it hands out, so 2 means
    // one position for each walking minion and none for Cy.
    EXPECT_EQ(building->effector->next, 2u);
    EXPECT_EQ(building->effector->prepared, 2);
    EXPECT_TRUE(Contains(saves, 2)) << "each start of work saves the characters";
    // The id is also written to the actor's row in the dialogue database, which outlives the
    // entity and is what a restart reads back.
    EXPECT_EQ(ActorBuilding("Ada"), "House");
    EXPECT_EQ(ActorBuilding("Cy"), "");

    // The limit of 600 frames is 12 s, twice the time the walks may take.
    ASSERT_TRUE(RunUntil([&] { return building->inWork; }, 600)) << "the walks end within their 6 s";
    // The arrival order depends on the walks and is not part of the check, so the names are sorted
    // first.
    std::vector<std::string> arrived = building->effector->arrived;
    std::sort(arrived.begin(), arrived.end());
    EXPECT_EQ(arrived, (std::vector<std::string>{"Ada", "Bo"}));
    EXPECT_EQ(building->effector->workAnimations, 2) << "the work animation starts with every arrival";
    EXPECT_TRUE(audio.WasPlayed("building_start"));
    ASSERT_TRUE(house->hasBuildingTimer());
    // The id joins the building's ID and the state being built, not the current state, which is
    // still Destroyed.
    const std::string timerId = house->buildingTimer()->timerId;
    EXPECT_EQ(timerId, "Building_House/State2");
    // The fake copies the id from the entity inside StartWork and keeps an empty string if no
    // timer is there. Equal ids show that the timer was attached before StartWork was called.
    EXPECT_EQ(building->timerId, timerId);
    const std::vector<game::MetaDataEntity*> started = Triggers(game::MetaDataMatcher::StartBuildingTrigger());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]->startBuildingTrigger()->buildingId, "House");
    EXPECT_TRUE(Contains(saves, 26));
    ASSERT_NE(FindTimer(timerId), nullptr);

    // 2.8 s is 140 frames and the timer needs about 150, so it must still be running. The 30
    // frames allowed next reach 3.4 s and leave room for the frames between the signals.
    Seconds(2.8);
    EXPECT_TRUE(building->finished.empty()) << "the timer runs its 3 s";
    ASSERT_TRUE(RunUntil([&] { return !building->finished.empty(); }, 30));
    // FinishWork receives a number one below that of the state: State1 gives 0, State2 gives 1 and
    // State3 gives 2.
    EXPECT_EQ(building->finished, std::vector<int32_t>{1}) << "EndWork finishes the step being built";
    EXPECT_EQ(Triggers(game::MetaDataMatcher::FinishBuildingTimerTrigger()).size(), 1u);

    // The fake defers the end of its step, and Frame runs deferred ends after the systems. The
    // frame that called FinishWork has therefore already set the Finish signal, and the control
    // system meets it here.
    Frame();  // Finish: the step completes, its timer goes, its quest succeeds
    Frame();
    EXPECT_EQ(building->completed, 1);
    // The fake moves current to the built state only when it was Destroyed, as it is for a newly
    // placed house.
    EXPECT_EQ(building->current, BuildingState::State2);
    EXPECT_EQ(FindTimer(timerId), nullptr);
    EXPECT_EQ(Log().GetQuestState("q/house"), DState::Success);
    for (CharacterEntity* minion : {ada, bo, cy}) {
        SCOPED_TRACE(minion->name()->value);
        EXPECT_EQ(minion->state()->value, State::Idle);
        EXPECT_FALSE(minion->hasBuildingId());
        EXPECT_EQ(ActorBuilding(minion->name()->value), "") << "a stale id would count for a later step";
    }
    EXPECT_FALSE(HudLocked());
    EXPECT_FALSE(R().metaData()->IsImportantAction());
}

// With three minions and two needed, a second call would find just Cy free, fail, and give back
// locks that the first call still needs. The checks cover both halves of that: no warning and no
// lost lock.
TEST_F(BuildingWork, AStartWorkRepeatedWhileTheCameraMovesSendsTheMinionsOnceAndKeepsTheLocks) {
    AddMinions();
    FakeBuilding* building = PlaceHouse();
    StartSystems();
    StartQuest("q/house");
    Frame();
    house->ReplaceBuildingSignal(BuildingSignal::StartWork);  // before the first camera move ends
    platform::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return bo->hasBuildingId(); }, 100));
    // 75 frames, enough for a camera move begun by the second signal to end and make its own call.
    Seconds(1.5);
    EXPECT_EQ(cy->state()->value, State::Idle);
    EXPECT_FALSE(log.Contains(platform::LogType::Warning, "free minions")) << "the second call is not a failed one";
    EXPECT_TRUE(HudLocked());
    EXPECT_TRUE(R().metaData()->IsImportantAction());
    EXPECT_TRUE(R().playerData()->hasSaveDataLock()) << "the running step keeps its save lock";
    EXPECT_EQ(building->effector->next, 2u);
}

// Here the signal comes after the minions were called, when the camera move is over, so the step
// can no longer be recognised by a move still in progress.
TEST_F(BuildingWork, ARepeatedStartWorkChangesNothing) {
    AddMinions();
    FakeBuilding* building = PlaceHouse();
    StartSystems();
    StartQuest("q/house");
    ASSERT_TRUE(RunUntil([&] { return bo->hasBuildingId(); }, 100));
    // Drops the 30 saved by the first call; otherwise the check for a second minion call would
    // find the old value.
    saves.clear();
    const std::vector<std::string> locksBefore = {"Building"};
    house->ReplaceBuildingSignal(BuildingSignal::StartWork);
    Frame();
    Seconds(1.5);
    EXPECT_EQ(CameraToFake::Played(), 1) << "no second camera move";
    EXPECT_FALSE(Contains(saves, 30)) << "no second minion call";
    EXPECT_EQ(cy->state()->value, State::Idle);
    EXPECT_EQ(building->effector->next, 2u);
    // One release of the lock gives the HUD back: it was taken once.
    hud->Show("Building");
    EXPECT_FALSE(HudLocked());
}

// Both quests are set to Grantable directly, without StartQuest, so no cost is paid and no lock is
// taken. The signal is the one thing that differs between the cases.
TEST_F(BuildingWork, OnlyAFinishCompletesTheQuestsThatNameTheBuilding) {
    struct Case {
        BuildingSignal signal;
        bool completes;
    };
    const Case cases[] = {{BuildingSignal::StartWork, false}, {BuildingSignal::EndWork, false}, {BuildingSignal::Finish, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.signal));
        // The contexts, the quest log and the fake's deferred list are shared statics, while gtest
        // calls SetUp once per test. Each case therefore restarts the runtime and sets up again,
        // which also drops a deferred end left by the EndWork case.
        runtime.Restart();
        SetUp();
        AddMinions();
        PlaceHouse();
        StartSystems();
        for (const char* quest : {"q/house", "q/porch"}) {
            game::QuestHelper::CreateQuestEntity(quest);
            Log().SetQuestState(quest, DState::Grantable);
        }
        house->ReplaceBuildingSignal(c.signal);
        // Frame is avoided on purpose: it would also run the deferred end of a FinishWork, which
        // puts a Finish on the house, and the check for a removed signal would then fail for
        // EndWork.
        for (platform::ecs::IReactiveSystem* s : Reactive()) s->Execute();  // one frame's systems
        EXPECT_FALSE(house->hasBuildingSignal()) << "seen by both systems in one frame, then removed";
        const DState expected = c.completes ? DState::Success : DState::Grantable;
        EXPECT_EQ(Log().GetQuestState("q/house"), expected);
        EXPECT_EQ(Log().GetQuestState("q/porch"), expected);
    }
}

TEST_F(BuildingWork, ASignalForAMissingBuildingIsSkippedWithoutLosingTheOthers) {
    AddMinions();
    FakeBuilding* building = PlaceHouse();
    StartSystems();
    WorldEntity* ghost = R().world()->CreateEntity();  // first in the batch, no building
    ghost->AddID("Ghost");
    ghost->AddBuildingSignal(BuildingSignal::EndWork);
    // State3 makes the expected FinishWork argument 2, which cannot be mistaken for a default of
    // 0.
    building->building = BuildingState::State3;
    house->ReplaceBuildingSignal(BuildingSignal::EndWork);
    platform::LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "BuildingsControlSystem cann't find Ghost"));
    EXPECT_EQ(building->finished, std::vector<int32_t>{2}) << "the House still ends its step";
    EXPECT_FALSE(ghost->hasBuildingSignal());
    // The deferred end set Finish on the House at the tail of the previous frame, after the
    // systems had run, so completing the step takes one more frame.
    Frame();
    EXPECT_EQ(building->completed, 1) << "and its Finish follows";
}

// Three buildings each wait on a different kind of leftover: a completed timer, a pending signal
// and a timer that no longer exists.
TEST_F(BuildingWork, ActivateHandlesWhatArrivedWhileTheSystemsWerePaused) {
    AddMinions();
    // PlaceHouse overwrites the fixture's house each time, so the House is placed last and the
    // others are reached through their own fakes.
    FakeBuilding* shed = PlaceHouse("Shed", {3.0f, 2.0f, 0.0f});
    FakeBuilding* mill = PlaceHouse("Mill", {1.0f, 2.0f, 0.0f});
    FakeBuilding* home = PlaceHouse();
    StartSystems();
    game::QuestHelper::CreateQuestEntity("q/house");
    Log().SetQuestState("q/house", DState::Grantable);
    for (platform::ecs::IReactiveSystem* s : Reactive()) s->Deactivate();

    // Under the board: the Shed's timer ended; the House got its Finish; the Mill was restored
    // in work but its timer is no longer held.
    shed->building = BuildingState::State1;
    shed->entity->ReplaceBuildingTimer("Building_Shed/State1");
    R().playerData()->CreateCooldown("Building_Shed/State1")->set_isCooldownCompleted(true);
    // The quest names State2 while the House is at State1, yet its success is expected below: the
    // Finish of the named building decides, not the state it reached.
    home->building = BuildingState::State1;
    home->entity->ReplaceBuildingSignal(BuildingSignal::Finish);
    mill->building = BuildingState::State2;
    mill->inWork = true;
    mill->entity->ReplaceBuildingTimer("Building_Mill/State2");
    Frame();
    EXPECT_TRUE(shed->finished.empty()) << "nothing while paused";
    EXPECT_EQ(home->completed, 0);

    platform::LogCapture log;
    // Activation alone must do the work, since no Frame runs before the checks. The order matters:
    // the building cooldown system raises EndWork for Shed and Mill, the control system then
    // handles the signals, and the condition system completes the quest and removes them.
    for (platform::ecs::IReactiveSystem* s : Reactive()) s->Activate();
    EXPECT_EQ(shed->finished, std::vector<int32_t>{0}) << "the completed timer ends the Shed's step";
    EXPECT_EQ(home->completed, 1) << "the pending Finish is handled";
    EXPECT_EQ(Log().GetQuestState("q/house"), DState::Success) << "and completes its quest";
    EXPECT_EQ(mill->finished, std::vector<int32_t>{1}) << "a lost timer counts as completed";
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "Building_Mill/State2"));
    // This holds because the ends deferred by Shed and Mill have not run yet; a Frame would put a
    // Finish on both.
    for (FakeBuilding* b : {shed, mill, home}) EXPECT_FALSE(b->entity->hasBuildingSignal()) << "all seen, all removed";
    std::vector<std::string> ended;
    for (game::MetaDataEntity* e : Triggers(game::MetaDataMatcher::FinishBuildingTimerTrigger()))
        ended.push_back(e->finishBuildingTimerTrigger()->buildingId);
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, (std::vector<std::string>{"Mill", "Shed"}));
}

// The first id differs from the building's timer in case alone, the second in its state, and the
// third is equal. A looser comparison would show up as more than one trigger.
TEST_F(BuildingWork, ACooldownMatchesItsBuildingByExactId) {
    FakeBuilding* building = PlaceHouse();
    StartSystems();
    building->entity->ReplaceBuildingTimer("Building_House/State1");
    const char* ids[] = {"building_house/state1", "Building_House/State2", "Building_House/State1"};
    for (const char* id : ids) R().playerData()->CreateCooldown(id)->set_isCooldownCompleted(true);
    // Running this one system leaves the signal on the house; in a full frame the control and
    // condition systems would use it up before it could be read.
    buildingCooldown->Execute();
    std::vector<game::MetaDataEntity*> ended = Triggers(game::MetaDataMatcher::FinishBuildingTimerTrigger());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]->finishBuildingTimerTrigger()->buildingId, "House");
    EXPECT_EQ(house->buildingSignal()->value, BuildingSignal::EndWork);
}

// The quest start checks the minions before paying or locking anything; it leaves the quest
// grantable with its icon when they are lacking.
TEST_F(BuildingWork, AQuestStartNeedsItsMinionsBeforeAnythingIsPaidOrLocked) {
    // One row of the table: what the quest asks for, what is available, and whether the start must
    // go through.
    struct Case {
        const char* name;
        int32_t needed;
        int free;
        bool viewless;  // one free minion has no view, so no walk can take it
        bool starts;
    };
    const Case cases[] = {
        {"needs none", 0, 3, false, false},
        {"too few free", 2, 1, false, false},
        {"free but one without a view", 2, 2, true, false},
        {"enough", 2, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.Restart();
        SetUp();
        // AddQuest removes the entry made by SetUp before adding the new one. With 0 needed it
        // stores no minion resource at all, so the cost check has nothing to refuse.
        AddQuest("q/house", 10, c.needed);
        AddMinions();
        // Counts down over the minions in order and injures the rest. With free = 2, Ada sees 2
        // and Bo sees 1, so both stay idle; Cy sees 0 and is hurt.
        int free = c.free;
        for (CharacterEntity* minion : {ada, bo, cy})
            if (free-- <= 0) minion->ReplaceState(State::Injure, State::Idle);
        // Ada stays idle and so still counts as free, but just Bo can walk, which is one fewer
        // than the two needed.
        if (c.viewless) ada->RemoveView();
        PlaceHouse();
        StartSystems();
        platform::LogCapture log;
        StartQuest("q/house");
        EXPECT_EQ(R().playerData()->coins()->value, c.starts ? 90 : 100);
        EXPECT_EQ(house->hasBuildingSignal(), c.starts);
        EXPECT_EQ(R().playerData()->hasSaveDataLock(), c.starts);
        // Grantable is right for both outcomes, because a started step leaves its quest there
        // until the building's Finish.
        EXPECT_EQ(Log().GetQuestState("q/house"), DState::Grantable);
        // The cost check already refuses too few free minions; these two only the minion check sees.
        if (c.needed == 0 || c.viewless) {
            const std::string text = "can not start building House. needs " + std::to_string(c.needed) + " free minions";
            EXPECT_TRUE(log.Contains(platform::LogType::Error, text));
        }
    }
}

// The failure comes after the quest was paid and the locks were taken, so the call itself has to
// undo the locks. The coins stay spent.
TEST_F(BuildingWork, AMinionCallThatFindsTooFewGivesBackTheLocksOfTheStep) {
    AddMinions();
    FakeBuilding* building = PlaceHouse();
    StartSystems();
    StartQuest("q/house");
    ASSERT_TRUE(R().playerData()->hasSaveDataLock());
    Frame();
    ASSERT_TRUE(HudLocked());
    // While the camera moves two minions are hurt.
    ada->ReplaceState(State::Injure, State::Idle);
    // Cy is now the one idle minion left, 1 of the 2 needed.
    bo->ReplaceState(State::Injure, State::Idle);
    platform::LogCapture log;
    Seconds(1.5);
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "building House needs 2 free minions"));
    EXPECT_FALSE(cy->hasBuildingId()) << "no minion is sent";
    EXPECT_EQ(building->effector->next, 0u);
    EXPECT_FALSE(HudLocked());
    EXPECT_FALSE(R().metaData()->IsImportantAction());
    EXPECT_FALSE(R().playerData()->hasSaveDataLock()) << "saves go on";
    EXPECT_EQ(R().playerData()->coins()->value, 90) << "paid once";
    // Saves made earlier in the step are cleared, so the value found below can only come from the
    // request made after the lock was released.
    saves.clear();
    R().playerData()->Save(DataTypes::Resources);
    Frame();
    EXPECT_TRUE(Contains(saves, static_cast<int32_t>(DataTypes::Resources)));
}

TEST_F(BuildingWork, AMinionArrivingAfterItsWorkWasCalledOffOnlyLogs) {
    AddMinions();
    FakeBuilding* building = PlaceHouse();
    StartSystems();
    StartQuest("q/house");
    ASSERT_TRUE(RunUntil([&] { return !building->effector->arrived.empty() || bo->hasBuildingId(); }, 100));
    // As in the whole step, the frame after the call starts the walks, so Bo is hurt while already
    // under way and his arrival still takes place.
    Frame();
    bo->ReplaceState(State::Injure, State::ProcessStartWork);  // hurt on the way
    platform::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return log.Contains(platform::LogType::Warning, "WORKER Bo try start work after finish!"); }, 600));
    EXPECT_EQ(std::count(building->effector->arrived.begin(), building->effector->arrived.end(), "Bo"), 0);
    Seconds(1.0);
    // Ada may arrive and work, but the count stays at 1 of 2, and 50 further frames do not change
    // that.
    EXPECT_FALSE(building->inWork) << "one working minion of two does not start the step";
}

// Arrivals are imitated by setting the state by hand, one per frame, so the count passes through
// 1, 2 and 3 with no walk deciding the timing.
TEST_F(BuildingWork, TheWorkStartsOnTheArrivalThatMakesTheWorkingCountEqualTheNeededOne) {
    AddQuest("q/house", 10, 3);
    AddMinions();
    FakeBuilding* building = PlaceHouse();
    StartSystems();
    game::QuestHelper::CreateQuestEntity("q/house");
    Log().SetQuestState("q/house", DState::Grantable);
    building->building = BuildingState::State1;
    std::vector<bool> inWork;
    for (CharacterEntity* minion : {ada, bo, cy}) {
        minion->ReplaceBuildingId("House");
        minion->ReplaceState(State::InWork, State::ProcessStartWork);  // as an arrival leaves it
        Frame();
        inWork.push_back(building->inWork);
    }
    EXPECT_EQ(inWork, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(building->effector->workAnimations, 3) << "the work animation starts with each arrival";
    EXPECT_EQ(std::count(audio.Played().begin(), audio.Played().end(), "building_start"), 1);
    EXPECT_EQ(Triggers(game::MetaDataMatcher::StartBuildingTrigger()).size(), 1u);

    // A working minion whose State is replaced again (the state system's waking) does nothing.
    ada->ReplaceState(State::InWork, State::InWork);
    Frame();
    EXPECT_EQ(building->effector->workAnimations, 3);
    EXPECT_EQ(Triggers(game::MetaDataMatcher::StartBuildingTrigger()).size(), 1u);
}

// A restart while the step is in work: the minions come back from their actor rows with their
// building, and the step still ends with every minion released.
TEST_F(BuildingWork, ARestartInTheMiddleOfAStepStillReleasesEveryMinion) {
    AddMinions();
    FakeBuilding* building = PlaceHouse();
    StartSystems();
    StartQuest("q/house");
    ASSERT_TRUE(RunUntil([&] { return building->inWork; }, 700));
    const std::string timerId = building->timerId;

    // The characters and systems are made anew from the saved rows; the building is restored
    // in work with its timer.
    quests.reset();
    // Just the entities go; the actor rows, the cooldown and the building stay. From here on ada,
    // bo and cy point to destroyed entities, so the test goes on with rebuilt.
    for (CharacterEntity* minion : {ada, bo, cy}) minion->Destroy();
    StartSystems();
    std::vector<CharacterEntity*> rebuilt;
    for (const char* name : {"Ada", "Bo", "Cy"}) {
        CharacterEntity* minion = AddMinion(name, {3.0f, 2.0f, 0.0f});
        // AddMinion creates every minion idle and without a building; this call brings back the
        // state and building id from the actor row.
        game::CharacterHelper::RefreshCharacter(minion);
        rebuilt.push_back(minion);
    }
    EXPECT_EQ(rebuilt[0]->buildingId()->value, "House") << "the row remembers the building";
    EXPECT_EQ(rebuilt[0]->state()->value, State::InWork);
    // Cy's row names no building, yet after the refresh he has the component with an empty id.
    // That is why the final check accepts either a missing component or an empty value.
    EXPECT_EQ(rebuilt[2]->buildingId()->value, "");

    // 300 frames are 6 s, more than the 3 s timer that was already running before the restart.
    ASSERT_TRUE(RunUntil([&] { return building->completed == 1; }, 300));
    for (CharacterEntity* minion : rebuilt) {
        SCOPED_TRACE(minion->name()->value);
        EXPECT_EQ(minion->state()->value, State::Idle);
        EXPECT_EQ(minion->hasBuildingId() ? minion->buildingId()->value : "", "");
        EXPECT_EQ(ActorBuilding(minion->name()->value), "");
    }
    EXPECT_EQ(FindTimer(timerId), nullptr);
}

}  // namespace
}  // namespace building_work_test
