/*
 * Wires the reward fly-in player to the tabs that the top panel holds at the time of the call. For
 * each tab it pairs an icon template with the counter label and the HUD piece around the tab, then
 * adds entries without a destination for the types that have no counter. The player's object stays
 * inactive until its list is complete, and only then does the HUD receive it.
 */
#include "content/ui/SampleHudCollector.h"

#include <vector>

#include "platform/content/Content.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "ui/hud/AResourceTab.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDChildPanel.h"
#include "ui/hud/ResourceCollectorBehaviour.h"
#include "ui/hud/ResourceTabPresenter.h"
#include "ui/hud/RewardIcons.h"
#include "ui/hud/TopPanelCommon.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;

// Used for both the icon's rectangle and its sprite, so the picture is not scaled.
constexpr float IconSize = 48.0f;

Handle<GameObject> Child(platform::Transform& parent, const std::string& name) {
    auto go = GameObject::Create(name, platform::TransformKind::Rect);
    go->transform()->SetParent(&parent, false);
    return go;
}

// Every icon has an image; card parts, board elements and tools also get a component holding that
// image, through which the picture can be changed. A Coin icon is the image alone.
Handle<GameObject> BuildIcon(ResourceType type) {
    auto go = GameObject::Create(SampleRewardIconName(type), platform::TransformKind::Rect);
    static_cast<platform::RectTransform*>(go->transform())->sizeDelta = {IconSize, IconSize};
    Handle<platform::Image> image = go->AddComponent<platform::Image>();
    image->sprite = platform::Sprite::Named("reward_" + platform::EnumInfo<ResourceType>::ToString(type), {IconSize, IconSize});
    if (type == ResourceType::CollectionCardPart) go->AddComponent<CollectionRewardIcon>()->icon = image;
    if (type == ResourceType::MergeElement || type == ResourceType::MergeTool) go->AddComponent<MergeRewardIcon>()->icon = image;
    return go;
}

Handle<GameObject> IconTemplate(ResourceType type) {
    const std::string key = SampleRewardIconName(type);
    // Registers on first use only, so repeated calls and types met twice share one template. The
    // lambda copies the type because it is kept after this call returns.
    if (!platform::Content::Contains(key)) platform::Content::RegisterTemplate(key, [type] { return BuildIcon(type); });
    return platform::Content::GetTemplate(key);
}

// The tab's object is the piece the locks hide with the top panel; the fly-in brings it out.
Handle<HUDChildPanel> PieceOf(AResourceTab& tab, TopPanelCommon& topPanel) {
    // An existing piece is returned untouched, so the top panel's child list does not get the same
    // tab twice.
    if (Handle<HUDChildPanel> piece = tab.GetComponent<HUDChildPanel>()) return piece;
    Handle<HUDChildPanel> piece = tab.gameObject()->AddComponent<HUDChildPanel>();
    piece->ID = tab.gameObject()->name();
    piece->_parent = Handle<BasePanel>(&topPanel);
    piece->_tab = Handle<ATab>(&tab);
    // The tab's object stays active while the piece is hidden: the top panel shows again only
    // the pieces whose objects are active, and the tab keeps following its resource.
    piece->disableAfterHide = false;
    topPanel._childs.push_back(piece);
    return piece;
}

}  // namespace

std::string SampleRewardIconName(ResourceType type) {
    return "RewardIcon" + platform::EnumInfo<ResourceType>::ToString(type);
}

Handle<ResourceCollectorBehaviour> AddSampleResourceCollector(HUD& hud) {
    platform::Transform& hudRoot = *hud.transform();
    auto icons = Child(hudRoot, "RewardIcons");
    static_cast<platform::RectTransform*>(icons->transform())->sizeDelta = {0.0f, 0.0f};

    auto holder = Child(hudRoot, "ResourceCollector");
    // Switched off before the component is added, so the player does not wake with an empty root
    // and no entries.
    holder->SetActive(false);
    Handle<ResourceCollectorBehaviour> collector = holder->AddComponent<ResourceCollectorBehaviour>();
    collector->root = Handle<platform::Transform>(icons->transform());
    // A HUD without a top panel is accepted: the loop is skipped and the player gets just the
    // three entries without counters.
    if (TopPanelCommon* topPanel = hud.TopPanel.Get()) {
        for (const auto& [type, tab] : topPanel->ResourceTabs()) {
            if (!tab) continue;
            ResourceCollectTargetData entry;
            // The type comes from the tab itself rather than from the map's key. If the tab has no
            // presenter or no count label, the entry's root stays empty while its icon and HUD
            // piece are still set.
            entry.resourceType = tab->Type();
            entry.icon = IconTemplate(entry.resourceType);
            if (tab->presenter && tab->presenter->countText)
                entry.root = Handle<platform::Transform>(tab->presenter->countText->transform());
            entry.hud = PieceOf(*tab, *topPanel);
            collector->resourceIcons.push_back(entry);
        }
    }
    // Board items, tools and card parts have no counter: they fly only to a target of their own.
    for (ResourceType type : {ResourceType::MergeElement, ResourceType::MergeTool, ResourceType::CollectionCardPart}) {
        ResourceCollectTargetData entry;
        entry.resourceType = type;
        entry.icon = IconTemplate(type);
        collector->resourceIcons.push_back(entry);
    }
    holder->SetActive(true);
    // Later siblings draw on top, and "ResourceCollector" was added after the icons, so the move
    // is needed. A child added to the HUD afterwards would draw above the icons again.
    icons->transform()->SetAsLastSibling();
    hud.resourceCollectorBehaviour = collector;
    return collector;
}

}  // namespace game::samples
