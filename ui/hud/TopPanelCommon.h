#pragma once
// The HUD's top panel with the resource counters: a row of tabs, one per player resource, the
// minion tab and the shop tab. Its mode decides whether the settings button shows and how far
// from the left edge the row starts.

#include <string>

#include "core/data/Resource.h"
#include "platform/base/Dictionary.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"
#include "ui/hud/HUDPanel.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace game {

class AResourceTab;
class ShopTab;

class TopPanelCommon : public HUDPanel {
public:
    TopPanelCommon() = default;
    TopPanelCommon(const TopPanelCommon& o);

    platform::Handle<ShopTab> _shopTab;
    // The settings button.
    platform::Handle<platform::GameObject> settings;
    // The layout row that holds the tabs.
    platform::Handle<platform::RectTransform> tabsRoot;

    using TabMap = platform::Dictionary<ResourceType, platform::Handle<AResourceTab>>;
    // Every resource tab under tabsRoot, inactive ones too, by type; collected once, at the
    // wake or the first ask after tabsRoot is set. Tabs made later are not added.
    const TabMap& ResourceTabs();
    // False and none for a type without a tab.
    bool TryGetResourceTab(ResourceType type, platform::Handle<AResourceTab>& tab);
    // Every resource tab, then the shop tab. The merge controller calls it when the board scene
    // changes.
    void RefreshTabs();
    // Plays the clip on the tab's own panel; nothing without the tab or the panel.
    void ResourceTabPlay(ResourceType type, const std::string& animation);
    // When the panel is active, lays the row out again at the end of the frame.
    void RebuildTopPanelLayout();
    // The same without the activity check, for callers that wait for it.
    platform::Routine RebuildTopPanelLayoutRoutine();
    void UpdateLivesCounter() {}
    // Each resource tab in the row's order with its type and label, then the shop tab: shown,
    // hidden (out of the row) or off (not on this kind of scene).
    std::string StateText();

    // The panel's own rectangle, found at first use and kept; none when it has none.
    platform::RectTransform* Rect();
    void SetActiveSettings(bool isActive);
    // Settings shown for None and Meta, hidden for Core and Shop; Meta puts the left edge at
    // 100 and Core at 350, the vertical offset kept.
    void SetMode(HUDMode mode) override;

    void OnAwakeAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Handle<platform::RectTransform> _rect;
    TabMap _resourceTabs;
    bool _tabsCollected = false;
};

}  // namespace game
