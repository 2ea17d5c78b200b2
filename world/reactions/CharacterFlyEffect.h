#pragma once
// A character's short magical flight: a start effect, the character's parts vanish, a trail flies
// to the target on an eased curve, an end effect bursts there, and the character reappears turned
// the given way. The routine runs on the shared routine host; disabling the behaviour stops it.
//
// A FlyTo while a flight runs is refused: it is logged and its callback is called at once, so a
// caller waiting on it goes on (the character stays in the running flight).

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Ease.h"

namespace platform {
class GameObject;
class SortingGroup;
class Transform;
}  // namespace platform

namespace game::Meta::Characters {

class CharacterFlyEffect final : public platform::Behaviour {
public:
    // The turn command played when the character reappears: id, angle, duration.
    static constexpr const char* LookAtCommand = "ChLookAt({0},{1}, {2})";

    CharacterFlyEffect() = default;
    CharacterFlyEffect(const CharacterFlyEffect& o) = default;

    // Designer-set.
    std::vector<platform::Handle<platform::GameObject>> _disabledObjects;
    platform::Handle<platform::Transform> _targetTransform;
    platform::Handle<platform::GameObject> _startEffect;
    platform::Handle<platform::GameObject> _trail;
    platform::Handle<platform::GameObject> _endEffect;
    float _delayToFly = 0.0f;              // start effect to take-off, when asked for
    float _delayToDisableFly = 0.0f;       // end effect to hiding the trail
    float _delayToEnableCharacter = 0.0f;  // sorting back on to the turn command
    float _delayToEnd = 0.0f;              // reappearance to the callback
    float _delayToDisableAll = 0.0f;       // callback to switching the effects off
    float _speedFlying = 1.0f;             // the flight's duration in seconds
    platform::Ease _flyEase = platform::Ease::Linear;

    bool IsFlying() const noexcept { return isFlying_; }
    bool ActivatedCharacter() const noexcept { return _activatedCharacter; }

    // `character` is the name id for the turn command, `targetRotation` an angle in degrees as
    // text; `activateAfter` shows the parts again on landing; `delayToFly` waits _delayToFly
    // before take-off.
    void FlyTo(platform::Vector2 position, std::string character, std::string targetRotation,
               platform::Delegate<void()> callback, bool activateAfter, bool delayToFly);
    // Ends a flight without its callback: effects off, routine stopped, parts shown again.
    void Stop();
    void ActivateObjects(bool activate);
    void ActivateSorting(bool activate);
    // The three effects off.
    void Release();
    platform::Handle<platform::SortingGroup> GetSortingGroup();

    // Registers a stand-in for the turn command when the game has none: it gives the named
    // character a Rotation order of that angle and duration and ends at once.
    static void RegisterLookAtStandIn();

    void OnDisable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    // Static with a handle: the routine outlives neither the behaviour nor a destroyed object.
    static platform::Routine Fly(platform::Handle<CharacterFlyEffect> self, platform::Vector2 position,
                                 std::string character, std::string targetRotation,
                                 platform::Delegate<void()> callback, bool activateAfter, bool delayToFly);
    static void SetActive(const platform::Handle<platform::GameObject>& object, bool active);

    platform::Coroutine _flyCoroutine;
    bool _activatedCharacter = true;
    bool isFlying_ = false;
    platform::Handle<platform::SortingGroup> _sortingGroup;
    bool sortingGroupLooked_ = false;
};

}  // namespace game::Meta::Characters
