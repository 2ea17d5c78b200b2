/*
 * Fills the windows that explain a merge element: its picture and name, its products and, in the
 * larger window, its whole chain, the spawners it comes from and an event timer. The static Show
 * picks the window by the size of the element's collection and passes the data to Initialize,
 * which stores it and then calls virtual update methods that the derived windows extend. Cells are
 * kept between fills, so each panel hides the old ones before it shows new ones. A press on a
 * chain cell ends in CollectReward, which adds the resource, updates the discovery records and
 * animates the reward badge.
 */
#include "merge_ui/chain/CommonMergeItemInfo.h"

#include <algorithm>
#include <cmath>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/mode/MergeElementChains.h"
#include "merge/orders/OrderData.h"
#include "merge/orders/OrdersAssistant.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/chain/MergeElementInfoItem.h"
#include "merge_ui/chain/MergeElementInfoPanel.h"
#include "platform/base/StaticState.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Shown.h"
#include "platform/ui/UiTweens.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/windows/WindowsController.h"

namespace game {
namespace {

// One event shared by all these windows, so a listener needs no particular window to subscribe to.
struct ClassState {
    platform::Event<> onWindowClose;
};

// Null when the contexts, the UI context or the controller is absent, or when the controller is of
// another type.
WindowsController* Windows() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    GameUIContext* gameUI = contexts ? contexts->gameUI() : nullptr;
    if (!gameUI || !gameUI->hasWindowsController()) return nullptr;
    return dynamic_cast<WindowsController*>(gameUI->windowsController()->value.Get());
}

CollectionsManager* Collections() { return MergeElementChains::GetCollectionsManager(); }

using platform::SetShown;

bool IsDiscovered(const std::string& name, int32_t grade) {
    DiscoveryManager* discovery = DiscoveryManager::SharedInstance();
    // The call also reports whether the reward was taken; that answer is not used here.
    bool taken = false;
    return discovery && discovery->IsDiscovered(name, grade, taken);
}

bool Names(const std::vector<MergeElementInfo>& list, const std::string& name, int32_t grade) {
    return std::any_of(list.begin(), list.end(),
                       [&](const MergeElementInfo& e) { return e.Name == name && e.Layer == grade; });
}

}  // namespace

platform::Event<>& CommonMergeItemInfo::OnWindowClose() { return platform::StaticState<ClassState>::Get().onWindowClose; }

void CommonMergeItemInfo::Show(const MergeElementInfo& info, const std::vector<MergeElementInfo>& saveChainElements) {
    // No information window opens while a level editor link exists.
    if (LevelEditorLink::Instance()) return;
    CollectionsManager* collections = Collections();
    MergeCollectionData* collection = collections ? collections->GetCollection(info.Name) : nullptr;
    if (!collection) {
        // An empty chain would tell the player nothing.
        platform::Debug::LogWarning("No information window for " + info.Name + ": it has no collection");
        return;
    }
    WindowsController* windows = Windows();
    if (!windows) {
        platform::Debug::LogError("No window manager to show the information of " + info.Name);
        return;
    }
    // An open chest window is hidden whichever window the new element needs. An open item window
    // stays and can be refilled below.
    if (windows->IsWindowActive(WindowType::MergeChestInfo)) windows->Hide(WindowType::MergeChestInfo);
    // A collection of one id, or of none, has no chain to show and gets the chest window; two ids
    // or more get the item window.
    const WindowType type = collection->ContentIds.size() <= 1 ? WindowType::MergeChestInfo : WindowType::MergeItemInfo;
    // A window already on screen is filled again in place and not shown a second time.
    if (windows->IsWindowActive(type)) {
        platform::Handle<BaseWindow> open;
        if (windows->GetWindowInstance(type, open))
            if (auto* window = dynamic_cast<CommonMergeItemInfo*>(open.Get())) window->Initialize(info, saveChainElements);
        return;
    }
    // The callback keeps its own copies of both arguments, because it may run after Show has
    // returned and the caller's objects are gone.
    windows->Show(type, WindowsController::ShowCallback([info, saveChainElements](BaseWindow* shown) {
                      if (auto* window = dynamic_cast<CommonMergeItemInfo*>(shown)) window->Initialize(info, saveChainElements);
                  }),
                  WindowSource::Default);
}

