/*
 * Builds the object trees of the chain cell, the chain panel and the three information windows,
 * and points each component's fields at the children made for it. Small helpers create and parent
 * the nodes, and larger ones fill the parts that several screens share, so a change to the cell
 * reaches the panel and the item and chest windows alike. Registration passes the builders as
 * function pointers under the template names. The same name constants also feed the window IDs and
 * asset keys, which ties a window's properties to its template.
 */
#include "content/merge_ui/SampleChainWindows.h"

#include <string>

#include "core/localization/LocalizationHelper.h"
#include "merge_ui/chain/CommonMergeItemInfo.h"
#include "merge_ui/chain/MergeElementInfoItem.h"
#include "merge_ui/chain/MergeElementInfoPanel.h"
#include "merge_ui/chain/MergeSpawnerWindow.h"
#include "platform/content/Content.h"
#include "platform/l10n/Localization.h"
#include "platform/render/Material.h"
#include "platform/render/Skeleton.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// Creates the child as a Rect kind, which Rect() below depends on when it casts the transform.
Handle<GameObject> Node(const Handle<GameObject>& parent, std::string name) {
    auto object = GameObject::Create(std::move(name), platform::TransformKind::Rect);
    object->transform()->SetParent(parent->transform(), false);
    return object;
}

// Returns the component rather than its object; a caller that needs the object asks for
// gameObject(), as BuildItemWindow does with its header.
template <class T>
Handle<T> Part(const Handle<GameObject>& parent, std::string name) {
    return Node(parent, std::move(name))->AddComponent<T>();
}

// The cast is checked: an object made without TransformKind::Rect would give an empty handle here.
// The roots and nodes of these builders are all created with that kind.
Handle<platform::RectTransform> Rect(const Handle<GameObject>& object) {
    return Handle<platform::RectTransform>(dynamic_cast<platform::RectTransform*>(object->transform()));
}

// Fills a cell's layout under its root.
void BuildCellParts(const Handle<GameObject>& root, MergeElementInfoItem& cell) {
    cell._background = Part<platform::Image>(root, "Background");
    cell.darkBackground = platform::Sprite::Named("info_cell_dark");
    cell._selection = Part<platform::Image>(root, "Selection");
    cell._icon = Part<platform::Image>(root, "Icon");
    cell._nameText = Part<platform::TextLabel>(root, "Name");
    // The label hangs under this node, so the cell can switch the number and its holder as one.
    cell._numberObj = Node(root, "NumberObj");
    cell._number = Part<platform::TextLabel>(cell._numberObj, "Number");
    cell._spawnerIcon = Part<platform::Image>(root, "SpawnerIcon");
    cell._spawnerAutoDropIcon = Part<platform::Image>(root, "SpawnerAutoDropIcon");
    cell._undiscoveredIcon = platform::Sprite::Named("info_cell_undiscovered");
    cell._sepiaMaterial = platform::MakeRef<platform::Material>("UI/Sepia");
    auto collect = Node(root, "CollectButton");
    collect->AddComponent<platform::Image>();
    cell._collectButton = collect->AddComponent<platform::Button>();
    // The open button sits on the cell's root itself, while the collect button above is a child
    // with its own image.
    cell._button = root->AddComponent<platform::Button>();
    cell._rewardSprite = platform::Sprite::Named("info_cell_reward");
    cell._separator = Part<platform::Image>(root, "Separator");
    cell._net = Part<platform::Image>(root, "Net");
    cell._collectSortingLayer = "UI";
}

// Takes the root from the caller, so one layout serves as a standalone template, as an inactive
// master to copy and as the current item of a window. The component is added first because
// BuildCellParts writes into its fields.
Handle<MergeElementInfoItem> BuildCell(const Handle<GameObject>& root) {
    auto cell = root->AddComponent<MergeElementInfoItem>();
    BuildCellParts(root, *cell);
    return cell;
}

// The returned cell handle can be dropped, because the component belongs to the root object that
// is handed back.
Handle<GameObject> BuildCellTemplate() {
    auto root = GameObject::Create(std::string(MergeElementInfoItemName), platform::TransformKind::Rect);
    BuildCell(root);
    return root;
}

// An inactive cell under the screen, copied for every cell it shows.
Handle<MergeElementInfoItem> CellTemplate(const Handle<GameObject>& parent) {
    auto root = Node(parent, "CellTemplate");
    auto cell = BuildCell(root);
    // Switched off once it is filled, so the master itself does not show up beside the cells
    // copied from it.
    root->SetActive(false);
    return cell;
}

