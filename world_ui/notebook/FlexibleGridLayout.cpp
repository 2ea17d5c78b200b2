#include "world_ui/notebook/FlexibleGridLayout.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectLayout.h"

namespace game {

namespace {

// n / count rounded up, as a float division; 0 when there is nothing to lay out.
int32_t CountFor(int32_t n, int32_t count) {
    if (n == 0) return 0;
    return platform::Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(count));
}

}  // namespace

void FlexibleGridLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateGrid();
}

void FlexibleGridLayout::CalculateGrid() {
    const int32_t n = transform()->childCount();
    if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::Height) {
        fitX = true;
        fitY = true;
        const float s = platform::Mathf::Sqrt(static_cast<float>(n));
        rows = platform::Mathf::CeilToInt(s);
        columns = rows;
    }
    const bool byColumns = fitType == FitType::Width || fitType == FitType::FixedColumns;
    const bool byRows = fitType == FitType::Height || fitType == FitType::FixedRows;
    // A designer count below 1 would divide by it; a grid without rows or columns cannot hold
    // children, so it places nothing rather than garbage sizes.
    const bool badColumns = byColumns && columns < 1;
    const bool badRows = byRows && rows < 1;
    if (!badColumns && byColumns) rows = CountFor(n, columns);
    if (!badRows && byRows) columns = CountFor(n, rows);
    if (n > 0 && (badColumns || badRows || rows < 1 || columns < 1)) {
        // Layouts rebuild often; one error per bad setting is enough to find it.
        if (_reportedBadGrid) return;
        _reportedBadGrid = true;
        platform::Debug::LogError("FlexibleGridLayout on " + gameObject()->name() + ": " + std::to_string(rows) +
                                  " rows and " + std::to_string(columns) + " columns cannot hold " +
                                  std::to_string(n) + " children; nothing placed");
        return;
    }
    _reportedBadGrid = false;
    if (n == 0) return;

    const platform::Rect r = platform::RectLayout::GetRect(rectTransform());
    const float cols = static_cast<float>(columns);
    const float rowCount = static_cast<float>(rows);
    // The spacing term is 2 × spacing / count whatever the count; designer layouts are tuned to it.
    if (fitX)
        cellSize.x = r.width / cols - 2.0f * spacing.x / cols - static_cast<float>(padding.left) / cols -
                     static_cast<float>(padding.right) / cols;
    if (fitY)
        cellSize.y = r.height / rowCount - 2.0f * spacing.y / rowCount - static_cast<float>(padding.top) / rowCount -
                     static_cast<float>(padding.bottom) / rowCount;

    const auto& children = rectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        const int32_t row = index / columns;
        const int32_t column = index % columns;
        const float x = cellSize.x * static_cast<float>(column) + spacing.x * static_cast<float>(column) +
                        static_cast<float>(padding.left);
        const float y = cellSize.y * static_cast<float>(row) + spacing.y * static_cast<float>(row) +
                        static_cast<float>(padding.top);
        SetChildAlongAxis(*children[i], 0, x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, y, cellSize.y);
    }
}

}  // namespace game
