/*
 * Shows one chapter item at a time and sends its figures to the shared _progressView. Initialize
 * wires each tab button to SetActiveTab with the item's index, while UpdateData picks the index
 * from the player's chapter. Both paths deselect every item first and then go through Select,
 * which fills in the data before showing the item.
 */
#include "world_ui/notebook/NotebookHistoryView.h"

#include <algorithm>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/notebook/NotebookHistoryItem.h"
#include "world_ui/notebook/NotebookProgressView.h"

namespace game {

int32_t NotebookHistoryView::TabIndexOf(std::string_view chapter) {
    // The order must match both the Tabs enum and _items: "Beach" gives 2, so its item has to be
    // the third in _items.
    static constexpr std::string_view names[] = {"Garden", "Castle", "Beach"};
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(names)); ++i)
        if (names[i] == chapter) return i;
    return 0;
}

void NotebookHistoryView::Initialize(NotebookWindow& owner) {
    NotebookBaseView::Initialize(owner);
    const platform::Handle<NotebookHistoryView> self(this);
    for (int32_t i = 0; i < static_cast<int32_t>(_items.size()); ++i) {
        NotebookHistoryItem* item = _items[i].Get();
        // An empty slot is skipped but keeps its number, so the tabs after it still open their own
        // index.
        if (!item) continue;
        item->SetState(false);
        // The click handler keeps a handle to the page and tests it on each click, so once the
        // page is gone a click only plays the sound.
        if (const platform::Handle<platform::Button>& button = item->GetTabButton())
            button->onClick.AddListener([self, i] {
                SharedAudioCalls::PlayAudioClip(TAudio::click);
                if (NotebookHistoryView* view = self.Get()) view->SetActiveTab(i);
            });
    }
}

void NotebookHistoryView::DeselectAll() {
    for (const platform::Handle<NotebookHistoryItem>& item : _items)
        if (item) item->SetState(false);
}

void NotebookHistoryView::Select(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(_items.size()) || !_items[index]) return;
    NotebookHistoryItem& item = *_items[index];
    if (_progressView) item.SetData(*_progressView);
    item.SetState(true);
}

void NotebookHistoryView::SetActiveTab(int32_t index) {
    DeselectAll();
    if (_items.empty()) return;
    // With three items, index 7 opens tab 2 and -1 opens tab 0. The empty test above is needed
    // because the upper bound would be -1, below the lower one, which std::clamp does not allow.
    Select(std::clamp(index, 0, static_cast<int32_t>(_items.size()) - 1));
}

void NotebookHistoryView::UpdateData() {
    DeselectAll();
    std::string chapter;
    // Without contexts, a player or a chapter the name stays empty, and TabIndexOf turns it into
    // tab 0.
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        if (CharacterEntity* player = contexts->character()->GetPlayer(); player && player->hasChapter())
            chapter = player->chapter()->value;
    const int32_t index = TabIndexOf(chapter);
    // The index is not clamped here: with two items and the player in "Beach", index 2 leaves
    // every tab deselected.
    if (index >= static_cast<int32_t>(_items.size())) return;
    Select(index);
    if (NotebookHistoryItem* item = _items[index].Get())
        if (const platform::Handle<platform::Button>& button = item->GetTabButton()) button->Select();
}

void NotebookHistoryView::OnRemap(platform::ObjectRemap& remap) {
    NotebookBaseView::OnRemap(remap);
    remap.Remap(_progressView);
    for (platform::Handle<NotebookHistoryItem>& item : _items) remap.Remap(item);
}

}  // namespace game