// Copies just the references set up on the window. The shown element, the subscriptions and the
// created cells start empty, so two windows never share them. A new reference field belongs both
// here and in OnRemap: left out here the copy lacks it, left out there the copy still points at
// the source's object.
CommonMergeItemInfo::CommonMergeItemInfo(const CommonMergeItemInfo& o)
    : BaseWindow(o),
      itemNameText(o.itemNameText),
      itemPrefab(o.itemPrefab),
      currentItemView(o.currentItemView),
      productionGrid(o.productionGrid),
      productionDescription(o.productionDescription) {}

// May run many times on one open window, so each step replaces what the previous element left. The
// fields are set first because the update methods take no arguments and read them.
void CommonMergeItemInfo::Initialize(const MergeElementInfo& info, const std::vector<MergeElementInfo>& saveChainElements) {
    SaveChainElements = saveChainElements;
    CurrentInfo = info;
    CollectionsManager* collections = Collections();
    Collection = collections ? collections->GetCollection(CurrentInfo.Name) : nullptr;
    _disposable.Clear();
    if (itemNameText)
        itemNameText->SetText(LocalizationHelper::GetStringByToken(std::string(LocalizationHelper::MergePrefix) +
                                                                   "/info_name_" + CurrentInfo.Name));
    UpdateCurrentItem();
    UpdateProductionPanel();
}

// Null, after an error in the log, for a name without a template; UpdateCurrentItem hands that
// null on to the cell.
AMergeContent* CommonMergeItemInfo::CurrentTemplate() const {
    CollectionsManager* collections = Collections();
    AMergeContent* content = nullptr;
    if (!collections || !collections->Contents.TryGetValue(CurrentInfo.Name, content)) {
        platform::Debug::LogError("No merge template named " + CurrentInfo.Name + " for its information window");
        return nullptr;
    }
    return content;
}

// Judged by the item itself, not by the template of its name. Null stands for no item as well as
// for an item that is not a spawner.
ASpawner* CommonMergeItemInfo::CurrentSpawner() const { return dynamic_cast<ASpawner*>(CurrentInfo.Item.Get()); }

void CommonMergeItemInfo::UpdateCurrentItem() {
    if (!currentItemView) return;
    MergeElementInfoItem& view = *currentItemView;
    // Comes first, so that the switches below have the last word over whatever the cell sets up
    // for itself.
    view.UpdateContent(CurrentTemplate(), CurrentInfo.Layer, false, {});
    view.ShowName(CurrentInfo.Name, CurrentInfo.Layer);
    view.ToggleName(false);
    view.ForceIconShow();
    view.ToggleBackground(true);
    view.ToggleNumber(false);
}

platform::Handle<MergeElementInfoItem> CommonMergeItemInfo::CellAt(std::vector<platform::Handle<MergeElementInfoItem>>& cells,
                                                                  size_t index, platform::Transform* parent) {
    // Grows the list up to the index: with 3 cells, index 4 creates cells 3 and 4, while index 1
    // returns an existing cell. The result is empty when there is no template to copy.
    while (cells.size() <= index) {
        if (!itemPrefab) {
            platform::Debug::LogError("The window " + ID + " has no cell template");
            return {};
        }
        // Without a grid the cell is placed under the window itself.
        auto cell = platform::Object::Instantiate(itemPrefab, parent ? parent : transform());
        // A copy takes over the active state of its template, which may be switched off in the
        // scene.
        cell->gameObject()->SetActive(true);
        cells.push_back(cell);
    }
    return cells[index];
}

