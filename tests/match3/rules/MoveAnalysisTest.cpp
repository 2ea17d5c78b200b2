// Move analysis and the move guarantee on small drawn fields: mixes of specials, a special
// with a plain chip, same-coloured neighbours, a two-sided swap, a double-tap-only field, the
// moulder with only the slot's own colour, its repaints while baking and none while shuffling,
// and the routine that clears every move and asks for a shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "board/engine/ConsequentRandom.h"
#include "board/session/FieldAssistant.h"
#include "match3/mixes/ChipMixes.h"
#include "match3/rules/Baker.h"
#include "match3/rules/MoveAnalizer.h"
#include "match3/rules/MoveMolder.h"
#include "tests/match3/rules/MatchFixture.h"

namespace {

using game::ItemColor;
using game::Move;
using game::Side;
using match_test::MatchField;
using match_test::TestBomb;
using platform::Vector2Int;

// A special that goes off by a double tap only.
class TapBomb : public TestBomb {
public:
    bool ActivatesBySwap() const override { return false; }
};

class MoveAnalysisTest : public MatchField {
protected:
    std::vector<Move> Moves() {
        rule->MoveAnalizer->FindMoves();
        std::vector<Move> moves = Data().Moves.ToList();
        std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
            return std::tie(a.From.x, a.From.y, a.To.x, a.To.y) < std::tie(b.From.x, b.From.y, b.To.x, b.To.y);
        });
        return moves;
    }
    const Move* MoveOf(const std::vector<Move>& moves, Vector2Int from, Vector2Int to) {
        for (const Move& m : moves)
            if (m.From == from && m.To == to) return &m;
        return nullptr;
    }
    template <class T = TestBomb>
    T* BombAt(int x, int y, const char* name, int32_t potential) {
        if (!pool->GetPrefab<T>(name)) {
            auto root = platform::GameObject::Create(name);
            root->AddComponent<T>()->potential = potential;
            UseTemplate(root);
            pool->RefreshContents();
        }
        auto* bomb = pool->Emit<T>(pool->GetPrefab<T>(name), false, true);
        bomb->Setup(SlotAt(x, y), {1, 1});
        bomb->TryMatch();
        return bomb;
    }
    game::AChip* PlainTemplate() { return pool->GetPrefab<game::SimpleChip>(game::samples::SimpleChipName); }
    int CountColor(int width, int height, ItemColor color) {
        int n = 0;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (game::AChip* chip = SlotAt(x, y)->Chip(); chip && chip->Colored() && chip->Colored()->Color() == color)
                    ++n;
        return n;
    }
    game::Baker& Baker() {
        if (!rule->Baker) rule->Baker = platform::MakeRef<game::Baker>(rule.Get());
        return *rule->Baker;
    }
};

TEST_F(MoveAnalysisTest, MixesOfSpecialsScoreAThousandPlusTheirPotentials) {
    struct Case {
        const char* name;
        bool secondIsSpecial;
        int32_t expected;
    } cases[] = {
        {"two specials", true, 1000 + 2 + 3},
        {"a special with a plain chip", false, 2},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Draw({"GBR", "..B"});
        TestBomb* first = BombAt(0, 0, "BombA", 2);
        game::AChip* second = c.secondIsSpecial ? static_cast<game::AChip*>(BombAt(1, 0, "BombB", 3))
                                                : Chip(1, 0, ItemColor::Red);
        game::BombMix mix;
        mix.FirstBomb = platform::Handle<game::AChip>(c.secondIsSpecial ? second : PlainTemplate());
        mix.SecondBomb = platform::Handle<game::AChip>(first);
        mix.Mix = platform::Handle<game::AChipMix>(
            platform::GameObject::Create("TestMix")->AddComponent<game::BigExplosionMix>().Get());
        rule->BombMixes.push_back(mix);
        const std::vector<Move> moves = Moves();
        const Move* move = MoveOf(moves, {0, 0}, {1, 0});
        ASSERT_NE(move, nullptr) << c.name;
        EXPECT_EQ(move->Potential, c.expected) << c.name;
        ASSERT_TRUE(move->Solution) << c.name;
        EXPECT_EQ(move->Solution->Contents.size(), 2u) << c.name;
    }
}

