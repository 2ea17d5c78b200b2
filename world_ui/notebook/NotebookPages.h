#pragma once
// The notebook's quest, history and journal pages. Stand-ins until those pages are built: each is
// a plain page whose tab selects an empty root.

#include "world_ui/notebook/NotebookBaseView.h"

namespace game {

class NotebookQuestView : public NotebookBaseView {
public:
    NotebookQuestView() = default;
    NotebookQuestView(const NotebookQuestView& o) = default;
};

class NotebookHistoryView : public NotebookBaseView {
public:
    NotebookHistoryView() = default;
    NotebookHistoryView(const NotebookHistoryView& o) = default;
};

class RatingsView : public NotebookBaseView {
public:
    RatingsView() = default;
    RatingsView(const RatingsView& o) = default;
};

}  // namespace game
