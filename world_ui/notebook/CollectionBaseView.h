#pragma once
// One sub-tab of the notebook's collection page: a selectable tab with a content root shown while
// it is selected.

#include "platform/scene/Handle.h"
#include "world_ui/notebook/SelectableTabView.h"

namespace platform {
class Transform;
}

namespace game {

class CollectionBaseView : public SelectableTabView {
public:
    CollectionBaseView() = default;
    CollectionBaseView(const CollectionBaseView& o) = default;

    platform::Handle<platform::Transform> root;

    // Fills the sub-tab's content.
    virtual void SetData() = 0;
    // Selects the sub-tab and shows its root when it was not selected.
    virtual void SetEnable();
    // Deselects the sub-tab and hides its root when it was selected.
    virtual void SetDisable();
    const platform::Handle<platform::Button>& TabButton() const noexcept { return tabButton; }

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
