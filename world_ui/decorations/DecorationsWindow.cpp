/*
 * Fills a row of views from one object's states, unlock slots and price table, then handles
 * preview, purchase, finish and cancel for it. SetData must come first, since it stores the object
 * id, selected state, prices and unlock record that the later calls read. A tap writes the preview
 * state to the object's entity, a purchase goes through the shared purchase routine, and finish or
 * cancel leaves a signal on the entity. The entity is looked up by id each time it is needed and
 * not kept between calls.
 */
#include "world_ui/decorations/DecorationsWindow.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/StatisticAction.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/hud/HUD.h"
#include "ui/hud/TopPanelCommon.h"
#include "world/CustomizableState.h"
#include "world/buildings/Customizable.h"
#include "world/buildings/DecorationSaver.h"
#include "world/objects/WorldHelper.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/decorations/DecorationPurchase.h"
#include "world_ui/decorations/DecorationView.h"
#include "services/analytics/InteriorActionAnalyticData.h"
#include "world_ui/notebook/GameLoopWindow.h"
#include "world_ui/tasks/DecorationTaskView.h"
#include "world_ui/tasks/TaskWindow.h"

namespace game {

namespace {

constexpr const char* BuyAction = "buy";
constexpr const char* TutorialPlace = "tutorial";
constexpr const char* DefaultTitle = "default";

// Gives null for a missing entity, for one without the component, and for a target that is not a
// Customizable, so callers need a single check.
Customizable* TargetOf(WorldEntity* entity) {
    if (!entity || !entity->hasCustomizable()) return nullptr;
    return dynamic_cast<Customizable*>(entity->customizable()->target.Get());
}

// The currency comes from table data and may hold a number outside the enum; such a price is
// refused in PriceOf.
bool KnownCurrency(ResourceType type) {
    return platform::EnumInfo<ResourceType>::IsDefined(type);
}

void PlayResourceTab(ResourceType type, const char* animation) {
    platform::Handle<HUD> hud = HUD::Instance();
    if (hud && hud->TopPanel) hud->TopPanel->ResourceTabPlay(type, animation);
}

}  // namespace

DecorationsWindow::DecorationsWindow(const DecorationsWindow& o)
    : BaseWindow(o),
      elements(o.elements),
      root(o.root),
      closeButton(o.closeButton),
      finishButton(o.finishButton),
      cancelButton(o.cancelButton),
      levelForSouls(o.levelForSouls) {}

void DecorationsWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    const platform::Handle<DecorationsWindow> self(this);
    for (const platform::Handle<DecorationView>& view : elements) {
        if (!view) continue;
        // The number passed in is the view's own viewIndex, while the window finds views by their
        // position in elements, so the two must agree for each view.
        view->OnClickAction = [self](int32_t state) {
            if (DecorationsWindow* window = self.Get()) window->SetState(state);
        };
        view->OnBuyClickAction = [self](int32_t state) {
            if (DecorationsWindow* window = self.Get()) window->BuyNewState(state);
        };
    }
    if (finishButton)
        finishButton->onClick.AddListener([self] {
            if (DecorationsWindow* window = self.Get()) window->OnFinish();
        });
    if (cancelButton)
        cancelButton->onClick.AddListener([self] {
            if (DecorationsWindow* window = self.Get()) window->OnCancel();
        });
}

WorldEntity* DecorationsWindow::FindEntity() const {
    WorldEntity* entity = nullptr;
    if (!WorldHelper::TryToGetWorldEntity(_objectID,
                                          WorldMatcher::AllOf({WorldMatcher::Customizable(), WorldMatcher::ID()}), entity))
        return nullptr;
    return entity;
}

// Accepts any number and gives null for one outside the row or for an empty handle, so callers
// test the result instead of the range.
DecorationView* DecorationsWindow::View(int32_t state) const {
    if (state < 0 || static_cast<size_t>(state) >= elements.size()) return nullptr;
    return elements[static_cast<size_t>(state)].Get();
}

// A missing record, a negative state and a state past the last slot all count as locked.
bool DecorationsWindow::SlotUnlocked(int32_t state) const {
    if (!_decorationSaver || state < 0) return false;
    const auto& slots = _decorationSaver->decorateSaveData.Slots;
    return static_cast<size_t>(state) < slots.size() && slots[static_cast<size_t>(state)];
}