// The column count is fixed and the rows follow from it: with 5 cells a row, 12 cells take rows of
// 5, 5 and 2.
Handle<platform::GridLayoutGroup> Grid(const Handle<GameObject>& parent, std::string name) {
    auto grid = Part<platform::GridLayoutGroup>(parent, std::move(name));
    grid->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = MergeItemInfoCellsPerRow;
    return grid;
}

// The panel sits on the root and has three sections: items, production and getters. Each section
// keeps both its own rect and the transform of its grid, so the panel can handle a section as a
// whole apart from the cells inside it.
Handle<GameObject> BuildPanel() {
    auto root = GameObject::Create(std::string(MergeElementInfoPanelName), platform::TransformKind::Rect);
    auto panel = root->AddComponent<MergeElementInfoPanel>();
    panel->_itemPrefab = CellTemplate(root);
    panel->_root = Rect(root);
    auto items = Node(root, "Items");
    panel->_itemsPanel = Rect(items);
    panel->_collectionName = Part<platform::TextLabel>(items, "CollectionName");
    panel->_collectionGrid = Handle<platform::Transform>(Grid(items, "CollectionGrid")->transform());
    auto production = Node(root, "Production");
    panel->_productionPanel = Rect(production);
    panel->_productionGrid = Handle<platform::Transform>(Grid(production, "ProductionGrid")->transform());
    auto getters = Node(root, "Getters");
    panel->_gettersPanel = Rect(getters);
    panel->_gettersGrid = Handle<platform::Transform>(Grid(getters, "GettersGrid")->transform());
    return root;
}

// Builds what the item and chest windows have in common. T must offer the ID, name label, cell
// prefab, current cell and production fields written here, otherwise the template does not
// compile. The window component is returned, and its root is reached through gameObject().
template <class T>
Handle<T> InfoWindow(std::string_view name) {
    auto root = GameObject::Create(std::string(name), platform::TransformKind::Rect);
    auto window = root->AddComponent<T>();
    window->ID = std::string(name);
    window->itemNameText = Part<platform::TextLabel>(root, "ItemName");
    window->itemPrefab = CellTemplate(root);
    // Unlike itemPrefab this cell stays active: it is shown itself and not kept as a master.
    window->currentItemView = BuildCell(Node(root, "CurrentItem"));
    auto production = Node(root, "Production");
    window->productionDescription = Part<platform::TextLabel>(production, "Header");
    window->productionGrid = Grid(production, "ProductionGrid");
    return window;
}

// The chest window uses the shared parts alone, so only the root has to be taken from it.
Handle<GameObject> BuildChestWindow() {
    return Handle<GameObject>(InfoWindow<MergeChestInfoWindow>(MergeChestInfoName)->gameObject());
}

// Starts from the shared parts and adds the chain grid, the getters, the reward badge, the own
// charges and time, and the event timer under the same root.
Handle<GameObject> BuildItemWindow() {
    auto window = InfoWindow<MergeItemInfoWindow>(MergeItemInfoName);
    Handle<GameObject> root(window->gameObject());
    window->grid = Grid(root, "ChainGrid");
    auto getters = Node(root, "Getters");
    window->gettersRoot = Rect(getters);
    auto header = Part<platform::TextLabel>(getters, "Header");
    // Placed on the label's own object, so the header text can be switched between the common and
    // the chest getter keys, which AddSampleChainWindowTerms fills.
    window->getterLocalize = header->gameObject()->AddComponent<platform::Localize>();
    window->gettersGrid = Grid(getters, "GettersGrid");
    auto badge = Node(root, "RewardBadge");
    window->rewardImage = badge->AddComponent<platform::Image>();
    window->rewardImageRect = Rect(badge);
    // The badge starts at the window's own initial position with zero scale and zero alpha. Both
    // scale and alpha have to be raised before it can be seen.
    window->rewardImageRect->anchoredPosition = {0.0f, window->initRewardPosition};
    window->rewardImageRect->set_localScale(platform::Vector3::zero());
    window->rewardImage->color.a = 0.0f;
    // Both labels are named "Value" but lie under different nodes, so a search by name has to go
    // through "Charges" or "Time".
    window->selfChargesInfo = Part<platform::TextLabel>(Node(root, "Charges"), "Value");
    window->selfTimeInfo = Part<platform::TextLabel>(Node(root, "Time"), "Value");
    window->eventRoot = Node(root, "Event");
    window->eventTimer = Part<platform::TextLabel>(window->eventRoot, "Timer");
    return root;
}

