#pragma once
// The darkening shown while a tool is armed: the board is drawn above it by the tools camera,
// the HUD steps aside, and the armed tool's icon, name and description explain it.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Camera;
class Image;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

class AMergeTool;

class ToolsActivityEffect : public platform::Behaviour {
public:
    platform::Handle<platform::Camera> _toolsCamera;
    platform::Handle<platform::TextLabel> _toolTitle;
    platform::Handle<platform::TextLabel> _toolDescription;
    platform::Handle<platform::Image> _toolIcon;

    // Its object is active only while shown. `boardCamera` and `sceneFolder` may be none; the
    // rest of the effect still shows.
    void Show(AMergeTool* tool, platform::Camera* boardCamera, platform::Transform* sceneFolder);
    void Hide();
    bool IsShowing() const { return _holdsLock; }
    // The name of the HUD lock the effect takes: its object's name.
    std::string LockName() const;

    void OnDisable() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    // Gives the HUD back; a disabled or destroyed effect must not leave it hidden.
    void Release();

    bool _holdsLock = false;
    std::string _lockName;
    platform::Handle<platform::Transform> _sceneFolder;
};

}  // namespace game
