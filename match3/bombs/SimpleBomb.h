#pragma once
// The radius special of the match-3 board: when it goes off it waits a moment, pushes the chips
// around it with a shock wave and then hits the rings around its slot one after another. The
// blast runs on the session's match-3 rule, so it lives on when the bomb is killed mid-blast.

#include <cstdint>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class SpriteRenderer;
}  // namespace platform

namespace game {

class SimpleBomb : public AChip, public IBomb {
public:
    // The effect template played at the centre of the blast.
    static constexpr const char* ExplosionName = "SimpleBombExplosion";

    // Designer values.
    int32_t _potential = 30;
    // A trail visual for the editor; nothing reads it.
    platform::Handle<platform::GameObject> TroikaTrail;
    float _explosionDelay = 0.2f;
    float DelayBetweenLines = 0.1f;

    int32_t ExplosionRadius() const { return _explosionRadius; }
    void set_ExplosionRadius(int32_t value) { _explosionRadius = value; }
    // From the start of the blast until its explosion has hit its last ring.
    bool ExplosionInProgress() const { return _explosionInProgress; }

    platform::Handle<platform::SpriteRenderer> GetMainRenderer() override;
    void OnKill() override;

    bool ActivatesByDoubleTap() const override { return true; }
    bool ActivatesBySwap() const override { return true; }
    int32_t Potential() const override { return _potential; }
    void Explode(game::HitReason reason) override;
    platform::Routine Destroying() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Routine ExplosionEffect(uint64_t blast);

    int32_t _explosionRadius = 2;
    std::vector<platform::Handle<game::Slot>> _affectedSlots;
    bool _explosionInProgress = false;
    // Counts the blasts of this copy: a blast still running on the rule after the copy was
    // killed and reused must not end the wait of the copy's next blast.
    uint64_t _blastCount = 0;
};

}  // namespace game
