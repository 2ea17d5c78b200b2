#pragma once
// Opens the link of a rich text label that the player taps, in the platform's browser. Link ids
// come with the texts, which can arrive with remote content, so only absolute http and https
// addresses are opened; anything else is logged and ignored.

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventSystem.h"

namespace platform {
class TextLabel;
}

namespace game {

class OpenHyperlink final : public platform::Behaviour, public platform::IPointerClickHandler {
public:
    static constexpr const char* RefusedWarning = "OpenHyperlink: not an http or https address, ignored: ";

    // An absolute http or https address with a host, free of white space and control characters.
    static bool IsOpenableAddress(std::string_view address);

    // The label on this object, taken at start.
    platform::Handle<platform::TextLabel> label;

    void Start() override;
    // The link under the current pointer position, seen through the main camera.
    void OnPointerClick(platform::PointerEventData& eventData) override;

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
