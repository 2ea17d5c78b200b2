// What the info panel's buttons do.

#include <string>

#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/slots/SlotView.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/PluginsContext.h"
#include "core/localization/LocalizationHelper.h"
#include "core/network/IAdsController.h"
#include "core/resources/ContextsResources.h"
#include "ui/shop/ShopWindowController.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeContentMover.h"
#include "merge/rule/MergeDragRule.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/info/InfoPanel.h"
#include "merge_ui/chain/CommonMergeItemInfo.h"
#include "merge_ui/info/InfoPanelParts.h"
#include "merge_ui/info/InfoPanelState.h"
#include "merge_ui/info/SellConfirm.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

// One combined value, so that a sale, a restore or a gem click asks for a single save of both
// kinds of data.
constexpr DataTypes ResourcesAndMerge = static_cast<DataTypes>(272);

RunTime* Board() { return RunTime::SharedInstance().Get(); }

// Null when there is no board, no current session or no rule on it, so callers test the result
// before use.
MergeDragRule* Rule() {
    RunTime* board = Board();
    SessionInfo* session = board ? board->Current() : nullptr;
    return session ? session->MergeRule.Get() : nullptr;
}

// Does nothing when the contexts or the player data are not there; the caller is not told.
void RequestSave(DataTypes types) {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (contexts && contexts->playerData()) contexts->playerData()->Save(types);
}

// Walks contexts, plugins and ads in turn and gives null as soon as one is absent, which
// WatchButtonClickedHandler treats as "no ad can be shown".
IAdsController* Ads() {
    Contexts* contexts = Contexts::sharedInstance().get();
    PluginsContext* plugins = contexts ? contexts->plugins() : nullptr;
    return plugins && plugins->hasAds() ? plugins->ads()->Controller.get() : nullptr;
}

// Joins without a separator: "box" and 3 give "box3". The gem handlers use it to label what the
// gems were spent on.
std::string NameWithGrade(const std::string& name, int32_t grade) { return name + std::to_string(grade); }

}  // namespace

void InfoPanel::InfoButtonClickedHandler() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    CommonMergeItemInfo::Show(_mergeElementInfo, {});
}

// ---- sale ----

void InfoPanel::SellButtonClickedHandler() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    MergeDragRule* rule = Rule();
    // A click during a drag only ends the drag. Nothing is sold, and the player has to press the
    // button again.
    if (rule && rule->DraggingItem()) {
        rule->BreakInteractions();
        return;
    }
    AMergeContent* content = CurrentElement();
    // Content already on its way out is refused, so a second quick click cannot sell the same item
    // twice.
    if (!content || content->IsDestroying()) return;
    CollectionsManager* collections = rule ? rule->GetCollectionsManager() : nullptr;
    // The question is asked only for an item that can merge into a spawner. Without a rule or a
    // collections manager this is false and the sale goes ahead unasked.
    const bool chainToSpawner = collections && collections->CanMergeIntoSpawner(content);
    // The list is keyed by name without the grade: once "box" of grade 1 has been sold, "box" of
    // grade 4 is sold without a question too.
    if (!chainToSpawner || _sellConfirmList.Contains(content->name())) {
        SellItem(content);
        return;
    }
    // The answer may come after the selection changed: it sells only the content it was asked
    // about, while that still stands where it stood.
    const std::string localized = GetElementName(content->name(), content->Layer(), false);
    Slot* slot = content->LastSlot();
    if (!slot) return;
    // Panel and item are held through handles because both may be gone by the time the answer
    // comes. The coordinate is copied, as it must stay the one the question was asked for. The
    // same callback serves the editor dialog and the game window.
    auto answer = [panel = platform::Handle<InfoPanel>(this), item = platform::Handle<AMergeContent>(content),
                   coord = slot->Coord()](bool yes) {
        if (!yes || !panel) return;
        if (!panel->StillStands(item.Get(), coord)) {
            platform::Debug::LogWarning("The sale was confirmed for an item that has left its slot; nothing is sold.");
            return;
        }
        panel->SellItem(item.Get());
    };
    if (LevelEditorLink::Instance()) {
        LevelEditorLink::AskDialog(LocalizationHelper::GetStringByToken("merge/sell_dialog", "name", localized), answer);
        return;
    }
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasWindowsController()) {
        platform::Debug::LogError("The sale cannot be confirmed: no window manager is in place.");
        return;
    }
    // This price is only for display in the window. SellItem reads the price again when the sale
    // is really made.
    const int32_t price = content->Price();
    ContextsFlags::Windows(*contexts)->Show(
        WindowType::SellConfirmWindow,
        [price, localized, answer](IWindow* window) {
            // A window that does not implement the confirm interface is left uninitialised, so the
            // answer is never called and nothing is sold.
            if (auto* confirm = dynamic_cast<ISellConfirmWindow*>(window)) confirm->Initialize(price, localized, answer);
        },
        WindowSource::Default);
}

