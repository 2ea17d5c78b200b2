#pragma once
// The journal's ratings sub-tab: every world in rank order in the recycling list, which glides
// to the player's world each time the tab shows.

#include <vector>

#include "activities/journal/Journal.h"
#include "platform/scene/Handle.h"
#include "platform/widgets/Scroller.h"
#include "world_ui/notebook/JournalTab.h"

namespace game {

class RatingEntry;

class JournalRatingsTab : public JournalTab, public platform::IScrollerDelegate {
public:
    static constexpr float JumpSeconds = 1.5f;

    JournalRatingsTab() = default;
    // A copy keeps the designer's fields, not the ratings read.
    JournalRatingsTab(const JournalRatingsTab& o) : JournalTab(o), _scroller(o._scroller), _entryTemplate(o._entryTemplate) {}

    platform::Handle<platform::Scroller> _scroller;
    // The template of a row; its Height is every cell's size.
    platform::Handle<RatingEntry> _entryTemplate;

    // Reads the sorted ratings, reloads keeping the scroll position and glides to the player's world.
    void UpdateRatings();
    const std::vector<RatingData>& Worlds() const noexcept { return _worlds; }

    int32_t GetNumberOfCells(platform::Scroller& scroller) override;
    float GetCellViewSize(platform::Scroller& scroller, int32_t dataIndex) override;
    platform::Handle<platform::ScrollerCellView> GetCellView(platform::Scroller& scroller, int32_t dataIndex,
                                                             int32_t cellIndex) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void ReadRatings();
    // Glides to the player's world; a list without it is logged and stays where it is.
    void JumpToPlayer();

    std::vector<RatingData> _worlds;
};

}  // namespace game
