// Spawners on a 5 x 5 merge board: the tap drop and its refusals, the refresh cycle against
// the local clock, charges and mutation, speed-up prices, the saved "spawn" and
// "dropsrestore" parameters, and the tool counters with their lightning colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "merge/contents/LightningEffect.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "content/merge/SampleParts.h"
#include "merge/contents/MergeElements.h"
#include "tests/merge/spawners/SpawnerFixture.h"

namespace merge_test {
namespace {

using game::AMergeContent;
using game::ASpawner;
using game::ItemData;
using game::Project;
using game::SlotContent;
using game::SpawnerRuntimeData;
namespace samples = game::samples;

class Spawners : public SpawnerBoard {};

// Hub events a spawner raises.
class SpawnerRecorder {
public:
    // Subscribes in the body, after the delegates below have been built. From here to the end of
    // its scope the recorder hears these events from all spawners, not just the one under test.
    SpawnerRecorder() {
        Project::SoundCall() += sound;
        Project::SoundArrayCall() += sounds;
        Project::ContentSpawned() += spawned;
        Project::OnSpawnerRunOut() += runOut;
    }
    // The hub's events are static and outlive the recorder, so a handler left behind would write
    // into a destroyed object. The same delegate objects that were added are taken off.
    ~SpawnerRecorder() {
        Project::SoundCall() -= sound;
        Project::SoundArrayCall() -= sounds;
        Project::ContentSpawned() -= spawned;
        Project::OnSpawnerRunOut() -= runOut;
    }
    // Entries stand in the order raised, as "sound:id", "sounds:first id",
    // "spawned:name:source:grade" and "runOut".
    std::vector<std::string> events;

private:
    // The handlers capture this, so a recorder has to stay where it was built; a copy's handlers
    // would still write to the first one.
    platform::Delegate<void(const std::string&)> sound = [this](const std::string& id) { events.push_back("sound:" + id); };
    platform::Delegate<void(const std::vector<std::string>&)> sounds = [this](const std::vector<std::string>& ids) {
        events.push_back("sounds:" + ids.front());
    };
    platform::Delegate<void(game::ASlotContent*, game::ABlock*, game::SpawnSource, int32_t)> spawned =
        [this](game::ASlotContent* content, game::ABlock*, game::SpawnSource source, int32_t grade) {
            events.push_back("spawned:" + content->name() + ":" +
                             platform::EnumInfo<game::SpawnSource>::ToString(source) + ":" + std::to_string(grade));
        };
    platform::Delegate<void(game::ABlock*)> runOut = [this](game::ABlock*) { events.push_back("runOut"); };
};

TEST_F(Spawners, ATapDropsTheDrawnItemIntoTheNearestEmptySlotAndSpendsOneDrop) {
    ASpawner* spawner = SpawnerAt(0, 0, 1);
    // Takes one of the two nearest slots, so the first drop can go to (1, 0) alone. With that
    // filled as well, the second goes to the diagonal (1, 1).
    ItemAt(samples::ShellName, 0, 1, 1);
    ASSERT_EQ(spawner->GetLeftDropCount(), samples::BerrySpawnerDrops);
    for (bool low : {true, false}) {
        SCOPED_TRACE(low ? "draw in the first range" : "draw in the second range");
        // Seeds the generator so that the tap's own draw is the value tested. Nothing that draws
        // may come between this line and Tap.
        SeedWhere([&](float v) { return low ? v > 0 && v <= 0.25f : v > 0.25f; });
        game::Slot* target = low ? SlotAt(1, 0) : SlotAt(1, 1);
        SpawnerRecorder recorder;
        const int32_t before = spawner->GetLeftDropCount();
        AMergeContent* dropped = Tap(spawner);
        ASSERT_NE(dropped, nullptr);
        EXPECT_EQ(dropped->name(), samples::BerryName);
        EXPECT_EQ(dropped->Layer(), low ? 1 : 2);
        EXPECT_EQ(target->Block(), dropped);
        EXPECT_EQ(spawner->GetLeftDropCount(), before - 1);
        // The whole list is compared, so a tap drop raises this one sound and no "spawned" event.
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"sounds:move_down_1"}));
    }
    // Below its maximum the refresh has started.
    EXPECT_NE(spawner->RunData->RefreshStartTime, 0);
}

