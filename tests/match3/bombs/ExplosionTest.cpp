/*
 * Runs line and area explosions on small drawn fields and checks which cells they list, which they
 * hit, at which fixed step, and what they do to walls, visuals, logs and carpet. Parameterised
 * suites hold the shape tables, while single tests follow timing and effects. A typical test draws
 * the field, builds a blast, compares its precalculated cells, then drives it to the end and reads
 * the recorded hits. Drawing takes the snapshot that hits are judged against, so content and
 * layers must be in place before a blast starts. Listed cells may lie outside the field; hit cells
 * cannot.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "board/slots/Slot.h"
#include "content/board/SampleCrossBombs.h"
#include "features/obstacles/Carpet.h"
#include "match3/effects/ParticleKinds.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "tests/match3/bombs/ExplosionFixture.h"

namespace {

using blast_test::BlastField;
using blast_test::TestWalls;
using game::Side;
using platform::Vector2Int;

// n cells from `from` by `step`.
std::vector<Vector2Int> Walk(Vector2Int from, Vector2Int step, int n) {
    // Nothing is clipped to the field: Walk({4, 2}, {-1, 0}, 6) runs from x = 4 down to x = -1,
    // one cell past the left edge. A count of zero gives an empty list.
    std::vector<Vector2Int> cells;
    for (int k = 0; k < n; ++k) cells.push_back(from + step * k);
    return cells;
}
// Keeps the order of both lists and any duplicates, which matters where the result is compared
// with a blast's own ordered list.
std::vector<Vector2Int> Join(std::vector<Vector2Int> a, const std::vector<Vector2Int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One line explosion and the list it should precalculate. With offset 1 a straight side sends
// three parallel lines, with 0 just one.
struct Blast {
    Vector2Int centre;
    std::vector<Side> sides;
    int offset = 0;
    bool ignoreStoppers = false;
    // The exact coordinates listed, in order.
    std::vector<Vector2Int> affected;
};
// The wall is addressed by a cell and one of its two wall parts; layers is the count before the
// blasts, expected the count left after all of them.
struct WallCase {
    Vector2Int at;
    bool vertical;
    int layers;
    int expected;
};
// The rows read top first while y counts up from the bottom row, so in a three-row field the last
// string is y = 0. Both affected and hit are needed: a line on a five-cell row can list 13 cells
// and hit five.
struct LineCase {
    const char* name;
    std::vector<std::string> rows;
    // Their stoppers are all found first, then they go off one after another.
    std::vector<Blast> blasts;
    // Exactly the cells whose content was hit.
    std::vector<Vector2Int> hit;
    std::vector<WallCase> walls = {};
    // Contents made by the current match pass.
    std::vector<Vector2Int> newborn = {};
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineExplosions : public BlastField, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineExplosions, ReachAndHitTheirCells) {
    const LineCase& c = GetParam();
    DrawField(c.rows);
    TestWalls walls;
    if (!c.walls.empty()) {
        // The conditional yields a reference to the chosen layer count, so the assignment writes
        // into the wall view itself. At creates the view on first use and returns the same one
        // afterwards, which lets the check at the end read what the blasts left.
        for (const WallCase& w : c.walls) (w.vertical ? walls.At(w.at).Vertical.Layer : walls.At(w.at).Horizontal.Layer) = w.layers;
        game::Walls::set_Current(walls.Get());
    }
    // Giving content the current match date makes it count as newborn. The line still passes
    // through its cell and lists it, but the content survives: in the row case x = 2 is listed and
    // absent from the hits.
    for (Vector2Int at : c.newborn) SlotAt(at.x, at.y)->CurrentContent()->BirthDate = rule->MatchDate;
    std::vector<std::shared_ptr<game::LineExplosion>> blasts;
    // Line works out the stoppers while building the blast, so this loop must finish before the
    // first one runs. Merging it with the loop below would measure later blasts against a field
    // that earlier ones have already damaged.
    for (const Blast& b : c.blasts) blasts.push_back(Line(b.centre, b.sides, b.offset, b.ignoreStoppers));
    for (size_t i = 0; i < blasts.size(); ++i) {
        // The order of the cells is compared too, not just the set. Running the blast then has to
        // drop this list, which the last check of the loop confirms.
        EXPECT_EQ(blasts[i]->Precalculate(), c.blasts[i].affected) << "blast " << i;
        RunToEnd(blasts[i]);
        EXPECT_FALSE(blasts[i]->IsPrecalculated());
    }
    // The hits of all blasts add up, since the snapshot dates from before the first. HitCells
    // returns its cells by x and then y, so the expected ones are sorted the same way and a case
    // may list them in any order.
    EXPECT_EQ(HitCells(), Sorted(c.hit));
    for (const WallCase& w : c.walls) {
        const game::WallView& view = walls.At(w.at);
        EXPECT_EQ(w.vertical ? view.Vertical.Layer : view.Horizontal.Layer, w.expected)
            << "wall at " << w.at.x << "," << w.at.y;
    }
    // A line holds gravity locks while it runs. One left behind would stop chips from falling into
    // that slot for good, so every slot is checked, not only those on the line.
    for (game::Slot* slot : Manager().GetAll()) EXPECT_FALSE(slot->IsGravityLocked()) << slot->X() << "," << slot->Y();
}

// Read with y upwards, k3x3 has B at (0, 0), R at (1, 0) and B again at (2, 2). It holds no
// stones, so nothing in it stops a line.
const std::vector<std::string> k3x3 = {"RGB", "GBR", "BRG"};
const std::vector<std::string> kRow5 = {"RGBRG"};

// A line with nothing in its way runs on past the field: going Right from x = 0 it lists x = 0 to
// 12, going Left it ends at x = -1. Where a stone stops it, the stone's own cell is the last one
// listed and is hit as well. With the stone at the centre the list is empty, yet the stone is
// still hit.
INSTANTIATE_TEST_SUITE_P(
    Fields, LineExplosions,
    ::testing::Values(
        LineCase{"LeftFromColumnZero", k3x3, {{{0, 1}, {Side::Left}, 0, false, {{0, 1}, {-1, 1}}}}, {{0, 1}}},
        LineCase{"OneLayerStoneStopsTheLine",
                 {"RG1BR"},
                 {{{0, 0}, {Side::Right}, 0, false, Walk({0, 0}, {1, 0}, 3)}},
                 Walk({0, 0}, {1, 0}, 3)},
        // Two layers stop the first two lines counted; the third passes through the stone,
        // gone by then, and runs to the widened edge.
        LineCase{"TwoLayersStopTwoLines",
                 {"RGBRG", "GBRGB", "RG2BR", "GBRGB", "RGBRG"},
                 {{{0, 2}, {Side::Right}, 0, false, Walk({0, 2}, {1, 0}, 3)},
                  {{2, 0}, {Side::Top}, 0, false, Walk({2, 0}, {0, 1}, 3)},
                  {{4, 2}, {Side::Left}, 0, false, Walk({4, 2}, {-1, 0}, 6)}},
                 Join(Walk({0, 2}, {1, 0}, 5), {{2, 0}, {2, 1}})},
        LineCase{"StoppersIgnored",
                 {"RG1BR"},
                 {{{0, 0}, {Side::Right}, 0, true, Walk({0, 0}, {1, 0}, 13)}},
                 Walk({0, 0}, {1, 0}, 5)},
        LineCase{"WallBetweenReachedCellsTakesTwoLayers",
                 kRow5,
                 {{{0, 0}, {Side::Right}, 0, false, Walk({0, 0}, {1, 0}, 13)}},
                 Walk({0, 0}, {1, 0}, 5),
                 {{{2, 0}, true, 3, 1}}},
        LineCase{"OneLayerWallBreaksAtTheFirst",
                 kRow5,
                 {{{0, 0}, {Side::Right}, 0, false, Walk({0, 0}, {1, 0}, 13)}},
                 Walk({0, 0}, {1, 0}, 5),
                 {{{2, 0}, true, 1, 0}}},
        LineCase{"WallBesideTheLineUntouched",
                 {"RGBRG", "GBRGB"},
                 {{{0, 0}, {Side::Right}, 0, false, Walk({0, 0}, {1, 0}, 13)}},
                 Walk({0, 0}, {1, 0}, 5),
                 {{{2, 0}, false, 3, 3}}},
        // Between parallel lines only the cells beside the centre (dx equal to dy, or the
        // centre's own column) break the walls.
        LineCase{"ParallelLinesWallsOnlyBesideTheCentre",
                 {"RGBRG", "GBRGB", "RGBRG"},
                 {{{1, 1}, {Side::Right}, 1, false,
                   Join(Join({{1, 1}, {1, 2}, {1, 0}}, {{2, 1}, {2, 2}, {2, 0}}),
                        Join({{3, 1}, {3, 2}, {3, 0}}, [] {
                            // Builds the tail of the expected list, column by column: main line,
                            // the line above, the line below. That is 9 columns of 3 cells, 27 in
                            // all, and with the 9 written out before them 36. Only x = 4 of these
                            // columns is on the field.
                            std::vector<Vector2Int> rest;
                            for (int x = 4; x <= 12; ++x) rest.insert(rest.end(), {{x, 1}, {x, 2}, {x, 0}});
                            return rest;
                        }()))}},
                 {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}},
                 {{{1, 1}, false, 3, 1}, {{2, 1}, false, 3, 2}, {{3, 1}, false, 3, 3}, {{4, 1}, false, 3, 3}}},
        LineCase{"BornInThisMatchSpared",
                 kRow5,
                 {{{0, 0}, {Side::Right}, 0, false, Walk({0, 0}, {1, 0}, 13)}},
                 {{0, 0}, {1, 0}, {3, 0}, {4, 0}},
                 {},
                 {{2, 0}}},
        LineCase{"CentreStoneBlocksWithoutACountedHit",
                 {"R1G"},
                 {{{1, 0}, {Side::Right}, 0, false, {}}},
                 {{1, 0}}},
        // Slanted lines: one line each whatever the offset, to the widened edge or a stone.
        LineCase{"DiagonalLines",
                 {"RGBRG", "GBR1B", "RGBRG", "GBRGB", "RGBRG"},
                 {{{2, 2},
                   {Side::TopRight, Side::TopLeft, Side::BottomLeft, Side::BottomRight},
                   1,
                   false,
                   {{2, 2}, {3, 3}, {1, 3}, {1, 1}, {3, 1}, {0, 4}, {0, 0}, {4, 0}, {-1, 5}, {-1, -1}, {5, -1}}}},
                 {{2, 2}, {3, 3}, {1, 3}, {1, 1}, {3, 1}, {0, 4}, {0, 0}, {4, 0}}}),
    [](const ::testing::TestParamInfo<LineCase>& p) { return std::string(p.param.name); });

TEST_F(BlastField, LineWavesAreHitOneStepApartAndLockedUntilReached) {
    DrawField(kRow5);
    // Driven by hand instead of with RunToEnd, because the lock has to be seen while the blast is
    // still under way.
    auto blast = Line({0, 0}, {Side::Right}, 0);
    Start(blast);
    Step();
    // The rockets' cells are held until hit, so nothing falls into them.
    EXPECT_TRUE(SlotAt(4, 0)->IsGravityLockedBy(game::LockReason::Explosion));
    // The bound keeps a blast that does not finish from hanging the run; the assertion after it
    // turns that into a failure.
    for (int i = 0; i < 200 && !done; ++i) Step();
    ASSERT_TRUE(done);
    ASSERT_EQ(deathStep.size(), 5u);
    // The first cell of a wave is hit at once, the rest after the pause.
    EXPECT_EQ(DeathAt(0, 0), DeathAt(1, 0));
    // The pause is measured in fixed steps and not assumed, so the test holds for any positive
    // pause as long as the later gaps equal the first. Five recorded deaths were asserted above,
    // so no -1 can slip into the subtraction.
    const int64_t pause = DeathAt(2, 0) - DeathAt(1, 0);
    EXPECT_GT(pause, 0);
    EXPECT_EQ(DeathAt(3, 0) - DeathAt(2, 0), pause);
    EXPECT_EQ(DeathAt(4, 0) - DeathAt(3, 0), pause);
    EXPECT_FALSE(SlotAt(4, 0)->IsGravityLocked());
    // One announcement per listed cell, the widened border's included.
    EXPECT_EQ(explosionHits.size(), 13u);
}

TEST_F(BlastField, MarkingStopsAtTheFirstCellThatCannotBeTargeted) {
    DrawField({"RG.BR"});
    auto blast = Line({0, 0}, {Side::Right}, 0);
    blast->Precalculate();
    blast->MarkTargets();
    // Ask only for cells that hold targetable content, because the cast result is used unchecked.
    // That is why x = 2, the empty slot, is not queried.
    auto mark = [&](int x) { return dynamic_cast<game::ITargetable*>(SlotAt(x, 0)->CurrentContent())->TargetedBy(); };
    EXPECT_EQ(mark(0), "LineExplosion");
    EXPECT_EQ(mark(1), "LineExplosion");
    EXPECT_EQ(mark(3), "");
    RunToEnd(blast);
    // The gap ends the marking but not the blast: x = 3 and 4 carry no mark and are hit all the
    // same. The empty slot is absent because the snapshot holds no content there.
    EXPECT_EQ(HitCells(), (std::vector<Vector2Int>{{0, 0}, {1, 0}, {3, 0}, {4, 0}}));
}

// The index picks one of the parallel lines of a side: 0 is the main one, +1 and -1 its
// neighbours.
struct VisualCase {
    const char* name;
    std::vector<std::string> rows;
    Vector2Int centre;
    Side side;
    int index;
    // The stopper the visual line ends at, none for (-1, -1).
    Vector2Int stopper;
};

void PrintTo(const VisualCase& c, std::ostream* os) { *os << c.name; }

class LineVisuals : public BlastField, public ::testing::WithParamInterface<VisualCase> {};

// +1 is the left line going Right or Bottom and the right line going Top or Left.
TEST_P(LineVisuals, VisualLinesMapToTheirStoppers) {
    const VisualCase& c = GetParam();
    DrawField(c.rows);
    auto blast = Line(c.centre, {c.side}, 1);
    // The (-1, -1) marker is turned into null before any lookup, so it is not used as a field
    // coordinate.
    game::Slot* expected = c.stopper.x < 0 ? nullptr : SlotAt(c.stopper.x, c.stopper.y);
    EXPECT_EQ(blast->RocketStoppersOnSidesInfo[c.side].GetSlotInOffsetOrder(c.side, c.index), expected);
}

// Going Right from (0, 1), the left-hand line is the row y = 2, which meets the stone at (2, 2);
// the right-hand line is y = 0 and has no stone. Going Left from (2, 1) the same upper row is on
// the right hand, and its stone at (0, 2) is found with +1.
INSTANTIATE_TEST_SUITE_P(
    Stoppers, LineVisuals,
    ::testing::Values(VisualCase{"RightPlusOneIsLeftLine", {"RG1", "GBR", "BRG"}, {0, 1}, Side::Right, 1, {2, 2}},
                      VisualCase{"RightMinusOneIsRightLine", {"RG1", "GBR", "BRG"}, {0, 1}, Side::Right, -1, {-1, -1}},
                      VisualCase{"TopPlusOneIsRightLine", {"RG1", "GBR", "BRG"}, {1, 0}, Side::Top, 1, {2, 2}},
                      VisualCase{"LeftPlusOneIsRightLine", {"1GB", "GBR", "BRG"}, {2, 1}, Side::Left, 1, {0, 2}},
                      VisualCase{"BottomMinusOneIsRightLine", {"RGB", "GBR", "1RG"}, {1, 2}, Side::Bottom, -1, {0, 0}},
                      VisualCase{"DiagonalMainLine", {"RG1", "GBR", "BRG"}, {0, 0}, Side::TopRight, 0, {2, 2}},
                      VisualCase{"DiagonalHasNoSideLines", {"RG1", "GBR", "BRG"}, {0, 0}, Side::TopRight, 1, {-1, -1}}),
    [](const ::testing::TestParamInfo<VisualCase>& p) { return std::string(p.param.name); });

class LineVisualFlights : public BlastField {
protected:
    // The base set-up must come first, since it prepares the pool whose template is dropped here.
    // The refresh follows the change of templates, as it does in the other places that add or drop
    // one.
    void SetUp() override {
        BlastField::SetUp();
        // These cases bring their own burst template, or none.
        DropTemplate(game::samples::ExplosionRocketName);
        pool->RefreshContents();
    }
    // The burst template is not handed to the blast by any test. It only has to be in the pool
    // with an ExplosionRocket component, and the tests then count the copies made under its name.
    void AddTemplate(const char* name, bool rocket) {
        auto root = platform::GameObject::Create(name);
        if (rocket)
            root->AddComponent<game::ExplosionRocket>();
        else
            root->AddComponent<game::ParticleEffect>();
        UseTemplate(root);
        pool->RefreshContents();
    }
    // Counts copies made so far, including those already back in the pool, and not just the ones
    // in use. A name without copies yields null from the pool and counts as 0.
    size_t Made(const char* name) {
        const auto* copies = pool->CachedCopies(name);
        return copies ? copies->size() : 0u;
    }
};

TEST_F(LineVisualFlights, DiagonalVisualsFlyWithoutErrorsAndBurstAtTheirStopper) {
    AddTemplate("LineTemplate", false);
    AddTemplate("BurstTemplate", true);
    DrawField({"RGBRG", "GBR1B", "RGBRG", "GBRGB", "RGBRG"});
    // Offset 1 would add side lines on straight sides, but slanted ones have none, so four sides
    // give four visuals. Only the TopRight line has a stone in its way, at (3, 3), hence the
    // single burst expected later.
    auto blast = Line({2, 2}, {Side::TopRight, Side::TopLeft, Side::BottomLeft, Side::BottomRight}, 1);
    platform::LogCapture log;
    blast->PlayEffect(pool->GetPrefab<game::ParticleEffect>("LineTemplate"), nullptr);
    // One visual per slanted side, the main line only.
    const auto* lines = pool->CachedCopies("LineTemplate");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->size(), 4u);
    RunToEnd(blast);
    // The end of the blast's logic does not wait for its visuals, so they get extra steps to land
    // and return to the pool.
    for (int i = 0; i < 120; ++i) StepFixed(1);
    // Only the stopped line bursts at its end.
    EXPECT_EQ(Made("BurstTemplate"), 1u);
    for (const auto& line : *lines) EXPECT_TRUE(line->FreeInPool);
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

TEST_F(LineVisualFlights, MissingBurstTemplateIsLoggedAndTheBlastStillHits) {
    AddTemplate("LineTemplate", false);
    DrawField({"RG1BR"});
    auto blast = Line({0, 0}, {Side::Right}, 0);
    // Capturing starts before the effect is played, so an error raised at launch or at the burst
    // is caught either way.
    platform::LogCapture log;
    blast->PlayEffect(pool->GetPrefab<game::ParticleEffect>("LineTemplate"), nullptr);
    RunToEnd(blast);
    for (int i = 0; i < 60; ++i) StepFixed(1);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Not found prefab with name")) << log.Dump();
    EXPECT_EQ(HitCells(), Walk({0, 0}, {1, 0}, 3));
}

TEST_F(LineVisualFlights, VisualKilledInFlightLeavesItsNextUseAloneAndTheBurstStillPlays) {
    AddTemplate("LineTemplate", false);
    AddTemplate("BurstTemplate", true);
    DrawField({"RG1BR"});
    auto blast = Line({0, 0}, {Side::Right}, 0);
    auto* lineTemplate = pool->GetPrefab<game::ParticleEffect>("LineTemplate");
    blast->PlayEffect(lineTemplate, nullptr);
    const auto* lines = pool->CachedCopies("LineTemplate");
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->size(), 1u);
    game::ALiveContent* flying = lines->front().Get();
    // The blast's logic has not started yet; these steps only bring the visual into flight, so
    // that the kill lands midway.
    StepFixed(2);
    flying->Kill();
    // The pool hands the same copy out again, placed elsewhere.
    auto* reused = pool->Emit<game::ParticleEffect>(lineTemplate, false, true);
    // Everything below rests on getting the same copy back. With a different one, the checks would
    // pass without proving anything.
    ASSERT_EQ(reused, flying);
    // Far from the five-cell row, so if the old flight still moved this copy, its position would
    // give it away.
    const platform::Vector3 parked{40.0f, 40.0f, 0.0f};
    reused->transform()->set_position(parked);
    RunToEnd(blast);
    for (int i = 0; i < 60; ++i) StepFixed(1);
    // The old flight must not return the copy to the pool under its new user, yet its burst still
    // has to be made once.
    EXPECT_FALSE(reused->FreeInPool);
    EXPECT_EQ(reused->transform()->position(), parked);
    EXPECT_EQ(Made("BurstTemplate"), 1u);
}

struct OffsetCase {
    int given;
    int taken;
    bool logged;
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << "offset " << c.given; }

class LineOffsets : public BlastField, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(LineOffsets, OutOfRangeOffsetIsLoggedAndClamped) {
    const OffsetCase& c = GetParam();
    DrawField(k3x3);
    // The offset is checked while the blast is being built, so the capture has to exist before the
    // call to Line.
    platform::LogCapture log;
    auto blast = Line({0, 1}, {Side::Right}, c.given);
    EXPECT_EQ(blast->Offset(), c.taken);
    EXPECT_EQ(log.Count(platform::LogType::Error) > 0, c.logged);
    // From x = 0 each line lists 13 cells, up to x = 12; offset 1 gives three lines and so 39. The
    // offset counted is the clamped one: 2 gives 39 and -1 gives 13.
    EXPECT_EQ(blast->Precalculate().size(), c.taken == 1 ? 39u : 13u);
}

INSTANTIATE_TEST_SUITE_P(Values, LineOffsets,
                         ::testing::Values(OffsetCase{0, 0, false}, OffsetCase{1, 1, false}, OffsetCase{2, 1, true},
                                           OffsetCase{-1, 0, true}));

// around counts the listed cells without the centre, rings the same cells per ring from the inside
// out. Radius 2 covers a 5 by 5 square: 25 less 4 corners and the centre is 20, split into 8 and
// 12. Only the outermost ring loses its corners.
struct AreaCase {
    int radius;
    size_t around;
    std::vector<size_t> rings;
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << "radius " << c.radius; }

class AreaShapes : public BlastField, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaShapes, RingsLeaveOutTheirCornersAndListTheCentreLast) {
    const AreaCase& c = GetParam();
    DrawField(k3x3);
    auto blast = Area({1, 1}, c.radius, 0.0f);
    // The field is 3 by 3 for every radius, so for radius 2 and 3 most of the listed cells lie
    // outside it and are counted all the same.
    const std::vector<Vector2Int> coords = blast->Precalculate();
    ASSERT_EQ(coords.size(), c.around + 1);
    EXPECT_EQ(coords.back(), (Vector2Int{1, 1}));
    for (Vector2Int at : coords) {
        const int dx = std::abs(at.x - 1), dy = std::abs(at.y - 1);
        EXPECT_FALSE(dx == c.radius && dy == c.radius) << "corner " << at.x << "," << at.y;
    }
    std::vector<size_t> sizes;
    // The centre belongs to no ring, so the sizes add up to around and not to the full list.
    for (const auto& [ring, cells] : blast->Rings()) sizes.push_back(cells.size());
    EXPECT_EQ(sizes, c.rings);
}

INSTANTIATE_TEST_SUITE_P(Radii, AreaShapes,
                         ::testing::Values(AreaCase{1, 4, {4}}, AreaCase{2, 20, {8, 12}}, AreaCase{3, 44, {8, 16, 20}}));

TEST_F(BlastField, AreaHitsCentreAndRingsAfterTheirPausesWithOneAnnouncement) {
    DrawField({"RGBRGBR", "GBRGBRG", "BRGBRGB", "RGBRGBR", "GBRGBRG", "BRGBRGB", "RGBRGBR"});
    auto blast = Area({3, 3}, 2, 0.1f);
    Start(blast);
    for (int i = 0; i < 200 && !done; ++i) {
        Step();
        // Unlike a line, an area blast holds no gravity lock at any step.
        for (game::Slot* slot : Manager().GetAll()) ASSERT_FALSE(slot->IsGravityLocked());
    }
    ASSERT_TRUE(done);
    ASSERT_EQ(explosionHits.size(), 1u);
    EXPECT_EQ(explosionHits[0].size(), 21u);
    EXPECT_EQ(explosionHits[0].back(), (Vector2Int{3, 3}));
    // Measures one pause in fixed steps. The centre goes off together with ring 1, ring 2 one
    // pause later, and the blast ends one more pause after that. If the centre were not hit,
    // DeathAt would give -1 and the check for a positive wait would fail.
    const int64_t wait = DeathAt(3, 3) - startStep;
    EXPECT_GT(wait, 0);
    EXPECT_EQ(DeathAt(3, 4), DeathAt(3, 3));
    EXPECT_EQ(DeathAt(5, 4) - DeathAt(3, 3), wait);
    EXPECT_EQ(endStep - DeathAt(5, 4), wait);
    EXPECT_EQ(deathStep.size(), 21u);
    // Both cells are two away from the centre in x and in y, which makes them corners of the outer
    // ring.
    EXPECT_FALSE(WasHit({1, 1}));
    EXPECT_FALSE(WasHit({5, 5}));
}

TEST_F(BlastField, AreaInTheCornerHitsWhatIsOnTheFieldAndSparesTheNewborn) {
    DrawField(k3x3);
    SlotAt(1, 0)->CurrentContent()->BirthDate = rule->MatchDate;
    auto blast = Area({0, 0}, 2, 0.0f);
    RunToEnd(blast);
    // Of the nine cells on the field, (2, 2) is a corner of the ring and (1, 0) is newborn, which
    // leaves seven. The announcement below still carries all 21 listed cells, those outside the
    // field included.
    EXPECT_EQ(HitCells(), (std::vector<Vector2Int>{{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 0}, {2, 1}}));
    ASSERT_EQ(explosionHits.size(), 1u);
    EXPECT_EQ(explosionHits[0].size(), 21u);
}

TEST_F(BlastField, AreaBelowRadiusOneHitsTheCentreOnly) {
    DrawField(k3x3);
    platform::LogCapture log;
    // A radius below one is reported while the blast is built, yet the blast stays usable and both
    // hits and announces its centre.
    auto blast = Area({1, 1}, 0, 0.0f);
    EXPECT_TRUE(log.Count(platform::LogType::Error) > 0);
    RunToEnd(blast);
    EXPECT_EQ(HitCells(), (std::vector<Vector2Int>{{1, 1}}));
    ASSERT_EQ(explosionHits.size(), 1u);
    EXPECT_EQ(explosionHits[0], (std::vector<Vector2Int>{{1, 1}}));
}

TEST_F(BlastField, AreaWithoutItsEffectTemplateLogsAndStillHits) {
    DrawField(k3x3);
    DropTemplate("SimpleBombExplosion");
    pool->RefreshContents();
    platform::LogCapture log;
    auto blast = Area({1, 1}, 1, 0.0f);
    // The missing effect must cost only the visual: radius 1 still hits the centre and its four
    // direct neighbours.
    blast->PlayEffect("SimpleBombExplosion");
    RunToEnd(blast);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Not found prefab with name SimpleBombExplosion")) << log.Dump();
    EXPECT_EQ(HitCells(), (std::vector<Vector2Int>{{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}}));
}

}  // namespace

namespace {

using blast_test::BlastField;
using game::Side;
using platform::Vector2Int;

// A carpet that lets everything spread and records what it was asked to cover.
class TestCarpet : public game::Carpet {
public:
    // Accepting every slot means the recorded requests depend on the blast alone and not on the
    // rules of real carpet.
    bool CanSpread(game::Slot*) override { return true; }
    void TrySpread(const std::vector<game::Slot*>& slots) override {
        std::vector<Vector2Int> cells;
        // A null slot is recorded as (-9, -9), which no test expects, so it shows up as a mismatch
        // instead of a crash.
        for (game::Slot* slot : slots) cells.push_back(slot ? slot->Coord() : Vector2Int{-9, -9});
        spreads.push_back(cells);
    }
    std::vector<std::vector<Vector2Int>> spreads;
};

class CarpetBlasts : public BlastField {
protected:
    TestCarpet* CarpetAt(int x, int y) {
        // The template is created once per pool and reused by later calls.
        if (!pool->HasPrefab("TestCarpet")) {
            auto root = platform::GameObject::Create("TestCarpet");
            root->AddComponent<TestCarpet>();
            UseTemplate(root);
            pool->RefreshContents();
        }
        auto* carpet = Make<TestCarpet>("TestCarpet", "carpet");
        carpet->Setup(SlotAt(x, y), {1, 1});
        // The first carpet becomes the main instance, where the blasts' requests arrive. The tests
        // read them from the returned pointer, so the carpet they place has to be that one.
        if (!game::Carpet::MainInstance()) game::Carpet::set_MainInstance(carpet);
        return carpet;
    }
};

TEST_F(CarpetBlasts, LineCarriesCarpetFromACarpetedCentreToEveryLaterCell) {
    DrawField({"RGBR"});
    TestCarpet* main = CarpetAt(0, 0);
    auto blast = Line({0, 0}, {Side::Right}, 0);
    RunToEnd(blast);
    // Each request names the source first and then one target. The line itself lists cells beyond
    // x = 3, but no carpet is asked for outside the field.
    EXPECT_EQ(main->spreads, (std::vector<std::vector<Vector2Int>>{{{0, 0}, {1, 0}}, {{0, 0}, {2, 0}}, {{0, 0}, {3, 0}}}));
}

TEST_F(CarpetBlasts, LineStartsCarryingAtItsFirstCarpetedCell) {
    DrawField({"RGBR"});
    TestCarpet* main = CarpetAt(2, 0);
    auto blast = Line({0, 0}, {Side::Right}, 0);
    RunToEnd(blast);
    // The cells passed before the carpet, x = 0 and 1, get no request; the line does not spread
    // backwards.
    EXPECT_EQ(main->spreads, (std::vector<std::vector<Vector2Int>>{{{2, 0}, {3, 0}}}));
}

// With a carpeted cell next to the centre the two side lines share one list starting there.
TEST_F(CarpetBlasts, SideLinesShareTheListOfTheCarpetNextToTheCentre) {
    DrawField({"RGB", "GBR", "BRG"});
    // Seven requests cover the whole field except the carpet's own cell and the centre (0, 1),
    // which the main line passed before reaching the carpet. The side cells at x = 0 are covered
    // even though they lie behind it.
    TestCarpet* main = CarpetAt(1, 1);
    auto blast = Line({0, 1}, {Side::Right}, 1);
    RunToEnd(blast);
    // The main line starts its own list at the carpet; the side lines' list covers them all.
    EXPECT_EQ(main->spreads,
              (std::vector<std::vector<Vector2Int>>{{{1, 1}, {0, 2}}, {{1, 1}, {0, 0}}, {{1, 1}, {1, 2}},
                                                    {{1, 1}, {1, 0}}, {{1, 1}, {2, 1}}, {{1, 1}, {2, 2}},
                                                    {{1, 1}, {2, 0}}}));
}

TEST_F(CarpetBlasts, AreaSpreadsFromItsCentreOneRingAtATime) {
    DrawField({"RGB", "GBR", "BRG"});
    TestCarpet* main = CarpetAt(1, 1);
    auto blast = Area({1, 1}, 1, 0.0f);
    RunToEnd(blast);
    // A ring goes out as one request, the centre first and its four cells after it, where a line
    // makes one request per cell.
    EXPECT_EQ(main->spreads, (std::vector<std::vector<Vector2Int>>{{{1, 1}, {0, 1}, {1, 0}, {1, 2}, {2, 1}}}));
}

}  // namespace
