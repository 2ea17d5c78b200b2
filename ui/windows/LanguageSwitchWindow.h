#pragma once
// The language window: one toggle per enabled language, in the localisation package's order,
// under the toggle group; switching one on makes its language current and stores its index in
// the preference "Language". Toggles changed while the window is not shown are ignored.

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Material;
class Toggle;
class ToggleGroup;
}  // namespace platform

namespace game {

class LanguageSwitchWindow : public BaseWindow {
public:
    static constexpr const char* LanguagePreference = "Language";

    platform::Handle<platform::ToggleGroup> toggleGroup;
    // Font materials of the selected language's label and of the others.
    platform::Ref<platform::Material> _textEnabled;
    platform::Ref<platform::Material> _textDisabled;

    void OnToggleValueChanged(platform::Toggle* toggle);
    // langId indexes the enabled languages; one outside them is logged and changes nothing.
    void ChangeLanguage(int langId);
    void SetMaterial(platform::Toggle* toggle, bool enabled);

    bool IsInited() const noexcept { return inited; }
    platform::Toggle* LastToggle() const { return _lastToggle.Get(); }

    LanguageSwitchWindow() = default;
    LanguageSwitchWindow(const LanguageSwitchWindow& o)
        : BaseWindow(o),
          toggleGroup(o.toggleGroup),
          _textEnabled(o._textEnabled),
          _textDisabled(o._textDisabled) {}

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnShowAction() override;
    void OnDisableAction() override;

private:
    bool inited = false;
    platform::Handle<platform::Toggle> _lastToggle;
};

}  // namespace game