// A spawner keeps the template of its latest drop between taps; a rebuild of the pool's name
// map that puts another template under that name is followed, and so is a template destroyed.
TEST_F(Spawners, TheDropTemplateFollowsThePoolsTemplates) {
    ASpawner* spawner = SpawnerAt(0, 0, 1);
    // Enough drops that the repeated calls below never meet an empty spawner.
    spawner->SetDropsCount(100);
    int32_t layerIndex = 0;
    AMergeContent* original = pool->GetPrefab<AMergeContent>(samples::BerryName);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(spawner->SpawnPrefab(layerIndex), original);
    // The second call has a kept template to answer from; the steps below make that kept one out
    // of date.
    EXPECT_EQ(spawner->SpawnPrefab(layerIndex), original);

    game::SimpleElement* replacement = nullptr;
    game::MergeContentConfiguration* config = nullptr;
    samples::BuildMergeContent(samples::BerryName, samples::BerryGrades, replacement, config);
    // The old entry has to go before the new one is added, or two templates would share the name.
    // The change takes effect when RefreshContents rebuilds the name map.
    std::erase_if(pool->Items, [](const auto& entry) { return entry.item && entry.item->name() == samples::BerryName; });
    pool->Items.push_back({replacement, "Tests"});
    pool->RefreshContents();
    EXPECT_EQ(spawner->SpawnPrefab(layerIndex), replacement) << "the rebuilt pool's template";

    // The pool is not refreshed this time, so its name still leads to the destroyed template and
    // the spawner has to notice that by itself.
    platform::Object::DestroyImmediate(replacement->gameObject());
    platform::LogCapture log;
    EXPECT_EQ(spawner->SpawnPrefab(layerIndex), nullptr) << "no template is left under the name";
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Not found prefab with name BerryElement")) << log.Dump();
}

TEST_F(Spawners, APredefinedDropReplacesTheDrawnItemButTheDrawIsSpent) {
    ASpawner* spawner = SpawnerAt(0, 0, 1);
    // The grade in ItemData counts from 1, as Layer does, so no shift is needed between the two.
    const ItemData shell(std::string(samples::ShellName), 2);
    AMergeContent* dropped = Tap(spawner, &shell);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->name(), samples::ShellName);
    EXPECT_EQ(dropped->Layer(), 2);
    EXPECT_EQ(spawner->GetLeftDropCount(), samples::BerrySpawnerDrops - 1);
}

TEST_F(Spawners, ADrawMatchingNoRangeSpendsNothingAndPlacesNothing) {
    // Two entries of 0.001 add up to 0.002, below the 0.01 from which weights are scaled, so the
    // ranges end at 0.002 and any draw above 0.01 misses them.
    for (auto& entry : *Config()._data[0].Probability) entry.Probability = 0.001f;
    ASpawner* spawner = SpawnerAt(0, 0, 1);
    SeedWhere([](float v) { return v > 0.01f; });
    EXPECT_EQ(Tap(spawner), nullptr);
    EXPECT_EQ(spawner->GetLeftDropCount(), samples::BerrySpawnerDrops);
    EXPECT_EQ(SlotAt(1, 0)->Block(), nullptr);
    EXPECT_EQ(SlotAt(0, 1)->Block(), nullptr);
}

TEST_F(Spawners, ATapWithoutDropsOrRoomPlaysGoalAndChangesNothing) {
    ASpawner* empty = SpawnerAt(0, 0, 1);
    empty->SetDropsCount(0);
    {
        SpawnerRecorder recorder;
        EXPECT_EQ(Tap(empty), nullptr);
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"sound:goal"}));
    }
    ASpawner* full = SpawnerAt(4, 4, 1);
    // Runs after both spawners are placed and fills what is left, so there is no free slot
    // anywhere on the board.
    for (game::Slot* slot : Manager().GetAll())
        if (!slot->Block()) ItemAt(samples::ShellName, slot->X(), slot->Y(), 1);
    SpawnerRecorder recorder;
    EXPECT_EQ(Tap(full), nullptr);
    // The drop is still there, so the search for room comes before the spending.
    EXPECT_EQ(full->GetLeftDropCount(), samples::BerrySpawnerDrops);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"sound:goal"}));
}