void CommonMergeItemInfo::ShowProduction(bool isOn) {
    SetShown(productionGrid, isOn);
    SetShown(productionDescription, isOn);
}

void CommonMergeItemInfo::UpdateProductionPanel() {
    ASpawner* spawner = CurrentSpawner();
    SpawnerConfiguration* config = spawner ? spawner->Configuration() : nullptr;
    // An element that is no spawner, or a spawner without a configuration, has no products to
    // list.
    if (!config) {
        ShowProduction(false);
        return;
    }
    ShowProduction(true);
    if (productionDescription) productionDescription->SetText(LocalizationHelper::GetStringByToken(ProductionLocalizeToken));
    // The previous element may have had more products: after 5, a fill with 3 must leave cells 3
    // and 4 hidden.
    for (auto& cell : _products)
        if (cell) cell->gameObject()->SetActive(false);
    CollectionsManager* collections = Collections();
    const bool old = dynamic_cast<AOldSpawner*>(spawner) != nullptr;
    // Counts the filled cells and is also the next index, so skipped products and grades leave no
    // gaps in the grid.
    size_t shown = 0;
    for (const auto& product : config->GetProducts(CurrentInfo.Layer)) {
        AMergeContent* content = nullptr;
        if (!collections || !collections->Contents.TryGetValue(product.Key, content)) {
            platform::Debug::LogWarning("No merge template named " + product.Key + " among the products of " +
                                        CurrentInfo.Name);
            // Just this product is dropped; the remaining ones are still shown.
            continue;
        }
        for (int32_t grade : product.Value) {
            if (grade == 0) continue;
            const bool discovered = IsDiscovered(product.Key, grade);
            // This one product can be pressed before it is discovered, though its picture stays
            // sepia until then. For the others the button follows the discovery.
            const bool active = discovered || product.Key == "ChewingGumInsert";
            auto cell = CellAt(_products, shown, productionGrid ? productionGrid->transform() : nullptr);
            // Without a template the next cells would fail as well, so the filling stops.
            if (!cell) return;
            cell->UpdateContent(content, grade, false, {});
            cell->ToggleSepia(!discovered);
            cell->ForceIconShow();
            cell->ToggleHighLight(false);
            cell->ToggleSeparator(true);
            cell->ToggleNet(old);
            cell->ToggleName(false);
            if (!active) cell->ToggleSepia(true);
            cell->SetActiveButton(active);
            cell->gameObject()->SetActive(true);
            ++shown;
        }
    }
    // When every product was skipped, the grid and its description are hidden again.
    if (shown == 0) ShowProduction(false);
}

void CommonMergeItemInfo::Close() {
    BaseWindow::Close();
    // Raised after the base class has done its part of the closing.
    OnWindowClose().Invoke();
}

void CommonMergeItemInfo::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(itemNameText);
    remap.Remap(itemPrefab);
    remap.Remap(currentItemView);
    remap.Remap(productionGrid);
    remap.Remap(productionDescription);
}

// The base may have hidden the description because no product was shown. For a RewardsSpawner it
// is switched on again afterwards with a text of its own, so the order of the two steps matters.
void MergeChestInfoWindow::UpdateProductionPanel() {
    CommonMergeItemInfo::UpdateProductionPanel();
    if (dynamic_cast<RewardsSpawner*>(CurrentSpawner()) && productionDescription) {
        productionDescription->gameObject()->SetActive(true);
        productionDescription->SetText(LocalizationHelper::GetStringByToken(RewardTokenDescription));
    }
}

