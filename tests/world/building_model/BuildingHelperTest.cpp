// The building helpers: timer ids, the step timer and its reading (frozen included), freezing by
// id and by entity, the minions at work at a building, and the tile pop-in's timing.

#include <string>
#include <vector>

#include "BuildingModelFixture.h"
#include "core/data/Cooldown.h"
#include "platform/loop/Time.h"
#include "platform/math/Matrix4x4.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/time/TimeSpan.h"
#include "services/time/ServerTime.h"
#include "world/buildings/BuildingHelper.h"

namespace building_model_test {
namespace {

namespace BH = game::BuildingHelper;
using CharState = game::Meta::Characters::State;

using BuildingHelperTest = BuildingModelFixture;

// The id is "Building_", the building's id, "/" and the state's name, so "House" in State2 gives
// "Building_House/State2". A value without a name still gets an id: 9 is written as its number.
TEST_F(BuildingHelperTest, TimerIdNamesTheBuildingAndTheState) {
    struct Case {
        const char* id;
        BuildingState state;
        const char* expected;
    };
    const Case cases[] = {
        {"A", BuildingState::State7, "Building_A/State7"},
        {"House", BuildingState::State2, "Building_House/State2"},
        {"House", BuildingState::Destroyed, "Building_House/Destroyed"},
        {"House", static_cast<BuildingState>(9), "Building_House/9"},
    };
    for (const Case& c : cases) EXPECT_EQ(BH::GetTimerId(c.id, c.state), c.expected);
}

TEST_F(BuildingHelperTest, StepTimerRunsThreeSecondsAndReadsAsRunningWhileFrozen) {
    std::string id;
    ASSERT_TRUE(BH::TryCreateTimer("A", BuildingState::State7, id));
    EXPECT_EQ(id, "Building_A/State7");
    game::PlayerDataEntity* timer = R().playerData()->GetTimer(id);
    EXPECT_TRUE(timer->isCooldownChange());
    const platform::Ref<game::Cooldown> cooldown = timer->cooldown()->value;
    // Exact equality needs server time to stand still since the creation, so no step may come
    // between the two.
    EXPECT_EQ(cooldown->DateTime(), game::ServerTime::Now() + platform::TimeSpan::FromSeconds(3.0));

    platform::Ref<game::Cooldown> read;
    EXPECT_TRUE(BH::TryGetBuildingTimer(id, read));
    EXPECT_EQ(read, cooldown);
    // A miss also empties the reference passed in. A timer that ran out, checked below, returns
    // false too but still hands out its cooldown: the return value tells whether it runs, the
    // reference whether it exists.
    EXPECT_FALSE(BH::TryGetBuildingTimer("Building_A/State1", read));
    EXPECT_EQ(read, nullptr);

    t.StepSeconds(3.1);
    EXPECT_FALSE(BH::TryGetBuildingTimer(id, read));
    EXPECT_EQ(read, cooldown);
    // Frozen: running whatever its end says.
    cooldown->Freeze(platform::TimeSpan::FromSeconds(2.0));
    EXPECT_TRUE(BH::TryGetBuildingTimer(id, read));
}

TEST_F(BuildingHelperTest, FreezingByIdOrEntityKeepsTheTimeLeftAndIgnoresBuildingsWithoutTimer) {
    Handle<game::Building> building = MakeBuilding(1, 0, "A");
    Handle<game::Building> bare = MakeBuilding(1, 0, "B");
    std::string id;
    BH::TryCreateTimer("A", BuildingState::State1, id);
    // Ties the entity to the timer. Freezing needs this component: building "B" below has none and
    // stays unfrozen.
    building->Entity()->ReplaceBuildingTimer(id);
    const platform::Ref<game::Cooldown> cooldown = R().playerData()->GetTimer(id)->cooldown()->value;

    // Three seconds minus one leaves two. The five seconds spent frozen are longer than that rest,
    // so a timer that kept counting would have ended before the check.
    t.StepSeconds(1.0);
    BH::SetBuildingFreeze("A", true);
    EXPECT_TRUE(BH::BuildingIsFreeze(building->Entity()));
    t.StepSeconds(5.0);
    platform::Ref<game::Cooldown> read;
    EXPECT_TRUE(BH::TryGetBuildingTimer(id, read));
    BH::SetBuildingFreeze(building->Entity(), false);
    EXPECT_FALSE(BH::BuildingIsFreeze(building->Entity()));
    // About two seconds were left when it froze; they are left again now.
    const double left = cooldown->LostTime().TotalSeconds();
    // Two seconds is the most that can be left after a full second has run; the lower bound allows
    // the steps to overshoot by 0.1 s.
    EXPECT_GT(left, 1.9);
    EXPECT_LE(left, 2.0);

    // Unknown ids, a building without a timer component, and a timer the player data lacks.
    BH::SetBuildingFreeze("Nowhere", true);
    BH::SetBuildingFreeze("B", true);
    EXPECT_FALSE(BH::BuildingIsFreeze(bare->Entity()));
    bare->Entity()->ReplaceBuildingTimer("Building_B/State1");
    BH::SetBuildingFreeze(bare->Entity(), true);
    EXPECT_FALSE(BH::BuildingIsFreeze(bare->Entity()));
    // Freezing must not create the timer it failed to find.
    EXPECT_FALSE(R().playerData()->HasTimer("Building_B/State1"));
}

TEST_F(BuildingHelperTest, MinionsOfABuildingAreTheWorkingMinionsBoundToIt) {
    game::CharacterEntity* first = AddMinion("M1", CharState::InWork, "House");
    AddMinion("M2", CharState::ProcessStartWork, "House");  // not yet at work
    AddMinion("M3", CharState::InWork, "Shed");
    AddMinion("Heroine", CharState::InWork, "House", false);  // not a minion
    // An empty string makes AddMinion leave the building id component out, so the lookup also
    // meets a working minion with nothing to compare.
    AddMinion("M4", CharState::InWork, "");
    game::CharacterEntity* second = AddMinion("M5", CharState::InWork, "House");
    // The whole vector is compared, so order counts too: the minions come in the order they were
    // created.
    EXPECT_EQ(BH::GetMinionsByBuildingId("House"), (std::vector<game::CharacterEntity*>{first, second}));
    EXPECT_TRUE(BH::GetMinionsByBuildingId("house").empty());
}

TEST_F(BuildingHelperTest, TilesPopOneDelayApartAndTheCallbackComesOneDelayAfterTheLastOnUnscaledTime) {
    auto grid = platform::GameObject::Create("Grid");
    grid->AddComponent<platform::Grid>();
    auto mapObject = platform::GameObject::Create("Map");
    mapObject->transform()->SetParent(grid->transform());
    auto map = mapObject->AddComponent<platform::Tilemap>();
    const std::vector<platform::Vector3Int> cells{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    for (const auto& cell : cells) map->SetTile(cell, platform::MakeRef<platform::TileBase>());

    // The unscaled seconds at which each cell starts growing, and at which the callback comes.
    struct Run {
        std::vector<double> startedAt;
        double calledAt = -1.0;
    };
    auto play = [&](float timeScale) {
        platform::Time::set_timeScale(timeScale);
        Run run;
        run.startedAt.assign(cells.size(), -1.0);
        double elapsed = 0.0;
        BH::AnimateTiles(map.Get(), cells, 0.3f, 0.1f, [&run, &elapsed] { run.calledAt = elapsed; });
        // The call itself hides the tiles, before a frame runs. In the second run they start from
        // scale 1, so this also shows the reset.
        for (const auto& cell : cells) EXPECT_EQ(map->GetTransformMatrix(cell).lossyScale().x, 0.0f);
        // The 200 frames of 0.02 s cap the wait at 4 s: a callback that does not come leaves
        // calledAt at -1 and fails the check instead of hanging the test.
        for (int frame = 0; frame < 200 && run.calledAt < 0; ++frame) {
            // A callback run inside Step sees elapsed before this frame is added, while a start is
            // noted after it. The tolerance of 0.021 covers that one frame of 0.02 s.
            t.Step();
            elapsed += 0.02;
            for (size_t i = 0; i < cells.size(); ++i)
                if (run.startedAt[i] < 0 && map->GetTransformMatrix(cells[i]).lossyScale().x > 0.0f)
                    run.startedAt[i] = elapsed;
        }
        return run;
    };

    const Run normal = play(1.0f);
    // A start shows in the first frame after it: 0, 0.1, 0.2, 0.3 s.
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_NEAR(normal.startedAt[i], 0.1 * static_cast<double>(i), 0.021) << i;
    // Four cells: the last starts at 0.3 s, its pop of 0.3 s ends at 0.6, and one more delay of
    // 0.1 gives 0.7.
    EXPECT_NEAR(normal.calledAt, 0.7, 0.021);
    t.StepSeconds(1.0);
    for (const auto& cell : cells) EXPECT_EQ(map->GetTransformMatrix(cell).lossyScale().x, 1.0f);

    // At half speed the callback keeps its unscaled time.
    const Run slow = play(0.5f);
    // Scaled time would have needed twice as long, 1.4 s.
    EXPECT_NEAR(slow.calledAt, 0.7, 0.021);

    // No cells: the callback after one pop's length.
    platform::Time::set_timeScale(1.0f);
    double none = -1.0, elapsed = 0.0;
    BH::AnimateTiles(map.Get(), {}, 0.3f, 0.1f, [&] { none = elapsed; });
    for (int frame = 0; frame < 50 && none < 0; ++frame) {
        t.Step();
        elapsed += 0.02;
    }
    // One delay per cell plus one pop's length gives 0.3 s here, as it gave 0.7 s for four cells.
    EXPECT_NEAR(none, 0.3, 0.021);
}

}  // namespace
}  // namespace building_model_test
