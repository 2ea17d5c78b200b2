/*
 * Checks how a grid layout turns a fit type, designer values and a child count into rows, columns,
 * cell size and child positions. A test builds a container with tiny children under a canvas, sets
 * the grid's public fields and forces a rebuild at once. The rebuild writes its results back into
 * the same fields and into the children's rects, where the test reads them. Invalid row or column
 * counts are checked through the log and through children that must not move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"
#include "world_ui/notebook/FlexibleGridLayout.h"

namespace {

using game::FlexibleGridLayout;
using platform::GameObject;
using platform::Handle;
using platform::RectTransform;
using platform::Vector2;
using Fit = FlexibleGridLayout::FitType;

class FlexibleGridLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = GameObject::Create("Canvas", platform::TransformKind::Rect);
        canvas->AddComponent<platform::Canvas>();
    }
    // The cast is unchecked, so it may be used only on objects created with a Rect transform, as
    // those made in this fixture are.
    static RectTransform& Rt(const Handle<GameObject>& go) { return static_cast<RectTransform&>(*go->transform()); }
    Handle<GameObject> Element(const std::string& name, platform::Transform* parent, Vector2 size) {
        auto go = GameObject::Create(name, platform::TransformKind::Rect);
        go->transform()->SetParent(parent, false);
        Rt(go).sizeDelta = size;
        return go;
    }
    // A container of `size` with `count` children of 1 × 1 at the origin.
    Handle<FlexibleGridLayout> Grid(Vector2 size, int count) {
        container = Element("grid", canvas->transform(), size);
        auto grid = container->AddComponent<FlexibleGridLayout>();
        children.clear();
        for (int i = 0; i < count; ++i)
            children.push_back(Element("cell" + std::to_string(i), container->transform(), {1, 1}));
        return grid;
    }
    // Rebuilds within the call, so results can be read without stepping a frame.
    void Rebuild() { platform::LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(container)); }
    // The child's top-left corner from the container's top-left, and its size.
    struct Placed {
        float x, y, w, h;
    };
    // anchoredPosition locates the pivot with y pointing up, so the size share beside the pivot is
    // taken off and y is negated. A 100 × 100 child with a centred pivot at (150, -50) gives x =
    // 150 - 50 = 100 and y = 50 - 50 = 0. This holds for children anchored at the container's
    // top-left corner.
    Placed PlacedOf(const Handle<GameObject>& child) {
        const RectTransform& r = Rt(child);
        return {r.anchoredPosition.x - r.sizeDelta.x * r.pivot.x,
                -r.anchoredPosition.y - r.sizeDelta.y * (1.0f - r.pivot.y), r.sizeDelta.x, r.sizeDelta.y};
    }

    platform::harness::TestRuntime t;
    Handle<GameObject> canvas;
    Handle<GameObject> container;
    std::vector<Handle<GameObject>> children;
};

TEST_F(FlexibleGridLayoutTest, CountsSizesAndPlacesByFitType) {
    struct Corner {
        int child;
        float x, y;
    };
    struct Case {
        const char* name;
        Fit fit;
        // The rebuild replaces the count that the fit type does not fix: FixedColumns 2 with five
        // children turns the 9 rows into 3.
        int rows, columns;  // designer values
        // An axis that fits takes its cell size from the container, and the other keeps the
        // designer's. Uniform, Width and Height switch both on, which the wanted flags check.
        bool fitX, fitY;
        Vector2 cellSize, spacing;
        platform::RectOffset padding;
        Vector2 container;
        int count;
        int wantRows, wantColumns;
        bool wantFitX, wantFitY;
        Vector2 wantCell;
        std::vector<Corner> corners;
    };
    // Counts round up: five children have a root of about 2.24, so 3, and five over 3 columns need
    // 2 rows. Positions add the padding and whole steps of cell plus spacing. In the second case
    // child 3 is in column 1, row 1, so x = 3 + 50 + 10 = 63 and y = 4 + 40 + 5 = 49. In the
    // spacing case the cell shrinks by 6, but each step still uses the full 12: child 3 is at 8 +
    // 3 × (91 + 12) = 317.
    const Case cases[] = {
        {"Uniform 5: 3 x 3, first row 0 to 2, second 3 and 4", Fit::Uniform, 0, 0, false, false, {7, 7}, {0, 0},
         {}, {300, 300}, 5, 3, 3, true, true, {100, 100},
         {{0, 0, 0}, {1, 100, 0}, {2, 200, 0}, {3, 0, 100}, {4, 100, 100}}},
        {"FixedColumns 2 with 5: 3 rows, designer cells kept", Fit::FixedColumns, 9, 2, false, false, {50, 40},
         {10, 5}, {3, 0, 4, 0}, {500, 500}, 5, 3, 2, false, false, {50, 40},
         {{1, 63, 4}, {3, 63, 49}, {4, 3, 94}}},
        {"FixedRows 2 with 5: 3 columns", Fit::FixedRows, 2, 9, false, true, {30, 0}, {0, 0}, {}, {300, 200}, 5,
         2, 3, false, true, {30, 100}, {{2, 60, 0}, {3, 0, 100}, {4, 30, 100}}},
        {"Width with 5: 3 columns from the root, then 2 rows", Fit::Width, 0, 0, false, false, {0, 0}, {0, 0}, {},
         {300, 200}, 5, 2, 3, true, true, {100, 100}, {{2, 200, 0}, {4, 100, 100}}},
        {"Height with 5: 3 rows from the root, then 2 columns", Fit::Height, 0, 0, false, false, {0, 0}, {0, 0},
         {}, {200, 300}, 5, 3, 2, true, true, {100, 100}, {{1, 100, 0}, {4, 0, 200}}},
        // 400 / 4 − 2 × 12 / 4 − 8 / 4 − 4 / 4: the spacing costs 6, not 9.
        {"spacing 12 over 4 columns costs 6", Fit::FixedColumns, 0, 4, true, false, {0, 20}, {12, 0},
         {8, 4, 0, 0}, {400, 100}, 4, 1, 4, true, false, {91, 20}, {{1, 111, 0}, {3, 317, 0}}},
        {"no children: counts of 0, designer cells kept", Fit::Uniform, 4, 4, false, false, {7, 9}, {0, 0}, {},
         {300, 300}, 0, 0, 0, true, true, {7, 9}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = Grid(c.container, c.count);
        grid->fitType = c.fit;
        grid->rows = c.rows;
        grid->columns = c.columns;
        grid->fitX = c.fitX;
        grid->fitY = c.fitY;
        grid->cellSize = c.cellSize;
        grid->spacing = c.spacing;
        grid->padding = c.padding;
        // The fields must be set before this, because it reads them as input and overwrites some
        // with results.
        Rebuild();
        EXPECT_EQ(grid->rows, c.wantRows);
        EXPECT_EQ(grid->columns, c.wantColumns);
        EXPECT_EQ(grid->fitX, c.wantFitX);
        EXPECT_EQ(grid->fitY, c.wantFitY);
        EXPECT_FLOAT_EQ(grid->cellSize.x, c.wantCell.x);
        EXPECT_FLOAT_EQ(grid->cellSize.y, c.wantCell.y);
        for (const Corner& corner : c.corners) {
            const Placed p = PlacedOf(children[static_cast<size_t>(corner.child)]);
            EXPECT_FLOAT_EQ(p.x, corner.x) << "child " << corner.child;
            EXPECT_FLOAT_EQ(p.y, corner.y) << "child " << corner.child;
            EXPECT_FLOAT_EQ(p.w, c.wantCell.x) << "child " << corner.child;
            EXPECT_FLOAT_EQ(p.h, c.wantCell.y) << "child " << corner.child;
        }
        EXPECT_EQ(t.log().Count(platform::LogType::Error), 0) << t.log().Dump();
        // Removed at once, so the next case does not share the canvas with this grid.
        GameObject::DestroyImmediate(container);
    }
}

TEST_F(FlexibleGridLayoutTest, CountsEveryChildButPlacesOnlyLayoutChildren) {
    auto grid = Grid({300, 300}, 5);
    // The two children that take no cell differ in kind: one is inactive, the other is active but
    // opts out of the layout.
    children[1]->SetActive(false);
    children[3]->AddComponent<platform::LayoutElement>()->ignoreLayout = true;
    // A position the grid would not give, so the checks at the end show that the ignored child was
    // left alone.
    Rt(children[3]).anchoredPosition = {5, 5};
    Rebuild();
    // Five children make 3 × 3 although only three take cells, in order.
    EXPECT_EQ(grid->rows, 3);
    EXPECT_EQ(grid->columns, 3);
    // Children 0, 2 and 4 fill cells 0, 1 and 2 of the first row, without gaps for the skipped
    // ones. Had only these three been counted, the grid would be 2 × 2 with cells of 150, and
    // child 4 would start a second row.
    const int placed[] = {0, 2, 4};
    for (int cell = 0; cell < 3; ++cell) {
        const Placed p = PlacedOf(children[static_cast<size_t>(placed[cell])]);
        EXPECT_FLOAT_EQ(p.x, 100.0f * static_cast<float>(cell)) << placed[cell];
        EXPECT_FLOAT_EQ(p.y, 0.0f) << placed[cell];
    }
    EXPECT_EQ(Rt(children[3]).anchoredPosition, Vector2(5, 5));
    EXPECT_EQ(Rt(children[3]).sizeDelta, Vector2(1, 1));
}

TEST_F(FlexibleGridLayoutTest, GridWithoutRowsOrColumnsLogsAndPlacesNothing) {
    struct Case {
        const char* name;
        Fit fit;
        int rows, columns, count;
        // An empty grid has nothing to place, so a column count of 0 is no error there.
        int errors;
    };
    const Case cases[] = {
        {"FixedColumns 0 with children", Fit::FixedColumns, 3, 0, 3, 1},
        {"FixedRows -1 with children", Fit::FixedRows, -1, 2, 3, 1},
        {"FixedColumns 0 without children", Fit::FixedColumns, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for each case, so every count starts from zero.
        platform::LogCapture log;
        auto grid = Grid({300, 300}, c.count);
        grid->fitType = c.fit;
        grid->rows = c.rows;
        grid->columns = c.columns;
        // With both fits on, a valid grid would compute new cells. The unchanged 10 × 10 below
        // shows that a bad count stops the rebuild before that.
        grid->fitX = true;
        grid->fitY = true;
        grid->cellSize = {10, 10};
        // A mark that differs from the starting position, so a child moved back to the origin
        // would be noticed too.
        for (auto& child : children) Rt(child).anchoredPosition = {2, 3};
        // Layouts rebuild again and again; the same bad setting is reported once.
        Rebuild();
        Rebuild();
        EXPECT_EQ(log.Count(platform::LogType::Error), c.errors) << log.Dump();
        if (c.errors > 0) {
            EXPECT_EQ(log.CountContaining(platform::LogType::Error, "nothing placed"), 1);
        }
        EXPECT_EQ(grid->cellSize, Vector2(10, 10));
        for (auto& child : children) {
            EXPECT_EQ(Rt(child).anchoredPosition, Vector2(2, 3));
            EXPECT_EQ(Rt(child).sizeDelta, Vector2(1, 1));
        }
        GameObject::DestroyImmediate(container);
    }
}

// The report is made once for each bad spell, not once for the grid's lifetime: a valid rebuild in
// between arms it again.
TEST_F(FlexibleGridLayoutTest, BadGridIsReportedAgainAfterItWasValid) {
    platform::LogCapture log;
    auto grid = Grid({300, 300}, 3);
    grid->fitType = Fit::FixedColumns;
    grid->columns = 0;
    Rebuild();
    grid->columns = 3;
    Rebuild();
    Rebuild();
    // Still the one error from the first rebuild; the two valid ones added nothing.
    EXPECT_EQ(log.Count(platform::LogType::Error), 1) << log.Dump();
    grid->columns = 0;
    Rebuild();
    Rebuild();
    // The second bad spell adds one error for its two rebuilds, which makes two in all.
    EXPECT_EQ(log.Count(platform::LogType::Error), 2) << log.Dump();
}

}  // namespace
