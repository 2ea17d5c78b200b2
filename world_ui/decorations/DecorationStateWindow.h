#pragma once
// The decoration mode window: while it is up the camera is zoomed out, the world may still be
// dragged, and every decorable object carries a decoration marker. Hiding it leaves decoration
// mode once the important window has been released.

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
class TextLabel;
class Tween;
}  // namespace platform

namespace game {

class DecorationStateWindow : public BaseWindow {
public:
    static constexpr const char* TITLE_KEY = "gui/DecorationMode";
    static constexpr float ZoomTarget = 4.0f;
    static constexpr float ZoomSeconds = 1.0f;

    DecorationStateWindow() = default;
    // A copy keeps the designer's fields, not a zoom that runs.
    DecorationStateWindow(const DecorationStateWindow& o);

    platform::Handle<platform::TextLabel> title;
    platform::Handle<platform::Button> closeButton;

    void HidingComplete() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnShowAction() override;
    void OnDestroyAction() override;

private:
    void ZoomOut();
    void CreateIndicators();

    platform::Ref<platform::Tween> _zoom;
};

}  // namespace game