std::optional<Resource> DecorationsWindow::PriceOf(int32_t state) const {
    // State 0 is never sold; a state beyond the table has no price and is not given away.
    if (state < 1 || !_prices || static_cast<size_t>(state - 1) >= _prices->decorations.size()) return std::nullopt;
    // The table starts at state 1, hence the shift: state 1 reads entry 0 and state 3 reads entry
    // 2. With three entries, state 4 has no price.
    const DecorationPriceConfig::DecorationInfo& info = _prices->decorations[static_cast<size_t>(state - 1)];
    if (!KnownCurrency(info.Currency())) return std::nullopt;
    return Resource(info.Currency(), info.Price());
}

void DecorationsWindow::SetData(const std::string& id, int32_t selectedState,
                                const DecorationPriceConfig::DecorationElement* prices,
                                DecorationSource decorationSource) {
    platform::dialogue::DialogueManager::Instance().lua().SetVariable(SelectedDecorationVariable, id);
    // These fields are set before anything else is looked up, because FindEntity reads the id and
    // ResetSaveData reads the selected state.
    _objectID = id;
    _selectedState = selectedState;
    _source = decorationSource;
    // The table entry is copied, so the caller's pointer need not outlive this call.
    _prices = prices ? std::optional<DecorationPriceConfig::DecorationElement>(*prices) : std::nullopt;
    // Cleared before the lookup, so that a failure below cannot leave the previous object's record
    // in use and sell states into it.
    _decorationSaver = nullptr;

    WorldEntity* entity = FindEntity();
    Customizable* target = TargetOf(entity);
    if (!entity || !target) {
        platform::Debug::LogError(std::string(MissingEntityError) + id);
        return;
    }
    if (entity->hasView() && entity->view()->value)
        _decorationSaver = entity->view()->value->GetComponent<DecorationSaver>();
    if (!_decorationSaver)
        platform::Debug::LogError("DecorationsWindow: the object " + id + " has no unlock record; no state is offered");
    ResetSaveData();

    // Without a record the count is 0, and the loop below then hides every view.
    const size_t slotCount = _decorationSaver ? _decorationSaver->decorateSaveData.Slots.size() : 0;
    // The slot count is also the index just past the last slot: with 3 slots, a state found at
    // index 3 proves that the object has more states than slots.
    if (_decorationSaver && target->GetState(static_cast<int32_t>(slotCount)))
        platform::Debug::LogWarning("DecorationsWindow: the object " + id + " has more states than its " +
                                    std::to_string(slotCount) + " slots; only those are offered");
    Contexts& contexts = *Contexts::sharedInstance();
    PlayerDataContext& playerData = *contexts.playerData();
    const int32_t level = playerData.hasLevel() ? playerData.level()->value : 0;

    for (size_t i = 0; i < elements.size(); ++i) {
        DecorationView* view = elements[i].Get();
        if (!view) continue;
        const int32_t index = static_cast<int32_t>(i);
        const Meta::World::BaseCustomizableState* state = target->GetState(index);
        if (i >= slotCount || !state) {
            view->Hide(nullptr);
            view->gameObject()->SetActive(false);
            continue;
        }
        const bool unlocked = _decorationSaver->decorateSaveData.Slots[i];
        // For example, with slot 3 still locked and slot 4 bought, view 3 is hidden while view 4
        // appears.
        if (!unlocked && index >= FirstHiddenLockedSlot) {
            view->gameObject()->SetActive(false);
            continue;
        }
        view->gameObject()->SetActive(true);
        view->Show(nullptr);
        // The title "default" is a marker in the data and is shown as no title at all.
        view->SetData(state->icon, state->title == DefaultTitle ? std::string() : state->title, false);
        view->UpdateLock(!unlocked);
        // A cached window shows another object's views: nothing of their last look stays.
        view->SetDisabledState(false);
        // An unlocked view needs no price, and its popup calls do nothing, so the rest of the loop
        // is for locked states.
        if (unlocked) continue;
        const std::optional<Resource> price = PriceOf(index);
        if (!price) {
            platform::Debug::LogError("DecorationsWindow: state " + std::to_string(index) + " of " + id +
                                      " has no price it can be sold for; it stays locked");
            // Such a state can still be previewed, but its buy button is off and the old icon and
            // price are cleared.
            view->SetDisabledState(true);
            if (view->_resourceIcon) view->_resourceIcon->gameObject()->SetActive(false);
            if (view->popupPrice) view->popupPrice->set_text("");
            continue;
        }
        const int32_t amount = static_cast<int32_t>(price->value);
        // The level is tested before the balance: with levelForSouls at 4, a level 3 player sees
        // the 4 in place of the price, however many souls they own.
        if (SoulsLevelUnreached(*price, level)) {
            view->LevelUnreached(levelForSouls);
            continue;
        }
        // When the window was opened from an indicator, the buy button stays on even if the player
        // cannot pay; pressing it then leads BuyNewState to the souls explanation or the coins
        // task.
        view->SetDisabledState(!ContextsResources::HasResources(contexts, {*price}) &&
                               decorationSource != DecorationSource::Indicator);
        view->SetPrice(price->type, amount);
    }
    if (finishButton) finishButton->set_interactable(SlotUnlocked(_selectedState));
    // Comes last because ShowPopup looks at the lock that the loop has just set.
    UpdateVisual(_selectedState);
}