// The cells, the tweens, the enabled flag and the event cooldown are left out: a copy starts with
// no badge showing and no timer subscription.
MergeItemInfoWindow::MergeItemInfoWindow(const MergeItemInfoWindow& o)
    : CommonMergeItemInfo(o),
      grid(o.grid),
      gettersGrid(o.gettersGrid),
      gettersRoot(o.gettersRoot),
      rewardImage(o.rewardImage),
      rewardImageRect(o.rewardImageRect),
      getterLocalize(o.getterLocalize),
      punchScale(o.punchScale),
      rewardShowAnimationDuration(o.rewardShowAnimationDuration),
      rewardAnimationDuration(o.rewardAnimationDuration),
      initRewardPosition(o.initRewardPosition),
      finishRewardPosition(o.finishRewardPosition),
      selfChargesInfo(o.selfChargesInfo),
      selfTimeInfo(o.selfTimeInfo),
      eventRoot(o.eventRoot),
      eventTimer(o.eventTimer) {}

void MergeItemInfoWindow::Initialize(const MergeElementInfo& info, const std::vector<MergeElementInfo>& saveChainElements) {
    // The base call already runs this class's UpdateCurrentItem, so the header view has its
    // content before the steps below use it.
    CommonMergeItemInfo::Initialize(info, saveChainElements);
    // The cells are reused, so the old press subscriptions must go before SetCollection adds new
    // ones; otherwise one press would call CollectReward once for each earlier fill.
    _itemsDisposable.Clear();
    SetCollection();
    UpdateGettersPanel();
    // Stays after the base call, which may show the production panel: a running event timer hides
    // that panel again.
    UpdateEventTimer();
}

void MergeItemInfoWindow::UpdateCurrentItem() {
    CommonMergeItemInfo::UpdateCurrentItem();
    if (!currentItemView) return;
    MergeElementInfoItem& view = *currentItemView;
    view.ToggleName(true);
    view.ToggleNumber(true);
    AMergeContent* shown = view.Content();
    view.ToggleSpawnerIndicator(dynamic_cast<SimpleSpawner*>(shown) || dynamic_cast<EventSpawner*>(shown));
    // The label's parent is switched and not the label alone, so whatever sits beside the label
    // disappears with it.
    auto parentOf = [](const platform::Handle<platform::TextLabel>& label) -> platform::GameObject* {
        platform::Transform* parent = label ? label->transform()->parent() : nullptr;
        return parent ? parent->gameObject() : nullptr;
    };
    platform::GameObject* chargesRoot = parentOf(selfChargesInfo);
    platform::GameObject* timeRoot = parentOf(selfTimeInfo);
    // Hidden before the spawner test, so that the early return leaves no figures from the previous
    // element on screen.
    if (chargesRoot) chargesRoot->SetActive(false);
    if (timeRoot) timeRoot->SetActive(false);
    ASpawner* spawner = CurrentSpawner();
    if (!spawner) return;
    int32_t charges = 0, seconds = 0;
    // Chests take their figures from the container data of the grade, other spawners from the
    // spawn data of their configuration. Where either is missing both figures stay 0, which hides
    // the two rows at the end.
    if (auto* chest = dynamic_cast<AChestSpawner*>(spawner)) {
        ChestConfiguration* config = chest->ChestConfig();
        const ContainerData* data = config ? config->GetContainerData(CurrentInfo.Layer) : nullptr;
        if (data) {
            charges = data->DropsCount;
            seconds = data->SecondsToOpen;
        }
    } else if (SpawnerConfiguration* config = spawner->Configuration()) {
        if (const SpawnData* data = config->GetData(CurrentInfo.Layer)) {
            charges = data->StartDropsCount;
            seconds = data->RefreshSeconds;
        }
    }
    if (selfChargesInfo) selfChargesInfo->SetText(std::to_string(charges));
    // The division by 60.0 keeps fractions: 90 seconds become 1.5 minutes, where whole numbers
    // would give 1.
    if (selfTimeInfo)
        selfTimeInfo->SetText(platform::Format("{0}", seconds / 60.0) + " " +
                              LocalizationHelper::GetStringByToken("gui/TimerMinute"));
    if (chargesRoot) chargesRoot->SetActive(charges > 0);
    if (timeRoot) timeRoot->SetActive(seconds > 0);
}

