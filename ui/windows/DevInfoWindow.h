#pragma once
// The developer information window: the application version, the game server's player id
// (marked for testers) while logged in to the server, and the social account's id while logged
// in to the social network; a line without its id is hidden.

#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace game {

class DevInfoWindow : public BaseWindow {
public:
    platform::Handle<platform::TextLabel> _version;
    platform::Handle<platform::TextLabel> _humanId;
    platform::Handle<platform::TextLabel> _fbId;
    // The lines that hold the social id and the player id.
    platform::Handle<platform::GameObject> _fbIdLine;
    platform::Handle<platform::GameObject> _humanIdLine;

    void InitHumanId();
    void InitFacebook();

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnShowAction() override;
};

}  // namespace game
