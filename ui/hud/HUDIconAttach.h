#pragma once
// An icon that moves onto the HUD while a window needs it above the panels (the shop's coin
// icon, for example). Attaches nest: the icon goes back only when the last one is undone.

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animation;
class Transform;
}  // namespace platform

namespace game {

class HUDIconAttach : public platform::Behaviour {
public:
    HUDIconAttach() = default;
    HUDIconAttach(const HUDIconAttach& o) = default;

    int32_t _attachCounter = 0;
    // Where the icon came from, remembered at the first attach.
    platform::Handle<platform::Transform> _parent;
    platform::Handle<platform::Transform> _temporaryParent;  // set in the scene, not used
    // Clips of the own legacy animation component.
    std::string _animationShow;
    std::string _animationHide;
    // Looked up on the own object at first use and kept.
    platform::Handle<platform::Animation> _animationComponent;

    // The first attach moves the icon under the HUD's top-panel animation transform, keeping
    // its world position.
    void Attach();
    // The last detach puts it back under the remembered parent, keeping its world position.
    void Detach();
    // Plays the show or hide clip, unless attached more than once.
    void Animate(bool attach);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
