// Match analysis on small fields: runs, squares, the L/T/plus square rule, universal chips,
// locks, recipes, and the field update that holds back matches waiting for falling chips.

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "board/slots/Slot.h"
#include "board/engine/Project.h"
#include "match3/rules/Combination.h"
#include "match3/rules/CombinationMatcher.h"
#include "match3/rules/Solution.h"
#include "platform/log/Log.h"
#include "tests/match3/rules/MatchFixture.h"

namespace {

using game::Combination;
using match_test::TestBomb;
using platform::Vector2Int;
using game::ItemColor;
using game::LockReason;
using match_test::MatchField;
using Type = game::Combination::Type;

// Expected result of one examination. The tests compare it field by field with the returned
// solution, so a case fails on the exact property that differs.
struct Expect {
    int potential;
    // Counts the examined slot itself, so it stays above zero even when the potential is 0: a pair
    // gives 2, and a corner with one equal chip to the right and one above gives 3.
    int count;
    bool horizontal, vertical, square;
    // Which recipe's special is chosen: -1 none, else its index.
    int bomb;
};
constexpr Expect NoMatch(int count) { return {0, count, false, false, false, -1}; }

struct Case {
    const char* name;
    std::vector<std::string> rows;
    // Column from the left and row from the bottom, since Draw puts the first text row at the
    // greatest y. The T case examines {1, 2}, which in a field three rows high is the middle of
    // the top row.
    Vector2Int at;
    // Copied to the rule's Squares before the field is examined; it decides whether a block of two
    // by two is a match or just two crossing pairs.
    bool squares;
    // Recipes as (type, min count, special index: 0 = bomb of potential 2, 1 = of potential 5,
    // -1 = no special).
    std::vector<std::tuple<Type, int, int>> recipes;
    Expect expect;
    // Colour the solution must report. The cases with a universal chip that ends up blue override
    // it.
    ItemColor color = ItemColor::Red;
};

class MatchAnalysis : public MatchField {};

TEST_F(MatchAnalysis, SolutionOfTheExaminedSlotFollowsItsShapeAndTheRecipes) {
    // In these cases a plain line, cross or square scores its chip count, and a chosen special
    // adds ten times its own potential: an L of six with the potential 5 special gives 6 + 50 =
    // 56. The one exception is a row of four with a square beside it, which scores 5 while its
    // count stays 4.
    const std::vector<Case> cases = {
        {"three in a row", {"RRR"}, {0, 0}, true, {}, {3, 3, true, false, false, -1}},
        {"pair only", {"RRG"}, {0, 0}, true, {}, NoMatch(2)},
        {"three down", {"R", "R", "R"}, {0, 1}, true, {}, {3, 3, false, true, false, -1}},
        {"four with a horizontal recipe of four", {"RRRR"}, {0, 0}, true, {{Type::Horizontal, 4, 0}},
         {4 + 10 * 2, 4, true, false, false, 0}},
        {"three do not take a recipe", {"RRR"}, {0, 0}, true, {{Type::Any, 4, 0}}, {3, 3, true, false, false, -1}},
        {"four too few for a recipe of five", {"RRRR"}, {0, 0}, true, {{Type::Horizontal, 5, 0}},
         {4, 4, true, false, false, -1}},
        {"vertical recipe passes a row by", {"RRRR"}, {0, 0}, true,
         {{Type::Vertical, 4, 1}, {Type::Horizontal, 4, 0}}, {24, 4, true, false, false, 1}},
        {"square with squares on", {"RR", "RR"}, {0, 0}, true, {}, {4, 4, false, false, true, -1}},
        {"square with squares off is two pairs", {"RR", "RR"}, {0, 0}, false, {}, NoMatch(3)},
        {"square recipe needs squares", {"RR", "RR"}, {0, 0}, true, {{Type::Square, 4, 0}},
         {24, 4, false, false, true, 0}},
        {"L at its corner", {"R..", "R..", "RRR"}, {0, 0}, true, {}, {5, 5, true, true, false, -1}},
        {"L with a square beside it", {"R..", "RR.", "RRR"}, {0, 0}, true, {}, {5, 5, true, true, false, -1}},
        {"T at its stem", {"RRR", ".R.", ".R."}, {1, 2}, true, {}, {5, 5, true, true, false, -1}},
        {"plus with a square beside it is the square", {".R.", "RRR", ".RR"}, {1, 1}, true, {},
         {4, 4, false, false, true, -1}},
        {"plus without a square", {".R.", "RRR", ".R."}, {1, 1}, true, {}, {5, 5, true, true, false, -1}},
        {"four in a row beside a square scores one more", {"RR..", "RRRR"}, {0, 0}, true, {},
         {5, 4, true, false, false, -1}},
        {"three in a row beside a square is the square", {"RR.", "RRR"}, {0, 0}, true, {},
         {4, 4, false, false, true, -1}},
        {"any first gives every match of four its special", {"R...", "R...", "RRRR"}, {0, 0}, true,
         {{Type::Any, 4, 1}, {Type::Cross, 4, 0}}, {6 + 50, 6, true, true, false, 0}},
        {"cross recipe after a horizontal one", {"R...", "R...", "RRRR"}, {0, 0}, true,
         {{Type::Horizontal, 4, 1}, {Type::Cross, 4, 0}}, {6 + 20, 6, true, true, false, 1}},
        {"a recipe without its special is skipped", {"RRRR"}, {0, 0}, true,
         {{Type::Horizontal, 4, -1}, {Type::Any, 4, 0}}, {24, 4, true, false, false, 1}},
        {"the only recipe without its special leaves a plain match", {"RRRR"}, {0, 0}, true,
         {{Type::Lined, 4, -1}}, {4, 4, true, false, false, -1}},
        {"universal takes the higher potential", {"RRRUBB"}, {3, 0}, true, {}, {4, 4, true, false, false, -1}},
        {"universal with equal potentials takes the first side", {"RRUBB"}, {2, 0}, true, {},
         {3, 3, true, false, false, -1}, ItemColor::Blue},
        {"universal L beats a row", {"..B..", "..B..", "RRUBB"}, {2, 0}, true, {},
         {5, 5, true, true, false, -1}, ItemColor::Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp for the first case. Later cases rebuild the
        // fixture by hand so that recipes, templates and chips of the previous case cannot leak
        // into the next.
        if (&c != &cases.front()) {
            TearDown();
            SetUp();
        }
        TestBomb* bombs[2] = {BombTemplate("BombA", 2), BombTemplate("BombB", 5)};
        rule->Squares = c.squares;
        // Opened anew for each case and before the first examination, so the error count at the
        // end covers both examinations of this case alone.
        platform::LogCapture log;
        // The order of insertion is part of what is tested: when several recipes fit, the expected
        // special is that of the earliest one which has a special.
        for (const auto& [type, min, bomb] : c.recipes)
            rule->Combinations.push_back(Recipe(type, bomb < 0 ? nullptr : bombs[bomb], min));
        Draw(c.rows);
        auto solution = Analizer().GetMatchIn(SlotAt(c.at.x, c.at.y), false);
        // A field without a match still yields a solution here, with potential 0. The check is
        // fatal because the pointer is dereferenced right below.
        ASSERT_TRUE(solution);
        EXPECT_EQ(solution->Potential, c.expect.potential);
        EXPECT_EQ(solution->Count(), c.expect.count);
        EXPECT_EQ(solution->Horizontal, c.expect.horizontal);
        EXPECT_EQ(solution->Vertical, c.expect.vertical);
        EXPECT_EQ(solution->Square, c.expect.square);
        EXPECT_EQ(solution->Color, c.color);
        const game::AChip* expected = nullptr;
        if (c.expect.bomb >= 0) {
            // Two lookups, as the expectation names a recipe and the recipe names a special. With
            // the recipes (Horizontal, no special) and (Any, special 0), the expected 1 leads to
            // the second recipe, then to bombs[0] of potential 2, hence 4 + 20 = 24.
            const int index = std::get<2>(c.recipes[static_cast<size_t>(c.expect.bomb)]);
            expected = bombs[index];
        }
        EXPECT_EQ(solution->Bomb.Get(), expected);
        // A missing special is reported once however often the recipe is met.
        Analizer().GetMatchIn(SlotAt(c.at.x, c.at.y), false);
        const bool missing = std::any_of(c.recipes.begin(), c.recipes.end(),
                                         [](const auto& r) { return std::get<2>(r) < 0; });
        // The field has been examined twice by now, so exactly one error shows that the report is
        // not repeated. Cases whose recipes all have specials must log none.
        EXPECT_EQ(log.CountContaining(platform::LogType::Error, "has no special template"), missing ? 1 : 0);
    }
}

TEST_F(MatchAnalysis, UniversalChipIsSetBackAndNeedsAPhysicalNeighbour) {
    Draw({".R.", "UUR", "..."});
    auto* lone = dynamic_cast<game::SimpleChip*>(SlotAt(0, 1)->Chip());
    // Its only neighbours are another universal chip and nothing.
    EXPECT_FALSE(Analizer().GetMatchIn(SlotAt(0, 1), false));
    // The colour tried during an examination must not stay on the chip, even when no match came of
    // it.
    EXPECT_EQ(lone->Color(), ItemColor::Universal);

    // The middle one takes red from its right neighbour and matches through the other one.
    auto* middle = dynamic_cast<game::SimpleChip*>(SlotAt(1, 1)->Chip());
    // The line is the row of both universal chips and the red one. The red chip above the middle
    // makes a column of only two, so the potential stays 3.
    auto solution = Analizer().GetMatchIn(SlotAt(1, 1), false);
    ASSERT_TRUE(solution);
    EXPECT_EQ(solution->Color, ItemColor::Red);
    EXPECT_EQ(solution->Potential, 3);
    EXPECT_EQ(middle->Color(), ItemColor::Universal);
    EXPECT_EQ(lone->Color(), ItemColor::Universal);
}

TEST_F(MatchAnalysis, UniversalChipMatchesOnlySettledChips) {
    Draw({"RRUBB"});
    // The blue pair still moving: only red counts.
    SlotAt(3, 0)->Chip()->ResetState();
    // The same row with all chips settled gives blue, as the table of cases above expects, so red
    // here can only come from the unsettled neighbour being passed over.
    auto solution = Analizer().GetMatchIn(SlotAt(2, 0), false);
    ASSERT_TRUE(solution);
    EXPECT_EQ(solution->Color, ItemColor::Red);
    EXPECT_EQ(solution->Potential, 3);
}

TEST_F(MatchAnalysis, SwapLockKeepsASlotMatchableAnyOtherLockTakesItOut) {
    Draw({"RRR"});
    // This red chip is the middle of the run, so whether its slot still takes part decides between
    // a line of three and a lone chip.
    SlotAt(1, 0)->LockGravity(LockReason::Swapping, rule.Get());
    auto swapped = Analizer().GetMatchIn(SlotAt(0, 0), false);
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->Potential, 3);
    EXPECT_TRUE(Analizer().GetMatchIn(SlotAt(1, 0), false));

    // Added on top of the swap lock, which is still held: one lock of another kind is enough to
    // take the slot out. The run then ends at the examined slot, giving count 1 and potential 0,
    // and the locked slot itself gives no solution at all.
    SlotAt(1, 0)->LockGravity(LockReason::Matching, rule.Get());
    auto cut = Analizer().GetMatchIn(SlotAt(0, 0), false);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Potential, 0);
    EXPECT_EQ(cut->Count(), 1);
    EXPECT_FALSE(Analizer().GetMatchIn(SlotAt(1, 0), false));
    SlotAt(1, 0)->UnlockGravity(LockReason::Matching, rule.Get());
    SlotAt(1, 0)->UnlockGravity(LockReason::Swapping, rule.Get());
    EXPECT_EQ(Analizer().GetMatchIn(SlotAt(0, 0), false)->Potential, 3);
}

