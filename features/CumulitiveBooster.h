#pragma once
// The cumulative character booster: the template a level names, its look, and the booster
// object that appears on the character's hand and flies from it to the field. The seven
// characters are its subclasses (features/boosters/CharacterBoosters.h).

#include <string>

#include "board/contents/ALiveContent.h"
#include "board/session/ACumulitiveBooster.h"
#include "board/data/ItemColor.h"
#include "features/boosters/CumulativeBoosterCharacterController.h"
#include "features/boosters/CumulitiveBoosterPanel.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

namespace game {

class ParticleEffect;
class SmartTargetSelector;

// The look of a booster and its character, set on the booster template.
struct BusterDecorationDesc {
    platform::Ref<platform::Sprite> LeftDecoration;
    platform::Ref<platform::Sprite> RightDecoration;
    platform::Handle<platform::GameObject> Character;
    platform::Ref<platform::Sprite> Icon;
    platform::Color PanelColor;
    platform::Ref<platform::Sprite> BigIcon;
    platform::Handle<platform::GameObject> BonusPrefab;
    platform::Ref<platform::Sprite> BonusIcon;
    platform::Handle<ParticleEffect> StartEffect;
    bool NeedFlipY = false;
};

class CumulitiveBooster : public ACumulitiveBooster, public ICumulitiveBoosterPanelSource {
public:
    game::BusterDecorationDesc BusterDecorationDesc;
    // The colour of the chips that charge it.
    ItemColor Color = ItemColor::Unknown;
    // Flies from the character to the target; made on first use.
    platform::Handle<platform::GameObject> BoosterObject;
    int32_t boosterOrder = 15;
    // The trail drawn behind the flying object.
    platform::Handle<platform::GameObject> TrailEffect;
    std::string trailEffectName = "3KA";
    // Added to the booster object on first use.
    platform::Handle<game::SmartTargetSelector> SmartTargetSelector;
    platform::Handle<CumulativeBoosterCharacterController> boosterController;

    // Makes the booster object appear on the character's hand; called by the appear animation.
    void CreateBooster() override;
    // The colour, target and look the panel shows.
    CumulitiveBoosterPanelData PanelData() const override;
    // Sets the mask interaction of every sprite of the booster object; drops the pending
    // switch-off at the end of the appear animation.
    void SetMasking(platform::SpriteMaskInteraction interaction);
    void DisableMasking() { SetMasking(platform::SpriteMaskInteraction::None); }
    // Frees the booster object from the character's bone so that it can fly.
    void Reset();
    // Deactivates the booster object when it exists.
    void HideBoosterObject();
    // Switches the trail effect when it exists.
    void SetActiveTrailEffect(bool active);
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
