#pragma once
// A panel inside a HUD panel (a resource tab's own piece, for example). It may be unlocked by
// progress through a stored player value, and its tab may keep it off scenes it does not
// belong to.

#include <string>

#include "platform/scene/Handle.h"
#include "ui/elements/BasePanel.h"

namespace game {

class ATab;

class HUDChildPanel : public BasePanel {
public:
    HUDChildPanel() = default;
    HUDChildPanel(const HUDChildPanel& o);

    // The HUD panel this child belongs to.
    platform::Handle<BasePanel> _parent;
    // When set, the stored player integer under this key must be 1 for the child to show.
    std::string _saverName;
    // Decides whether the child belongs on the current scene; may be unset.
    platform::Handle<ATab> _tab;
    // The caller's callback, kept while a hide that deactivates the child runs.
    Action _callback;

    // Shows only when unlocked by the stored value; otherwise the callback is not run.
    void Show(Action callback) override;
    // Hidden with its parent; a child of a shown parent stays unless its tab is off this scene.
    void Hide(Action callback) override;
    bool IsActiveBySave() const;
    bool IsActiveOnScene() const;

    // The children start visible in the scene.
    void OnAwakeAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
