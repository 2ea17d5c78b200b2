#pragma once
// The homing special of the match-3 board: going off, it strikes its own slot and the four
// beside it, then flies a curved path to the slot the smart target selection rates best and
// strikes there. Mixed with another special it fires homing rockets instead, the first of
// which sets off the partner bomb's own explosion where it lands.

#include <cstdint>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "match3/mixes/IMixable.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class SortingGroup;
class SpriteRenderer;
class Tween;
}  // namespace platform

namespace game {

class NodeEffect;
class SmartTargetSelector;
class StrikeEffect;

class Airplane : public AChip, public IBomb, public IMixable {
public:
    // Designer values.
    int32_t _potential = 10;
    platform::Handle<SmartTargetSelector> _smartTargetSelector;
    // The marker shown on the target while the airplane flies; a copy per flight.
    platform::Handle<platform::GameObject> TargetEffect;
    platform::Handle<platform::GameObject> TrailEffect;
    float FlySpeed = 2.0f;
    platform::Handle<platform::GameObject> TroikaTrail;
    platform::Handle<platform::SpriteRenderer> _icon;
    platform::Handle<platform::SortingGroup> _sortingGroup;
    int32_t mixingPriority = 0;
    float _nodeRocketsSpeed = 1.4f;
    platform::Handle<NodeEffect> mixingNodeEffect;

    // Kept with the airplane; nothing reads them.
    ItemColor Color() const { return _color; }
    void set_Color(ItemColor value) { _color = value; }
    bool WasPainted() const { return _wasPainted; }
    void set_WasPainted(bool value) { _wasPainted = value; }

    bool IsBonusAirplane() const { return _isBonusAirplane; }
    bool HasCarpet() const { return _hasCarpet; }
    // The mix rockets still flying.
    size_t ActiveRocketCount() const { return _activeRockets.size(); }

    void Awake() override;
    platform::Handle<platform::SpriteRenderer> GetMainRenderer() override;
    void OnKill() override;
    std::vector<std::string> GetSoundNames() override;
    bool CanSkipDestroyAnimation() const override { return false; }
    void OnRemap(platform::ObjectRemap& remap) override;

    bool ActivatesByDoubleTap() const override { return true; }
    bool ActivatesBySwap() const override { return true; }
    int32_t Potential() const override { return _potential; }
    void Explode(game::HitReason reason) override;
    platform::Routine Destroying() override;
    int32_t GetMixingLogicPriority() const override { return mixingPriority; }
    platform::Routine Mixing(AChip* secondChip) override;

    // The slots of the cross strike at pos (missing ones left out); attackedCoords gets all five.
    std::vector<game::Slot*> GetSlotsForCrossExplosion(platform::Vector2Int pos,
                                                 std::vector<platform::Vector2Int>& attackedCoords);
    void CrossExplosion(const std::vector<game::Slot*>& slotsToAttack,
                        const std::vector<platform::Vector2Int>& attackedCoords);
    void TryPickupCarpet(AChip* secondChip);
    void TrySpreadCarpet(game::Slot* target);
    void DoubleAirplane();
    void RotateToTarget(platform::Vector2 originPos, platform::Vector2 targetPos);
    // The sideways push of the path's middle point for a target d slots away.
    static float PathBend(int32_t distance);

protected:
    platform::Routine PrepareDestroyEffect() override;

private:
    // Where the airplane stands on the field: its slot, else its last slot, else the active slot
    // under it. A booster may launch an airplane that never had a slot.
    game::Slot* OwnSlot();
    platform::Vector2Int CoordUnder();
    void OnRocketReached(StrikeEffect* rocket);
    void StrikePlainly(game::Slot* slot);

    ItemColor _color = ItemColor::Unknown;
    bool _wasPainted = false;
    bool _isBonusAirplane = false;
    bool _hasCarpet = false;
    platform::Ref<platform::Tween> _flyTween;
    // The partner's template while no mix rocket has landed yet.
    platform::Handle<AChip> _bombReference;
    struct MixRocket {
        platform::Handle<NodeEffect> rocket;
        platform::Handle<game::Slot> slot;
    };
    std::vector<MixRocket> _activeRockets;
};

}  // namespace game