TEST_F(Spawners, OverduePeriodsArePaidTogetherUpToTheMaximumAndTheRefreshThenStops) {
    struct Case {
        double away;
        int32_t drops;
        bool running;
    };
    // Three taps leave 1 of 4 drops; each 60 s period gives 2.
    const std::vector<Case> cases = {{59, 1, true}, {61, 3, true}, {121, 4, false}, {86400 * 30, 4, false}};
    // After 59 s no period is complete; 61 s hold one, giving 1 + 2 = 3; 121 s hold two, giving 5,
    // which is cut to the maximum of 4 and stops the refresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "away " << c.away << " s");
        ASpawner* spawner = SpawnerAt(2, 2, 1);
        // The clock is held, so the three taps fall on one instant and the refresh runs from the
        // first of them.
        for (int i = 0; i < 3; ++i) ASSERT_NE(Tap(spawner), nullptr);
        ASSERT_EQ(spawner->GetLeftDropCount(), 1);
        const int64_t started = spawner->RunData->RefreshStartTime;
        Wait(c.away);
        spawner->UpdateState();
        EXPECT_EQ(spawner->GetLeftDropCount(), c.drops);
        EXPECT_EQ(spawner->RunData->RefreshStartTime != 0, c.running);
        if (c.running && c.drops == 3) {
            // The start moves on by a whole period and not to the present, so the extra second
            // already counts towards the next one: 60 - 1 = 59 s are left.
            EXPECT_EQ(spawner->RunData->RefreshStartTime, started + 60 * TicksPerSecond);
            EXPECT_NEAR(spawner->TimeLeft(), 59, 0.01);
        }
        if (!c.running) {
            EXPECT_EQ(spawner->TimeLeft(), 0);
        }
        // Clears the spawner and its drops, so the next row can use the same slot on an empty
        // board.
        for (game::Slot* slot : Manager().GetAll())
            if (auto* block = slot->Block()) block->DestroyImmediately(game::HitReason::Reaction);
    }
}

TEST_F(Spawners, AZeroOrNegativeGameTimeMultiplierCountsAsOne) {
    Session().DevtimeMultiplier = 0;
    platform::LogCapture log;
    ASpawner* spawner = SpawnerAt(2, 2, 1);
    ASSERT_NE(Tap(spawner), nullptr);
    const int64_t started = spawner->RunData->RefreshStartTime;
    Wait(61);
    spawner->UpdateState();
    // One tap left 3 of 4 drops; after 61 s a multiplier of 1 gives one period of 2, cut to the
    // maximum, which ends the refresh.
    EXPECT_EQ(spawner->GetLeftDropCount(), samples::BerrySpawnerDrops);
    EXPECT_EQ(spawner->RunData->RefreshStartTime, 0);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "game-time multiplier 0")) << log.Dump();

    Session().DevtimeMultiplier = -2;
    ASpawner* other = SpawnerAt(4, 4, 1);
    for (int i = 0; i < 3; ++i) ASSERT_NE(Tap(other), nullptr);
    Wait(61);
    other->UpdateState();
    // Three taps leave 1 drop, and a single period adds 2. A negative multiplier used as it stands
    // would not give exactly one period here.
    EXPECT_EQ(other->GetLeftDropCount(), 3);
    EXPECT_GT(other->RunData->RefreshStartTime, started);
}

TEST_F(Spawners, OverdueTimersEndEvenWhenAPeriodPaysNothingOrLastsNoTime) {
    // A grade without a period whose timer went negative (a speed-up synchronises it).
    game::SpawnData& instant = Config()._data[1];
    instant.ChargesCount = 0;
    instant.RestoreDropsCountForSpeedup = 1;
    ASpawner* spawner = SpawnerAt(0, 0, 2);
    ASSERT_NE(Tap(spawner), nullptr);
    Wait(5);
    spawner->SpeedUp(false);
    // The period is 0 s and 5 s have passed, so the time left is below zero. This is the state the
    // next update must be able to leave.
    ASSERT_LT(spawner->TimeLeft(), 0);
    spawner->UpdateState();
    EXPECT_EQ(spawner->GetLeftDropCount(), 1);

    // A period that restores nothing, after a month away: the overdue periods are skipped.
    Config()._data[0].RestoreDropsCount = 0;
    ASpawner* idle = SpawnerAt(4, 4, 1);
    ASSERT_NE(Tap(idle), nullptr);
    // Thirty days are a whole number of 60 s periods, so 15 s remain: the skipped periods pay
    // nothing, yet the timer keeps its phase and shows 60 - 15 = 45 s.
    Wait(86400.0 * 30 + 15);
    idle->UpdateState();
    EXPECT_EQ(idle->GetLeftDropCount(), samples::BerrySpawnerDrops - 1);
    EXPECT_NEAR(idle->TimeLeft(), 45, 0.01);
}

