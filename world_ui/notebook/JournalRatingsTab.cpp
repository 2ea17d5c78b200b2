/*
 * Fills a recycling list with the journal's worlds in rank order and scrolls it to the player's
 * world. ReadRatings stores the sorted data in _worlds, and the scroller, with this object as its
 * delegate, asks for the cell count, height and views from that list. Awake therefore sets the
 * delegate before any reload, and _worlds must be read before the list is reloaded.
 */
#include "world_ui/notebook/JournalRatingsTab.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "world_ui/notebook/RatingEntry.h"

namespace game {

void JournalRatingsTab::Awake() {
    JournalTab::Awake();
    if (_scroller) _scroller->set_Delegate(this);
}

void JournalRatingsTab::OnEnable() {
    JournalTab::OnEnable();
    UpdateRatings();
}

void JournalRatingsTab::Start() {
    JournalTab::Start();
    // Start does not read the ratings itself; it reloads at position 0 with what the last
    // UpdateRatings left in _worlds.
    if (!_scroller || !_scroller->Container()) return;
    _scroller->ReloadData(0.0f);
    JumpToPlayer();
}

void JournalRatingsTab::ReadRatings() {
    const Journal* journal = Journal::SharedInstance();
    if (!journal) {
        platform::Debug::LogWarning("JournalRatingsTab: no ratings journal is in place; the list is empty");
        _worlds.clear();
        return;
    }
    _worlds = journal->GetSortedData();
}

void JournalRatingsTab::UpdateRatings() {
    ReadRatings();
    if (!_scroller || !_scroller->Container()) return;
    _scroller->ReloadData(_scroller->NormalizedScrollPosition());
    JumpToPlayer();
}

void JournalRatingsTab::JumpToPlayer() {
    for (size_t i = 0; i < _worlds.size(); ++i) {
        if (_worlds[i].Id != Journal::PlayerWorldId) continue;
        // Both callers have already tested _scroller, which is dereferenced here without a check.
        _scroller->JumpToDataIndex(static_cast<int32_t>(i), 1.0f, 1.0f, true, platform::Ease::OutBack, JumpSeconds, {},
                                   platform::LoopJumpDirection::Closest);
        return;
    }
    platform::Debug::LogWarning(std::string("JournalRatingsTab: the ratings hold no world ") + Journal::PlayerWorldId +
                                "; the list stays where it is");
}

int32_t JournalRatingsTab::GetNumberOfCells(platform::Scroller&) { return static_cast<int32_t>(_worlds.size()); }

float JournalRatingsTab::GetCellViewSize(platform::Scroller&, int32_t) {
    return _entryTemplate ? _entryTemplate->Height() : 0.0f;
}

platform::Handle<platform::ScrollerCellView> JournalRatingsTab::GetCellView(platform::Scroller& scroller, int32_t dataIndex,
                                                                            int32_t) {
    if (!_entryTemplate) return {};
    platform::Handle<platform::ScrollerCellView> view =
        scroller.GetCellView(platform::Handle<platform::ScrollerCellView>(_entryTemplate.Get()));
    auto* entry = dynamic_cast<RatingEntry*>(view.Get());
    // Ranks count from 1 and data indexes from 0, so index 0 is shown as 1 and index 4 as 5. A
    // cell with an index outside _worlds is returned without new data.
    if (entry && dataIndex >= 0 && dataIndex < static_cast<int32_t>(_worlds.size()))
        entry->UpdateData(dataIndex + 1, _worlds[static_cast<size_t>(dataIndex)]);
    return view;
}

void JournalRatingsTab::OnRemap(platform::ObjectRemap& remap) {
    JournalTab::OnRemap(remap);
    remap.Remap(_scroller);
    remap.Remap(_entryTemplate);
}

}  // namespace game
