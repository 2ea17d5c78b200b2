#pragma once
// The notebook's journal page. A stand-in until the page is built: a plain page whose tab selects an
// empty root.

#include "world_ui/notebook/NotebookBaseView.h"

namespace game {

class RatingsView : public NotebookBaseView {
public:
    RatingsView() = default;
    RatingsView(const RatingsView& o) = default;
};

}  // namespace game
