#pragma once
// Sample top-panel tabs: one resource tab per player resource (coins, energy, experience, gems,
// level, souls) and the shop tab, each with its label, icon and shop button, laid out in a row.
// Every tab object is named after its kind ("CoinsTab", "EnergyTab", ...); its visual root is
// "Root", its counter "Count", its shop button "ShopButton" with the badge "Badge"; the energy
// tab has its timer label "Timer" and, like the experience tab, its bar "Bar".

#include "core/data/Resource.h"
#include "platform/scene/Handle.h"

namespace platform {
class Transform;
}

namespace game {
class AResourceTab;
class MignonTab;
class ShopTab;
class TopPanelCommon;
}  // namespace game

namespace game::samples {

// A resource tab of that type, built inactive under `row` and then activated; none (logged)
// for a type without a tab.
platform::Handle<AResourceTab> AddSampleResourceTab(platform::Transform& row, ResourceType type);
platform::Handle<ShopTab> AddSampleShopTab(platform::Transform& row);
platform::Handle<MignonTab> AddSampleMignonTab(platform::Transform& row);
// The six resource tabs, in the order coins, energy, experience, gems, level, souls, then the
// shop tab.
void AddSampleResourceTabs(platform::Transform& row);
// The same in the top panel's row (its child "tabsRoot" when the panel has no row set), laid out
// horizontally; the shop tab becomes the panel's shop tab. Call it before anything asks the
// panel for its tabs: the panel collects them once.
void AddSampleResourceTabs(TopPanelCommon& panel);

}  // namespace game::samples