// Neighbours of one colour give no swap move; a swap matching on both sides scores the sum of
// both matches and is shown by the larger one.
TEST_F(MoveAnalysisTest, SwapMovesScoreTheirMatchesOnBothSides) {
    Draw({"BRGYP", "BRGPY", "YGRGG"});
    const std::vector<Move> moves = Moves();
    for (const Move& m : moves) {
        const game::AChip* a = rule->SlotManager()->GetSlot(m.From)->Chip();
        const game::AChip* b = rule->SlotManager()->GetSlot(m.To)->Chip();
        EXPECT_NE(a->Colored()->Color(), b->Colored()->Color()) << m.From.x << "," << m.From.y;
    }
    const Move* twoSided = MoveOf(moves, {1, 0}, {2, 0});
    const Move* plain = MoveOf(moves, {2, 0}, {3, 0});
    ASSERT_NE(twoSided, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(twoSided->Solution);
    EXPECT_EQ(twoSided->Solution->Color, ItemColor::Green);
    EXPECT_EQ(twoSided->Solution->Count(), 5);
    // The red side is a plain line of three, as the other move's.
    EXPECT_EQ(twoSided->Potential, plain->Potential + twoSided->Solution->Potential);
    // The exchanges were undone.
    EXPECT_EQ(SlotAt(1, 0)->Chip()->Colored()->Color(), ItemColor::Green);
    EXPECT_EQ(SlotAt(2, 0)->Chip()->Colored()->Color(), ItemColor::Red);
}

TEST_F(MoveAnalysisTest, ADoubleTapSpecialIsAMoveOnAFieldWithoutSwaps) {
    Draw({"RG.", "GR."});
    BombAt<TapBomb>(2, 0, "TapBomb", 4);
    const std::vector<Move> moves = Moves();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].From, (Vector2Int{2, 0}));
    EXPECT_EQ(moves[0].To, (Vector2Int{2, 0}));
    EXPECT_EQ(moves[0].Potential, 4);
    EXPECT_TRUE(rule->IsThereAnyMoves());
}

// Only red chips within reach: the move is made with the slot's own colour from the reds
// already in line, and no chip of another colour is brought in.
TEST_F(MoveAnalysisTest, AMoveIsMadeWithTheSlotsOwnColourWhenNoOtherIsAvailable) {
    Draw({"RGPB", "BRRP"});
    game::Baker& baker = Baker();
    baker.FillAvailableChips();
    for (ItemColor color : {ItemColor::Green, ItemColor::Blue, ItemColor::Purple}) {
        for (game::AChip* chip : baker.BakeMap.At(color)) baker.AvailableMap.Remove(chip);
        baker.BakeMap.Remove(color);
    }
    std::vector<game::AChip*> before;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) before.push_back(SlotAt(x, y)->Chip());
    game::ConsequentRandom::Init(4);
    ASSERT_TRUE(rule->MoveMolder->TryCreateMoveIn(SlotAt(0, 1)));
    std::vector<game::AChip*> after;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) after.push_back(SlotAt(x, y)->Chip());
    EXPECT_EQ(after, before);
    EXPECT_NE(MoveOf(Moves(), {0, 0}, {0, 1}), nullptr);
}

// Too few chips of the colour: baking repaints at most two to make the line, shuffling does
// not and leaves the field as it was.
TEST_F(MoveAnalysisTest, AMissingColourIsRepaintedOnlyWhileBaking) {
    struct Case {
        bool allowRepaint;
        bool made;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Draw({"GPBY", "RBGP"});
        Baker().FillAvailableChips();
        rule->MoveMolder->AllowRepaint(c.allowRepaint);
        game::ConsequentRandom::Init(2);
        const bool made =
            rule->MoveMolder->TryCreateMove(SlotAt(0, 0), Side::Right, {SlotAt(2, 0), SlotAt(3, 0)});
        EXPECT_EQ(made, c.made) << c.allowRepaint;
        const int reds = CountColor(4, 2, ItemColor::Red);
        if (c.made) {
            EXPECT_GE(reds, 2);
            EXPECT_LE(reds, 3) << "two repaints at most";
            ASSERT_TRUE(rule->TrySwap({0, 0}, {1, 0}));
            EXPECT_TRUE(Analizer().HasAnySolution(rule.Get()));
        } else {
            EXPECT_EQ(reds, 1);
        }
    }
}

