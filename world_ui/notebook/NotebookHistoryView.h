#pragma once
// The notebook's history page. A stand-in until the page is built: a plain page whose tab selects an
// empty root.

#include "world_ui/notebook/NotebookBaseView.h"

namespace game {

class NotebookHistoryView : public NotebookBaseView {
public:
    NotebookHistoryView() = default;
    NotebookHistoryView(const NotebookHistoryView& o) = default;
};

}  // namespace game
