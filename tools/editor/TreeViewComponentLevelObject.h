#pragma once
// One row of the levels list or the levels stream: shows its entry's name, edits it in place and
// asks for the context menu on a right-button press.

#include <functional>
#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiEvent.h"
#include "platform/widgets/TreeView.h"

namespace platform {
class InputField;
class TextLabel;
}  // namespace platform

namespace game {
class LevelObject;
}

namespace game::editor {

class TreeViewComponentLevelObject : public platform::TreeViewComponentBase, public platform::IPointerDownHandler {
public:
    TreeViewComponentLevelObject() = default;
    TreeViewComponentLevelObject(const TreeViewComponentLevelObject& o)
        : TreeViewComponentBase(o), Name(o.Name), _nameInputField(o._nameInputField) {}

    platform::UiEvent<TreeViewComponentLevelObject&> ContextMenuCall;
    platform::Handle<platform::TextLabel> Name;
    // Found among the row's children on first use when not set.
    platform::Handle<platform::InputField> _nameInputField;

    // The row's entry; none for a row without a node (and the tree's root).
    const platform::Ref<LevelObject>& Item() const { return item_; }

    // Starts editing the name; `callback` gets the edited text when editing ends (at once when
    // the field is being edited already).
    void Rename(std::function<void(const std::string&)> callback);
    // Shows the entry's name again, e.g. after a refused rename.
    void UpdateView() override;
    void SetData(const platform::TreeNodeRef& node, int32_t depth) override;
    void OnPointerDown(platform::PointerEventData& e) override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::InputField* NameField();
    void EndEdit(const std::string& text);
    platform::Ref<LevelObject> item_;
    std::function<void(const std::string&)> renameCallback_;
};

}  // namespace game::editor