// Carries out the sale without asking: it saves a snapshot for RestoreElement, switches the panel
// to its restore state, removes the content and then pays. Content with no slot, or one that
// cannot be parsed, stays unsold.
void InfoPanel::SellItem(AMergeContent* content) {
    Slot* slot = content ? content->LastSlot() : nullptr;
    if (!slot) return;
    // The snapshot must be taken while the content is still whole, before Hit removes it. It
    // replaces the previous one, so only the latest sale can be taken back.
    _removedContent = content->Parse();
    if (!_removedContent) return;
    // The slot's coordinate is written into the snapshot because RestoreElement finds the slot
    // again from it alone.
    _removedContent->Item("coord")->set_Coord(slot->Coord());
    // Price and name are copied before Hit, since the payment, the confirm list and the sound
    // below need them after the content has been hit.
    const int32_t price = content->Price();
    const std::string name = content->name();
    // Hiding comes first, then the restore button is shown alone; the other way round it could be
    // hidden again with the rest.
    HideActionButtons();
    AnimateSize(defaultItemInfoSize);
    lastPanelSize = defaultItemInfoSize;
    info_panel::ShowButton(_singleRestoreButton, true);
    content->Hit(HitReason::Selling, true, true);
    Contexts* contexts = Contexts::sharedInstance().get();
    // An item worth 0 is still removed and can still be restored, but no coins are added and a
    // different sound plays.
    if (price > 0 && contexts) {
        ResourceCollectTarget from = _singleCoinsTransform
                                         ? ResourceCollectTargetExtensions::GetResourceCollectTargetData(*_singleCoinsTransform)
                                         : ResourceCollectTarget::Empty();
        ContextsResources::AddAnimatedResource(*contexts, Resource(ResourceType::Coin, price),
                                               ResourceInfoChange::Create(ResourceInfoCategory::Sell, name), from, {});
    }
    // Added on each sale, not just confirmed ones, so later sales of this name skip the question.
    _sellConfirmList.Add(name);
    SharedAudioCalls::PlayAudioClip(price > 0 ? TAudio::chain : TAudio::portal_out);
    // Only the mark goes: unselecting would announce an empty selection and end the restore.
    if (slot->View) slot->View->ClearSelection();
    RequestSave(ResourcesAndMerge);
}

// Takes back the last sale in two stages. First come the checks on slot, coins and room, which can
// refuse and leave both board and snapshot as they were. Then come the changes: clear the slot,
// recreate the item, charge the coins. A new check that can fail belongs in the first stage.
void InfoPanel::RestoreElement() {
    if (!_removedContent) {
        platform::Debug::LogError("Content to restore is empty!");
        return;
    }
    RunTime* board = Board();
    platform::Handle<FieldAssistant> field = board ? board->FieldAssistant : nullptr;
    SlotContent& saved = *_removedContent;
    const platform::Vector2Int coord = saved.Item("coord")->Coord();
    Slot* slot = board && board->SlotManager ? board->SlotManager->GetSlot(coord) : nullptr;
    if (!field || !slot) {
        platform::Debug::LogError("The sold item cannot be restored: its slot is gone.");
        return;
    }
    ContentPool* pool = board->Content.Get();
    auto* prefab = pool ? dynamic_cast<AMergeContent*>(pool->GetPrefab(saved.name)) : nullptr;
    int32_t grade = 0;
    try {
        grade = saved.Item(SlotContent::LayerKey)->Int();
    } catch (const platform::Exception&) {
        // A snapshot without a readable layer counts as grade 0 instead of stopping the restore.
        grade = 0;
    }
    int32_t price = 0;
    if (prefab) {
        // The sold object is gone, so its price is worked out on the pool's prefab. The prefab is
        // shared, so its own layer is put back at once; left changed, it would affect whoever uses
        // the prefab next. Without a prefab the price stays 0 and the restore costs nothing.
        const int32_t keep = prefab->Layer();
        prefab->set_Layer(grade);
        price = prefab->Price();
        prefab->set_Layer(keep);
    }
    // The sale is taken back only while the coins cover it.
    if (price > 0 && ContextsResources::Coins() < price) {
        platform::Debug::LogWarning("The sale of " + saved.name + " cannot be taken back: too few coins.");
        return;
    }
    // Another merge item may have taken the slot since the sale. It is moved to the nearest empty
    // slot or, failing that, put into the queue of the first live RewardsSpawner found.
    auto* blocker = dynamic_cast<AMergeContent*>(slot->Block());
    Slot* freeSlot = nullptr;
    RewardsSpawner* rewards = nullptr;
    if (blocker) {
        const platform::Vector3 at = blocker->transform()->position();
        freeSlot = field->FindNearestSlot({at.x, at.y}, MergeDragRule::EmptySlotCondition);
        if (!freeSlot && board->SlotManager)
            for (Slot* candidate : board->SlotManager->GetAll())
                if (auto* found = dynamic_cast<RewardsSpawner*>(candidate->Block()); found && !found->IsDestroying()) {
                    rewards = found;
                    break;
                }
        if (!freeSlot && !rewards) {
            // Nothing can make room: the restore is refused and the board stays as it is.
            platform::Debug::LogError("Failed to add reward to queue! RewardsSpawner not found.");
            return;
        }
    }
    // This reference keeps the snapshot alive for the rest of the method while the member is
    // cleared, which also makes a second click end at the first check.
    platform::Ref<SlotContent> restored = _removedContent;
    _removedContent = nullptr;
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    // The blocker has to leave before CreateSlotContent fills the slot.
    if (blocker) {
        if (freeSlot) {
            MergeDragRule* rule = Rule();
            blocker->Mover()->MoveInto(freeSlot, rule ? rule->AlignSpeed() : 1.0f, nullptr, nullptr, -1, nullptr);
        } else {
            // Name and layer are queued before the blocker is destroyed; they are what the queue
            // receives of it.
            rewards->AddToQueue(blocker->name(), blocker->Layer(), true);
            blocker->DestroyImmediately(HitReason::Unknown);
        }
    }
    ASlotContent* created = field->CreateSlotContent(slot, *restored, true);
    if (auto* item = dynamic_cast<AMergeContent*>(created)) item->Initialize();
    // The old selection is dropped first, so that UpdateInfoFor describes the recreated item
    // afresh.
    _current = nullptr;
    UpdateInfoFor(slot);
    Contexts* contexts = Contexts::sharedInstance().get();
    // Coins are taken only after the item is back on the board, and the amount is the one checked
    // against the balance above.
    if (price > 0 && contexts)
        ContextsResources::AddCoins(*contexts, -price,
                                    ResourceInfoChange::Create(ResourceInfoCategory::Merge, "restore_" + restored->name));
    Project::DataChanged().Invoke(nullptr);
    RequestSave(ResourcesAndMerge);
    SharedAudioCalls::PlayAudioClip(TAudio::casset_spin);
    if (MergeDragRule* rule = Rule()) {
        rule->RestoreFrameEffect();
        rule->RegisterSuccessAction(UserAction::Restore);
    }
}

