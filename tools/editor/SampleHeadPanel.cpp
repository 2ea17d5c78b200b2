/*
 * Builds the editor's top bar, a horizontal row of seven command buttons. CommandButton makes each
 * one with its size, background and caption, and BuildHeadPanel stores them on the panel before
 * activating it.
 */
#include "tools/editor/SampleEditorCommands.h"

#include "content/ui/SampleParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/HeadPanel.h"

namespace game::editor::samples {

namespace {

using game::samples::parts::ButtonIn;
using game::samples::parts::Label;
using game::samples::parts::RectOf;
using Object = platform::Handle<platform::GameObject>;

// The image added here is both the button's background and its target graphic, the one the button
// tints as its state changes. The caption is a separate child.
platform::Handle<platform::Button> CommandButton(const Object& parent, const char* name, const char* caption) {
    auto button = ButtonIn(parent, name);
    RectOf(Object(button->gameObject()))->sizeDelta = {120.0f, 30.0f};
    button->targetGraphic = button->gameObject()->AddComponent<platform::Image>();
    Label(Object(button->gameObject()), "Text")->SetText(caption);
    return button;
}

}  // namespace

platform::Handle<HeadPanel> BuildHeadPanel(const Object& parent) {
    auto object = game::samples::parts::Child(parent, "HeadPanel");
    // The bar is 40 units high around buttons of 30. Seven buttons of 120 need 840 units before
    // any spacing.
    RectOf(object)->sizeDelta = {0.0f, 40.0f};
    object->AddComponent<platform::HorizontalLayoutGroup>();
    // Woken once its buttons are set: waking wires them.
    object->SetActive(false);
    auto panel = object->AddComponent<HeadPanel>();
    panel->_newButton = CommandButton(object, "NewButton", "Новый");
    panel->_saveButton = CommandButton(object, "SaveButton", "Сохранить");
    // The object is named CancelButton although the field is _rollBackButton, so a lookup by
    // object name must use the former.
    panel->_rollBackButton = CommandButton(object, "CancelButton", "Отменить");
    panel->_clearFieldButton = CommandButton(object, "ClearFieldButton", "Очистить поле");
    panel->_flipHorizontalButton = CommandButton(object, "FlipHorizontalButton", "Отразить по горизонтали");
    panel->_flipVerticalButton = CommandButton(object, "FlipVerticalButton", "Отразить по вертикали");
    panel->_rotateButton = CommandButton(object, "RotateButton", "Повернуть");
    object->SetActive(true);
    return panel;
}

}  // namespace game::editor::samples