// The clearing routine always ends by asking for a shuffle, even when its rounds could not take
// the moves away (specials are never dealt).
TEST_F(MoveAnalysisTest, ClearingTheMovesEndsInAShuffle) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool withSpecials;
        bool movesLeft;
    } cases[] = {
        {"plain chips", {"RGBYP", "GBYPR", "RRGPB", "YPRGB"}, false, false},
        {"only specials move", {".G", "GR"}, true, true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Draw(c.rows);
        if (c.withSpecials) BombAt(0, 1, "BombA", 2);
        rule->set_Mode(game::PlayingMode::Wait);
        rule->MoveAnalizer->FindMoves();
        ASSERT_GT(Data().Moves.Count(), 0) << c.name;
        registry->FieldAssistant->ClearMoves();
        StepFixed(2);
        EXPECT_EQ(rule->Mode(), game::PlayingMode::Shuffle) << c.name;
        rule->MoveAnalizer->FindMoves();
        EXPECT_EQ(Data().Moves.Count() > 0, c.movesLeft) << c.name;
        EXPECT_FALSE(Analizer().HasAnySolution(rule.Get())) << c.name;
    }
}

// Move finding exchanges the chips of each pair without moving them and builds in full only the
// matches it keeps; its moves must be those of exchanging for real and examining both cells
// in full, on every call, and it must leave every chip where it was.
struct TrialCase {
    const char* name;
    std::vector<std::string> rows;
    bool squares;
    game::Match3SwapRule::AdjacenciesOptions adjacencies;
};

class TrialExchangeTest : public MoveAnalysisTest, public ::testing::WithParamInterface<TrialCase> {
protected:
    // Each pair exchanged through the rule, both cells examined, then exchanged back.
    std::vector<Move> ReferenceMoves() {
        std::vector<Move> moves;
        for (const auto& entry : rule->SlotManager()->AllActive) {
            game::Slot* slot = entry.Value.Get();
            if (!slot || slot->IsBlockedByContent()) continue;
            for (Side axis : {Side::Right, Side::Top}) {
                if (!rule->CanSwap(slot, axis)) continue;
                game::Slot* near = (*slot)[axis];
                if (slot->Chip() && near->Chip() && slot->Chip()->Colored()->Color() == near->Chip()->Colored()->Color())
                    continue;
                if (!rule->TrySwap(slot->Coord(), near->Coord())) continue;
                platform::Ref<game::Solution> here = Analizer().GetMatchIn(slot, false);
                platform::Ref<game::Solution> there = Analizer().GetMatchIn(near, false);
                game::AChip* first = slot->Chip();
                game::AChip* second = near->Chip();
                slot->set_Chip(second);
                near->set_Chip(first);
                const int32_t p1 = here ? here->Potential : 0, p2 = there ? there->Potential : 0;
                if (p1 + p2 > 0) moves.push_back({slot->Coord(), near->Coord(), p1 + p2, p1 > p2 ? here : there});
            }
        }
        return moves;
    }
    static void ExpectSame(const game::Solution& a, const game::Solution& b) {
        EXPECT_EQ(a.Color, b.Color);
        EXPECT_EQ(std::tie(a.X, a.Y, a.Potential, a.HCount, a.VCount), std::tie(b.X, b.Y, b.Potential, b.HCount, b.VCount));
        EXPECT_EQ(std::tie(a.Horizontal, a.Vertical, a.Square), std::tie(b.Horizontal, b.Vertical, b.Square));
        EXPECT_TRUE(a.Bomb == b.Bomb);
        EXPECT_TRUE(a.Contents == b.Contents);
        EXPECT_TRUE(a.Adjacencies == b.Adjacencies);
        EXPECT_TRUE(a.Affected == b.Affected);
        EXPECT_TRUE(a.Awaitable == b.Awaitable);
        EXPECT_TRUE(a.AllChecked == b.AllChecked);
    }
};