// ---- gems and burst ----

void InfoPanel::GemsButtonClickedHandler() {
    auto* spawner = dynamic_cast<ASpawner*>(CurrentElement());
    Contexts* contexts = Contexts::sharedInstance().get();
    if (spawner && contexts) {
        const int32_t price = SpeedUpPriceOf(spawner);
        const std::string id = NameWithGrade(spawner->name(), spawner->Layer());
        // Too few gems never speeds anything up. In the editor the price is added instead: with 3
        // gems and a price of 10 the balance becomes 13, and the next click pays 10 and leaves 3.
        // In the game the shop window opens.
        if (ContextsResources::Gems() < price) {
            if (LevelEditorLink::Instance())
                ContextsResources::AddGems(*contexts, price,
                                           ResourceInfoChange::Create(ResourceInfoCategory::Merge, spawner->name()));
            else
                ShopWindowController::OpenNoGemsWindow(price);
        } else if (price > 0) {
            const char* place = dynamic_cast<AChestSpawner*>(spawner) ? "SpeedUpChest" : "SpeedUpSpawner";
            ContextsResources::AddGems(*contexts, -price,
                                       ResourceInfoChange::Create(ResourceInfoCategory::Merge, std::string(place) + "_" + id));
            SharedAudioCalls::PlayAudioClip(TAudio::goal_done);
            spawner->SpeedUp(false);
        }
    }
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    RefreshForLastSlot(spawner);
    RequestSave(ResourcesAndMerge);
}

void InfoPanel::BurstButtonClickedHandler() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    auto* bubble = dynamic_cast<ABubble*>(CurrentElement());
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!bubble || !contexts) return;
    // The price is read once, so the amount checked is also the amount taken.
    const int32_t price = bubble->GetBurstPrice();
    if (ContextsResources::Gems() < price) {
        if (LevelEditorLink::Instance())
            ContextsResources::AddGems(*contexts, price,
                                       ResourceInfoChange::Create(ResourceInfoCategory::Merge, bubble->name()));
        else
            ShopWindowController::OpenNoGemsWindow(price);
        return;
    }
    // Payment and its label come before Burst, while the bubble's name and layer can still be
    // read.
    ContextsResources::AddGems(
        *contexts, -price,
        ResourceInfoChange::Create(ResourceInfoCategory::Merge,
                                   "BurstMerge_" + NameWithGrade(bubble->name(), bubble->Layer())));
    SharedAudioCalls::PlayAudioClip(TAudio::goal_done);
    bubble->Burst();
    ResetPanel();
}