TEST_F(MatchAnalysis, WaitingCountsAChipOnItsWayAndTheUpdateHoldsTheLineBack) {
    Draw({"GBG", "R.R", "GRG"});
    // A red chip is falling into the hole in the middle.
    game::SimpleChip* incoming = NewChip(ItemColor::Red);
    // The chip is in no slot; only this table links it to the hole, and the falling controller
    // answers from it when asked which chip is on its way.
    falling->incoming[SlotAt(1, 1)] = incoming;

    // Without waiting the hole stops the runs.
    EXPECT_EQ(Analizer().GetMatchIn(SlotAt(0, 1), false)->Potential, 0);
    auto waiting = Analizer().GetMatchIn(SlotAt(0, 1), true);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->Potential, 3);
    ASSERT_EQ(waiting->Awaitable.size(), 1u);
    EXPECT_EQ(waiting->Awaitable[0].Get(), incoming);
    // From the hole itself the first entry stays empty and counts.
    auto hole = Analizer().GetMatchIn(SlotAt(1, 1), true);
    ASSERT_TRUE(hole);
    EXPECT_EQ(hole->Contents[0].Get(), nullptr);
    // The empty first entry plus the reds to the left and right make three. The red below does not
    // add to them, because with blue above the hole the column is only two long.
    EXPECT_EQ(hole->Count(), 3);
    EXPECT_EQ(hole->Awaitable.size(), 1u);

    // Both updates find nothing, but for different reasons: the first sees the line and holds it
    // back for the falling chip, the second does not count that chip, so the hole cuts the line.
    Analizer().UpdateMatchInfo(true);
    EXPECT_EQ(Data().Matches.Count(), 0);
    Analizer().UpdateMatchInfo(false);
    EXPECT_EQ(Data().Matches.Count(), 0);
}