TEST_P(TrialExchangeTest, MovesAreThoseOfRealExchangesAndNoChipMoves) {
    const TrialCase& c = GetParam();
    Draw(c.rows);
    rule->Squares = c.squares;
    rule->AdjacenciesBehaviour = c.adjacencies;
    rule->Combinations = {Recipe(game::Combination::Type::Lined, BombTemplate("LineBomb", 3), 4)};

    struct Place {
        game::Slot* slot;
        game::AChip* chip;
        platform::Vector3 local;
        platform::Transform* parent;
    };
    std::vector<Move> expected = ReferenceMoves();
    ASSERT_FALSE(expected.empty());
    std::vector<Place> places;
    for (game::Slot* slot : rule->SlotManager()->GetAllActive())
        if (game::AChip* chip = slot->Chip())
            places.push_back({slot, chip, chip->transform()->localPosition(), chip->transform()->parent()});

    const auto byPair = [](const Move& a, const Move& b) {
        return std::tie(a.From.x, a.From.y, a.To.x, a.To.y) < std::tie(b.From.x, b.From.y, b.To.x, b.To.y);
    };
    std::sort(expected.begin(), expected.end(), byPair);
    // The second call builds its matches into the Solutions the first one's moves let go of.
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        const std::vector<Move> moves = Moves();
        ASSERT_EQ(moves.size(), expected.size());
        for (size_t i = 0; i < moves.size(); ++i) {
            SCOPED_TRACE(std::to_string(moves[i].From.x) + "," + std::to_string(moves[i].From.y));
            EXPECT_EQ(moves[i].From, expected[i].From);
            EXPECT_EQ(moves[i].To, expected[i].To);
            EXPECT_EQ(moves[i].Potential, expected[i].Potential);
            ASSERT_TRUE(moves[i].Solution && expected[i].Solution);
            ExpectSame(*moves[i].Solution, *expected[i].Solution);
        }
    }
    for (const Place& p : places) {
        EXPECT_EQ(p.slot->Chip(), p.chip);
        EXPECT_EQ(p.chip->Slot(), p.slot);
        EXPECT_EQ(p.chip->transform()->parent(), p.parent);
        const platform::Vector3 local = p.chip->transform()->localPosition();
        EXPECT_EQ(std::tie(local.x, local.y, local.z), std::tie(p.local.x, p.local.y, p.local.z));
    }
}

const std::vector<std::string> MixedField = {"BRGYPB", "BRGPYG", "YGRGGR", "RRBGBY", "GBRRYB", "RGGBRR"};

INSTANTIATE_TEST_SUITE_P(
    Fields, TrialExchangeTest,
    ::testing::Values(
        TrialCase{"LinesOnly", MixedField, false, game::Match3SwapRule::AdjacenciesOptions::Ignore},
        TrialCase{"Squares", MixedField, true, game::Match3SwapRule::AdjacenciesOptions::AttachAll},
        TrialCase{"AttachOnlyMatching", MixedField, true, game::Match3SwapRule::AdjacenciesOptions::AttachOnlyMatching},
        TrialCase{"UniversalAndGaps", {"BU.RRG", "RRGURB", "GGBRUG", "BR.GGB", "RBBGRR"}, true,
                  game::Match3SwapRule::AdjacenciesOptions::AttachAll},
        TrialCase{"LongLinesForSpecials", {"RRGRRB", "BBRBBG", "GGBGGR", "RRGRRY"}, true,
                  game::Match3SwapRule::AdjacenciesOptions::AttachAll}),
    [](const ::testing::TestParamInfo<TrialCase>& param) { return std::string(param.param.name); });