// At a limit of 4, level 3 is refused and level 4 is accepted; a price in another currency is not
// held back by level.
bool DecorationsWindow::SoulsLevelUnreached(const Resource& price, int32_t level) const {
    return price.type == ResourceType::Souls && level < levelForSouls;
}

int32_t DecorationsWindow::PlayerLevel() {
    PlayerDataContext& playerData = *Contexts::sharedInstance()->playerData();
    return playerData.hasLevel() ? playerData.level()->value : 0;
}

// Runs once for a record, guarded by its Updated flag. With four open slots and state 2 selected,
// the result is open, locked, open, locked: the selected slot keeps the value it had, and slot 0
// is opened. Later calls change nothing, so bought states survive.
void DecorationsWindow::ResetSaveData() {
    if (!_decorationSaver) return;
    DecorationSaveData& data = _decorationSaver->decorateSaveData;
    if (data.Updated) return;
    for (size_t i = 0; i < data.Slots.size(); ++i)
        if (static_cast<int32_t>(i) != _selectedState) data.Slots[i] = false;
    data.Updated = true;
    if (!data.Slots.empty()) data.Slots[0] = true;
}

// Must be called after the window is shown, since OnShowAction clears the flag and brings the
// close button back.
void DecorationsWindow::SetInitialState() {
    if (closeButton) closeButton->SetActive(false);
    _isFirstDecor = true;
}

// Hides the content without hiding the window itself; the next OnShowAction turns the root on
// again.
void DecorationsWindow::HideUI() {
    if (root) root->SetActive(false);
}

void DecorationsWindow::UpdateVisual(int32_t state) {
    _selectedState = state;
    for (size_t i = 0; i < elements.size(); ++i) {
        DecorationView* view = elements[i].Get();
        if (!view) continue;
        const bool selected = static_cast<int32_t>(i) == state;
        platform::Transform& transform = *view->transform();
        // A scale tween still running from an earlier selection would compete with the new one, so
        // it is killed first and the new one continues from the current size.
        platform::DOKill(transform);
        platform::DOScale(transform, selected ? SelectedScale : 1.0f, ScaleSeconds);
        if (selected)
            view->ShowPopup();
        else
            view->HidePopup();
        view->SetSelected(selected);
    }
}

void DecorationsWindow::SetState(int32_t state) {
    // A second tap on the selected view stops here, so the popup and its sound are not repeated.
    if (state == _selectedState) return;
    _selectedState = state;
    DecorationView* view = View(state);
    // A locked state can be previewed but not kept, so finish opens only for an unlocked slot.
    if (finishButton) finishButton->set_interactable(SlotUnlocked(state) && view && !view->IsDisabled());
    WorldEntity* entity = FindEntity();
    if (!entity) return;
    // The tutorial's price is paid for the player, but a level the player lacks still holds.
    const std::optional<Resource> price = PriceOf(state);
    // In the tutorial the buy button is enabled whatever the balance, unless the price is in souls
    // and the player's level is too low.
    if (view && ContextsFlags::IsTutorial(*Contexts::sharedInstance()) &&
        !(price && SoulsLevelUnreached(*price, PlayerLevel())))
        view->SetDisabledState(false);
    // Replaced, not added: two previews in one frame leave the newer one for the control system.
    entity->ReplaceDecorationState(state);
    UpdateVisual(state);
}

