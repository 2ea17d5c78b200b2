#pragma once
// What the sample location's gestures and camera need:
// - the event system with the scene's input module, which names the object under a finger;
// - the resource root that hands the camera and its tuning to the input context (sizes 3 to 6,
//   a bounce of 0.1 over 0.5 s, a glide that loses 3 times its speed per second);
// - the long-press ring on the links' canvas, and the "Well" in the hall (at (6.0, 2.2)), a
//   world object that answers taps and long presses and counts them.
// The camera keeps to its start bounds until the fountain is mended ("ch0/q3").

#include <cstdint>

#include "core/world/IClickListener.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform
namespace game {
class InjectableCollection;
class MetaLinks;
}  // namespace game

namespace game::samples {

inline constexpr const char* SampleWellName = "Well";
inline constexpr const char* SampleBoundsQuest = "ch0/q3";

class SampleClickable final : public platform::Behaviour, public IClickListener {
public:
    SampleClickable() = default;
    SampleClickable(const SampleClickable& o) : Behaviour(o) {}
    void OnClick() override;
    void OnLongClick() override;
    bool CanLongClick() override { return true; }

    int32_t clicks = 0;
    int32_t longClicks = 0;
};

// Puts the parts above into the location; the returned collection goes to the loop before it wakes.
platform::Handle<InjectableCollection> AddSampleInput(platform::GameObject& root, MetaLinks& links,
                                                     const platform::Handle<platform::Camera>& camera);

}  // namespace game::samples