TEST_F(Spawners, TimeSpentStoredDoesNotCountTowardsTheRefresh) {
    ASpawner* spawner = SpawnerAt(2, 2, 1);
    ASSERT_NE(Tap(spawner), nullptr);
    Wait(20);
    // Freezing before Parse puts the moment of storing into the saved data; the restore needs it
    // to leave out the time in between.
    spawner->Freeze();
    platform::Ref<SlotContent> saved = spawner->Parse();
    ASSERT_TRUE(saved);
    Wait(3600);
    ASpawner* restored = SpawnerFrom(4, 4, *saved);
    ASSERT_TRUE(restored->RunData);
    // Cleared on restoring, so the same pause is not taken into account a second time.
    EXPECT_EQ(restored->RunData->FreezeTime, 0);
    EXPECT_EQ(restored->GetLeftDropCount(), samples::BerrySpawnerDrops - 1);
    // 20 of the 60 s had passed before the spawner was stored, and the hour in storage adds
    // nothing, so 40 s are left.
    EXPECT_NEAR(restored->TimeLeft(), 40, 0.01);
}

TEST_F(Spawners, SpawnAndDropsRestoreRoundTripThroughTheLevelData) {
    ASpawner* spawner = SpawnerAt(2, 2, 1);
    ASSERT_NE(Tap(spawner), nullptr);
    // Together with the two tool calls below, this moves the saved state away from that of a new
    // spawner, so a field lost on the way can show up.
    spawner->RestoreForAds();
    spawner->ToolsLogic()->Amplify(5);
    spawner->ToolsLogic()->AddFreeDrops(3);
    platform::Ref<SlotContent> saved = spawner->Parse();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, samples::BerrySpawnerName);
    ASSERT_TRUE(saved->HasParameter(ASpawner::DataKey));
    ASSERT_TRUE(saved->HasParameter(ASpawner::DropsRestoreDataKey));

    ASpawner* restored = SpawnerFrom(4, 4, *saved);
    ASSERT_TRUE(restored->RunData);
    // Comparing the JSON text covers all stored fields at once, including those added later.
    EXPECT_EQ(platform::JsonUtility::ToJson(*restored->RunData), platform::JsonUtility::ToJson(*spawner->RunData));
    ASSERT_TRUE(restored->RestoreData());
    EXPECT_EQ(restored->RestoreData()->RestoresCounter, 1);
    EXPECT_EQ(restored->RestoreData()->RestoreDate, spawner->RestoreData()->RestoreDate);
    EXPECT_EQ(restored->Layer(), 1);
}

TEST_F(Spawners, UnreadableSavedParametersAreLoggedAndStartAfresh) {
    SlotContent data(std::string(samples::BerrySpawnerName), SlotContent::Type::Block);
    data.Item(SlotContent::LayerKey)->set_Int(1);
    // Cut off after a value that could be read: the 2 must not reach the spawner, which starts
    // with its full drops instead.
    data.Item(ASpawner::DataKey)->Text = "{\"DropsLeft\": 2,";
    data.Item(ASpawner::DropsRestoreDataKey)->Text = "[1, 2";
    platform::LogCapture log;
    ASpawner* spawner = SpawnerFrom(2, 2, data);
    // The running state is made afresh, while the record of ad restores stays empty.
    ASSERT_TRUE(spawner->RunData);
    EXPECT_EQ(spawner->GetLeftDropCount(), samples::BerrySpawnerDrops);
    EXPECT_FALSE(spawner->RestoreData());
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "saved \"spawn\" is not readable")) << log.Dump();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "saved \"dropsrestore\" is not readable")) << log.Dump();
    EXPECT_NE(Tap(spawner), nullptr);
}

