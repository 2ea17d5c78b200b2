#pragma once
// The notebook's quest page. A stand-in until the page is built: a plain page whose tab selects an
// empty root.

#include "world_ui/notebook/NotebookBaseView.h"

namespace game {

class NotebookQuestView : public NotebookBaseView {
public:
    NotebookQuestView() = default;
    NotebookQuestView(const NotebookQuestView& o) = default;
};

}  // namespace game
