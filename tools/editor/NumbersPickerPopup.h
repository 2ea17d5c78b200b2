#pragma once
// The numbers picker of the mechanic settings: a question over numbered switches 1 to n, all off
// at first, answered with the zero-based positions switched on (OK) or with nothing (Cancel, or a
// click on the dark background). The numbers go away when the dialog hides.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Fwd.h"
#include "tools/editor/UIController.h"

namespace game::editor {

class NumbersPickerItem : public platform::Behaviour {
public:
    NumbersPickerItem() = default;
    NumbersPickerItem(const NumbersPickerItem& o) : Behaviour(o), _toggle(o._toggle), _number(o._number) {}

    platform::Handle<platform::Toggle> _toggle;
    platform::Handle<platform::TextLabel> _number;

    bool IsOn() const;
    void SetNumber(const std::string& text);
    void OnRemap(platform::ObjectRemap& remap) override;
};

class NumbersPickerPopup : public platform::Behaviour, public INumbersPickerPopup {
public:
    NumbersPickerPopup() = default;
    NumbersPickerPopup(const NumbersPickerPopup& o)
        : Behaviour(o), _okButton(o._okButton), _cancelButton(o._cancelButton), _askText(o._askText),
          _itempPrefab(o._itempPrefab), _itemsLayout(o._itemsLayout) {}

    platform::Handle<platform::Button> _okButton;
    platform::Handle<platform::Button> _cancelButton;
    platform::Handle<platform::TextLabel> _askText;
    platform::Handle<NumbersPickerItem> _itempPrefab;
    platform::Handle<platform::GameObject> _itemsLayout;

    void Show(const std::string& askText, int32_t count,
              std::function<void(const std::vector<int32_t>&)> callBack) override;
    std::vector<int32_t> GetChosenNumbers() const;
    const std::vector<platform::Handle<NumbersPickerItem>>& Items() const { return _itemsList; }
    bool IsShown() const;
    void OkClickedHandler();
    void CancelClickedHandler();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void Answer(std::vector<int32_t> numbers);
    void Cleanup();

    std::function<void(const std::vector<int32_t>&)> _callback;
    int32_t _modalKey = 0;
    std::vector<platform::Handle<NumbersPickerItem>> _itemsList;
};

}  // namespace game::editor