TEST_F(Spawners, SpeedUpPriceIsTheProratedPriceRoundedUp) {
    struct Case {
        int32_t drops;
        double left;
        int32_t price;
    };
    // A whole 60 s period costs 10.
    const std::vector<Case> cases = {{1, 30, 0}, {0, 1.0, 0}, {0, 0.5, 0}, {0, 1.5, 1},
                                     {0, 30, 5}, {0, 31, 6},  {0, 60, 10}};
    ASpawner* spawner = SpawnerAt(2, 2, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drops << " drops, " << c.left << " s left");
        spawner->SetDropsCount(c.drops);
        // Dates the start back so that exactly the wanted time remains: with 31 s left the refresh
        // began 29 s ago. Rounding keeps the half seconds exact in ticks.
        spawner->RunData->RefreshStartTime =
            Now() - static_cast<int64_t>(std::llround((samples::BerrySpawnerRefreshSeconds - c.left) * TicksPerSecond));
        // The start was written directly into the data, so the cooldown has to be brought into
        // line before a price is asked for.
        spawner->SyncCooldownWithDevTime();
        EXPECT_EQ(spawner->SpeedUpPrice(), c.price);
    }
}

TEST_F(Spawners, SpeedUpSetsItsDropsAndAdRestoresAddTheirs) {
    ASpawner* spawner = SpawnerAt(2, 2, 1);
    // One tap brings the drops below the maximum and starts the refresh that the speed-up is then
    // measured against.
    ASSERT_NE(Tap(spawner), nullptr);
    spawner->SpeedUp(false);
    // Set, not added, and below the maximum the refresh goes on.
    EXPECT_EQ(spawner->GetLeftDropCount(), samples::BerrySpawnerSpeedupDrops);
    EXPECT_NE(spawner->RunData->RefreshStartTime, 0);
    // Added, not capped: reaching the maximum ends the refresh.
    spawner->RestoreForAds();
    EXPECT_EQ(spawner->GetLeftDropCount(), samples::BerrySpawnerSpeedupDrops + samples::BerrySpawnerAdsDrops);
    EXPECT_EQ(spawner->RunData->RefreshStartTime, 0);
    EXPECT_TRUE(spawner->CanSpeedupPartial());
    spawner->RestoreForAds();
    EXPECT_EQ(spawner->RestoreData()->RestoresCounter, 2);
    // Two ad restores use up the allowance; after the first one another was still possible. The
    // clock does not move between them.
    EXPECT_FALSE(spawner->CanSpeedupPartial());
}

TEST_F(Spawners, AGradeRefreshingAtOnceSpendsAChargePerBatchUntilUsedUp) {
    ASpawner* spawner = SpawnerAt(0, 0, 2);
    ASSERT_EQ(spawner->RunData->ChargesLeft, samples::BerrySpawnerCharges);
    SpawnerRecorder recorder;
    // Emptying the spawner buys the next batch with a charge, so after this loop the drops are
    // full again and 1 charge is left. The second loop empties it with no batch to follow.
    for (int i = 0; i < samples::BerrySpawnerChargedDrops; ++i) ASSERT_NE(Tap(spawner), nullptr);
    // The last drop empties it; the next batch comes in the same status update.
    EXPECT_EQ(spawner->GetLeftDropCount(), samples::BerrySpawnerChargedDrops);
    EXPECT_EQ(spawner->RunData->ChargesLeft, 1);
    EXPECT_NE(std::find(recorder.events.begin(), recorder.events.end(), "runOut"), recorder.events.end());
    for (int i = 0; i < samples::BerrySpawnerChargedDrops; ++i) ASSERT_NE(Tap(spawner), nullptr);
    EXPECT_TRUE(spawner->IsDestroying());
    // Destruction is marked at once, but the slot is freed by the steps that follow, so the board
    // must be stepped before it is read.
    StepFixed(20);
    EXPECT_EQ(SlotAt(0, 0)->Block(), nullptr);
}

TEST_F(Spawners, TheLastChargeOfAMutatingGradeGivesWayToItsMutation) {
    ASpawner* spawner = SpawnerAt(2, 2, 3);
    ASSERT_NE(Tap(spawner), nullptr);
    EXPECT_FALSE(spawner->CanMutateByTap());
    // Grade 3 has a refresh period, so the mutation is not offered when the last drop is taken but
    // once that period is over.
    Wait(samples::BerrySpawnerRefreshSeconds + 1);
    spawner->UpdateState();
    ASSERT_TRUE(spawner->CanMutateByTap());
    EXPECT_EQ(spawner->GetLeftDropCount(), 0);

    SpawnerRecorder recorder;
    // No item is dropped, so the answer is null; what the tap does shows on the board after the
    // steps below.
    EXPECT_EQ(Tap(spawner), nullptr);
    StepFixed(20);
    auto* mutation = dynamic_cast<AMergeContent*>(SlotAt(2, 2)->Block());
    ASSERT_NE(mutation, nullptr);
    EXPECT_EQ(mutation->name(), samples::ShellName);
    EXPECT_EQ(mutation->Layer(), samples::BerrySpawnerMutationGrade);
    // The number in the event is the grade of the spawner, 3, and not that of the shell it leaves,
    // which is checked above.
    EXPECT_NE(std::find(recorder.events.begin(), recorder.events.end(), "spawned:ShellElement:Mutation:3"),
              recorder.events.end());
}

