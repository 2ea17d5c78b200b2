/*
 * Switches the goals block between its two looks and moves it aside by a set offset, remembering
 * whether that offset is applied.
 */
#include "features/boosters/Match3Targets.h"

#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"

namespace game {

void Match3Targets::UpdateVisual(bool boosterIsActive) {
    if (TargetsPanel) TargetsPanel->sprite = boosterIsActive ? BoosterIcon : NoBoosterIcon;
    if (CumulitiveBoosterPanel) CumulitiveBoosterPanel->SetActive(boosterIsActive);
    // Picture and panel are set on every call, the position only on a change: true, true, false
    // adds the shift once, then takes it back.
    if (boosterIsActive == _shifted) return;
    const platform::Vector3 shift = boosterIsActive ? targetPanelWithBoosterShift : -targetPanelWithBoosterShift;
    transform()->set_localPosition(transform()->localPosition() + shift);
    _shifted = boosterIsActive;
}

void Match3Targets::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(TargetsPanel);
    remap.Remap(CumulitiveBoosterPanel);
    remap.Remap(Moves);
    remap.Remap(Targets);
}

}  // namespace game
