// Where a match's special is born, and the orders of the session's match and move queues.

#include <vector>

#include "board/engine/ConsequentRandom.h"
#include "board/slots/Slot.h"
#include "match3/rules/FieldData.h"
#include "match3/rules/Solution.h"
#include "tests/match3/rules/MatchFixture.h"

namespace {

using game::ASlotContent;
using game::Solution;
using match_test::MatchField;
using platform::Ref;

class CenteredSlot : public MatchField {
protected:
    Ref<Solution> Match(int x, int y) {
        auto solution = Analizer().GetMatchIn(SlotAt(x, y), false);
        EXPECT_TRUE(solution);
        return solution;
    }
    game::Slot* Centre(Solution& solution, std::vector<game::Slot*> swapped = {},
                       platform::Delegate<bool(ASlotContent*)> filter = {}) {
        return solution.GetCenteredSlot(Manager(), swapped, filter);
    }
    // Accepts every content but the one in the slot.
    static platform::Delegate<bool(ASlotContent*)> AllBut(game::Slot* slot) {
        return [slot](ASlotContent* c) { return c && c->Slot() != slot; };
    }
};

TEST_F(CenteredSlot, SpecialIsBornWhereThePlayerMovedElseInTheMiddle) {
    Draw({"RRRRR"});
    auto five = Match(0, 0);
    EXPECT_EQ(Centre(*five), SlotAt(2, 0));
    EXPECT_EQ(Centre(*five, {SlotAt(4, 0), SlotAt(1, 0)}), SlotAt(1, 0));
    // A swapped slot whose content the filter refuses is passed over.
    EXPECT_EQ(Centre(*five, {SlotAt(4, 0)}, AllBut(SlotAt(4, 0))), SlotAt(2, 0));
    auto four = Match(0, 0);
    four->Affected.pop_back();
    EXPECT_EQ(Centre(*four), SlotAt(2, 0));
}

TEST_F(CenteredSlot, SquareIsBornAtTheExaminedSlotOrTheFirstAcceptedContent) {
    Draw({"RR", "RR"});
    auto square = Match(1, 1);
    EXPECT_EQ(Centre(*square), SlotAt(1, 1));
    EXPECT_TRUE(square->Square);
    // The examined chip refused: the first accepted content of the match.
    game::Slot* second = square->Affected[1]->Slot();
    EXPECT_EQ(Centre(*square, {}, AllBut(SlotAt(1, 1))), second);
    EXPECT_TRUE(square->Square);
    // Nothing accepted: no longer a square, and the middle is drawn from nothing.
    EXPECT_EQ(Centre(*square, {}, [](ASlotContent*) { return false; }), nullptr);
    EXPECT_FALSE(square->Square);
}

TEST_F(CenteredSlot, CrossingOfAnLOrTAndTheFilterThatSpoilsIt) {
    Draw({"..R", "..R", "RRR"});
    // Examined from the end of the row it is only a row; from the corner it is an L.
    auto corner = Match(2, 0);
    ASSERT_TRUE(corner->Horizontal && corner->Vertical);
    corner->Affected = {corner->Affected[1], corner->Affected[2], corner->Affected[0], corner->Affected[3],
                        corner->Affected[4]};
    EXPECT_EQ(Centre(*corner), SlotAt(2, 0));
    // One refused content spoils the crossing: the middle content is taken, without a draw.
    auto fresh = Match(2, 0);
    int draws = 0;
    platform::Delegate<void(double)> count = [&draws](double) { ++draws; };
    game::ConsequentRandom::ValueGenerated() += count;
    game::Slot* middle = Centre(*fresh, {}, AllBut(SlotAt(2, 0)));
    game::ConsequentRandom::ValueGenerated() -= count;
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(middle, SlotAt(0, 0));
}

TEST_F(CenteredSlot, RefusedMiddleIsReplacedByOneDrawOfTheLogicRandom) {
    Draw({"RRRRR"});
    auto five = Match(0, 0);
    game::ConsequentRandom::Init(7);
    int draws = 0;
    platform::Delegate<void(double)> count = [&draws](double) { ++draws; };
    game::ConsequentRandom::ValueGenerated() += count;
    game::Slot* first = Centre(*five, {}, AllBut(SlotAt(2, 0)));
    game::ConsequentRandom::ValueGenerated() -= count;
    EXPECT_EQ(draws, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, SlotAt(2, 0));
    // The same seed gives the same slot.
    game::ConsequentRandom::Init(7);
    EXPECT_EQ(Centre(*five, {}, AllBut(SlotAt(2, 0))), first);
}

TEST_F(CenteredSlot, MatchOfFourAttachesSameColouredNeighboursOnlyMatchingOnesWhenAsked) {
    using Options = game::Match3SwapRule::AdjacenciesOptions;
    for (Options options : {Options::AttachAll, Options::AttachOnlyMatching}) {
        SCOPED_TRACE(static_cast<int>(options));
        if (options != Options::AttachAll) {
            TearDown();
            SetUp();
        }
        rule->AdjacenciesBehaviour = options;
        // Above the row of four: a lone red chip, and a red column that lines up three.
        Draw({"..R..", "..R..", "R.R..", "RRRRG"});
        auto row = Match(0, 0);
        ASSERT_EQ(row->Count(), 4);
        ASSERT_EQ(row->AllChecked.size(), 6u);
        EXPECT_EQ(row->AllChecked[4]->Slot(), SlotAt(0, 1));
        EXPECT_EQ(row->AllChecked[5]->Slot(), SlotAt(2, 1));
        std::vector<game::Slot*> attached;
        for (const auto& a : row->Adjacencies) attached.push_back(a->Slot());
        if (options == Options::AttachAll)
            EXPECT_EQ(attached, (std::vector<game::Slot*>{SlotAt(0, 1), SlotAt(2, 1)}));
        else
            EXPECT_EQ(attached, (std::vector<game::Slot*>{SlotAt(2, 1)}));
        EXPECT_EQ(row->Affected.size(), row->Contents.size() + row->Adjacencies.size());
        EXPECT_EQ(rule->GetUniqSlotsFromSolution(*row).size(), row->Affected.size());
        // The column of four, examined from its top, takes the row's chips beside it.
        auto column = Match(2, 3);
        EXPECT_EQ(column->Count(), 4);
        EXPECT_EQ(column->AllChecked.size(), 6u);
    }
}

Ref<Solution> Ranked(int potential, int contents, int awaited) {
    auto s = platform::MakeRef<Solution>();
    s->Potential = potential;
    s->Contents.resize(static_cast<size_t>(contents));
    s->Awaitable.resize(static_cast<size_t>(awaited));
    return s;
}

TEST(SolutionOrder, HigherPotentialThenMoreContentsThenFewerAwaited) {
    struct Row {
        Ref<Solution> x, y;
        int sign;
    };
    const std::vector<Row> rows = {
        {Ranked(5, 3, 0), Ranked(3, 5, 0), -1}, {Ranked(3, 5, 0), Ranked(5, 3, 0), 1},
        {Ranked(4, 5, 2), Ranked(4, 4, 0), -1}, {Ranked(4, 4, 0), Ranked(4, 4, 1), -1},
        {Ranked(4, 4, 2), Ranked(4, 4, 1), 1},  {Ranked(4, 4, 1), Ranked(4, 4, 1), 0},
        {nullptr, Ranked(4, 4, 1), 0},          {Ranked(4, 4, 1), nullptr, 0},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = game::SolutionComparer::Compare(rows[i].x, rows[i].y);
        EXPECT_EQ((r > 0) - (r < 0), rows[i].sign) << "row " << i;
    }

    game::FieldData data;
    for (auto s : {Ranked(3, 3, 0), Ranked(5, 5, 1), Ranked(5, 5, 0), Ranked(4, 6, 0)}) data.Matches.Push(s);
    EXPECT_EQ(data.Matches.Top()->Potential, 5);
    EXPECT_TRUE(data.Matches.Top()->Awaitable.empty());
}

TEST(MoveOrder, HigherPotentialFirstAndEqualsStayInPushOrder) {
    game::Move low{{0, 0}, {1, 0}, 3, nullptr}, high{{2, 0}, {2, 1}, 7, nullptr}, tie{{4, 4}, {4, 5}, 7, nullptr};
    EXPECT_LT(game::MoveComparer::Compare(high, low), 0);
    EXPECT_GT(game::MoveComparer::Compare(low, high), 0);
    EXPECT_EQ(game::MoveComparer::Compare(high, tie), 0);

    game::FieldData data;
    for (const auto& m : {low, high, tie}) data.Moves.Push(m);
    EXPECT_EQ(data.Moves.Top().From, (platform::Vector2Int{2, 0}));
    data.Clear();
    EXPECT_EQ(data.Moves.Count(), 0);
    EXPECT_EQ(data.Moves.Capacity(), game::FieldData::QueueCapacity);
}

}  // namespace