TEST_F(MatchAnalysis, UpdateKeepsOneMatchPerGroupAndThePairsApart) {
    Draw({"RRRG", "BGBB", "GGYY", "RBRG"});
    Analizer().UpdateMatchInfo(false);
    ASSERT_EQ(Data().Matches.Count(), 1);
    EXPECT_EQ(Data().Matches.Top()->Potential, 3);
    // Row 3 is the top text row, the only one with three equal chips side by side.
    EXPECT_EQ(Data().Matches.Top()->Y, 3);
    EXPECT_FALSE(Data().Pairs.empty());
    for (const auto& pair : Data().Pairs) EXPECT_GE(pair->Count(), 2);
    EXPECT_EQ(Analizer().FindSolutions().size(), 1u);
    EXPECT_TRUE(Analizer().HasAnySolution(rule.Get()));

    // A match with an unsettled chip waits when the update waits.
    SlotAt(1, 3)->Chip()->ResetState();
    Analizer().UpdateMatchInfo(true);
    EXPECT_EQ(Data().Matches.Count(), 0);
    // Without waiting, the same unsettled chip no longer keeps the match out.
    Analizer().UpdateMatchInfo(false);
    EXPECT_EQ(Data().Matches.Count(), 1);
}

// A slot whose coordinate moved on while the manager still files it under the old one (a
// platform's slot between its moves) is examined through the set of checked slots, once.
TEST_F(MatchAnalysis, UpdateExaminesASlotFiledUnderAnotherCoordinate) {
    Draw({"RRRG", "BGBB", "GGYY", "RBRG"});
    // Far outside the field of four by four. The moved slot is the bottom left one, which is no
    // part of the match in the top row, so the result must equal that of the unmoved field.
    SlotAt(0, 0)->set_Coord({40, 40});
    Analizer().UpdateMatchInfo(false);
    ASSERT_EQ(Data().Matches.Count(), 1);
    EXPECT_EQ(Data().Matches.Top()->Y, 3);
}