void MergeItemInfoWindow::SetCollection() {
    for (auto& cell : _items)
        if (cell) cell->gameObject()->SetActive(false);
    // With no collection the cells have just been hidden, and the chain stays empty.
    if (!Collection) return;
    const size_t count = Collection->ContentIds.size();
    const int32_t perRow = grid ? grid->constraintCount : 0;
    for (size_t i = 0; i < count; ++i) {
        // Numbers start at 1, for the label as well as for CollectReward, which subtracts the 1
        // again to find the cell.
        const int32_t number = static_cast<int32_t>(i) + 1;
        int32_t grade = 0;
        const std::string name = CollectionsManager::ParseId(Collection->ContentIds[i], grade);
        auto cell = CellAt(_items, i, grid ? grid->transform() : nullptr);
        if (!cell) return;
        cell->gameObject()->SetActive(true);
        // The header view shows the place of the current element in its chain, so both name and
        // grade must match.
        if (name == CurrentInfo.Name && grade == CurrentInfo.Layer && currentItemView) currentItemView->SetNumber(number);
        RefreshCollectionItem(*cell, name, grade);
        cell->SetNumber(number);
        // The argument is true at the end of a row and for the last cell. With 7 ids and 4 in a
        // row that means numbers 4 and 7; without a grid perRow is 0 and only the last cell
        // counts.
        cell->ToggleSeparator(!(static_cast<size_t>(number) < count && (perRow <= 0 || number % perRow != 0)));
        platform::Handle<MergeItemInfoWindow> self(this);
        // Held by _itemsDisposable, so the next Initialize can drop it. The handle lets a late
        // press find out that the window is gone.
        _itemsDisposable.Add(cell->CollectPressObservable().Subscribe([self, number](const platform::Unit&) {
            if (self) self->CollectReward(number);
        }));
    }
}

// Decides the whole look of a chain cell from the discovery records, the current orders and the
// caller's list. It holds no state of its own, so CollectReward can call it again once the records
// have changed.
void MergeItemInfoWindow::RefreshCollectionItem(MergeElementInfoItem& cell, const std::string& name, int32_t grade) {
    CollectionsManager* collections = Collections();
    AMergeContent* content = nullptr;
    // A missing template leaves the content null, and the cell is updated with that.
    if (collections) collections->Contents.TryGetValue(name, content);
    DiscoveryManager* discovery = DiscoveryManager::SharedInstance();
    bool taken = false;
    const bool discovered = discovery && discovery->IsDiscovered(name, grade, taken);
    const bool locked = discovery && discovery->IsLocked(name, grade);
    bool wantedByOrder = false;
    if (orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance())
        for (const orders::ItemData& item : assistant->GetAllActualItemsForOrders())
            if (item.Name == name && item.Layer == grade) wantedByOrder = true;
    const bool wantedByCaller = Names(SaveChainElements, name, grade);

    cell.UpdateContent(content, grade, true, SaveChainElements);
    // An element that is wanted but neither discovered nor locked is revealed as a sepia picture
    // with a working button, so the player can look up what an order asks for. Discovered and
    // locked ones keep the look UpdateContent gave them.
    if ((wantedByOrder || wantedByCaller) && !discovered && !locked) {
        cell.ForceIconShow();
        cell.ToggleSepia(true);
        cell.SetActiveButton(true);
        cell.ToggleSpawnerIndicator(dynamic_cast<SimpleSpawner*>(content) != nullptr);
    }
    cell.ToggleNumber(true);
    cell.ToggleName(false);
    cell.ToggleBackground(discovered || locked || wantedByOrder || wantedByCaller);
    cell.ToggleHighLight(name == CurrentInfo.Name && grade == CurrentInfo.Layer);
    cell.EnableButtonAnimationComplete(false);
}

