#pragma once
// A tab of the top panel's row. A hidden tab keeps its object active but drops out of the row's
// layout; a tab that does not belong on the current kind of scene deactivates its whole object.

#include <cstdint>
#include <string>

#include "platform/base/EnumInfo.h"
#include "platform/scene/Handle.h"
#include "ui/elements/AbstractUIElement.h"

namespace platform {
class LayoutElement;
class Transform;
struct Scene;
}  // namespace platform

namespace game {

// The kinds of scene a tab belongs on, as bits.
enum class ResourceTabContext : int32_t { None = 0, Meta = 1, Core = 2, All = 3 };
PLATFORM_FLAGS_ENUM(ResourceTabContext, None, Meta, Core, All)

class ATab : public AbstractUIElement {
public:
    // The visual part switched on and off by Show and Hide.
    platform::Handle<platform::Transform> root;
    ResourceTabContext context = ResourceTabContext::All;

    // Drops the ignored layout element, activates root and asks the top panel for a layout
    // rebuild. The callback is not used.
    void Show(Action callback = {}) override;
    // Makes the row ignore the tab and deactivates root; the tab's object stays active. The
    // callback is not used.
    void Hide(Action callback = {}) override;
    virtual void Refresh() = 0;

    // On a location scene the tab belongs when context has Meta, on a board scene when it has
    // Core; its object follows. Other scenes change nothing.
    void ChangeTabContext(const std::string& activeSceneName);
    bool IsActiveOnScene() const noexcept { return _isActiveOnScene; }

    void OnAwakeAction() override;
    void OnDestroyAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    ATab() = default;
    // A copy keeps the designer's fields, not the original's subscriptions or layout element.
    ATab(const ATab& o) : AbstractUIElement(o), root(o.root), context(o.context), _isActiveOnScene(o._isActiveOnScene) {}

protected:
    bool _isActiveOnScene = true;
    // Present only while the tab is hidden.
    platform::Handle<platform::LayoutElement> _layoutElement;

    // Asks the HUD's top panel for a layout rebuild; nothing without a HUD.
    static void RebuildTopPanel();

private:
    void OnActiveSceneChanged(platform::Scene previous, platform::Scene next);
};

}  // namespace game
