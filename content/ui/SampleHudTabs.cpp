/*
 * Assembles the top panel's tabs from plain objects: each is a tab object with a "Root" child that
 * carries the visible parts. All tabs follow one order: create the object, switch it off, add the
 * component, fill its fields, switch it on, so that no tab wakes half set up. AddAll builds the
 * resource tabs and the shop tab in a row, and the panel overload also finds the row, gives it a
 * layout and stores the shop tab.
 */
#include "content/ui/SampleHudTabs.h"

#include <string>
#include <type_traits>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "ui/hud/OtherTabs.h"
#include "ui/hud/ResourceTabPresenter.h"
#include "ui/hud/ResourceTabs.h"
#include "ui/hud/TopPanelCommon.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;

// Every child is 64 high and only the width varies. The size is set only if the transform is a
// rectangle.
Handle<GameObject> Child(platform::Transform& parent, const std::string& name, float width = 100.0f) {
    auto go = GameObject::Create(name, platform::TransformKind::Rect);
    go->transform()->SetParent(&parent, false);
    if (auto* rt = dynamic_cast<platform::RectTransform*>(go->transform())) rt->sizeDelta = {width, 64.0f};
    return go;
}

// Builds the parts common to all resource tabs and, for the progress presenter, the bar. The
// withBar flag has no effect with any other presenter.
template <class Presenter>
Handle<Presenter> BuildView(GameObject& tab, bool withBar) {
    auto root = Child(*tab.transform(), "Root");
    auto presenter = root->AddComponent<Presenter>();
    presenter->countText = Child(*root->transform(), "Count")->template AddComponent<platform::TextLabel>();
    presenter->icon = Child(*root->transform(), "Icon", 64.0f)->template AddComponent<platform::Image>();
    auto shop = Child(*root->transform(), "ShopButton", 48.0f);
    presenter->shopButton = shop->template AddComponent<platform::Button>();
    auto shopIcon = shop->template AddComponent<platform::Image>();
    // The icon and its two sprites go into three parallel lists, one entry each; an additional
    // icon needs an entry in all three.
    presenter->_shopIcons.push_back(shopIcon);
    presenter->_shopIconsForMeta.push_back(platform::Sprite::Named("shop_plus_meta"));
    presenter->_shopIconsForMerge.push_back(platform::Sprite::Named("shop_plus_merge"));
    presenter->shopIconObject = Child(*shop->transform(), "Badge", 16.0f);
    // Decided at compile time, so the bar's fields are required only of the presenter type that
    // has them.
    if constexpr (std::is_same_v<Presenter, ResourceTabProgressPresenter>) {
        if (withBar) {
            presenter->progressImage = Child(*root->transform(), "Bar")->template AddComponent<platform::Image>();
            presenter->progressImage->type = platform::Image::Type::Filled;
            // In both pairs the meta sprite comes first and the merge sprite second; swapping them
            // would show the wrong look in each mode.
            presenter->blueProgressSprite = {platform::Sprite::Named("bar_blue_meta"),
                                             platform::Sprite::Named("bar_blue_merge")};
            presenter->pinkProgressSprite = {platform::Sprite::Named("bar_pink_meta"),
                                             platform::Sprite::Named("bar_pink_merge")};
        }
    }
    return presenter;
}

// Tab is the component that follows the resource and Presenter the view it writes to, the plain
// one unless given. The tab sits on the outer object and its root points to the inner one, so the
// view can be handled apart from the tab's own object.
template <class Tab, class Presenter = ResourceTabPresenter>
Handle<AResourceTab> Build(platform::Transform& row, const char* name, bool openShop) {
    auto go = Child(row, name, 180.0f);
    go->SetActive(false);
    auto tab = go->template AddComponent<Tab>();
    auto presenter = BuildView<Presenter>(*go, true);
    tab->presenter = presenter;
    tab->root = platform::Handle<platform::Transform>(presenter->transform());
    tab->openShop = openShop;
    // The timer label exists for energy alone and must be in place before the object is switched
    // on.
    if constexpr (std::is_same_v<Tab, EnergyResourceTab>) {
        tab->energyTimerCounter = Child(*presenter->transform(), "Timer")->template AddComponent<platform::TextLabel>();
    }
    go->SetActive(true);
    return tab;
}

}  // namespace

