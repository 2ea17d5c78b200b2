#pragma once
// The coin counter view of the board's coin display: it bounces its coin icon when a coin
// reaches it, one bounce at a time.

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
class Sequence;
}  // namespace platform

namespace game {

class CoinsCounter : public platform::Behaviour {
public:
    // Designer values.
    platform::Handle<platform::Image> CoinImage;
    float _bounceScale = 1.15f;

    // Nothing while a bounce runs.
    virtual void PlayBounceEffect();
    bool IsBouncing() const { return static_cast<bool>(_bounceEffectSequence); }

    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Ref<platform::Sequence> _bounceEffectSequence;
};

}  // namespace game
