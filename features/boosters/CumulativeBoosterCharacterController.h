#pragma once
// The character beside the board: its animator's triggers for clapping, bringing out the
// booster object and giving it, and the three events its clips raise on the way.

#include <string>

#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "features/boosters/CumulitiveBoosterPanel.h"

namespace platform {
class Animator;
}

namespace game {

class CumulativeBoosterCharacterController : public platform::Behaviour, public ICumulitiveCharacter {
public:
    using GiveObjectAnimationEnd = platform::Event<>;
    using AppearObjectAnimation = platform::Event<>;
    using AppearObjectAnimationEnd = platform::Event<>;

    CumulativeBoosterCharacterController();
    // A copy keeps the designer values and gets no listeners.
    CumulativeBoosterCharacterController(const CumulativeBoosterCharacterController& o);
    ~CumulativeBoosterCharacterController() override;

    platform::Handle<platform::Animator> _characterAnimator;
    std::string triggerClaps = "claps";
    std::string triggerBoosterAppear = "boosterappear";
    std::string triggerBooster = "booster";
    std::string idleState = "idle";

    // Raised when the give animation hands the booster over.
    GiveObjectAnimationEnd OnGiveObjectAnimationEnd;
    // Raised when the booster object should appear on the character's hand.
    AppearObjectAnimation OnAppearObjectAnimation;
    // Raised when the appear animation has ended.
    AppearObjectAnimationEnd OnAppearObjectAnimationEnd;

    void Start() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // Claps only from the idle clip, so that a booster animation is never cut.
    void SetClapsState() override;
    platform::Event<>& AppearObjectEvent() override { return OnAppearObjectAnimation; }
    void SetBoosterAppearState();
    void SetBoosterState();
    // Called by the events placed in the character's clips.
    void AppearObject();
    void GiveObject();
    void AppearObjectEnd();
    // Whether the character holds or gives the booster object.
    bool IsBoosterState();

private:
    // The name of the first clip playing on layer 0; empty without one.
    std::string CurrentClipName() const;
    void Unsubscribe();

    bool _subscribed = false;
};

}  // namespace game