// Picks the tab class, the view and whether the tab opens the shop. Coin, Energy and Gem open it;
// Energy and Experience get the view with a bar. A type without a tab, such as MergeTool, is
// logged and gives an empty handle, with nothing added to the row.
Handle<AResourceTab> AddSampleResourceTab(platform::Transform& row, ResourceType type) {
    switch (type) {
        case ResourceType::Coin: return Build<CoinsResourceTab>(row, "CoinsTab", true);
        case ResourceType::Energy: return Build<EnergyResourceTab, ResourceTabProgressPresenter>(row, "EnergyTab", true);
        case ResourceType::Experience:
            return Build<ExpResourceTab, ResourceTabProgressPresenter>(row, "ExperienceTab", false);
        case ResourceType::Gem: return Build<GemResourceTab>(row, "GemsTab", true);
        case ResourceType::Level: return Build<LevelResourceTab>(row, "LevelTab", false);
        case ResourceType::Souls: return Build<SoulResourceTab>(row, "SoulsTab", false);
        default:
            platform::Debug::LogError("No sample top-panel tab counts " + platform::EnumInfo<ResourceType>::ToString(type) +
                                      ".");
            return {};
    }
}

Handle<ShopTab> AddSampleShopTab(platform::Transform& row) {
    auto go = Child(row, "ShopTab", 120.0f);
    go->SetActive(false);
    auto tab = go->AddComponent<ShopTab>();
    auto root = Child(*go->transform(), "Root");
    tab->root = Handle<platform::Transform>(root->transform());
    tab->itemCount = Child(*root->transform(), "Count")->AddComponent<platform::TextLabel>();
    // The button is on "Root" itself, so the whole tab reacts to a press, while resource tabs have
    // a separate "ShopButton" child.
    tab->button = root->AddComponent<platform::Button>();
    auto icon = Child(*root->transform(), "Icon", 64.0f)->AddComponent<platform::Image>();
    tab->_shopIcons.push_back(icon);
    tab->_shopIconsForMeta.push_back(platform::Sprite::Named("shop_meta"));
    tab->_shopIconsForMerge.push_back(platform::Sprite::Named("shop_merge"));
    go->SetActive(true);
    return tab;
}

// AddAll does not build this tab, so a scene that wants it has to call this itself, and its place
// in the row depends on when.
Handle<MignonTab> AddSampleMignonTab(platform::Transform& row) {
    auto go = Child(row, "MignonTab", 120.0f);
    go->SetActive(false);
    auto tab = go->AddComponent<MignonTab>();
    auto root = Child(*go->transform(), "Root");
    tab->root = Handle<platform::Transform>(root->transform());
    tab->counter = Child(*root->transform(), "Count")->AddComponent<platform::TextLabel>();
    tab->notification = Child(*root->transform(), "Badge", 16.0f);
    go->SetActive(true);
    return tab;
}

namespace {
// The list's order is the order of the children, and so the order in which a horizontal layout
// places them: coins first, souls sixth, the shop last. The shop tab is returned for the overload
// that stores it in the panel.
platform::Handle<ShopTab> AddAll(platform::Transform& row) {
    for (ResourceType type : {ResourceType::Coin, ResourceType::Energy, ResourceType::Experience, ResourceType::Gem,
                              ResourceType::Level, ResourceType::Souls})
        AddSampleResourceTab(row, type);
    return AddSampleShopTab(row);
}
}  // namespace

// Works on a bare row: no layout group is added and the shop tab's handle is dropped. Use the
// panel overload when the panel must know its shop tab.
void AddSampleResourceTabs(platform::Transform& row) { AddAll(row); }

void AddSampleResourceTabs(TopPanelCommon& panel) {
    if (!panel.tabsRoot) {
        // Looks the row up by name only if the panel has none yet, as with BuildSampleHud, which
        // creates "tabsRoot" without assigning it to the panel. A missing child and one without a
        // rectangle both give null and end in the error below.
        if (auto* found = dynamic_cast<platform::RectTransform*>(panel.transform()->Find("tabsRoot")))
            panel.tabsRoot = platform::Handle<platform::RectTransform>(found);
    }
    if (!panel.tabsRoot) {
        platform::Debug::LogError("The top panel " + panel.gameObject()->name() + " has no tab row.");
        return;
    }
    platform::GameObject& row = *panel.tabsRoot->gameObject();
    // A layout already on the row is kept with its own settings. Otherwise tabs are set 8 apart
    // without being stretched to fill the row, so two neighbours 180 wide start 188 apart.
    if (!row.GetComponent<platform::HorizontalLayoutGroup>()) {
        auto layout = row.AddComponent<platform::HorizontalLayoutGroup>();
        layout->spacing = 8.0f;
        layout->childForceExpandWidth = false;
    }
    panel._shopTab = AddAll(*panel.tabsRoot);
}

}  // namespace game::samples
