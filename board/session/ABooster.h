#pragma once
// The in-level boosters: one copy per use, made from its template by the booster service, set
// up, then its routine runs until the booster has acted or was cancelled, and the copy is
// destroyed. The helpers below are the steps every booster's use shares: click mode while it
// chooses, the confirmation, the wait for the confirmation UI, the sounds and the finish.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "board/contents/Capabilities.h"
#include "board/engine/BoardEnums.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
}  // namespace platform

namespace game {

class ContentAnimator;
class ContentSound;

class ABooster : public ALiveContent, public ISounded, public IAnimated {
public:
    M3BoosterType Type = M3BoosterType::Unknown;
    // Carried for the screens that offer boosters; the board reads only Description, the hint of
    // the confirmation panel.
    std::string Title;
    std::string Description;
    platform::Handle<ContentAnimator> animator;
    platform::Handle<ContentSound> sound;
    // Offer data, not read on the board.
    int32_t Price = 100;
    int32_t MultiBuySale = 10;
    platform::Ref<platform::Sprite> Icon;
    int32_t BuyAmount = 1;
    int32_t BuyMultiAmount = 3;
    bool useBySimpleTap = false;
    float IconOffsetInBuyMenu = 0.0f;
    std::string KeyInCollection;

    // "BoosterBeginSound", "BoosterUsedSound": the clips a booster's sound player is set up with.
    std::vector<std::string> GetSoundNames() override;
    std::vector<std::string> GetAnimationNames() override { return {}; }
    // One use: confirms once the targets are chosen, reports itself used once it has acted, and
    // sets the booster service's LastBoosterWasCanceled at its end.
    virtual platform::Routine Logic() = 0;
    virtual void BoosterFinished() {}

    // Fills the sound player and animator from the booster's own object when they are not set.
    void OnAdditionalValidate() override;
    // Under the field's folder when it has no parent, and its sound player linked to the board.
    void Initialize() override;
    // Killed, then the scene object goes when it still exists.
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    // The board's input turns presses into clicks on cells while the booster chooses.
    void EnterClickMode();
    // Back to regular input, then the service confirms the booster by its class name.
    void ConfirmBooster(const std::string& boosterName);
    // Until the confirmation UI lets the board act; no wait in a tutorial's use.
    platform::Routine WaitForUIReady();
    // The pause between two looks at the player's pick: at least one fixed frame, so that a pause
    // shorter than a frame (or a runtime without a frame rate) cannot spin within one frame.
    static platform::Routine WaitBeforeNextCheck(float seconds);
    // The use is over: no booster mode any more, and whether it was cancelled.
    void FinishUse(bool canceled);
    // A template without a sound player still plays: its sounds are skipped, with one log per use.
    void PlaySound(std::string_view clipName);
    // A tutorial's use is over: its step is no longer active.
    void EndTutorStep();

private:
    bool _missingSoundLogged = false;
};

class AMultipleUseBooster : public ABooster {
public:
    // Read by the routine at its next step: a cancel during the work does not stop it.
    void Cancel() { _canceled = true; }
    bool IsCanceled() const { return _canceled; }
    // Every copy starts uncancelled; the service has parented it and its sound player linked
    // itself when made.
    void Initialize() override {
        _canceled = false;
        _canceledAtConfirmation = false;
    }

protected:
    // Records the cancel flag at the confirmation: a cancel that arrives once the work has begun
    // does not stop it, so it must not report the use as cancelled either.
    void ConfirmUse(const std::string& boosterName);
    // FinishUse with the flag recorded at the confirmation.
    void FinishMultipleUse() { FinishUse(_canceledAtConfirmation); }

    bool _canceled = false;
    bool _canceledAtConfirmation = false;
};

// Used up at once; no booster of the board is one.
class ASingleUseBooster : public ABooster {};

}  // namespace game