TEST_F(MatchAnalysis, FieldWithoutMatchesHasNone) {
    // Each row is the one above shifted by one colour, so no two neighbours are equal and not even
    // a pair exists.
    Draw({"RGB", "GBR", "BRG"});
    EXPECT_FALSE(Analizer().HasAnySolution(rule.Get()));
    EXPECT_TRUE(Analizer().FindSolutions().empty());
}

}  // namespace

namespace {

// Adds a working matcher and one recipe, a horizontal line of at least four, to the field, and
// records each destroy event so that tests can tell when a collapse finishes.
class Collapse : public MatchField {
protected:
    void SetUp() override {
        MatchField::SetUp();
        matcher = rule->gameObject()->AddComponent<game::CombinationMatcher>();
        matcher->Validate();
        rule->_combinatioMatcher = matcher;
        bomb = BombTemplate("LineBomb", 2);
        rule->Combinations.push_back(Recipe(Type::Horizontal, bomb));
        // The special made by a match must carry this number as its BirthDate, which the first
        // test checks.
        rule->MatchDate = 3;
        game::Project::OnCombinationDestroy() += recordDestroy;
    }
    void TearDown() override {
        // The event is reached through Project and not through this fixture, while the delegate
        // captures this. It has to be removed before the fixture goes, or a later event would call
        // into a dead object.
        game::Project::OnCombinationDestroy() -= recordDestroy;
        MatchField::TearDown();
    }
    // A row of four red chips, its special to be born in the second slot.
    platform::Ref<game::Solution> RowOfFour() {
        // The green fifth chip is outside the match and lets a test check that its slot is not
        // held.
        Draw({"RRRRG"});
        auto solution = Analizer().GetMatchIn(SlotAt(0, 0), false);
        EXPECT_EQ(solution->Bomb.Get(), bomb);
        solution->BombSlot = platform::Handle<game::Slot>(SlotAt(1, 0));
        return solution;
    }
    bool HeldForMatching(int x) { return SlotAt(x, 0)->IsGravityLockedBy(LockReason::Matching); }

