#pragma once
// The photo feed's Profile view: the player's avatar and name, the name window and the avatar
// choice. The name and avatar reach the server whenever the view is shown and after each change.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "activities/photofeed/VoriruredWindow.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class IDisposable;
class Image;
class TextLabel;
}  // namespace platform

namespace game {

class AvatarsConfig;
class IconSelectWindow;
class InputNameWindow;

class VoriruredProfileView : public VoriruredBaseView {
public:
    static constexpr const char* _localizationKey = "gui/Event";
    static constexpr const char* _localizationFirstNameKey = "FirstName_";
    static constexpr const char* _localizationSecondNameKey = "SecondName_";
    static constexpr int32_t _randomNamesCount = 7;
    static constexpr int32_t _randomSurnamesCount = 3;
    static constexpr int32_t _vexaIconId = 8;
    // The longest name sent to the server, in UTF-16 code units.
    static constexpr size_t MaxNameLength = 24;

    platform::Handle<platform::Button> selectIcons;
    platform::Handle<platform::Button> nameChangeButton;
    platform::Handle<platform::Button> subsButton;
    platform::Handle<platform::Image> profileImage;
    platform::Handle<platform::TextLabel> nameField;

    void Init(VoriruredWindow& rootWindow) override;
    // A localised first name and surname, picked at random.
    static std::string GenerateName();
    // The typed name made safe to send: trimmed, without control characters, at most
    // MaxNameLength UTF-16 code units (never cutting a character).
    static std::string CleanName(std::string_view typed);
    void GenerateRandomName();
    void OpenInputWindow();
    void UpdateUserName(const std::string& nickname);
    void OpenSubs();
    void ShowIconSelectWindow();
    void UpdateMainIcon(int32_t id);

    int32_t CurrentIconId() const noexcept { return _currentIconId; }

    VoriruredProfileView() = default;
    VoriruredProfileView(const VoriruredProfileView& o)
        : VoriruredBaseView(o),
          selectIcons(o.selectIcons),
          nameChangeButton(o.nameChangeButton),
          subsButton(o.subsButton),
          profileImage(o.profileImage),
          nameField(o.nameField) {}
    ~VoriruredProfileView() override;
    void OnRemap(platform::ObjectRemap& remap) override;
    void Start() override;

private:
    void EndNameSubscription();
    void SyncUserInfo() const;

    platform::Ref<AvatarsConfig> _configIcons;
    platform::Handle<IconSelectWindow> _iconWindow;
    platform::Handle<InputNameWindow> _inputName;
    int32_t _currentIconId = _vexaIconId;
    platform::Ref<platform::IDisposable> _changeNickSubscription;
    bool _bound = false;
};

}  // namespace game
