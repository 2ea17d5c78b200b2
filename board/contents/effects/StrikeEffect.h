#pragma once
// Flying effects: a picture that flies from where it was played to a target, leaves its
// "OnAwake" and "OnDeath" parts behind at the start and arrival points, and calls its arrival
// handlers on landing.

#include <optional>
#include <string>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/data/Ranges.h"
#include "board/contents/effects/AEffect.h"
#include "platform/base/Event.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Transform;
class TrailRenderer;
}  // namespace platform

namespace game {

class StrikeEffect : public AEffect, public ISounded, public IAnimated {
public:
    bool isComplete = false;
    // Called with the effect when it lands; dropped when it is killed.
    platform::Event<StrikeEffect*> onReach;
    bool shouldRotate = false;
    platform::Handle<platform::Transform> target;
    platform::Vector3 targetPosition = platform::Vector3::zero();
    platform::Vector3 startPosition = platform::Vector3::zero();

    void SetTarget(platform::Transform* node);
    void SetTarget(platform::Vector3 position);
    bool IsComplete() override { return isComplete; }
    void OnKill() override;
    std::vector<std::string> GetSoundNames() override;
    std::vector<std::string> GetAnimationNames() override;

protected:
    void Launch() override;
    // Starts the flight routine.
    void StartFlight();
    // The flight, one step a rendered frame.
    platform::Routine Logic();
    virtual platform::Routine Death();
    virtual platform::Vector3 GetNewPosition(platform::Vector3 to) = 0;
    // Where the target stands now: a UI rectangle's centre rather than its pivot.
    platform::Vector3 TargetPoint() const;

private:
    // Moves the named direct child under the effect's parent and shows it there.
    void LeaveBehind(const char* childName);
};

// The curved flight: lasts 1 / (_speed x fixed step) frames whatever the distance, bulging
// sideways by a quarter of the drawn offset halfway.
class NodeEffect : public StrikeEffect {
public:
    platform::Handle<platform::TrailRenderer> trail;
    FloatRange speed{1.0f, 1.0f};
    FloatRange offsetDistace{0.0f, 0.0f};
    FloatRange offsetAngle{0.0f, 0.0f};
    float _speed = 1.0f;
    platform::Vector3 _offset = platform::Vector3::zero();
    // The flight parameter: 1 at the start, 0 on the target.
    float _time = 1.0f;

    // Three draws of the logic stream: speed, angle, distance.
    void Initialize() override;
    void OnKill() override;
    // The kill timer, and the turn towards the target.
    void Update() override;
    void SetSpeedForRocket(float value) { _speed = value; }

protected:
    platform::Routine Death() override;
    platform::Vector3 GetNewPosition(platform::Vector3 to) override;

private:
    void TurnToTarget();
};

// Flies at a constant speed towards a point beside the target that slides onto it.
class RocketEffect : public StrikeEffect {
public:
    FloatRange speed{1.0f, 1.0f};
    FloatRange offsetDistace{0.0f, 0.0f};
    FloatRange offsetAngle{0.0f, 0.0f};
    float _speed = 1.0f;
    platform::Vector3 offset = platform::Vector3::zero();
    // Starting distance over the offset's length, known after the first step.
    std::optional<float> distance;

    void Initialize() override;
    void OnKill() override;

protected:
    platform::Vector3 GetNewPosition(platform::Vector3 to) override;
};

namespace EffectFlight {
// Draws speed, angle (degrees) and distance from the logic stream, in that order; a speed that
// is not above zero would never land and is replaced by 1.
void Draw(const FloatRange& speed, const FloatRange& angle, const FloatRange& distance, float& drawnSpeed,
          platform::Vector3& offset, const char* owner);
}  // namespace EffectFlight

}  // namespace game
