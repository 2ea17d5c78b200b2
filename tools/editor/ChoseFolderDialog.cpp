/*
 * Carries a folder request from a copied picker to the callbacks waiting for its answer. Show
 * queues the callback and gives the picker two closures; either one destroys that picker, then
 * hands over to ValueSelected or Canceled, which both empty the shared queue.
 */
#include "tools/editor/ChoseFolderDialog.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/widgets/Pickers.h"

namespace game::editor {

void ChoseFolderDialog::OnRemap(platform::ObjectRemap& remap) { remap.Remap(PickerTemplate); }

void ChoseFolderDialog::Show(const std::string& current, std::function<void(const std::string&)> callback) {
    // Without a picker no answer can come, so the request is not kept.
    if (!PickerTemplate) {
        platform::Debug::LogError("ChoseFolderDialog: no folder picker to show");
        return;
    }
    if (callback) _folderChosen.push_back(std::move(callback));
    // The picker becomes a sibling of this dialog, or its child when the dialog has no parent.
    platform::Transform* parent = transform()->parent();
    auto picker = platform::Object::Instantiate(PickerTemplate, parent ? parent : transform());
    // The closures hold handles, not raw pointers: the dialog may be gone before the picker
    // answers, and the check on self then drops the answer.
    auto self = platform::Handle<ChoseFolderDialog>(this);
    auto pickerObject = platform::Handle<platform::GameObject>(picker->gameObject());
    picker->Show(
        current,
        [self, pickerObject](const std::string& value) {
            platform::Object::Destroy(pickerObject);
            if (self) self->ValueSelected(value);
        },
        [self, pickerObject] {
            platform::Object::Destroy(pickerObject);
            if (self) self->Canceled();
        });
}

void ChoseFolderDialog::ValueSelected(const std::string& value) {
    // Taken out first: a callback may ask again.
    auto pending = std::move(_folderChosen);
    _folderChosen.clear();
    for (auto& callback : pending) callback(value);
    platform::Debug::Log("value: " + value);
}

void ChoseFolderDialog::Canceled() {
    platform::Debug::Log("canceled");
    _folderChosen.clear();
}

}  // namespace game::editor
