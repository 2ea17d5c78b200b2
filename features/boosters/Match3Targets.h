#pragma once
// The goals-and-moves block of the match-3 screen, which makes room for the character
// booster's panel when the level has one.

#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/render/Fwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Fwd.h"

namespace platform {
class GameObject;
}

namespace game {

class Match3Targets : public platform::Behaviour {
public:
    // The goals panel's picture with and without a character booster.
    platform::Ref<platform::Sprite> BoosterIcon;
    platform::Ref<platform::Sprite> NoBoosterIcon;
    platform::Handle<platform::Image> TargetsPanel;
    platform::Vector3 targetPanelWithBoosterShift;
    platform::Handle<platform::GameObject> CumulitiveBoosterPanel;
    platform::Handle<platform::GameObject> Moves;
    platform::Handle<platform::GameObject> Targets;

    // The board tutorials point at these.
    platform::Handle<platform::GameObject> GetMoves() const { return Moves; }
    platform::Handle<platform::GameObject> GetTargets() const { return Targets; }

    // Dresses the block for a level with or without the booster panel. The block moves by the
    // shift while the panel is shown; it is shifted at most once, so levels in a row do not
    // carry it away.
    void UpdateVisual(bool boosterIsActive);
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    bool _shifted = false;
};

}  // namespace game