// Judging pairs from the colours (skipping the trial of pairs that surely make no match, and
// building plain lines of three without one) changes nothing: the moves, their order, potentials
// and matches are those of trying every pair in full.
class SkippedSwapsTest : public MoveAnalysisTest, public testing::WithParamInterface<unsigned> {
protected:
    static constexpr int Width = 9, Height = 8;
    // Each move of FindMoves judged from the colours against the one tried in full; the number
    // of moves that match.
    int ExpectSameAsFullTrials() {
        auto list = [&](bool skip) {
            rule->MoveAnalizer->SkipsSurelyEmptySwaps = skip;
            rule->MoveAnalizer->FindMoves();
            return Data().Moves.ToList();
        };
        auto handles = [](const auto& entries) {
            std::vector<const void*> out;
            for (const auto& h : entries) out.push_back(h.Get());
            return out;
        };
        const std::vector<Move> fast = list(true);
        const std::vector<Move> full = list(false);
        rule->MoveAnalizer->SkipsSurelyEmptySwaps = true;
        EXPECT_EQ(fast.size(), full.size());
        int matches = 0;
        for (size_t i = 0; i < std::min(fast.size(), full.size()); ++i) {
            SCOPED_TRACE(testing::Message() << "move " << i);
            const Move& a = fast[i];
            const Move& b = full[i];
            EXPECT_EQ(a.From, b.From);
            EXPECT_EQ(a.To, b.To);
            EXPECT_EQ(a.Potential, b.Potential);
            EXPECT_EQ(a.Solution != nullptr, b.Solution != nullptr);
            if (!a.Solution || !b.Solution) continue;
            const game::Solution& s = *a.Solution;
            const game::Solution& t = *b.Solution;
            EXPECT_EQ(std::tie(s.X, s.Y, s.Color, s.Potential, s.Horizontal, s.Vertical, s.Square, s.HCount, s.VCount),
                      std::tie(t.X, t.Y, t.Color, t.Potential, t.Horizontal, t.Vertical, t.Square, t.HCount, t.VCount));
            EXPECT_EQ(s.Bomb.Get(), t.Bomb.Get());
            EXPECT_EQ(handles(s.Contents), handles(t.Contents));
            EXPECT_EQ(handles(s.Adjacencies), handles(t.Adjacencies));
            EXPECT_EQ(handles(s.Affected), handles(t.Affected));
            EXPECT_EQ(handles(s.AllChecked), handles(t.AllChecked));
            EXPECT_EQ(handles(s.Awaitable), handles(t.Awaitable));
            if (s.HCount > 0 || s.VCount > 0 || s.Square) ++matches;
        }
        return matches;
    }
};

TEST_P(SkippedSwapsTest, KeepEveryMoveAndItsOrder) {
    const ItemColor plain[] = {ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow,
                               ItemColor::Purple};
    const unsigned seed = GetParam();
    std::mt19937 random(seed);
    const int colors = 3 + static_cast<int>(seed % 3);
    rule->Squares = seed % 2 == 0;
    MakeGrid(Width, Height);
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y) {
            const int roll = static_cast<int>(random() % 100);
            const ItemColor color = plain[random() % static_cast<unsigned>(colors)];
            if (roll < 4) continue;
            if (roll < 9) {
                BlockAt(x, y);
                continue;
            }
            if (roll < 14) {
                Chip(x, y, ItemColor::Universal);
                continue;
            }
            if (roll < 20) {
                BombAt(x, y, "bomb", 3)->color = color;
                continue;
            }
            Chip(x, y, color);
            if (roll < 25) CoverAt(x, y);
        }
    // Every field has swaps that match, so the comparison has something to compare.
    EXPECT_GT(ExpectSameAsFullTrials(), 0);
}

// Fields of plain chips, where most pairs are judged from the colours alone: lines of three next
// to longer lines, crossings and squares, with now and then a universal chip, a special or a
// cover in reach, and the attached neighbours of every kind of attaching.
TEST_P(SkippedSwapsTest, PlainFieldsKeepEveryMoveAndItsOrder) {
    const ItemColor plain[] = {ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow,
                               ItemColor::Purple, ItemColor::Orange, ItemColor::DarkBlue};
    const unsigned seed = GetParam();
    std::mt19937 random(seed * 7919u);
    const int colors = 3 + static_cast<int>(seed % 5);
    rule->Squares = seed % 2 == 1;
    rule->AdjacenciesBehaviour = static_cast<game::Match3SwapRule::AdjacenciesOptions>(seed % 3);
    MakeGrid(Width, Height);
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y) {
            const int roll = static_cast<int>(random() % 200);
            const ItemColor color = plain[random() % static_cast<unsigned>(colors)];
            if (roll == 0) continue;
            if (roll == 1) {
                Chip(x, y, ItemColor::Universal);
                continue;
            }
            if (roll == 2) {
                BombAt(x, y, "bomb", 3)->color = color;
                continue;
            }
            Chip(x, y, color);
            if (roll == 3) CoverAt(x, y);
        }
    EXPECT_GT(ExpectSameAsFullTrials(), 0);
}

