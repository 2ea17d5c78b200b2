// Level goals, each edge case a row: counting when a flight starts and showing on landing,
// counting at once without a flight, a field count for "all targets", dough spreading, colour
// and universal colour goals, a glass under a chip, box blocks counted on destruction, the
// airplane's ratings, the entry's count keys and the editor's skin test, goals killed with
// flights in the air, and a colour count past the colour indices.

#include <gtest/gtest.h>

#include "board/contents/RuntimeContentManager.h"
#include "board/data/SlotSettings.h"
#include "board/slots/Slot.h"
#include "content/board/SampleBoardTemplates.h"
#include "platform/log/Log.h"
#include "tests/match3/goals/GoalsFixture.h"

namespace goals_test {
namespace {

using game::ItemColor;
using Entries = std::vector<std::pair<std::string, int>>;

// Runs each goal scenario as a row of one parameterised test. A row pairs a test name with a
// callable; the test body passes its own fixture object to that callable, and the row casts it
// back to reach the helpers. Rows mostly follow one path: build a goal from an entry of count
// keys, show its counters if they matter, collect chips, step fixed frames so flights land, then
// compare the goal with its counters. A goal is complete as soon as enough flights are in the air,
// while counters and scoring wait for the landing, so the place of the stepping within a row
// matters.
struct Case {
    const char* name;
    std::function<void(GoalScene&)> run;
};

// The rows are lambdas outside the class, so the helpers they use are republished here as public
// names. A helper missing from this list has to be added before a row can call it.
class Goals : public GoalScene, public ::testing::WithParamInterface<Case> {
public:
    // The fixture's helpers for the rows.
    using GoalScene::BlockAt;
    using GoalScene::Chip;
    using GoalScene::Collect;
    using GoalScene::Entry;
    using GoalScene::MakeGoal;
    using GoalScene::ChipAt;
    using GoalScene::ModifierAt;
    using GoalScene::Number;
    using GoalScene::Particles;
    using GoalScene::Session;
    using GoalScene::Show;
    using GoalScene::StepFixed;
    game::RuntimeContentManager& LiveContents() { return Live(); }
    game::ContentPool& Pool() { return *pool; }
    game::Slot* At(int x, int y) { return SlotAt(x, y); }
    std::vector<std::string>& Sounds() { return soundsPlayed; }
    // The flights in the air, in launch order.
    std::vector<game::CollectionEffect*> Flights() {
        // Rebuilt from the scene on each call, so the result is a snapshot. A row that wants to
        // follow a flight through a kill keeps the pointers from an earlier call.
        std::vector<game::CollectionEffect*> flights;
        for (const auto& flight : folder->GetComponentsInChildren<game::CollectionEffect>(false))
            if (flight->isStarted && !flight->FreeInPool) flights.push_back(flight.Get());
        // A flight that has not started or has gone back to the pool was left out above, so the
        // size is the number still flying.
        return flights;
    }
    // The repaint of every flight in the air, in launch order.
    std::vector<ItemColor> FlightColors() {
        std::vector<ItemColor> colors;
        // Reads the colour last applied to the effect itself, not the colour of the chip it came
        // from, so a flight that was never repainted shows up as a mismatch.
        for (auto* flight : Flights()) colors.push_back(flight->LastColor);
        return colors;
    }
};

TEST_P(Goals, Case) {
    // A failed ASSERT inside a row returns from the lambda alone. Nothing follows this call, so
    // the test still ends there.
    GetParam().run(*this);
}

// GoogleTest builds the full test name from this text, so row names must be unique and hold only
// letters, digits and underscores.
std::string Name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The scene of a row, reached through the test object.
Goals& S(GoalScene& scene) {
    // The cast holds because a TEST_P body runs on an object of a class derived from Goals. A
    // callable run with a different GoalScene would make it undefined behaviour.
    return static_cast<Goals&>(scene);
}

const Case cases[] = {
    {"ThreeFlightsCompleteBeforeTheCounterReachesZero",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         auto* goal = s.MakeGoal<game::StoneGoal>(Goals::Entry({{"count", 3}}));
         auto counters = Goals::Show(*goal);
         // Fatal on purpose: the next line indexes the first counter and would read past an empty
         // vector.
         ASSERT_EQ(counters.size(), 1u);
         game::TargetCounter& counter = *counters[0];
         for (int x = 0; x < 3; ++x) Goals::Collect(s.Chip(x, 0, ItemColor::Red));
         // Three flights in the air already cover the count of 3, so the goal and the session are
         // complete while the label still reads 3.
         EXPECT_TRUE(goal->IsComplete());
         EXPECT_TRUE(s.Session()->IsAllTargetsComplete());
         EXPECT_TRUE(goal->HasFlyingItems());
         EXPECT_EQ(Goals::Number(counter), "3");
         EXPECT_FALSE(Goals::Particles(counter));
         // Each flight lands on its fourth frame: all at once, bounced once, particles on the last.
         s.StepFixed(4);
         // All three landings are in by now, so the label has gone from 3 to 0 and nothing is left
         // flying.
         EXPECT_EQ(Goals::Number(counter), "0");
         EXPECT_FALSE(goal->HasFlyingItems());
         EXPECT_EQ(goal->Count(), 0);
         EXPECT_TRUE(goal->Scored);
         EXPECT_TRUE(counter.IsCompleted());
         EXPECT_TRUE(Goals::Particles(counter));
         // Three flights land but the closing sound is played once, which catches an announcement
         // made per landing.
         EXPECT_EQ(std::count(s.Sounds().begin(), s.Sounds().end(), "Goals/Done"), 1);
     }},
    {"WithoutAFlightTheCounterDropsAtOnce",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         // The false argument turns flights off, so a collected chip is counted within the Collect
         // call and no frames are stepped in this row.
         auto* goal = s.MakeGoal<game::StoneGoal>(Goals::Entry({{"count", 3}}), false);
         auto counters = Goals::Show(*goal);
         game::TargetCounter& counter = *counters[0];
         Goals::Collect(s.Chip(0, 0, ItemColor::Red));
         Goals::Collect(s.Chip(1, 0, ItemColor::Red));
         // Two of three collected: 3 - 2 = 1, visible without stepping.
         EXPECT_EQ(Goals::Number(counter), "1");
         EXPECT_FALSE(Goals::Particles(counter));
         EXPECT_FALSE(goal->IsComplete());
         Goals::Collect(s.Chip(2, 0, ItemColor::Red));
         EXPECT_TRUE(goal->IsComplete());
         EXPECT_TRUE(Goals::Particles(counter));
         EXPECT_TRUE(counter.IsCompleted());
         // A target after completion is ignored.
         Goals::Collect(s.Chip(0, 1, ItemColor::Red));
         // The count stays at 0 rather than going to -1.
         EXPECT_EQ(goal->Count(), 0);
     }},
    {"AllTargetsCountsTheFieldAtLevelCreation",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         std::vector<slots_test::SampleChip*> chips;
         // Fills two rows of three and one cell of the third: i = 6 lands on (0, 2).
         for (int i = 0; i < 7; ++i) chips.push_back(s.Chip(i % 3, i / 3, ItemColor::Red));
         // The entry asks for 3, on purpose different from the 7 chips on the field, so the two
         // sources of the total can be told apart.
         auto* goal = s.MakeGoal<game::StoneGoal>(Goals::Entry({{"count", 3}}), false, true,
                                                  [](game::StoneGoal& g) { g.toDestroyAllTargets = true; });
         // The field is counted in answer to this event, so the chips and the goal must both exist
         // before it is raised.
         game::Project::LevelCreated().Invoke(s.Session());
         EXPECT_EQ(goal->StaticCount(), 7);
         // The counters are shown after the recount, so their first text is already 7 and not the
         // entry's 3.
         auto counters = Goals::Show(*goal);
         EXPECT_EQ(Goals::Number(*counters[0]), "7");
         for (int i = 0; i < 6; ++i) {
             Goals::Collect(chips[i]);
             // Each collected chip is also taken off the live contents, so the goal's view of the
             // field shrinks along with its count.
             s.LiveContents().Remove(chips[i]);
         }
         // Six of seven are gone. With the entry's 3 as the total, the goal would have been
         // complete long before.
         EXPECT_FALSE(goal->IsComplete());
         Goals::Collect(chips[6]);
         s.LiveContents().Remove(chips[6]);
         EXPECT_TRUE(goal->IsComplete());
     }},
    {"DoughSpreadingFromFourToSixRaisesTheTotal",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         auto* goal = s.MakeGoal<game::DoughGoal>(Goals::Entry({{"count", 5}}), false);
         // One chip collected takes the count from 5 to 4, the starting point for the spread.
         Goals::Collect(s.Chip(0, 0, ItemColor::Red));
         ASSERT_EQ(goal->Count(), 4);
         // The argument is the number now left. Going from 4 to 6 adds 2, so the total rises from
         // 5 to 7, which is the 1 collected plus the 6 left.
         goal->UpdateCount(6);
         EXPECT_EQ(goal->StaticCount(), 7);
         EXPECT_EQ(goal->Count(), 6);
         // A drop in the number left is progress, not a smaller task: the total stays at 7 while
         // the count falls to 2.
         goal->UpdateCount(2);
         EXPECT_EQ(goal->StaticCount(), 7);
         EXPECT_EQ(goal->Count(), 2);
     }},
    {"AUniversalGoalCountsAnyColourAndPaintsEachFlightInItsChipsColour",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         auto* goal = s.MakeGoal<game::SimpleChipGoal>(Goals::Entry({{"count", 3}, {"univeral", 5}}));
         auto counters = Goals::Show(*goal);
         ASSERT_EQ(counters.size(), 1u);
         EXPECT_EQ(static_cast<game::TargetCounterColor&>(*counters[0]).Color(), ItemColor::Universal);
         const ItemColor colors[] = {ItemColor::Red, ItemColor::Blue, ItemColor::Purple};
         for (int x = 0; x < 3; ++x) Goals::Collect(s.Chip(x, 0, colors[x]));
         // The flights are booked under Universal, whatever the chips' own colours, because that
         // is the line they will be taken from.
         EXPECT_EQ(goal->InAir(ItemColor::Universal), 3);
         EXPECT_EQ(s.FlightColors(),
                   (std::vector<ItemColor>{ItemColor::Red, ItemColor::Blue, ItemColor::Purple}));
         s.StepFixed(4);
         // The target falls on landing: 5 - 3 = 2, so the goal is still open.
         EXPECT_EQ(game::ColorCollectionGoal::Get(goal->ColorTarget, ItemColor::Universal), 2);
         EXPECT_EQ(Goals::Number(*counters[0]), "2");
         EXPECT_FALSE(goal->IsComplete());
     }},
    {"RedThreeAndBlueZeroShowsOneCounterAndIgnoresBlue",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         // For a colour goal "count" is how many colour indices are looked at, and "count_N" is
         // the amount for index N. Here indices 0 to 2 are read: red wants 3, and blue's 0 gets no
         // counter.
         auto* goal =
             s.MakeGoal<game::SimpleChipGoal>(Goals::Entry({{"count", 3}, {"count_0", 3}, {"count_2", 0}}));
         auto counters = Goals::Show(*goal);
         ASSERT_EQ(counters.size(), 1u);
         EXPECT_EQ(static_cast<game::TargetCounterColor&>(*counters[0]).Color(), ItemColor::Red);
         auto* blue = s.Chip(0, 0, ItemColor::Blue);
         EXPECT_FALSE(goal->CanCollectIt(blue));
         // Collect is called although the goal has just refused the chip, to show that the refusal
         // holds on that path too and no flight starts.
         Goals::Collect(blue);
         EXPECT_FALSE(goal->HasFlyingItems());
         Goals::Collect(s.Chip(1, 0, ItemColor::Red));
         EXPECT_EQ(goal->InAir(ItemColor::Red), 1);
     }},
    {"EnoughRedInTheAirIsNotCollectedAgain",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         auto* goal =
             s.MakeGoal<game::SimpleChipGoal>(Goals::Entry({{"count", 2}, {"count_0", 1}, {"count_1", 1}}));
         Goals::Show(*goal);
         Goals::Collect(s.Chip(0, 0, ItemColor::Red));
         auto* second = s.Chip(1, 0, ItemColor::Red);
         // Red needs 1 and 1 is in the air, so a second red is refused even though nothing has
         // landed yet.
         EXPECT_FALSE(goal->CanCollectIt(second));
         Goals::Collect(second);
         EXPECT_EQ(goal->InAir(ItemColor::Red), 1);
         EXPECT_FALSE(goal->IsComplete());
         Goals::Collect(s.Chip(2, 0, ItemColor::Green));
         // Red and green are each covered by a flight, so the goal is complete before any landing.
         EXPECT_TRUE(goal->IsComplete());
     }},
    {"AGlassUnderAChipCanCompleteUnlessItsSlotIsBlocked",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         // Generic so that one setter serves both goal types; pointing them at the same prefab
         // leaves the goal's class as the difference being tested.
         auto marker = [&s](auto& g) {
             g.target = s.Pool().GetPrefab<game::ASlotContent>(game::samples::ModifierName);
         };
         auto* glass = s.MakeGoal<game::GlassGoal>(Goals::Entry({{"count", 1}}), false, true,
                                                   std::function<void(game::GlassGoal&)>(marker));
         auto* plain = s.MakeGoal<game::IceGoal>(Goals::Entry({{"count", 1}}), false, true,
                                                 std::function<void(game::IceGoal&)>(marker));
         // The modifier goes in first and the chip then covers it, which makes the chip the slot's
         // current content.
         auto* under = s.ModifierAt(1, 1);
         s.ChipAt(1, 1);
         EXPECT_TRUE(glass->CanCompleteNow(under));
         // Other goals ask for the slot's current content, here the chip.
         EXPECT_FALSE(plain->CanCompleteNow(under));
         auto* blocked = s.ModifierAt(2, 2);
         s.BlockAt(2, 2);
         // Being of the right kind is not enough: a block in the slot keeps the glass from
         // completing.
         EXPECT_FALSE(glass->CanCompleteNow(blocked));
     }},
    {"ABoxBlockCountsOnlyOnceDestroyed",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         auto* goal = s.MakeGoal<game::BoxBlockGoal>(Goals::Entry({{"count", 1}}), false);
         auto* chip = s.Chip(0, 0, ItemColor::Red);
         // Collecting leaves the count at 1; the destruction event raised below is what lowers it.
         Goals::Collect(chip);
         EXPECT_EQ(goal->Count(), 1);
         game::Project::OnSlotContentDestroyed().Invoke(chip);
         EXPECT_EQ(goal->Count(), 0);
         EXPECT_TRUE(goal->IsComplete());
     }},
    {"EvaluateContentRatesZeroHundredAndHundredFifty",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         auto* goal = s.MakeGoal<game::StoneGoal>(Goals::Entry({{"count", 2}}));
         auto* first = s.Chip(0, 0, ItemColor::Red);
         auto* box = s.BlockAt(2, 2);
         EXPECT_EQ(goal->EvaluateContent(box), 0);
         // Two are still needed, so a matching chip rates 100. Once one is in the air, the chip
         // that would finish the goal rates 150.
         EXPECT_EQ(goal->EvaluateContent(first), 100);
         Goals::Collect(first);
         auto* second = s.Chip(1, 0, ItemColor::Red);
         EXPECT_EQ(goal->EvaluateContent(second), 150);
         Goals::Collect(second);
         // Complete with both in the air: a matching content rates 0.
         EXPECT_EQ(goal->EvaluateContent(s.Chip(2, 0, ItemColor::Red)), 0);
     }},
    {"CountKeysAndColouredValues",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         auto* goal =
             s.MakeGoal<game::SimpleChipGoal>(Goals::Entry({{"count", 3}, {"count_1", 5}, {"univeral", 9}}));
         // The index chooses the key: 102 reads "univeral", -1 reads plain "count", and 1 reads
         // "count_1".
         EXPECT_EQ(goal->GetCountToCollect(102), 9);
         EXPECT_EQ(goal->GetCountToCollect(-1), 3);
         EXPECT_EQ(goal->GetCountToCollect(1), 5);
         EXPECT_TRUE(goal->HasColoredValues());
         // The value comes first and the index second. Clearing 102 leaves the 5 under index 1, so
         // coloured values remain until that is cleared too.
         goal->SetCountToCollect(0, 102);
         EXPECT_TRUE(goal->HasColoredValues());
         goal->SetCountToCollect(0, 1);
         EXPECT_FALSE(goal->HasColoredValues());
     }},
    {"TheEditorComparesTheSkinOnlyWhenTheContentHasOne",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         auto* goal = s.MakeGoal<game::StoneGoal>(Goals::Entry({{"count", 1}}));
         auto* chip = s.Chip(0, 0, ItemColor::Red);
         // Skin 2 and colour 4 differ, so the two calls below show which one was compared: 2 is
         // accepted and 4 refused.
         game::SlotContent skinned;
         skinned.Item("skin")->set_Int(2);
         skinned.Item("color")->set_Int(4);
         EXPECT_TRUE(goal->CanCollectIt(skinned, chip, 2));
         EXPECT_FALSE(goal->CanCollectIt(skinned, chip, 4));
         game::SlotContent coloured;
         coloured.Item("color")->set_Int(4);
         EXPECT_TRUE(goal->CanCollectIt(coloured, chip, 4));
         // Index 102 accepts the content whatever its colour. The block is refused even with a
         // matching index, as it is not the goal's kind of target.
         EXPECT_TRUE(goal->CanCollectIt(coloured, chip, 102));
         EXPECT_FALSE(goal->CanCollectIt(coloured, chip, 3));
         EXPECT_FALSE(goal->CanCollectIt(coloured, s.BlockAt(2, 2), 4));
         // Levels store the colour as a colour text: each line counts its own colour only, and
         // looking does not add parameters to the design's content.
         struct ColourCase {
             ItemColor stored;
             int32_t index;
             bool counts;
         };
         // The pairs cover a match, a neighbouring index and the universal line. DarkBlue belongs
         // to index 6, and index 2 must not claim it.
         for (const ColourCase& c :
              {ColourCase{ItemColor::Red, 0, true}, ColourCase{ItemColor::Green, 0, false},
               ColourCase{ItemColor::Green, 1, true}, ColourCase{ItemColor::DarkBlue, 6, true},
               ColourCase{ItemColor::DarkBlue, 2, false}, ColourCase{ItemColor::Yellow, 102, true}}) {
             game::SlotContent stored;
             stored.Item("color")->set_Color(c.stored);
             EXPECT_EQ(goal->CanCollectIt(stored, chip, c.index), c.counts)
                 << static_cast<int32_t>(c.stored) << " for line " << c.index;
             // Looking up the absent "skin" must not insert it, so the content still holds just
             // its colour.
             EXPECT_EQ(stored.parameters.size(), 1u);
         }
         game::SlotContent broken;
         broken.Item("color")->Text = "$c:x";
         // Asked for index 0 because a text wrongly read as zero would pass for red there.
         EXPECT_FALSE(goal->CanCollectIt(broken, chip, 0));
     }},
    {"AGoalKilledMidFlightLeavesItsNextLevelUntouched",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         auto* goal = s.MakeGoal<game::SimpleChipGoal>(Goals::Entry({{"count", 1}, {"count_0", 2}}));
         Goals::Show(*goal);
         Goals::Collect(s.Chip(0, 0, ItemColor::Red));
         ASSERT_TRUE(goal->HasFlyingItems());
         std::vector<game::CollectionEffect*> flights = s.Flights();
         ASSERT_EQ(flights.size(), 1u);
         goal->Kill();
         ASSERT_TRUE(goal->FreeInPool);
         // The flight goes on without the goal's handler.
         EXPECT_EQ(flights[0]->onReach.Count(), 0);
         EXPECT_FALSE(flights[0]->FreeInPool);
         // The pooled goal is handed out again for the next level.
         auto* next = s.Pool().Emit<game::SimpleChipGoal>(
             static_cast<game::SimpleChipGoal*>(goal->Original.Get()), false, true);
         // The row depends on getting the same object back: a handler left on the flight would
         // then hit the new level's goal.
         ASSERT_EQ(next, goal);
         next->SetInfo(Goals::Entry({{"count", 1}, {"count_0", 2}}), s.Session(), nullptr);
         s.StepFixed(6);
         EXPECT_TRUE(flights[0]->FreeInPool);
         // Six frames are more than the four a flight needs. If the old flight still counted, red
         // would be down to 1.
         EXPECT_EQ(game::ColorCollectionGoal::Get(next->ColorTarget, ItemColor::Red), 2);
         EXPECT_FALSE(next->Scored);
     }},
    {"ACollectionGoalKilledMidFlightKillsItsFlights",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         auto* goal = s.MakeGoal<game::StoneGoal>(Goals::Entry({{"count", 2}}));
         Goals::Show(*goal);
         Goals::Collect(s.Chip(0, 0, ItemColor::Red));
         std::vector<game::CollectionEffect*> flights = s.Flights();
         ASSERT_EQ(flights.size(), 1u);
         goal->Kill();
         // Here the flight ends together with its goal, unlike the colour goal's flight in the row
         // above.
         EXPECT_TRUE(flights[0]->FreeInPool);
         EXPECT_EQ(flights[0]->onReach.Count(), 0);
         EXPECT_FALSE(goal->HasFlyingItems());
     }},
    {"AColourCountPastTheColourIndicesIsLoggedAndBounded",
     [](GoalScene& scene) {
         Goals& s = S(scene);
         for (int count : {40, -3}) {
             // Created anew in each pass, so the error expected for -3 is not added to the one for
             // 40.
             platform::LogCapture log;
             auto info = Goals::Entry({{"count", count}, {"count_6", 2}});
             auto* goal = s.MakeGoal<game::SimpleChipGoal>(info);
             EXPECT_EQ(log.Count(platform::LogType::Error), 1) << count;
             // With 40 the indices stop at 6, where "count_6" gives one target. With -3 no index
             // is read and no target is made.
             EXPECT_EQ(goal->ColorTarget.size(), count > 0 ? 1u : 0u) << count;
             // The entry is never grown past the seven colour indices: "count", "count_0" to
             // "count_6" and "univeral" at most.
             EXPECT_EQ(info->GetParams().size(), count > 0 ? 9u : 3u) << count;
         }
     }},
};

INSTANTIATE_TEST_SUITE_P(Goals, Goals, ::testing::ValuesIn(cases), Name);

}  // namespace
}  // namespace goals_test
