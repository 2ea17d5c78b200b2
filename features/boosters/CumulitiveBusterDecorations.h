#pragma once
// The character booster's panel beside the board: the charge bar with its glow and text, the
// character made for the level, and the counting of destroyed chips that charges the booster.

#include <cstdint>
#include <memory>

#include "board/data/ItemColor.h"
#include "board/engine/AObject.h"
#include "board/session/BoardPanels.h"
#include "features/Fwd.h"
#include "features/boosters/CumulitiveBoosterPanel.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Fwd.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Fwd.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game {

class ASlotContent;
class CumulativeBoosterCharacterController;
class Match3Targets;

// The panel data of a session's booster; none (the defaults) for a booster without a look.
CumulitiveBoosterPanelData PanelDataOf(const ACumulitiveBooster* booster);

class CumulitiveBusterDecorations : public CumulativeBoosterPanel {
public:
    using BoosterAppear = platform::Event<>;

    platform::Handle<platform::Transform> Character;
    platform::Handle<platform::Slider> ProgressSlider;
    platform::Handle<platform::Image> ProgressBarIcon;
    platform::Handle<platform::GameObject> ProgressBar;
    platform::Handle<platform::Image> ProgressBarFiller;
    platform::Handle<platform::ParticleSystem> ProgressBarFillEffect;
    platform::Handle<platform::ParticleSystem> BoosterFullEffect;
    platform::Handle<platform::TextLabel> ProgressText;
    // Above this fill the character brings out the booster object.
    float percentForBooster = 0.7f;
    platform::Handle<game::Match3Targets> Targets;
    platform::Handle<platform::GameObject> CharacterUI;
    // Per second, for the bar and the glow alike.
    float _fillingSpeed = 5.0f;
    bool _fillingBar = false;
    float _currentInnerBarValue = 0.0f;
    // The glow's local x at an empty and a full bar, before the screen's width scale.
    float _progressBarMin = -164.0f;
    float _progressBarMax = 164.0f;
    float _fillStep = 0.0f;
    float _currentInnerEffectPosition = 0.0f;
    // The controller of the character made by Apply.
    platform::Handle<CumulativeBoosterCharacterController> CharacterController;
    bool boosterApear = false;
    platform::Handle<platform::GameObject> _character;
    bool _isSunscribed = false;

    // Raised once per charge when the fill passes percentForBooster.
    static BoosterAppear& OnBoosterAppear();

    // Sets the board UI's panel up for the session: listens to the killed-chips count, takes
    // the booster's own target when the level sets none, dresses the panel, drops the
    // characters of earlier levels and starts the count at 0.
    void InitCumulitiveBooster() override;
    void Apply(CumulitiveBooster* booster, bool boosterTurnedOn);
    // The killed-chips count and the level's target.
    void Changed(int32_t current, int32_t all);
    // Called when the field is removed.
    void Clear() override;
    void SubscribeOnCumulitiveBooster();
    void ReleaseCumulitiveBooster();
    void LevelReadyHandler();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Eases the bar and the glow towards their targets.
    void FixedUpdate() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void ContentPrepareToDestroy(ASlotContent* content);
    void MovesCheck(int32_t moves);
    void Claps();
    void BonusTimeStart();
    void StopListeningToCount();
    void ListenToCharacter(bool on);
    void SetGlowX(float x);
    void WriteProgress(float current, float all);

    // The glow's extent as the template sets it; each level scales it afresh.
    float _unscaledMin = 0.0f;
    float _unscaledMax = 0.0f;
    bool _unscaledTaken = false;
    bool _targetWarned = false;
    // The session whose count Changed listens to.
    std::weak_ptr<SessionInfo> _listenedSession;
    platform::Handle<CumulativeBoosterCharacterController> _listenedController;
    platform::Delegate<void()> _createBooster;
};

// Puts the level's character booster's big icon into its image, and hides the image when the
// level has no such booster or its look has no big icon.
class CumulitiveBoosterIconReplacer : public AObject {
public:
    platform::Handle<platform::Image> Image;

    void OnEnable() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
