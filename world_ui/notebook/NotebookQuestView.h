#pragma once
// The notebook's quest page: one pooled card per active quest, quests that cannot be completed
// yet first, the journal's promotion task when one is due, and a note when there is nothing.

#include <vector>

#include "platform/scene/Handle.h"
#include "world_ui/notebook/NotebookBaseView.h"

namespace platform {
class GameObject;
}

namespace game {

class NotebookTaskItem;

class NotebookQuestView : public NotebookBaseView {
public:
    NotebookQuestView() = default;
    NotebookQuestView(const NotebookQuestView& o) = default;

    platform::Handle<platform::GameObject> noMoreQuests;
    platform::Handle<platform::GameObject> taskItemsRoot;
    platform::Handle<NotebookTaskItem> taskItemTemplate;
    platform::Handle<platform::GameObject> _promoTaskItem;
    std::vector<platform::Handle<NotebookTaskItem>> taskFreePool;

    void UpdateData() override;
    void CleanUp() override;

    // Shown cards go back to the front of the idle list in their order, each disabled.
    void ResetPool();
    // The first idle card, or a new one from the template when none is idle; it counts as shown.
    platform::Handle<NotebookTaskItem> GetFreeItem();
    void CreateTask();
    // Shows the promotion task exactly when the journal says one is due.
    bool TryShowPromoTask();
    bool CheckFindBox() const { return false; }

    const std::vector<platform::Handle<NotebookTaskItem>>& BusyPool() const noexcept { return _taskBusyPool; }

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    std::vector<platform::Handle<NotebookTaskItem>> _taskBusyPool;
};

}  // namespace game
