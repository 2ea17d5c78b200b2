/*
 * Both tabs follow the same path: awake hooks up their event sources and refreshes once, later
 * events call Refresh again, and destroy unhooks them. Refresh recomputes from the contexts each
 * time instead of adjusting a kept count, so repeated or unordered events do no harm. The minion
 * tab listens to state changes of characters, while the shop tab listens to two player data
 * streams and its own button.
 */
#include "ui/hud/OtherTabs.h"

#include <string>

#include "ui/shop/ShopWindowController.h"
#include "core/Contexts.h"
#include "core/characters/CharacterTypes.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/CharacterMatcher.h"
#include "platform/rx/Observable.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/hud/ResourceTabPresenter.h"
#include "core/ui/UIServices.h"

namespace game {

void MignonTab::OnAwakeAction() {
    ATab::OnAwakeAction();
    if (const auto& contexts = Contexts::sharedInstance()) {
        _stateGroup = contexts->character()->GetGroup(CharacterMatcher::State());
        // The group is held by a plain pointer and belongs to the character context, so
        // OnDestroyAction has to remove this handler with the same binding, or the group would go
        // on calling a destroyed tab.
        _stateGroup->OnEntityUpdated += platform::Bind(this, &MignonTab::MignonTab_OnEntityUpdated);
    }
    Refresh();
}

void MignonTab::OnDestroyAction() {
    ATab::OnDestroyAction();
    if (_stateGroup) _stateGroup->OnEntityUpdated -= platform::Bind(this, &MignonTab::MignonTab_OnEntityUpdated);
    _stateGroup = nullptr;
}

void MignonTab::MignonTab_OnEntityUpdated(StateGroup* group, CharacterEntity* entity, int index,
                                          platform::ecs::IComponent* previous, platform::ecs::IComponent* next) {
    (void)group, (void)entity, (void)index, (void)previous, (void)next;
    Refresh();
}

void MignonTab::Refresh() {
    const auto& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    int32_t total = 0, unavailable = 0;
    for (CharacterEntity* mignon : *contexts->character()->GetGroup(CharacterMatcher::Mignon())) {
        ++total;
        // A minion without a state counts as available. With five minions, two of them
        // unavailable, the label reads 3/5.
        if (mignon->hasState() && CharacterStateExtensions::Unvailable(mignon->state()->value)) ++unavailable;
    }
    if (counter) counter->set_text(std::to_string(total - unavailable) + "/" + std::to_string(total));
}

void MignonTab::OnOpenWindow() {
    const auto& contexts = Contexts::sharedInstance();
    // With none or one the tap opens nothing, yet the badge below is still hidden.
    if (contexts && contexts->character()->GetGroup(CharacterMatcher::Mignon())->count() >= 2) {
        if (IWindowsController* windows = ContextsFlags::Windows(*contexts))
            windows->Show(WindowType::MignonsWindow, nullptr, WindowSource::Button);
    }
    if (notification) notification->SetActive(false);
}

void MignonTab::OnRemap(platform::ObjectRemap& remap) {
    ATab::OnRemap(remap);
    remap.Remap(counter);
    remap.Remap(notification);
}

void ShopTab::OnAwakeAction() {
    ATab::OnAwakeAction();
    Subscribe();
    Refresh();
}

void ShopTab::OnDestroyAction() {
    ATab::OnDestroyAction();
    _subscriptions.Dispose();
    // Removed from the button that received the listener, since the public button field may have
    // been set to another one since then.
    if (_subscribedButton) _subscribedButton->onClick.RemoveListener(platform::Bind(this, &ShopTab::OpenShop));
    _subscribedButton = {};
}

void ShopTab::Subscribe() {
    // Refresh also calls this whenever it ends in hiding the tab, so without the guard clicks and
    // streams would be hooked up again each time.
    if (_isSubscribed) return;
    _isSubscribed = true;
    if (button) {
        _subscribedButton = button;
        button->onClick.AddListener(platform::Bind(this, &ShopTab::OpenShop));
    }
    const auto& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    PlayerDataContext& data = *contexts->playerData();
    platform::Handle<ShopTab> self(this);
    _subscriptions.Add(data._shopUpdateSubject.AsObservable()
                           .Merge(data._initShopSubject.AsObservable().AsUnitObservable())
                           .Subscribe([self](const platform::Unit&) {
                               // The handle reads as none once the tab is gone, so a late event
                               // does nothing.
                               if (ShopTab* tab = self.Get()) tab->Refresh();
                           }));
}

void ShopTab::Refresh() {
    const auto& contexts = Contexts::sharedInstance();
    if (contexts && contexts->playerData()->ShopIsInitialized()) {
        const bool isCore = SceneNames::IsCoreScene();
        // Icons are swapped only when the kind of scene changes. The flag starts false, so the
        // first swap happens on a board scene, and until then the icons stay as the scene set
        // them.
        if (isCore != _isCoreScene) {
            _isCoreScene = isCore;
            ApplyShopIcons(_shopIcons, _isCoreScene ? _shopIconsForMerge : _shopIconsForMeta);
        }
        const int32_t count = contexts->playerData()->GetAvailableFreeItemCount();
        // Three free items show the tab with the text 3; at zero the code falls through to the
        // hide below, as it does for a shop not yet initialised.
        if (count > 0) {
            Show();
            if (itemCount) itemCount->set_text(std::to_string(count));
            return;
        }
    }
    Subscribe();
    Hide();
}

void ShopTab::OpenShop() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    ShopWindowController::OpenShopBlock(ShopBlockType::Sale, nullptr, WindowSource::Default);
}

void ShopTab::OnRemap(platform::ObjectRemap& remap) {
    ATab::OnRemap(remap);
    remap.Remap(itemCount);
    remap.Remap(button);
    // The two sprite lists hold shared references, not handles to scene objects, so they take no
    // part in the remap.
    for (auto& image : _shopIcons) remap.Remap(image);
}

}  // namespace game
