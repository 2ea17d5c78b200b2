#pragma once
// A slot's look in a moving-field level. While a platform carries the slot it draws it as a stone
// of the moving part (checkerboard stones, junction pieces where carried slots meet, edge
// shadows); for every slot it draws a second border set around the platform paths and puts gears
// on the edges where a path runs beside a fixed slot. Pure presentation: play never reads it.

#include <array>
#include <vector>

#include "board/engine/Side.h"
#include "board/slots/SlotLinks.h"
#include "board/slots/SlotView.h"
#include "platform/base/Ref.h"
#include "platform/render/Fwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class ShadowMaskPart;
class Slot;
class SlotGear;

class MovingFieldPartView : public platform::Behaviour, public PlatformSlotView {
public:
    platform::Ref<platform::Sprite> _defaultSprite;
    platform::Ref<platform::Sprite> _lightStone;
    platform::Ref<platform::Sprite> _darkStone;
    // Pieces at the upper right, lower right and upper left corners.
    platform::Handle<platform::SpriteRenderer> _junctionTop;
    platform::Handle<platform::SpriteRenderer> _junctionBottom;
    platform::Handle<platform::SpriteRenderer> _junctionRight;
    // Height of a half junction above or below the slot centre, in slot units.
    float _horizontalJunctionOffset = 0.523f;
    platform::Ref<platform::Sprite> _junction4;
    platform::Ref<platform::Sprite> _junction2;
    // One edge shadow per straight side: Right, Top, Left, Bottom.
    std::array<platform::Handle<platform::SpriteRenderer>, 4> _shadow;
    platform::Handle<ShadowMaskPart> _shadowMaskPart;
    SlotBorders _movingBorders;
    // Copied under the view when more gears are needed; lives outside the slot.
    platform::Handle<SlotGear> _gearPrefab;
    // The gears made so far, reused on every refresh.
    std::vector<platform::Handle<SlotGear>> Gears;
    platform::Handle<Slot> _self;

    // Remembers the slot and registers with it, so that the slot's platform and border changes
    // reach this view.
    void Initialize(Slot* slot) override;

    // Called by the slot when a platform starts or stops carrying it.
    void TurnOn() override;
    void TurnOff() override;
    // Called by the slot's border refresh and by TurnOff.
    void UpdateBorders() override;

    void UpdateJunction();
    void UpdateShadows();
    // The neighbour exists and is carried by the same platform as this slot (or, like it, by none).
    bool HasPartNear(Side side) const;
    // The neighbour exists and some platform passes over it.
    bool IsMovingPlatformPathNear(Side side) const;
    void HideJunctions();
    void UpdateGears();
    void UpdateBordersJoints();
    SlotGear* CreateGear();
    void PlaceGear(SlotGear& gear, Side side);

    void Awake() override;
    // The slot keeps a plain pointer to its view: a view destroyed before its slot unregisters.
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void SwitchShadowMaskPart(bool on);
};

}  // namespace game
