#pragma once
// One sub-tab of the journal page: a selectable tab button and the content it shows.

#include "platform/scene/Handle.h"
#include "world_ui/notebook/SelectableTabView.h"

namespace platform {
class GameObject;
}

namespace game {

class JournalTab : public SelectableTabView {
public:
    JournalTab() = default;
    JournalTab(const JournalTab& o) = default;

    platform::Handle<platform::GameObject> Tab;

    // Selects or deselects the tab's look, shows its content exactly when selected, then refreshes.
    virtual void SetState(bool value);
    virtual void UpdateData() {}
    const platform::Handle<platform::Button>& Button() const noexcept { return tabButton; }

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
