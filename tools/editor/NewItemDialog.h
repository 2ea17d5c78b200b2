#pragma once
// Asks for the name of a new level or folder of the levels list and checks it while it is typed.
// Lives hidden in the editor scene; showing and hiding neither makes nor destroys it.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class InputField;
class TextLabel;
}  // namespace platform

namespace game::editor {

class ILevelNameOwner;

class NewItemDialog : public platform::Behaviour {
public:
    static constexpr const char* EmptyNameMessage = "Ведите имя.";
    static constexpr const char* TakenNameMessage = "Это имя уже используется.";
    static constexpr const char* ValidColorText = "#BF9928";

    NewItemDialog() = default;
    NewItemDialog(const NewItemDialog& o)
        : Behaviour(o), _levelName(o._levelName), _createButton(o._createButton), _cancelButton(o._cancelButton),
          _validationText(o._validationText) {}

    platform::Handle<platform::InputField> _levelName;
    platform::Handle<platform::Button> _createButton;
    platform::Handle<platform::Button> _cancelButton;
    platform::Handle<platform::TextLabel> _validationText;
    platform::Handle<ILevelNameOwner> _itemOwner;
    std::function<void(const std::string&)> _callback;
    bool _isValidName = false;
    platform::Color _validTextColor;
    int32_t _modalKey = 0;

    void Show(platform::Handle<ILevelNameOwner> itemOwner, std::function<void(const std::string&)> callback);
    void NameChangeHandler(const std::string& val);
    void CreateClickedHandler();
    void CancelClickedHandler();
    bool IsShown() const;

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void Hide();
};

}  // namespace game::editor
