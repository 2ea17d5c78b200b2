/*
 * Counts attaches and moves the icon to the HUD on the first and back on the last, keeping the old
 * parent in between.
 */
#include "ui/hud/HUDIconAttach.h"

#include "platform/render/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/hud/HUD.h"

namespace game {

void HUDIconAttach::Attach() {
    ++_attachCounter;
    if (_attachCounter > 1) return;
    // Stored before the HUD check, so Detach has a parent to restore even when no HUD was found
    // and the icon never moved.
    _parent = platform::Handle<platform::Transform>(transform()->parent());
    platform::Handle<HUD> hud = HUD::Instance();
    if (!hud || !hud->topPanelAnimation) return;
    transform()->SetParent(hud->topPanelAnimation.Get(), true);
}

void HUDIconAttach::Detach() {
    --_attachCounter;
    if (_attachCounter > 0) return;
    // Unset when Attach never ran: the icon then goes to the top level.
    transform()->SetParent(_parent.Get(), true);
}

void HUDIconAttach::Animate(bool attach) {
    // With two attaches, a hide asked before Detach sees 2 and plays nothing; asked after it, it
    // sees 1 and plays.
    if (_attachCounter > 1) return;
    if (!_animationComponent) _animationComponent = GetComponent<platform::Animation>();
    if (!_animationComponent) return;
    _animationComponent->Play(attach ? _animationShow : _animationHide);
}

void HUDIconAttach::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_parent);
    remap.Remap(_temporaryParent);
    remap.Remap(_animationComponent);
}

}  // namespace game