TEST_F(Spawners, AMutatingGradeWithoutChargesIsNotChangedByATap) {
    // Index 2 is grade 3. Changed before the spawner is made, so it starts without charges.
    Config()._data[2].ChargesCount = 0;
    ASpawner* spawner = SpawnerAt(2, 2, 3);
    ASSERT_NE(Tap(spawner), nullptr);
    Wait(samples::BerrySpawnerRefreshSeconds + 1);
    spawner->UpdateState();
    // The question is still answered with yes, so it does not take charges into account; the tap
    // itself is what refuses.
    ASSERT_TRUE(spawner->CanMutateByTap());
    EXPECT_EQ(Tap(spawner), nullptr);
    // Gives a delayed replacement time to happen, so that its absence means something.
    StepFixed(20);
    EXPECT_EQ(SlotAt(2, 2)->Block(), spawner);
    EXPECT_FALSE(spawner->IsDestroying());
}

TEST_F(Spawners, ADowngradableSpawnerLosesAGradePerEmptyPeriodAndEndsAsTheTopElement) {
    Config()._data[0].IsDowngradable = true;
    Config()._data[1].IsDowngradable = true;
    ASpawner* spawner = SpawnerAt(0, 0, 2);
    // Grade 2 refreshes at once, so the last of these taps already lowers the grade, and the
    // spawner goes on with the full drops of grade 1.
    for (int i = 0; i < samples::BerrySpawnerChargedDrops; ++i) ASSERT_NE(Tap(spawner), nullptr);
    EXPECT_EQ(spawner->Layer(), 1);
    EXPECT_EQ(spawner->GetLeftDropCount(), samples::BerrySpawnerDrops);

    for (int i = 0; i < samples::BerrySpawnerDrops; ++i) ASSERT_NE(Tap(spawner), nullptr);
    // Grade 1 has a period, so the loss waits until it is over. There is no grade below, and the
    // spawner ends as the berry's highest grade.
    Wait(samples::BerrySpawnerRefreshSeconds + 1);
    spawner->UpdateState();
    StepFixed(20);
    auto* element = dynamic_cast<AMergeContent*>(SlotAt(0, 0)->Block());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->name(), samples::BerryName);
    EXPECT_EQ(element->Layer(), samples::BerryGrades);
}

TEST_F(Spawners, ASoldSpawnerLeavesNoMutation) {
    ASpawner* spawner = SpawnerAt(2, 2, 3);
    // Grade 3 has a mutation and would leave a shell; the Selling reason is what keeps the slot
    // empty.
    spawner->Hit(game::HitReason::Selling, true, true);
    StepFixed(20);
    EXPECT_EQ(SlotAt(2, 2)->Block(), nullptr);
}

TEST_F(Spawners, ASpawnerBeingDestroyedIsSavedAsItsMutation) {
    ASpawner* spawner = SpawnerAt(2, 2, 3);
    spawner->StartDestroyingExternally(game::HitReason::Reaction);
    // Saved between the start of the destruction and the replacement on the board, so the data
    // already has to name what will stand there.
    platform::Ref<SlotContent> saved = spawner->Parse();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, samples::ShellName);
    EXPECT_EQ(saved->Item(SlotContent::LayerKey)->Int(), samples::BerrySpawnerMutationGrade);
    // The saved item is a shell, so the spawner's running state does not go along with it.
    EXPECT_FALSE(saved->HasParameter(ASpawner::DataKey));
}