void MergeItemInfoWindow::CollectReward(int32_t number) {
    // The number must fit both lists: the chain may have fewer ids than there are reused cells,
    // and cells may be missing where no template existed. Number 3 then reads index 2 in both.
    if (!Collection || number < 1 || static_cast<size_t>(number) > Collection->ContentIds.size() ||
        static_cast<size_t>(number) > _items.size())
        return;
    int32_t grade = 0;
    const std::string name = CollectionsManager::ParseId(Collection->ContentIds[number - 1], grade);
    MergeElementInfoItem* cell = _items[number - 1].Get();
    if (!cell) return;
    DiscoveryManager* discovery = DiscoveryManager::SharedInstance();
    bool taken = false;
    if (discovery && discovery->IsDiscovered(name, grade, taken) && taken) {
        // A reward is paid once, however often the press arrives.
        platform::Debug::LogWarning("The discovery reward of " + name + std::to_string(grade) + " is taken already");
        return;
    }
    // The badge starts to appear before the resource is added, since the resource's callback
    // punches it.
    ShowReward();
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance()) {
        // Without an icon the flight starts from the empty target.
        ResourceCollectTarget from = ResourceCollectTarget::Empty();
        if (cell->_icon) from = ResourceCollectTargetExtensions::GetResourceCollectTargetData(*cell->_icon->transform());
        platform::Handle<MergeItemInfoWindow> self(this);
        PlayerDataEntity* entity = ContextsResources::AddAnimatedResource(
            *contexts, Resource(ResourceType::MergeElement, std::string(RewardResource), 1),
            ResourceInfoChange(ResourceInfoCategory::Rewards, "DiscoveryManager"), from, [self] {
                if (self) self->PunchReward();
            });
        if (entity) {
            // Leads the collected resource to the badge; without a badge rectangle the finish
            // target stays empty.
            ResourceCollectTarget to = ResourceCollectTarget::Empty();
            if (rewardImageRect) to = ResourceCollectTargetExtensions::GetResourceCollectTargetData(*rewardImageRect);
            entity->AddCollectResourceFinishTarget(to);
            entity->set_isCollectResourceAnimationChangeSize(false);
        }
    }
    if (discovery) {
        // After these two calls the records count the reward as taken, which is what the check at
        // the top looks for on a repeated press.
        discovery->Discover(name, grade, false);
        discovery->TakeReward(name, grade);
    }
    // Drawn again only now, because an earlier refresh would read the old records.
    RefreshCollectionItem(*cell, name, grade);
    SharedAudioCalls::PlayAudioClip(TAudio::goal_done);
}

void MergeItemInfoWindow::ShowReward() {
    // For example, with a show phase of 0.5 and a hold of 2 seconds, a second reward at 1.8 jumps
    // back to 0.5, and the badge stays for another 2 seconds.
    if (_isEnabled) {
        // Past the show phase the hold starts again; still showing, nothing changes.
        if (_tween && _tween->IsActive() && _tween->Elapsed() > rewardShowAnimationDuration)
            _tween->Goto(rewardShowAnimationDuration, true);
        return;
    }
    // With the flag down, a tween still active is the hide; it is finished first so that it does
    // not work against the new show.
    if (_tween && _tween->IsActive()) _tween->Complete();
    _isEnabled = true;
    auto sequence = platform::Tweens::NewSequence();
    if (rewardImageRect) {
        sequence->Join(platform::DOScale(*rewardImageRect, 1.0f, rewardShowAnimationDuration));
        sequence->Join(platform::DOAnchorPosY(*rewardImageRect, finishRewardPosition, rewardShowAnimationDuration));
    }
    if (rewardImage) sequence->Join(platform::DOFade(*rewardImage, 1.0f, rewardShowAnimationDuration));
    // Keeps the length of the show phase without any image, so that the elapsed time compared
    // above still marks the start of the hold.
    if (!rewardImageRect && !rewardImage) sequence->AppendInterval(rewardShowAnimationDuration);
    sequence->AppendInterval(rewardAnimationDuration);
    platform::Handle<MergeItemInfoWindow> self(this);
    sequence->AppendCallback([self] {
        if (!self) return;
        // The sequence ends here; hiding must not complete it again.
        self->_tween = nullptr;
        self->HideReward();
    });
    _tween = sequence;
}

