#pragma once
// Lets the designer pick the working folder with the widget kit's folder picker: each request
// works on a fresh copy of the picker template, which is destroyed once it has answered. A
// chosen folder answers every pending request; a cancel drops them, so no later choice reaches a
// request that was given up.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class FolderPicker;
}

namespace game::editor {

class ChoseFolderDialog : public platform::Behaviour {
public:
    ChoseFolderDialog() = default;
    ChoseFolderDialog(const ChoseFolderDialog& o) : Behaviour(o), PickerTemplate(o.PickerTemplate) {}

    std::vector<std::function<void(const std::string&)>> _folderChosen;
    platform::Handle<platform::FolderPicker> PickerTemplate;

    void Show(const std::string& current, std::function<void(const std::string&)> callback);
    void ValueSelected(const std::string& value);
    void Canceled();

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game::editor
