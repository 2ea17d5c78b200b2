#pragma once
// Effects that shake a node for as long as their shake runs. Killing one mid-shake completes the
// shake first, so the node is left at rest.

#include "board/contents/effects/AEffect.h"
#include "match3/effects/ShakeEffectByTween.h"
#include "platform/base/Ref.h"

namespace platform {
class Tween;
}

namespace game {

class ShakeEffect : public AEffect {
public:
    ShakeEffectByTween _shakeEffect;
    // The running shake; none before the launch, without a target and after the kill.
    platform::Ref<platform::Tween> _tweener;

    bool IsComplete() override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Launch() override;
};

// Shakes the whole field: its target is the field's scene folder.
class ShakeFieldEffect : public ShakeEffect {
protected:
    void Launch() override;
};

// Shakes the character-booster panel, with a field shake played beside it.
class ShakeCameraEffect : public ShakeEffect {
protected:
    void Launch() override;
};

}  // namespace game
