// The same step with the real building and its construction effector (no walls): the minions
// fly in and hide, the timer runs its 3 s, the finishing wait of 1.5 s ends in Finish, the
// quest succeeds and the minions fly back shown; and a restart in the middle of the step,
// restored from the building's saved record and the actors' rows, still ends with every minion
// back.

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "tests/world/building_work/BuildingWorkFixture.h"
#include "ui/config/ObjectView.h"
#include "world/buildings/Building.h"
#include "world/buildings/BuildingEffector.h"
#include "world/buildings/BuildingSaveData.h"

namespace building_work_test {
namespace {

class RealBuildingStep : public RealBuildingFixture {
protected:
    // The House with a state object for each of its three states.
    Handle<game::Building> PlaceRealHouse() {
        Handle<game::Building> building = RealHouse();
        building->stateEffectors.front()->transform()->set_position({12.0f, 2.5f, 0.0f});
        for (int i = 0; i < 3; ++i) {
            auto state = platform::GameObject::Create("State" + std::to_string(i));
            state->transform()->SetParent(building->transform());
            building->_statesObjects.push_back(game::BuildingStateObject{{state}});
        }
        return WakeHouse(building);
    }
    static bool Shown(CharacterEntity* c) {
        return c->view()->view->gameObject()->activeSelf() &&
               !c->view()->view->activitySources.Contains(game::ObjectEnableSource::Building);
    }
    static double Now() { return platform::Time::time(); }
};

TEST_F(RealBuildingStep, AStepRunsOnTheClockWithTheRealBuildingAndEffector) {
    AddFlyingMinions();
    Handle<game::Building> building = PlaceRealHouse();
    ASSERT_TRUE(StartHouseWork(building));
    EXPECT_TRUE(std::find(saves.begin(), saves.end(), 30) != saves.end());
    EXPECT_TRUE(std::find(saves.begin(), saves.end(), 2) != saves.end());
    EXPECT_TRUE(std::find(saves.begin(), saves.end(), 26) != saves.end());
    EXPECT_EQ(building->TimerID(), "Building_House/State2");
    EXPECT_FALSE(Shown(ada)) << "hidden inside the building while it works";
    EXPECT_FALSE(Shown(bo));
    EXPECT_TRUE(Shown(cy));

    const double started = Now();
    ASSERT_TRUE(RunUntil([&] { return !Triggers(game::MetaDataMatcher::FinishBuildingTimerTrigger()).empty(); }, 200));
    const double endWork = Now();
    EXPECT_NEAR(endWork - started, 3.0, 0.1) << "the timer's 3 s";
    ASSERT_TRUE(RunUntil([&] { return Log().GetQuestState("q/house") == DState::Success; }, 200));
    EXPECT_NEAR(Now() - endWork, 1.5, 0.1) << "the finishing wait, then Finish";
    EXPECT_EQ(building->Status(), game::BuildingStatus::NotStarted);
    EXPECT_EQ(building->CurrentState(), BuildingState::State2);
    EXPECT_FALSE(HudLocked());
    EXPECT_FALSE(R().metaData()->IsImportantAction());

    ASSERT_TRUE(RunUntil([&] { return !ada->hasBuildingId() && !bo->hasBuildingId(); }, 600));
    for (CharacterEntity* minion : {ada, bo, cy}) {
        SCOPED_TRACE(minion->name()->value);
        EXPECT_EQ(minion->state()->value, State::Idle);
        EXPECT_TRUE(Shown(minion));
        EXPECT_EQ(ActorBuilding(minion->name()->value), "");
    }
}

TEST_F(RealBuildingStep, ARestartInTheMiddleOfAStepStillEndsWithEveryMinionBack) {
    AddFlyingMinions();
    Handle<game::Building> building = PlaceRealHouse();
    ASSERT_TRUE(StartHouseWork(building));
    game::BuildingSaveData record;
    building->GetData(record.Status, record.State, record.BuildState, record.TimerId);

    // The location is built anew: a fresh building restored from its record, the minions from
    // their rows (hidden as they were), and new systems; the timer lives on in the player data.
    quests.reset();
    platform::Object::Destroy(building->gameObject());
    for (CharacterEntity* minion : {ada, bo, cy}) {
        platform::Object::Destroy(minion->view()->view->gameObject());
        minion->Destroy();
    }
    runtime.Step();  // the old objects go
    Handle<game::Building> restored = PlaceRealHouse();
    restored->ApplyData(std::any(&record));
    ASSERT_TRUE(restored->InWork());
    StartSystems();
    std::vector<CharacterEntity*> rebuilt;
    for (const char* name : {"Ada", "Bo", "Cy"}) {
        CharacterEntity* minion = FlyingMinion(name, {12.0f, 2.0f, 0.0f});
        game::CharacterHelper::RefreshCharacter(minion);
        if (minion->buildingId()->value == "House") minion->view()->view->SetEnable(false, game::ObjectEnableSource::Building);
        rebuilt.push_back(minion);
    }
    ASSERT_EQ(rebuilt[0]->buildingId()->value, "House");

    ASSERT_TRUE(RunUntil([&] { return restored->Status() == game::BuildingStatus::NotStarted; }, 400))
        << "the timer ends and the step finishes";
    Seconds(1.0);
    for (CharacterEntity* minion : rebuilt) {
        SCOPED_TRACE(minion->name()->value);
        EXPECT_EQ(minion->state()->value, State::Idle);
        EXPECT_TRUE(Shown(minion));
        EXPECT_EQ(minion->hasBuildingId() ? minion->buildingId()->value : "", "");
    }
}

}  // namespace
}  // namespace building_work_test