void DecorationsWindow::BuyNewState(int32_t state) {
    if (SlotUnlocked(state)) return;
    DecorationView* view = View(state);
    // SlotUnlocked also answers false when there is no record or no such slot, so those cases are
    // sorted out here, before anything is spent and before the slot is indexed below. A negative
    // state is caught by the null view.
    if (!view || !_decorationSaver || static_cast<size_t>(state) >= _decorationSaver->decorateSaveData.Slots.size()) {
        platform::Debug::LogError("DecorationsWindow: state " + std::to_string(state) + " of " + _objectID +
                                  " has no slot to unlock; nothing spent");
        return;
    }
    // The table's price, not what the view last showed: a view waiting for a level shows none.
    const std::optional<Resource> tablePrice = PriceOf(state);
    if (!tablePrice) {
        platform::Debug::LogError("DecorationsWindow: state " + std::to_string(state) + " of " + _objectID +
                                  " has no price it can be sold for; not sold");
        return;
    }
    // Checked again at the moment of buying, because the player's level is read fresh here and the
    // button's look is not relied on.
    if (SoulsLevelUnreached(*tablePrice, PlayerLevel())) return;
    // Fractions are dropped so that the charge matches the whole number on the view: a table value
    // of 99.5 is shown as 99 and costs 99.
    const Resource price(tablePrice->type, static_cast<double>(static_cast<int32_t>(tablePrice->value)));
    Contexts& contexts = *Contexts::sharedInstance();
    // The coins are granted before the balance check so that they count in it. A souls price gets
    // no such gift, even in the tutorial.
    if (ContextsFlags::IsTutorial(contexts) && price.type == ResourceType::Coin)
        ContextsResources::AddResource(contexts, price,
                                       ResourceInfoChange::Create(ResourceInfoCategory::Decoration, TutorialPlace));
    if (!ContextsResources::HasResources(contexts, {price})) {
        if (price.type == ResourceType::Souls)
            OpenSoulsExplanation();
        else
            OpenCoinsTask(state, price);
        return;
    }
    SharedAudioCalls::PlayAudioClip(price.type == ResourceType::Coin ? TAudio::chain : TAudio::ball_place);
    const DecorationPurchase purchase{_objectID, state, price, BuyAction, true};
    CompleteDecorationPurchase(contexts, purchase, _decorationSaver->decorateSaveData.Slots[static_cast<size_t>(state)],
                               [this, view] {
                                   // With a lock image the view stays locked until its fade ends,
                                   // which is why HidePopup on the next line still takes effect.
                                   view->AnimatedUnlock();
                                   view->HidePopup();
                                   if (finishButton) finishButton->set_interactable(true);
                               });
}

// The window is filled in the callback, once the controller hands it over; a window of another
// type is left untouched.
void DecorationsWindow::OpenSoulsExplanation() {
    IWindowsController* windows = ContextsFlags::Windows(*Contexts::sharedInstance());
    if (!windows) return;
    windows->Show(
        WindowType::GameLoopWindow,
        [](IWindow* shown) {
            if (auto* window = dynamic_cast<GameLoopWindow*>(shown)) window->SetData(GameLoopWindowType::Souls);
        },
        WindowSource::Default);
}