TEST_F(Spawners, ASavedSpawnerReportsItsRefreshLeftOrMinusOne) {
    struct Case {
        const char* name;
        int32_t drops;
        bool running;
        int64_t elapsed;
        int32_t expected;
    };
    // A time is reported when no drops are left, a refresh is running and at least 10 s remain:
    // after 50 of 60 s the answer is 10, after 51 s the remaining 9 already give -1.
    const std::vector<Case> cases = {
        {"drops left", 1, true, 10, -1}, {"no refresh", 0, false, 0, -1}, {"30 s left", 0, true, 30, 30},
        {"10 s left", 0, true, 50, 10},  {"9 s left", 0, true, 51, -1},   {"overdue", 0, true, 500, -1},
    };
    // The template itself is asked, since the answer comes from the saved data and the grade's
    // record; no spawner has to stand on the board.
    ASpawner* prefab = pool->GetPrefab<ASpawner>(samples::BerrySpawnerName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnerRuntimeData data;
        data.DropsLeft = c.drops;
        data.RefreshStartTime = c.running ? Now() - c.elapsed * TicksPerSecond : 0;
        SlotContent saved(std::string(samples::BerrySpawnerName), SlotContent::Type::Block);
        saved.Item(SlotContent::LayerKey)->set_Int(1);
        saved.Item(ASpawner::DataKey)->Text = platform::JsonUtility::ToJson(data);
        EXPECT_EQ(prefab->GetTimeLeftFromData(&saved), c.expected);
    }
    SlotContent bare(std::string(samples::BerrySpawnerName), SlotContent::Type::Block);
    EXPECT_EQ(prefab->GetTimeLeftFromData(&bare), -1);
}

TEST_F(Spawners, AGradeWithoutDataDoesNothingOnTheRoadsThatNeedIt) {
    // Leaves a record for grade 1 alone. It has to happen before the spawner is placed, so that
    // grade 2 has no data from the start.
    Config()._data.resize(1);
    platform::LogCapture log;
    ASpawner* spawner = SpawnerAt(2, 2, 2);
    EXPECT_EQ(spawner->ActualGradeData(), nullptr);
    EXPECT_EQ(Tap(spawner), nullptr);
    // This call and the three after it have no result to compare; the point is that they return
    // without a record to work from.
    spawner->UpdateState();
    spawner->RefreshDrops();
    spawner->SpeedUp(false);
    spawner->RestoreForAds();
    EXPECT_EQ(spawner->SpeedUpPrice(), 0);
    EXPECT_FALSE(spawner->CanSpawn());
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "has no spawn data for grade 2")) << log.Dump();
}