// Nests the line as global root, layout, then the value beside a delta root that holds the delta
// label. The delta can thus be hidden or moved without touching the value. The wrapper holds only
// handles; the objects live in the tree under the parent.
ElementInfoWrapper Wrapper(const Handle<GameObject>& parent, std::string name) {
    ElementInfoWrapper wrapper;
    auto global = Node(parent, std::move(name));
    wrapper.globalRoot = Rect(global);
    auto layout = Node(global, "Layout");
    wrapper.layoutRoot = Rect(layout);
    wrapper.Value = Part<platform::TextLabel>(layout, "Value");
    auto delta = Node(layout, "DeltaRoot");
    wrapper.deltaRoot = Rect(delta);
    wrapper.Delta = Part<platform::TextLabel>(delta, "Delta");
    return wrapper;
}

Handle<GameObject> BuildSpawnerWindow() {
    auto root = GameObject::Create(std::string(MergeSpawnerWindowName), platform::TransformKind::Rect);
    auto window = root->AddComponent<MergeSpawnerWindow>();
    window->ID = std::string(MergeSpawnerWindowName);
    // These names must match the animations of the skeleton data below, so both lists use the same
    // constants.
    window->_animatons = {std::string(SpawnerRestAnimation), std::string(SpawnerLoopAnimation),
                          std::string(SpawnerExitAnimation)};
    auto data = platform::MakeRef<platform::SkeletonDataAsset>();
    data->name = "new_spawner";
    data->animations = {{std::string(SpawnerRestAnimation), 1.0f},
                        {std::string(SpawnerLoopAnimation), 1.0f},
                        {std::string(SpawnerExitAnimation), 0.5f}};
    data->bones = {{"root", {0.0f, 0.0f}}};
    window->_skeleton = Part<platform::SkeletonAnimation>(root, "Skeleton");
    // The asset is handed over after its animations and bones are filled, so the component
    // receives it complete.
    window->_skeleton->set_skeletonDataAsset(data);
    window->_skipButton = Part<platform::Button>(root, "SkipButton");
    window->spawnerIcon = Part<platform::Image>(root, "Icon");
    window->spawnerName = Part<platform::TextLabel>(root, "Name");
    window->spawnerLevel = Part<platform::TextLabel>(root, "Level");
    window->chargesInfo = Wrapper(root, "Charges");
    window->timerInfo = Wrapper(root, "Timer");
    return root;
}

// The asset key equals the window name, which is also the name its template is registered under.
// Changing one without the others would break the lookup.
WindowProperties Properties(std::string_view name, WindowType type) {
    WindowProperties p;
    p.name = std::string(name);
    p.type = type;
    p.assetReference.key = std::string(name);
    p.priority = 0;
    return p;
}

}  // namespace

void RegisterSampleChainWindows() {
    platform::Content::RegisterTemplate(std::string(MergeElementInfoItemName), &BuildCellTemplate);
    platform::Content::RegisterTemplate(std::string(MergeElementInfoPanelName), &BuildPanel);
    platform::Content::RegisterTemplate(std::string(MergeItemInfoName), &BuildItemWindow);
    platform::Content::RegisterTemplate(std::string(MergeChestInfoName), &BuildChestWindow);
    platform::Content::RegisterTemplate(std::string(MergeSpawnerWindowName), &BuildSpawnerWindow);
}

// Only the three windows are listed; the cell and the panel are templates without window
// properties.
std::vector<WindowProperties> SampleChainWindowProperties() {
    return {Properties(MergeItemInfoName, WindowType::MergeItemInfo),
            Properties(MergeChestInfoName, WindowType::MergeChestInfo),
            Properties(MergeSpawnerWindowName, WindowType::MergeSpawnerWindow)};
}

void AddSampleChainWindowTerms(InMemoryTermTable& terms) {
    // These three "gui/" keys carry the same texts in AddSampleMergeTerms, so the order in which
    // both tables are filled does not matter.
    terms.Set("gui/TimerMinute", "min");
    terms.Set("gui/Level", "Level");
    terms.Set("gui/EventEnd", "Ends in");
    terms.Set(std::string(CommonMergeItemInfo::ProductionLocalizeToken), "Contains");
    terms.Set(std::string(MergeChestInfoWindow::RewardTokenDescription), "Rewards wait here until there is room");
    terms.Set(std::string(MergeItemInfoWindow::KeyCommonGetter), "Comes from");
    terms.Set(std::string(MergeItemInfoWindow::KeyChestGetter), "Falls out of chests");
    // %val% is a placeholder and must stay in the text: with 3 put in, it reads "Grade 3".
    terms.Set("merge/info_header_grade", "Grade %val%");
    // These keys name a whole chain and have no level number, unlike
    // "merge/info_name_BerryElement1" for a single item.
    terms.Set("merge/info_name_BerryElement", "Berries");
    terms.Set("merge/info_name_BerrySpawner", "Berry bushes");
}

}  // namespace game::samples