    platform::Handle<game::CombinationMatcher> matcher;
    TestBomb* bomb = nullptr;
    // One entry per destroy event, holding how many contents that event reported.
    std::vector<size_t> destroyed;
    platform::Delegate<void(const std::vector<game::ASlotContent*>&)> recordDestroy =
        [this](const std::vector<game::ASlotContent*>& contents) { destroyed.push_back(contents.size()); };
};

TEST_F(Collapse, SpecialIsMadeAfterTheSequenceAndTheSlotsAreLetGoLater) {
    auto solution = RowOfFour();
    std::vector<game::AChip*> chips;
    // Remembered before the match starts, because the second slot will later hold the special and
    // the others nothing.
    for (int x = 0; x < 4; ++x) chips.push_back(SlotAt(x, 0)->Chip());
    matcher->Match(solution);
    EXPECT_EQ(matcher->AnimatingCount(), 1);
    // No step has run yet: locking the slots and marking the chips as dying happens within the
    // Match call itself.
    for (int x = 0; x < 4; ++x) {
        EXPECT_TRUE(HeldForMatching(x)) << x;
        EXPECT_TRUE(chips[static_cast<size_t>(x)]->IsDestroying()) << x;
    }
    EXPECT_FALSE(HeldForMatching(4));

    // The flight takes 0.24 s, twelve frames of 0.02 s.
    StepFixed(11);
    EXPECT_TRUE(destroyed.empty());
    EXPECT_EQ(SlotAt(1, 0)->Chip(), chips[1]);
    EXPECT_EQ(rule->MatchTrick, 0);

    StepFixed(1);
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0], 4u);
    EXPECT_EQ(matcher->AnimatingCount(), 0);
    EXPECT_EQ(rule->MatchTrick, 1);
    auto* special = dynamic_cast<TestBomb*>(SlotAt(1, 0)->Chip());
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->BirthDate, 3);
    EXPECT_EQ(special->Color(), ItemColor::Red);
    for (int x : {0, 2, 3}) EXPECT_EQ(SlotAt(x, 0)->Chip(), nullptr) << x;

    // Held for 0.29 s more, counted in fixed steps.
    const int release = static_cast<int>(std::trunc(((0.29f / 0.02f) * 60.0f) / (1.0f / 0.02f)));
    StepFixed(release - 1);
    for (int x = 0; x < 4; ++x) EXPECT_TRUE(HeldForMatching(x)) << x;
    StepFixed(2);
    for (int x = 0; x < 4; ++x) EXPECT_FALSE(HeldForMatching(x)) << x;
}

TEST_F(Collapse, ContentAlreadyDyingIsReportedAndTheMatchGoesOn) {
    auto solution = RowOfFour();
    // Makes one of the four chips already dying when the match begins. The log is opened only
    // afterwards, so the error found in it comes from Match.
    SlotAt(3, 0)->Chip()->StartDestroyingExternally(game::HitReason::Explosion);
    platform::LogCapture log;
    matcher->Match(solution);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "MATCHING DESTROYING CONTENTS!!"));
    // Longer than the flight of twelve frames, so the special must be in place by now.
    StepFixed(15);
    EXPECT_NE(dynamic_cast<TestBomb*>(SlotAt(1, 0)->Chip()), nullptr);
}

TEST_F(Collapse, KilledMatcherDropsItsCollapses) {
    auto solution = RowOfFour();
    matcher->Match(solution);
    matcher->OnKill();
    // Well past the twelfth frame, at which the destroy event would have come had the collapse
    // gone on.
    StepFixed(20);
    EXPECT_TRUE(destroyed.empty());
    EXPECT_EQ(matcher->AnimatingCount(), 0);
}

}  // namespace

namespace {

class Adjacency : public match_test::MatchField {};

TEST_F(Adjacency, ThreeInARowDragNothingAlong) {
    // The red chip above the left end touches the run and has its colour, but makes a column of
    // only two there. It must stay out of the contents, the adjacencies, and the checked and
    // affected lists, which therefore hold three each apart from the empty adjacencies.
    Draw({"R...", "RRRG"});
    auto three = Analizer().GetMatchIn(SlotAt(1, 0), false);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->Count(), 3);
    EXPECT_TRUE(three->Adjacencies.empty());
    EXPECT_EQ(three->AllChecked.size(), 3u);
    EXPECT_EQ(three->Affected.size(), 3u);
}

}  // namespace