TEST_F(Spawners, AmplifiedDropsRiseOneOrTwoGradesCappedAtTheTop) {
    ASpawner* spawner = SpawnerAt(2, 2, 1);
    game::ToolsLogic& tools = *spawner->ToolsLogic();
    auto* berry = pool->GetPrefab<AMergeContent>(samples::BerryName);
    // Finds a seed whose first Range(1, 3) gives the wanted bonus and leaves the generator at that
    // seed. The upper end is not drawn, so the bonus is 1 or 2.
    const auto bonusSeed = [](int32_t bonus) {
        for (int32_t seed = 1; seed < 1000; ++seed) {
            game::ConsequentRandom::Init(seed);
            if (game::ConsequentRandom::Range(1, 3) == bonus) {
                game::ConsequentRandom::Init(seed);
                return seed;
            }
        }
        return 0;
    };
    struct Case {
        int32_t index;
        int32_t bonus;
        int32_t expected;
    };
    // The berry has 3 grades: index 2 is its top.
    for (const Case& c : std::vector<Case>{{0, 1, 1}, {0, 2, 2}, {1, 2, 2}, {2, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " bonus " << c.bonus);
        tools.Amplify(1);
        // The call seeds the generator as well as checking the result, so it has to stand directly
        // before AmplifyDrop.
        ASSERT_NE(bonusSeed(c.bonus), 0);
        EXPECT_EQ(tools.AmplifyDrop(c.index, berry), c.expected);
        EXPECT_FALSE(tools.IsAmplified());
    }
    // The amplified drops are used up, so the index comes back unchanged.
    EXPECT_EQ(tools.AmplifyDrop(1, berry), 1);
}

TEST_F(Spawners, TheLightningShowsAmplifiedRedThenFreeGreenThenYellow) {
    ASpawner* spawner = SpawnerAt(2, 2, 1);
    ASSERT_NE(spawner->Status(), nullptr);
    game::LightningEffect* lightning = spawner->Status()->_lightningEffect.Get();
    ASSERT_NE(lightning, nullptr);
    game::ToolsLogic& tools = *spawner->ToolsLogic();
    EXPECT_EQ(lightning->CurrentSet(), game::ColorSet::Yellow);
    // Both counters are filled before the colour is read, which shows that amplified drops take
    // precedence over free ones.
    tools.Amplify(1);
    tools.AddFreeDrops(2);
    EXPECT_EQ(lightning->CurrentSet(), game::ColorSet::Red);
    tools.AmplifyDrop(0, pool->GetPrefab<AMergeContent>(samples::BerryName));
    EXPECT_EQ(lightning->CurrentSet(), game::ColorSet::Green);
    EXPECT_TRUE(tools.TryFreeDrop());
    EXPECT_TRUE(tools.TryFreeDrop());
    EXPECT_EQ(lightning->CurrentSet(), game::ColorSet::Yellow);
    // A third try finds nothing and leaves the counter at 0; it does not go below.
    EXPECT_FALSE(tools.TryFreeDrop());
    EXPECT_EQ(spawner->RunData->FreeDrops, 0);
}

TEST_F(Spawners, AnAutoDropGradeDropsIntoItsNeighboursAndWaitsWhenTheyAreFull) {
    Config()._data[0].AutoDrop = true;
    ASpawner* spawner = SpawnerAt(2, 2, 1);
    ASSERT_TRUE(spawner->IsAutoDrop());
    // An auto-drop grade starts without drops and does not answer taps; its first batch comes with
    // the first finished period.
    EXPECT_EQ(spawner->GetLeftDropCount(), 0);
    EXPECT_EQ(Tap(spawner), nullptr);
    // Every neighbour but one is taken.
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y)
            if ((x != 2 || y != 2) && (x != 3 || y != 3)) ItemAt(samples::ShellName, x, y, 1);

    SpawnerRecorder recorder;
    Wait(samples::BerrySpawnerRefreshSeconds + 1);
    spawner->UpdateState();
    EXPECT_EQ(spawner->GetLeftDropCount(), samples::BerrySpawnerRestore);
    // The routine works over many steps. Of the two restored drops one goes to (3, 3), and the
    // other has to wait because no neighbour is free.
    StepFixed(120);
    auto* first = dynamic_cast<AMergeContent*>(SlotAt(3, 3)->Block());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), samples::BerryName);
    EXPECT_EQ(spawner->GetLeftDropCount(), samples::BerrySpawnerRestore - 1);
    // Matches from the start of the text, and the count must be exactly one, so a second drop
    // reported while the neighbours are full would fail.
    EXPECT_EQ(std::count_if(recorder.events.begin(), recorder.events.end(),
                            [](const std::string& e) { return e.rfind("spawned:BerryElement:Auto:1", 0) == 0; }),
              1);

    // A freed neighbour lets the routine go on.
    SlotAt(1, 1)->Block()->DestroyImmediately(game::HitReason::Reaction);
    StepFixed(120);
    EXPECT_NE(SlotAt(1, 1)->Block(), nullptr);
    EXPECT_EQ(spawner->GetLeftDropCount(), 0);
}

TEST_F(Spawners, TwoMergedSpawnersStartWithFullDropsAndNoRefresh) {
    ASpawner* spawner = SpawnerAt(2, 2, 1);
    ASSERT_NE(Tap(spawner), nullptr);
    ASSERT_NE(spawner->RunData->RefreshStartTime, 0);
    // Called directly, without two spawners being merged: what is tested is the state it leaves,
    // full drops and a stopped refresh.
    spawner->SetStartDropAndResetCooldown();
    EXPECT_EQ(spawner->GetLeftDropCount(), samples::BerrySpawnerDrops);
    EXPECT_EQ(spawner->RunData->RefreshStartTime, 0);
    EXPECT_EQ(spawner->TimeLeft(), 0);
}

TEST_F(Spawners, AKilledSpawnerForgetsItsStateAndReturnsItsStatus) {
    ASpawner* spawner = SpawnerAt(2, 2, 1);
    // Counted with the spawner already on the board, so its own subscription is included and has
    // to be gone after Kill.
    const int listeners = Project::GetListenersCount(Project::LevelCreated());
    // The object can still be asked afterwards, so what it forgets here must not reach its next
    // use.
    spawner->Kill();
    EXPECT_FALSE(spawner->RunData);
    EXPECT_EQ(spawner->Layer(), 0);
    EXPECT_EQ(spawner->Status(), nullptr);
    EXPECT_EQ(Project::GetListenersCount(Project::LevelCreated()), listeners - 1);
}

}  // namespace
}  // namespace merge_test