void MergeItemInfoWindow::HideReward() {
    if (!_isEnabled) return;
    // Lowered before Complete: if completing a show sequence runs its callback, the nested
    // HideReward returns at once and no second hide is started.
    _isEnabled = false;
    if (_tween && _tween->IsActive()) _tween->Complete();
    auto sequence = platform::Tweens::NewSequence();
    if (rewardImageRect) {
        sequence->Join(platform::DOScale(*rewardImageRect, 0.0f, rewardShowAnimationDuration));
        sequence->Join(platform::DOAnchorPosY(*rewardImageRect, initRewardPosition, rewardShowAnimationDuration));
    }
    if (rewardImage) sequence->Join(platform::DOFade(*rewardImage, 0.0f, rewardShowAnimationDuration));
    _tween = sequence;
}

void MergeItemInfoWindow::PunchReward() {
    if (!rewardImageRect) return;
    // A punch springs back to the scale it started from, so a new one begun in the middle of the
    // old would leave the badge at the wrong size.
    if (_punchTween && _punchTween->IsActive()) _punchTween->Complete();
    _punchTween = platform::DOPunchScale(*rewardImageRect, punchScale, rewardShowAnimationDuration / 2.0f, 2, 1.0f);
}

// Lists the spawners that the current element can come from, each at the highest grade the player
// has seen. The panel is hidden when there is no collection or no such spawner.
void MergeItemInfoWindow::UpdateGettersPanel() {
    CollectionsManager* collections = Collections();
    if (!collections || !Collection) {
        SetShown(gettersRoot, false);
        return;
    }
    const std::vector<ASpawner*> candidates = MergeElementInfoPanel::GettersOf(*collections, *Collection, CurrentInfo.Name);
    SetShown(gettersRoot, !candidates.empty());
    if (candidates.empty()) return;

    for (auto& cell : _getters)
        if (cell) cell->gameObject()->SetActive(false);
    DiscoveryManager* discovery = DiscoveryManager::SharedInstance();
    bool allChests = true;
    size_t shown = 0;
    for (ASpawner* candidate : candidates) {
        const bool chest = dynamic_cast<AChestSpawner*>(candidate) != nullptr;
        // Counted before the grade test, so a spawner that gets no cell still influences the
        // caption. One that is not a chest is enough for the common text.
        allChests = allChests && chest;
        const int32_t grades = candidate->GetLayerCount();
        if (grades < 1) continue;
        const std::string& name = candidate->name();
        // Known once grade 1 or, for a chain of two grades or more, grade 2 has been seen.
        const bool known = IsDiscovered(name, 1) || (grades >= 2 && IsDiscovered(name, 2));
        int32_t grade = 1;
        std::vector<MergeElementInfo> context;
        if (known) {
            // Never below 1, even if the records name no discovered grade.
            grade = std::max(1, discovery ? discovery->GetMaxDiscoveredLayer(name) : 1);
        } else {
            // A spawner not yet known appears at grade 1 and is passed as its own list of wanted
            // elements, in the argument that carries SaveChainElements for chain cells.
            MergeElementInfo wanted;
            wanted.Item = platform::Handle<AObject>(candidate);
            wanted.Name = name;
            wanted.Layer = 1;
            context.push_back(wanted);
        }
        auto cell = CellAt(_getters, shown, gettersGrid ? gettersGrid->transform() : nullptr);
        if (!cell) return;
        cell->UpdateContent(candidate, grade, false, context);
        cell->ForceIconShow();
        if (!known) cell->ToggleSepia(true);
        cell->ToggleSeparator(true);
        cell->ToggleNumber(false);
        cell->ToggleHighLight(false);
        cell->ToggleName(false);
        // Only a chest that is still unknown gets a dead button; other spawners can be pressed
        // even when undiscovered.
        cell->SetActiveButton(!(chest && !known));
        cell->ToggleSpawnerIndicator(dynamic_cast<SimpleSpawner*>(candidate) != nullptr);
        cell->gameObject()->SetActive(true);
        ++shown;
    }
    if (getterLocalize) getterLocalize->SetTerm(std::string(allChests ? KeyChestGetter : KeyCommonGetter));
}

