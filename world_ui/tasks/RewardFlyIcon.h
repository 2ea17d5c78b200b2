#pragma once
// A quest reward shown as an icon where it was earned: it pops up, waits until the screen is
// free, then flies to its counter, which is when the player receives it. Placed and started from
// the designers' content.

#include <string>

#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
}  // namespace platform

namespace game {

class RewardFlyIcon final : public platform::Behaviour {
public:
    // Seconds between two checks of a free screen.
    static constexpr float CheckInterval = 0.15f;
    static constexpr float FirstDelay = 0.35f;
    static constexpr float ShowDelay = 10.0f;

    RewardFlyIcon() = default;
    RewardFlyIcon(const RewardFlyIcon& o) = default;

    platform::Handle<platform::Image> _image;
    bool _isFlying = false;
    Resource _resource;

    // Runs on the shared routine host, so the flight outlives the icon's own object.
    void StartEffect(const std::string& questName, platform::Vector3 startPosition, const Resource& resource);
    // Grants the reward with its fly-in; false, and nothing granted, while an important action runs.
    bool Fly(const std::string& questName);
    // Hides the icon.
    void Release();

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    // Whether this showing has flown; shared with its routine, so it outlives the icon.
    struct FlightState;
    platform::Ref<FlightState> _flight;

    // The state of the current showing, made on first use.
    const platform::Ref<FlightState>& Flight();

    static platform::Routine Effect(platform::Handle<RewardFlyIcon> self, platform::Ref<FlightState> flight,
                                    std::string questName, platform::Vector3 startPosition, Resource resource);
    // Until no activity is blocked and the top panel is shown; a scene load releases the icon and
    // ends the wait.
    static platform::Routine Wait(platform::Handle<RewardFlyIcon> self);
    // An icon already gone (a scene load) still grants, from no visible start point.
    static bool TryFly(platform::Handle<RewardFlyIcon> self, FlightState& flight, const std::string& questName,
                       const Resource& resource);
};

}  // namespace game
