#pragma once
// What the merge mode asks of the storage's inventory window once it is shown: where a cell
// tap goes, and a rebuild of the cells.

#include <cstdint>

#include "platform/base/Event.h"
#include "platform/math/Vectors.h"

namespace game {

// Found as the window the window manager reports shown for WindowType::MergeInventoryWindow.
class IMergeInventoryWindow {
public:
    // The cell index and the cell view's world position.
    using CellClickedHandler = platform::Delegate<void(int32_t, platform::Vector3)>;

    virtual ~IMergeInventoryWindow() = default;
    virtual void SetCellClickedHandler(CellClickedHandler handler) = 0;
    // Rebuilds the cells from the scene's storage and shows the next cell's price.
    virtual void UpdateData() = 0;
};

}  // namespace game
