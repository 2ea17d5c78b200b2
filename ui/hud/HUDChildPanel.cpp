/*
 * A child shows only if its stored value allows it, and hides when its parent is not shown or its
 * tab is off this scene. The hide made for the tab also deactivates the object, and HUDPanel
 * passes over inactive children when it shows again.
 */
#include "ui/hud/HUDChildPanel.h"

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/scene/GameObject.h"
#include "ui/hud/ATab.h"

namespace game {

HUDChildPanel::HUDChildPanel(const HUDChildPanel& o)
    : BasePanel(o), _parent(o._parent), _saverName(o._saverName), _tab(o._tab) {}

void HUDChildPanel::Show(Action callback) {
    if (IsActiveBySave()) BasePanel::Show(std::move(callback));
}

void HUDChildPanel::Hide(Action callback) {
    if (!_parent || !_parent->IsShown()) BasePanel::Hide(callback);
    // A hide already under way (or done) takes no second completion, so nothing is kept for it.
    if (IsActiveOnScene() || IsHidden()) return;
    _callback = std::move(callback);
    platform::Handle<HUDChildPanel> self(this);
    BasePanel::Hide(Action([self] {
        HUDChildPanel* child = self.Get();
        if (!child) return;
        child->gameObject()->SetActive(false);
        // Moved out and cleared before it runs, so a callback that starts another hide can store a
        // new one without losing it.
        Action kept = std::move(child->_callback);
        child->_callback = nullptr;
        Run(kept);
    }));
}

bool HUDChildPanel::IsActiveBySave() const {
    if (_saverName.empty()) return true;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || !contexts->playerData()) return false;
    // A key never stored reads as 0, so the child stays locked until the value is exactly 1.
    return contexts->playerData()->GetIntValue(_saverName, 0) == 1;
}

bool HUDChildPanel::IsActiveOnScene() const {
    return !_tab || _tab->IsActiveOnScene();
}

void HUDChildPanel::OnAwakeAction() {
    BasePanel::OnAwakeAction();
    status = ElementStatus::Shown;
}

void HUDChildPanel::OnRemap(platform::ObjectRemap& remap) {
    BasePanel::OnRemap(remap);
    remap.Remap(_parent);
    remap.Remap(_tab);
}

}  // namespace game