// ---- ads ----

void InfoPanel::WatchButtonClickedHandler() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    AMergeContent* content = CurrentElement();
    Slot* slot = content ? content->LastSlot() : nullptr;
    if (!slot) return;
    const platform::Vector2Int coord = slot->Coord();
    // The editor skips the ad and grants the reward at once, through the same check as a real ad.
    if (LevelEditorLink::Instance()) {
        GiveWatchReward(content, coord);
        return;
    }
    IAdsController* ads = Ads();
    if (!ads) {
        platform::Debug::LogWarning("No rewarded ads controller: the ad cannot be shown.");
        return;
    }
    // A bubble is tested before a spawner, in the same order as in GiveWatchReward, so the
    // placement matches the reward.
    const GamePlacement placement = dynamic_cast<ABubble*>(content)     ? GamePlacement::BurstBubble
                                    : dynamic_cast<ASpawner*>(content) ? GamePlacement::SpeedUpSpawner
                                                                       : GamePlacement::Merge;
    // The reward goes to the content the ad was shown for, while it still stands where it stood.
    // The handler goes first: a refused show drops the handlers present.
    ads->RewardedAdFinishedCompletely += [panel = platform::Handle<InfoPanel>(this),
                                          item = platform::Handle<AMergeContent>(content),
                                          coord](const AdReceivedRewardEvent&) {
        if (panel) panel->GiveWatchReward(item.Get(), coord);
    };
    ads->ShowRewardedAd(placement);
}

// Called when an ad has finished, or directly in the editor. A bubble bursts without a gem charge
// and a spawner is restored; other content gets nothing.
void InfoPanel::GiveWatchReward(AMergeContent* content, platform::Vector2Int coord) {
    if (!StillStands(content, coord)) {
        platform::Debug::LogWarning("The ad's reward was for an item that has left its slot; nothing is given.");
        return;
    }
    if (auto* bubble = dynamic_cast<ABubble*>(content)) {
        bubble->Burst();
        // The selection can change while an ad plays, so the panel is reset only if it still
        // describes this bubble.
        if (content == CurrentElement()) ResetPanel();
        return;
    }
    if (auto* spawner = dynamic_cast<ASpawner*>(content)) {
        spawner->RestoreForAds();
        RefreshForLastSlot(spawner);
    }
}

// ---- the free speed-up overlay ----

void InfoPanel::ShowSpawnerSpeedupForFreeTutorial(ASpawner* spawner, std::function<void()> onComplete) {
    // With a null spawner the overlay is not opened and onComplete is dropped without being
    // called.
    if (!spawner) return;
    _speedupForFreeTutorialCompleteCallback = std::move(onComplete);
    // The panel is filled for the spawner first and the paid and ad buttons are hidden afterwards,
    // as the update chooses the buttons itself and could show them again.
    UpdateInfoFor(spawner->LastSlot());
    info_panel::ShowButton(_singleGemsButton, false);
    info_panel::ShowButton(_singleWatchPartialSpeedupButton, false);
    if (_speedUpTutorial) _speedUpTutorial->SetActive(true);
    std::string text;
    if (dynamic_cast<AChestSpawner*>(spawner)) {
        text = LocalizationHelper::GetStringByToken("tutorial_merge/first_chest_speedup");
    } else {
        // The text names how many drops the speed-up restores; without grade data it shows 0.
        const SpawnData* data = spawner->ActualGradeData();
        text = LocalizationHelper::GetStringByToken("tutorial_merge/info_button_spawner_partialspeedup", "amount",
                                                    std::to_string(data ? data->RestoreDropsCountForSpeedup : 0));
    }
    info_panel::SetLabel(_speedupTutorialLabel, text);
}

void InfoPanel::SpeedUpTutorialButtonClickedHandler() {
    // No gems are charged on this path. The tutorial completes even if the current element is no
    // longer a spawner, so whoever waits for the callback is not left hanging.
    if (auto* spawner = dynamic_cast<ASpawner*>(CurrentElement())) spawner->SpeedUp(true);
    CompleteSpeedUpTutorial();
}

void InfoPanel::CompleteSpeedUpTutorial() {
    if (_speedUpTutorial) _speedUpTutorial->SetActive(false);
    RefreshForLastSlot(CurrentElement());
    // The callback is moved to a local and the member emptied before the call. It therefore runs
    // at most once, and it may itself start another tutorial without its new callback being wiped.
    // The explicit null is needed because a moved-from std::function has an unspecified state.
    std::function<void()> callback = std::move(_speedupForFreeTutorialCompleteCallback);
    _speedupForFreeTutorialCompleteCallback = nullptr;
    if (callback) callback();
}

}  // namespace game