// Fields of plain chips in sizes from 5 by 4 to 13 by 11, with recipes for specials, holes,
// colourless chips and cells a lock holds: lines of four and five, crossings and squares that
// make specials and attach neighbours, beside cells no run can pass and neighbours that are none.
TEST_P(SkippedSwapsTest, RecipesLocksAndHolesKeepEveryMoveAndItsOrder) {
    const ItemColor plain[] = {ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow,
                               ItemColor::Purple, ItemColor::Orange};
    const unsigned seed = GetParam();
    std::mt19937 random(seed * 104729u);
    const int colors = 3 + static_cast<int>(seed % 4);
    const int width = 5 + static_cast<int>(random() % 9);
    const int height = 4 + static_cast<int>(random() % 8);
    rule->Squares = seed % 2 == 0;
    rule->AdjacenciesBehaviour = static_cast<game::Match3SwapRule::AdjacenciesOptions>((seed / 2) % 3);
    rule->Combinations = {Recipe(game::Combination::Type::Cross, BombTemplate("CrossBomb", 5), 5),
                          Recipe(game::Combination::Type::Square, BombTemplate("SquareBomb", 4), 4),
                          Recipe(game::Combination::Type::Lined, BombTemplate("LineBomb", 3), 4)};
    MakeGrid(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const int roll = static_cast<int>(random() % 100);
            const ItemColor color = plain[random() % static_cast<unsigned>(colors)];
            if (roll < 3) {
                SlotAt(x, y)->ChangeActive(false, false);
                continue;
            }
            Chip(x, y, roll < 6 ? ItemColor::Unknown : color);
            if (roll == 6) SlotAt(x, y)->LockGravity(game::LockReason::Swapping, rule.Get());
            if (roll == 7 || roll == 8) SlotAt(x, y)->LockGravity(game::LockReason::Matching, rule.Get());
        }
    EXPECT_GT(ExpectSameAsFullTrials(), 0);
}

// The neighbours found on one scan are not those of the next once the field's links change
// between them: a cell linked to one two cells away, a cell taken out of the field and put back.
TEST_P(SkippedSwapsTest, ChangedLinksBetweenScansKeepEveryMove) {
    const ItemColor plain[] = {ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow};
    const unsigned seed = GetParam();
    std::mt19937 random(seed * 65537u);
    rule->Squares = seed % 2 == 0;
    rule->AdjacenciesBehaviour = game::Match3SwapRule::AdjacenciesOptions::AttachAll;
    MakeGrid(Width, Height);
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y) Chip(x, y, plain[random() % (3 + seed % 2)]);
    ExpectSameAsFullTrials();
    const auto anyCell = [&](int marginX) {
        return SlotAt(static_cast<int>(random() % static_cast<unsigned>(Width - marginX)),
                      static_cast<int>(random() % static_cast<unsigned>(Height)));
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        game::Slot* from = anyCell(2);
        from->SetNeighbour(Side::Right, SlotAt(from->Coord().x + 2, from->Coord().y));
        ExpectSameAsFullTrials();
        game::Slot* gone = anyCell(0);
        gone->ChangeActive(false, false);
        ExpectSameAsFullTrials();
        gone->ChangeActive(true, false);
        ExpectSameAsFullTrials();
    }
}

// Seeded fields with universal chips, specials, blocks, covers and empty cells, in three to
// five colours, with and without squares.
INSTANTIATE_TEST_SUITE_P(SeededFields, SkippedSwapsTest, testing::Range(1u, 61u));

}  // namespace
