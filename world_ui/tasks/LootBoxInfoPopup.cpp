/*
 * Shows a loot box's items in a fixed row of wrappers and closes itself after a delay. SetData
 * fills the wrappers and calls Show, which replaces the close timer, so each new box gets the full
 * delay. The button and the timer both end in Close, and StopTimer is the one place where a
 * running timer is disposed of.
 */
#include "world_ui/tasks/LootBoxInfoPopup.h"

#include "core/Contexts.h"
#include "core/resources/ContextsResources.h"
#include "platform/render/Texture.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Streams.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Number.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/config/LootBoxConfig.h"

namespace game {

LootBoxInfoPopup::LootBoxInfoPopup(const LootBoxInfoPopup& o)
    : BasePanel(o), _wrappers(o._wrappers), closeButton(o.closeButton) {}

LootBoxInfoPopup::~LootBoxInfoPopup() = default;

void LootBoxInfoPopup::OnAwakeAction() {
    BasePanel::OnAwakeAction();
    if (closeButton) closeButton->onClick.AddListener(platform::Bind(this, &LootBoxInfoPopup::Close));
}

void LootBoxInfoPopup::OnDestroyAction() {
    StopTimer();
    if (closeButton) closeButton->onClick.RemoveListener(platform::Bind(this, &LootBoxInfoPopup::Close));
    BasePanel::OnDestroyAction();
}

void LootBoxInfoPopup::SetData(const LootBox& box) {
    Contexts* contexts = Contexts::sharedInstance().get();
    // The loop runs over the wrappers, not the items: wrappers without an item are hidden, and
    // items beyond the last wrapper are left out.
    for (size_t i = 0; i < _wrappers.size(); ++i) {
        const ElementWrapper& wrapper = _wrappers[i];
        const bool used = i < box.Items.size();
        if (wrapper.image) wrapper.image->gameObject()->SetActive(used);
        if (wrapper.prop) wrapper.prop->gameObject()->SetActive(used);
        if (!used) continue;
        const LootBoxItem& item = box.Items[i];
        if (wrapper.image) {
            wrapper.image->sprite = ContextsResources::ResourceIcon(contexts, item.Resource);
        }
        // Probability is a fraction of one, printed without decimals: 0.25 gives "25%".
        if (wrapper.prop) wrapper.prop->set_text(platform::ToString(item.Probability * 100, "F0") + "%");
    }
    Show(nullptr);
}

void LootBoxInfoPopup::Show(Action callback) {
    BasePanel::Show(std::move(callback));
    // Only the latest show's timer may close the popup: an earlier one would cut a later show short.
    StopTimer();
    // The timer holds a handle instead of a bare pointer, so a tick that finds the popup gone does
    // nothing.
    platform::Handle<LootBoxInfoPopup> self(this);
    _timer = platform::Observables::Timer(CloseDelay).Subscribe([self](const int64_t&) {
        if (LootBoxInfoPopup* popup = self.Get()) popup->Close();
    });
}

void LootBoxInfoPopup::Close() {
    Hide(nullptr);
    // When the timer itself called Close, this disposes of the subscription that is just firing;
    // after a button press it cancels the pending one.
    StopTimer();
}

void LootBoxInfoPopup::StopTimer() {
    if (!_timer) return;
    // The member is emptied before Dispose, so a nested call to StopTimer finds nothing left to
    // dispose of.
    platform::Ref<platform::IDisposable> timer = std::move(_timer);
    _timer = nullptr;
    timer->Dispose();
}

void LootBoxInfoPopup::OnRemap(platform::ObjectRemap& remap) {
    BasePanel::OnRemap(remap);
    for (ElementWrapper& wrapper : _wrappers) {
        remap.Remap(wrapper.image);
        remap.Remap(wrapper.prop);
    }
    remap.Remap(closeButton);
}

}  // namespace game
