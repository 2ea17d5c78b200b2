/*
 * Rebuilds the quest page from the active quests, moving its cards between two pools. UpdateData
 * first returns every shown card to taskFreePool, then draws one per quest through GetFreeItem,
 * which records it in _taskBusyPool, and last settles the promotion task and the empty note.
 * CleanUp clears the cards through the same ResetPool. A card must stay in one of the pools, or it
 * would be neither disabled nor reused.
 */
#include "world_ui/notebook/NotebookQuestView.h"

#include <algorithm>
#include <string>

#include "activities/journal/Journal.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/quests/QuestHelper.h"
#include "world_ui/notebook/NotebookTaskItem.h"
#include "world_ui/notebook/NotebookWindow.h"

namespace game {

void NotebookQuestView::UpdateData() {
    ResetPool();
    std::vector<std::string> names = QuestHelper::GetActiveQuestsNames();
    std::vector<std::pair<bool, std::string>> sorted;
    sorted.reserve(names.size());
    for (std::string& name : names) {
        // The quest is queried before its name is moved into the list; afterwards the string could
        // no longer be relied on.
        const bool completable = QuestHelper::IsCanCompleteQuest(name);
        sorted.emplace_back(completable, std::move(name));
    }
    // Stable sorting keeps QuestHelper's order within each group: A and C completable, B and D
    // not, turns A, B, C, D into B, D, A, C.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return !a.first && b.first; });
    for (const auto& [completable, name] : sorted) {
        platform::Handle<NotebookTaskItem> card = GetFreeItem();
        if (!card) continue;
        card->SetWindow(window.Get());
        card->SetData(name);
        // GetFreeItem enables a reused card but not a newly instantiated one; this call covers
        // both.
        card->Enable();
    }
    const bool promo = TryShowPromoTask();
    // Set both ways on every refresh: a reused page must not keep the note over new quests.
    if (noMoreQuests) noMoreQuests->SetActive(!promo && sorted.empty());
}

void NotebookQuestView::CleanUp() { ResetPool(); }

void NotebookQuestView::ResetPool() {
    // Walking backwards while inserting at the front keeps the order: shown A, B, C and idle D
    // become A, B, C, D. A handle whose card is gone moves too, and GetFreeItem drops it when it
    // reaches the front.
    for (auto it = _taskBusyPool.rbegin(); it != _taskBusyPool.rend(); ++it) {
        taskFreePool.insert(taskFreePool.begin(), *it);
        if (NotebookTaskItem* card = it->Get()) card->Disable();
    }
    _taskBusyPool.clear();
}

platform::Handle<NotebookTaskItem> NotebookQuestView::GetFreeItem() {
    // Cards destroyed with their objects leave the pool.
    while (!taskFreePool.empty() && !taskFreePool.front()) taskFreePool.erase(taskFreePool.begin());
    if (!taskFreePool.empty()) {
        platform::Handle<NotebookTaskItem> card = taskFreePool.front();
        taskFreePool.erase(taskFreePool.begin());
        _taskBusyPool.push_back(card);
        card->Enable();
        return card;
    }
    if (!taskItemTemplate) return {};
    // A new card is recorded only as busy and first enters taskFreePool at the next ResetPool.
    // Without taskItemsRoot it is placed under the page itself.
    platform::Handle<NotebookTaskItem> card =
        platform::Object::Instantiate(taskItemTemplate, taskItemsRoot ? taskItemsRoot->transform() : transform());
    if (card) _taskBusyPool.push_back(card);
    return card;
}

// The returned handle can be dropped because GetFreeItem has already recorded the card as busy,
// where ResetPool finds it.
void NotebookQuestView::CreateTask() { GetFreeItem(); }

bool NotebookQuestView::TryShowPromoTask() {
    const Journal* journal = Journal::SharedInstance();
    const bool due = journal && journal->NeedShowPromoTask();
    if (_promoTaskItem) _promoTaskItem->SetActive(due);
    return due;
}

void NotebookQuestView::OnRemap(platform::ObjectRemap& remap) {
    NotebookBaseView::OnRemap(remap);
    remap.Remap(noMoreQuests);
    remap.Remap(taskItemsRoot);
    remap.Remap(taskItemTemplate);
    remap.Remap(_promoTaskItem);
    for (platform::Handle<NotebookTaskItem>& card : taskFreePool) remap.Remap(card);
    for (platform::Handle<NotebookTaskItem>& card : _taskBusyPool) remap.Remap(card);
}

}  // namespace game
