/*
 * Runs one row: it takes its entry from the tree node, shows the name and lends its hidden input
 * field for renaming. Rename stores the callback and opens the field; EndEdit hides the field and
 * hands the text over. The row itself does not change the entry's name, so the callback's owner
 * decides and calls UpdateView to show the result.
 */
#include "tools/editor/TreeViewComponentLevelObject.h"

#include <utility>

#include "board/data/LevelObject.h"
#include "platform/log/Log.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::editor {

// The search includes inactive children, since the name field is hidden outside an edit. The
// result is kept, and null means that the row has no such field.
platform::InputField* TreeViewComponentLevelObject::NameField() {
    if (!_nameInputField) _nameInputField = GetComponentInChildren<platform::InputField>(true);
    return _nameInputField.Get();
}

void TreeViewComponentLevelObject::SetData(const platform::TreeNodeRef& node, int32_t depth) {
    auto typed = platform::NodeOf<platform::Ref<LevelObject>>(node);
    // Set before the base class runs, so that anything it does with the row already sees the new
    // entry. A node of another type gives no entry.
    item_ = typed ? typed->Item : nullptr;
    TreeViewComponentBase::SetData(node, depth);
}

void TreeViewComponentLevelObject::UpdateView() {
    if (Name) Name->SetText(item_ && Node ? item_->Name : std::string("NULL"));
}

void TreeViewComponentLevelObject::Rename(std::function<void(const std::string&)> callback) {
    platform::InputField* field = NameField();
    if (!field) {
        platform::Debug::LogError("TreeViewComponentLevelObject: the row has no name field");
        return;
    }
    // During an edit the given callback is called with the text typed so far; the stored one is
    // left for the end of that edit.
    if (field->isFocused()) {
        if (callback) callback(field->text());
        return;
    }
    renameCallback_ = std::move(callback);
    field->gameObject()->SetActive(true);
    field->set_interactable(true);
    // The field is reused for each rename. Without the removal, a second rename would call EndEdit
    // twice.
    field->onEndEdit.RemoveAllListeners();
    field->onEndEdit.AddListener(platform::Bind(this, &TreeViewComponentLevelObject::EndEdit));
    field->SetTextWithoutNotify(item_ ? item_->Name : std::string());
    field->Select();
    field->ActivateInputField();
}

void TreeViewComponentLevelObject::EndEdit(const std::string& text) {
    if (platform::InputField* field = NameField()) {
        field->set_interactable(false);
        field->gameObject()->SetActive(false);
    }
    // Taken out of the member before the call, because the callback may start another rename and
    // store a new one, which must not be wiped afterwards. The explicit null is needed as a
    // moved-from std::function has no guaranteed state.
    auto callback = std::move(renameCallback_);
    renameCallback_ = nullptr;
    if (callback) callback(text);
}

void TreeViewComponentLevelObject::OnPointerDown(platform::PointerEventData& e) {
    if (e.button == platform::InputButton::Right) ContextMenuCall.Invoke(*this);
}

void TreeViewComponentLevelObject::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(Name);
    remap.Remap(_nameInputField);
}

}  // namespace game::editor