void MergeItemInfoWindow::UpdateEventTimer() {
    // Releases the cooldown of the previous element, so that the label never follows two at once.
    StopEventTimer();
    AMergeContent* shown = currentItemView ? currentItemView->Content() : nullptr;
    // Judged by the template in the header view, so UpdateCurrentItem must have run before.
    const bool event = dynamic_cast<EventSpawner*>(shown) || dynamic_cast<EventElement*>(shown);
    if (eventRoot) eventRoot->SetActive(event);
    if (!event) return;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    PlayerDataEntity* timer = data ? data->GetTimer(CooldownTypes::OneTimeSpawnerCurrent) : nullptr;
    platform::Ref<Cooldown> cooldown = timer && timer->hasCooldown() ? timer->cooldown()->value : nullptr;
    if (!cooldown || cooldown->IsComplete()) return;
    // Reached only with a cooldown that is still running; in the other cases the production panel
    // stays as the base left it.
    ShowProduction(false);
    // Kept so that StopEventTimer unsubscribes from this very object, even if the player data
    // holds another one by then.
    _eventCooldown = cooldown;
    _eventCooldown->OnTimerUpdate += platform::Bind(this, &MergeItemInfoWindow::WriteEventTimer);
    // Written at once, so the label does not show an old text until the first update.
    WriteEventTimer(*_eventCooldown);
}

void MergeItemInfoWindow::WriteEventTimer(Cooldown& cooldown) {
    if (eventTimer) eventTimer->SetText(LocalizationHelper::GetStringByToken("gui/EventEnd") + " " + cooldown.ToString());
}

void MergeItemInfoWindow::StopEventTimer() {
    // Unsubscribes before the reference is dropped. Without a cooldown nothing happens, so
    // repeated calls do no harm.
    if (_eventCooldown) _eventCooldown->OnTimerUpdate -= platform::Bind(this, &MergeItemInfoWindow::WriteEventTimer);
    _eventCooldown = nullptr;
}

void MergeItemInfoWindow::OnDisableAction() {
    CommonMergeItemInfo::OnDisableAction();
    // The cooldown belongs to the player data and may run on after the window closes, so the
    // subscription must not outlast the display.
    StopEventTimer();
    if (_isEnabled && _tween && _tween->IsActive()) {
        // With the badge on hold, this call ends the show sequence, whose callback stores the hide
        // as the new _tween; that is why the member is tested again below.
        _tween->Complete();
        // Completing the hold starts the hide: the badge ends hidden too.
        if (_tween && _tween->IsActive()) _tween->Complete();
    }
}

// Redirects the references listed in the copy constructor to the copy's own objects. The
// durations, positions and punch scale are plain values and need no entry.
void MergeItemInfoWindow::OnRemap(platform::ObjectRemap& remap) {
    CommonMergeItemInfo::OnRemap(remap);
    remap.Remap(grid);
    remap.Remap(gettersGrid);
    remap.Remap(gettersRoot);
    remap.Remap(rewardImage);
    remap.Remap(rewardImageRect);
    remap.Remap(getterLocalize);
    remap.Remap(selfChargesInfo);
    remap.Remap(selfTimeInfo);
    remap.Remap(eventRoot);
    remap.Remap(eventTimer);
}

}  // namespace game
