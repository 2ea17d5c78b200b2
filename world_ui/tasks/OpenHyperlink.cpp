/*
 * Turns a tap on a text label into the opening of a web address. The tap's screen point is
 * converted to the label's local space, the label says which link lies there, and the link's id is
 * taken as the address. IsOpenableAddress stands between that id and the platform's browser call,
 * and a refused address ends in a warning.
 */
#include "world_ui/tasks/OpenHyperlink.h"

#include <string>

#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool OpenHyperlink::IsOpenableAddress(std::string_view address) {
    size_t rest = 0;
    if (StartsWithIgnoreCase(address, "https://"))
        rest = 8;
    else if (StartsWithIgnoreCase(address, "http://"))
        rest = 7;
    else
        return false;
    // Spaces and control characters let a text smuggle a second address or a command line past
    // the browser's parser.
    for (const char c : address) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without this cast. The backslash is refused because browsers read it as a
        // slash in web addresses, which would move the end of the host.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '\\') return false;
    }
    const size_t hostEnd = address.find_first_of("/?#", rest);
    std::string_view authority = address.substr(rest, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - rest);
    // Credentials before "@" are not the host ("https://trusted@elsewhere").
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    return !authority.empty() && authority.front() != ':';
}

void OpenHyperlink::Start() { label = GetComponent<platform::TextLabel>(); }

void OpenHyperlink::OnPointerClick(platform::PointerEventData&) {
    if (!label) return;
    auto* rect = dynamic_cast<platform::RectTransform*>(label->transform());
    if (!rect) return;
    const platform::Vector3 pointer = platform::Input::mousePosition();
    platform::Handle<platform::Camera> camera = platform::Camera::main();
    platform::Vector2 local;
    if (!platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {pointer.x, pointer.y}, camera.Get(), local))
        return;
    const int32_t index = label->FindIntersectingLink(local);
    // A negative index means the tap missed the links; it has to be ruled out before the cast to
    // size_t.
    if (index < 0) return;
    const std::string& address = label->links[static_cast<size_t>(index)].id;
    if (!IsOpenableAddress(address)) {
        platform::Debug::LogWarning(RefusedWarning + address, this);
        return;
    }
    platform::Application::OpenURL(address);
}

void OpenHyperlink::OnRemap(platform::ObjectRemap& remap) { remap.Remap(label); }

}  // namespace game