void DecorationsWindow::OpenCoinsTask(int32_t state, const Resource& price) {
    Contexts& contexts = *Contexts::sharedInstance();
    IWindowsController* windows = ContextsFlags::Windows(contexts);
    // The other windows are hidden and the decoration flag is released before the task window is
    // asked for. The preview is cancelled even when there is no window controller, and only then
    // does the method give up.
    if (windows) windows->HideAllWindows();
    contexts.gameUI()->ReplaceImportantWindow(false, IndicatorType::Decoration);
    OnCancel();
    if (!windows) return;
    PlayerDataContext& playerData = *contexts.playerData();
    const std::string location = playerData.hasActiveLocation() ? playerData.activeLocation()->value : std::string();
    // The callback carries its own copies, so it does not depend on this window, which may hold
    // another object by the time it runs.
    const std::string objectID = _objectID;
    windows->Show(
        WindowType::TaskWindow,
        [objectID, state, location, price](IWindow* shown) {
            auto* window = dynamic_cast<TaskWindow*>(shown);
            if (!window) return;
            auto view = platform::MakeRef<DecorationTaskView>("Decoration");
            view->SetDecorationData(objectID, state, location, price);
            window->SetView(view);
        },
        WindowSource::Default);
}

void DecorationsWindow::OnFinish() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    WorldEntity* entity = FindEntity();
    if (!entity) return;
    // The window does not hide itself here; it only leaves the signal, and one that is already
    // waiting is not replaced.
    if (!entity->hasDecorationSignal()) entity->AddDecorationSignal(DecorationSignal::Set, DecorationSource::None);
    _finished = true;
}

void DecorationsWindow::OnCancel() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    // Only the selected view can have its popup open, as UpdateVisual hides the others.
    if (DecorationView* view = View(_selectedState)) view->HidePopupInstant();
    // A signal still waiting for the control system is left in place: a second add is a misuse.
    WorldEntity* entity = FindEntity();
    if (entity && !entity->hasDecorationSignal())
        entity->AddDecorationSignal(DecorationSignal::Cancel, DecorationSource::None);
    _finished = true;
}

// The base Close is not called: closing by any route counts as a cancel, so the preview is not
// left without an answer.
void DecorationsWindow::Close() { OnCancel(); }

void DecorationsWindow::OnShowAction() {
    if (root) root->SetActive(true);
    BaseWindow::OnShowAction();
    _isFirstDecor = false;
    // The window is reused, so the result of its last use is cleared before anyone asks Finished()
    // again.
    _finished = false;
    if (closeButton && !closeButton->activeSelf()) closeButton->SetActive(true);
    // Popups left from the last use vanish without animation; SetData or OnEnableAction opens the
    // one that is needed.
    for (const platform::Handle<DecorationView>& view : elements)
        if (view) view->HidePopupInstant();
    platform::dialogue::Sequencer::Play("HidePanel(DarkPanel)");
    PlayResourceTab(ResourceType::Coin, "ToSouls");
    PlayResourceTab(ResourceType::Souls, "Show");
}

void DecorationsWindow::OnHideAction() {
    BaseWindow::OnHideAction();
    // A dialogue sequence can wait for this message, which is the window's ID followed by
    // "Closed", so changing either part would leave it waiting.
    platform::dialogue::Sequencer::Message(ID + "Closed");
    platform::Handle<platform::dialogue::ConversationController> conversation =
        platform::dialogue::ConversationController::Instance();
    // The dark panel hidden in OnShowAction returns only if a conversation is still running;
    // otherwise it would cover the screen with no dialogue to end it.
    if (conversation && conversation->isConversationActive()) platform::dialogue::Sequencer::Play("ShowPanel(DarkPanel)");
    PlayResourceTab(ResourceType::Coin, "Hide");
    PlayResourceTab(ResourceType::Souls, "Hide");
}

void DecorationsWindow::OnEnableAction() {
    BaseWindow::OnEnableAction();
    // State 0 is never sold and has no price to show; for another state, ShowPopup itself ignores
    // the call if it is already unlocked.
    if (_selectedState != 0)
        if (DecorationView* view = View(_selectedState)) view->ShowPopup();
}

void DecorationsWindow::OnDisableAction() {
    BaseWindow::OnDisableAction();
    for (const platform::Handle<DecorationView>& view : elements)
        if (view) view->HidePopupInstant();
}

void DecorationsWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    // The loop takes the handles by reference so that the remap changes the stored ones. The
    // unlock record is left out because it belongs to a world object and is not copied.
    for (platform::Handle<DecorationView>& view : elements) remap.Remap(view);
    remap.Remap(root);
    remap.Remap(closeButton);
    remap.Remap(finishButton);
    remap.Remap(cancelButton);
}

}  // namespace game
