/*
 * Gathers the resource tabs under the row into a map by type and serves lookups, refreshes and tab
 * animations from it. ResourceTabs() is the way into that map: it fills it on the first call that
 * finds a row and returns the stored result afterwards. StateText() walks the hierarchy instead,
 * so it also lists a tab the map left out as a duplicate. Mode changes move the panel's left edge
 * and switch the settings button, without touching the map.
 */
#include "ui/hud/TopPanelCommon.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"
#include "ui/elements/BasePanel.h"
#include "ui/hud/AResourceTab.h"
#include "ui/hud/OtherTabs.h"
#include "ui/hud/ResourceTabPresenter.h"

namespace game {

// Copies the wired handles only. The map, its flag and the cached rectangle start empty, so the
// copy does not work with the source's tabs.
TopPanelCommon::TopPanelCommon(const TopPanelCommon& o)
    : HUDPanel(o), _shopTab(o._shopTab), settings(o.settings), tabsRoot(o.tabsRoot) {}

void TopPanelCommon::OnAwakeAction() {
    HUDPanel::OnAwakeAction();
    // Called for its effect of filling the map; the result is not needed here.
    ResourceTabs();
}

const TopPanelCommon::TabMap& TopPanelCommon::ResourceTabs() {
    // Without a row the flag stays false, so a later call tries again.
    if (_tabsCollected || !tabsRoot) return _resourceTabs;
    // Set before the search, so a row without tabs also counts as collected and is not searched
    // again.
    _tabsCollected = true;
    for (const auto& tab : tabsRoot->gameObject()->GetComponentsInChildren<AResourceTab>(true)) {
        // The map holds one tab per type; a second one would be silently unreachable.
        if (_resourceTabs.ContainsKey(tab->Type())) {
            platform::Debug::LogError("The top panel has two " + platform::EnumInfo<ResourceType>::ToString(tab->Type()) +
                                      " tabs; " + tab->gameObject()->name() + " is left out.");
            continue;
        }
        _resourceTabs.Add(tab->Type(), tab);
    }
    return _resourceTabs;
}

bool TopPanelCommon::TryGetResourceTab(ResourceType type, platform::Handle<AResourceTab>& tab) {
    // Cleared first, so a failed lookup cannot leave the caller with an earlier tab.
    tab = {};
    const auto* found = ResourceTabs().Find(type);
    // A type can miss in two ways: it has no entry, or its entry's handle no longer yields a tab.
    if (!found || !*found) return false;
    tab = *found;
    return true;
}

void TopPanelCommon::RefreshTabs() {
    for (const auto& entry : ResourceTabs())
        if (entry.Value) entry.Value->Refresh();
    if (_shopTab) _shopTab->Refresh();
}

void TopPanelCommon::ResourceTabPlay(ResourceType type, const std::string& animation) {
    platform::Handle<AResourceTab> tab;
    if (!TryGetResourceTab(type, tab)) return;
    if (auto panel = tab->GetComponent<BasePanel>()) panel->Play(animation);
}

void TopPanelCommon::RebuildTopPanelLayout() {
    // An inactive panel is skipped outright; nothing is queued for when it becomes active.
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(RebuildTopPanelLayoutRoutine());
}

platform::Routine TopPanelCommon::RebuildTopPanelLayoutRoutine() {
    co_yield platform::WaitForEndOfFrame{};
    // Tested after the wait because the row may have gone during the frame.
    if (!tabsRoot) co_return;
    // The row is laid out at once and then marked, so the regular layout pass goes over it again.
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*tabsRoot);
    platform::LayoutRebuilder::MarkLayoutForRebuild(*tabsRoot);
}

std::string TopPanelCommon::StateText() {
    // The tab's own object is checked before its root. A coin tab reading 120 whose object is on
    // but whose root is off is described as hidden; a missing root counts as hidden too.
    const auto describe = [](const ATab& tab) {
        if (!tab.gameObject()->activeSelf()) return std::string("off");
        return std::string(tab.root && tab.root->gameObject()->activeSelf() ? "shown" : "hidden");
    };
    std::string text;
    if (tabsRoot) {
        for (const auto& tab : tabsRoot->gameObject()->GetComponentsInChildren<AResourceTab>(true)) {
            const auto* label = tab->presenter ? tab->presenter->countText.Get() : nullptr;
            text += platform::EnumInfo<ResourceType>::ToString(tab->Type()) + " " + (label ? label->text() : "-") + " " +
                    describe(*tab) + "\n";
        }
    }
    if (_shopTab) text += "Shop " + (_shopTab->itemCount ? _shopTab->itemCount->text() : "-") + " " + describe(*_shopTab) + "\n";
    return text;
}

platform::RectTransform* TopPanelCommon::Rect() {
    // A plain transform makes the cast null, and the search is then repeated on the next call.
    if (!_rect) _rect = platform::Handle<platform::RectTransform>(dynamic_cast<platform::RectTransform*>(transform()));
    return _rect.Get();
}

void TopPanelCommon::SetActiveSettings(bool isActive) {
    if (settings) settings->SetActive(isActive);
}

void TopPanelCommon::SetMode(HUDMode mode) {
    // Turned on for every mode first; Core and Shop turn it off again below. None and Shop set no
    // left edge, so they keep the previous one: going from Core to Shop leaves it at 350.
    SetActiveSettings(true);
    const auto setLeft = [this](float left) {
        platform::RectTransform* rect = Rect();
        if (!rect) return;
        platform::RectLayout::SetOffsetMin(*rect, {left, rect->offsetMin().y});
    };
    switch (mode) {
        case HUDMode::None:
            break;
        case HUDMode::Meta:
            setLeft(100.0f);
            break;
        case HUDMode::Core:
            setLeft(350.0f);
            SetActiveSettings(false);
            break;
        case HUDMode::Shop:
            SetActiveSettings(false);
            break;
    }
}

void TopPanelCommon::OnRemap(platform::ObjectRemap& remap) {
    HUDPanel::OnRemap(remap);
    remap.Remap(settings);
    remap.Remap(tabsRoot);
    remap.Remap(_shopTab);
    // The copy collects its own tabs.
    _resourceTabs.Clear();
    // Has to be reset together with the map, or the emptied map would pass for a collected one and
    // stay empty.
    _tabsCollected = false;
    // The copy finds its own rectangle.
    _rect = nullptr;
}

}  // namespace game
