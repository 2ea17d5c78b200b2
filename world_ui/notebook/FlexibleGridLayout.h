#pragma once
// A layout group that arranges its container's layout children in rows and columns and can size
// the cells so that the grid fills the container. Everything is placed during the horizontal
// input step; the other hooks do nothing.

#include <cstdint>

#include "platform/math/Vectors.h"
#include "platform/ui/Layout.h"

namespace game {

class FlexibleGridLayout final : public platform::LayoutGroup {
public:
    enum class FitType : int32_t { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4 };

    FlexibleGridLayout() = default;
    FlexibleGridLayout(const FlexibleGridLayout&) = default;

    FitType fitType = FitType::Uniform;
    // Recomputed by some fit types; they keep the last computed values.
    int32_t rows = 0;
    int32_t columns = 0;
    platform::Vector2 cellSize = platform::Vector2::zero();
    platform::Vector2 spacing = platform::Vector2::zero();
    // Size the cells along the axis from the container; set for good by the square fit types.
    bool fitX = false;
    bool fitY = false;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

private:
    void CalculateGrid();

    // Set once a grid that cannot hold its children has been reported; cleared when it can again.
    bool _reportedBadGrid = false;
};

}  // namespace game
