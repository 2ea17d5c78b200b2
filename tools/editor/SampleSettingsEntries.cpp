/*
 * Builds four inactive entry templates side by side under one parent and returns their handles
 * together. The small builders at the top make a captioned button, a captioned integer input and
 * an entry root with its number label; the entry builders combine them and store the resulting
 * handles in the entry's fields. The box and the accumulator go through one function template,
 * while the jar and the platform have builders of their own.
 */
#include "tools/editor/SampleSettingsEntries.h"

#include <string>
#include <utility>

#include "content/ui/SampleParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/ChipCollectorEntry.h"
#include "tools/editor/ContainerExtensionEntry.h"
#include "tools/editor/MovingPlatformSettingsEntry.h"

namespace game::editor::samples {

namespace {

using game::samples::parts::ButtonIn;
using game::samples::parts::Child;
using game::samples::parts::InputIn;
using game::samples::parts::IntegerCharacter;
using game::samples::parts::Label;
using game::samples::parts::RectOf;
using Object = platform::Handle<platform::GameObject>;

// A button with its caption label; the label is returned for the entries that re-caption it.
platform::Handle<platform::TextLabel> CaptionedButton(const Object& parent, std::string name, std::string caption,
                                                      platform::Handle<platform::Button>& button) {
    // `button` is an output: the caller passes the entry's own field, which is filled here, while
    // the label comes back as the result. Callers with a fixed caption ignore the result.
    button = ButtonIn(parent, std::move(name));
    button->gameObject()->AddComponent<platform::Image>();
    auto text = Label(Object(button->gameObject()), "Text");
    text->SetText(std::move(caption));
    return text;
}

// A captioned number input.
platform::Handle<platform::InputField> NumberInput(const Object& parent, std::string name, std::string caption) {
    auto row = Child(parent, std::move(name));
    row->AddComponent<platform::HorizontalLayoutGroup>();
    Label(row, "Caption")->SetText(std::move(caption));
    auto field = InputIn(row, "Input");
    // The check is set here once, so every number field of these entries takes the same
    // characters.
    field->onValidateInput = IntegerCharacter;
    return field;
}

// An entry's root: a vertical list headed by the entry's number.
template <class T>
platform::Handle<T> EntryRoot(const Object& parent, std::string name) {
    auto object = Child(parent, std::move(name));
    RectOf(object)->sizeDelta = {300.0f, 0.0f};
    object->AddComponent<platform::VerticalLayoutGroup>();
    auto entry = object->AddComponent<T>();
    // T must have a `_number` label. It is the first child made, so whatever a builder adds later
    // comes below it in the vertical list.
    entry->_number = Label(object, "Number");
    return entry;
}

// One content line: icon, count and the remove button; hidden, as the entry copies it.
platform::Handle<ContentEntry> BuildContentLine(const Object& parent) {
    auto object = Child(parent, "ContentEntry");
    object->AddComponent<platform::HorizontalLayoutGroup>();
    auto line = object->AddComponent<ContentEntry>();
    line->_contentIcon = Child(object, "Icon")->AddComponent<platform::Image>();
    line->_contentCount = NumberInput(object, "Count", "Кол-во");
    // The button handle lands in the line's field through the reference parameter; the caption "X"
    // never changes, so the returned label is dropped.
    CaptionedButton(object, "RemoveButton", "X", line->_removeContentButton);
    object->SetActive(false);
    return line;
}

// The box editor and the accumulator editor share their lines; only a box paints a drop area and
// copies its settings to other boxes.
template <class T>
platform::Handle<T> BuildContainerEntry(const Object& parent, std::string name, bool isBox) {
    auto entry = EntryRoot<T>(parent, std::move(name));
    Object object(entry->gameObject());
    auto contents = Child(object, "Contents");
    contents->AddComponent<platform::VerticalLayoutGroup>();
    // The contents group starts with just the add button. The line template is kept out of it and
    // goes under the entry's root further down.
    entry->_contentsLayout = contents;
    CaptionedButton(contents, "AddContentButton", "+", entry->_addContentButton);
    // This is a plain `if`, so its body is compiled for both entry types: the accumulator's type
    // must have the drop area and export members too, though they are not set for it.
    if (isBox) {
        entry->_dropAreaButtonText =
            CaptionedButton(object, "DropAreaButton", ContainerExtensionEntry::DropAreaCaption, entry->_dropAreaButton);
        CaptionedButton(object, "ExportSettingsButton", "Копировать в...", entry->_exportSettingsButton);
    }
    // The template is a child of the entry itself, so it belongs to the entry's own hierarchy and
    // not to its visible contents.
    entry->_contentEntryPrefab = BuildContentLine(object);
    object->SetActive(false);
    return entry;
}

platform::Handle<ChipCollectorEntry> BuildJarEntry(const Object& parent) {
    // The jar has two plain numbers and no contents list, so the root and two inputs are enough.
    auto entry = EntryRoot<ChipCollectorEntry>(parent, "ChipCollectorEntry");
    Object object(entry->gameObject());
    entry->_count = NumberInput(object, "Count", "Количество");
    entry->_order = NumberInput(object, "Order", "Порядок");
    object->SetActive(false);
    return entry;
}

// Three move settings and a toggle for drawing the path. The toggle is assembled by hand, as no
// shared part makes one here.
platform::Handle<MovingPlatformSettingsEntry> BuildPlatformEntry(const Object& parent) {
    auto entry = EntryRoot<MovingPlatformSettingsEntry>(parent, "MovingPlatformSettingsEntry");
    Object object(entry->gameObject());
    entry->_movesBeforeStart = NumberInput(object, "MovesBeforeStart", "Ходов до старта");
    entry->_movesToIdle = NumberInput(object, "MovesToIdle", "Ходов простоя");
    entry->_moveDistance = NumberInput(object, "MoveDistance", "Шаг");
    auto toggleObject = Child(object, "DrawPathToggle");
    auto toggle = toggleObject->AddComponent<platform::Toggle>();
    // The toggle needs a graphic to show its state; the checkmark image is that graphic, so it is
    // made before the state is set.
    toggle->graphic = Child(toggleObject, "Checkmark")->AddComponent<platform::Image>();
    Label(toggleObject, "Label")->SetText("Рисовать путь");
    // Path drawing starts off; the entry shows whether its platform is the drawn one.
    toggle->SetIsOnWithoutNotify(false);
    entry->_isDrawPathMode = toggle;
    object->SetActive(false);
    return entry;
}

}  // namespace

SampleEntryTemplates BuildSampleSettingsEntries(const platform::Handle<platform::GameObject>& parent) {
    SampleEntryTemplates templates;
    // The flag is what separates the two container editors: with true the box gets the drop area
    // and export buttons, with false the accumulator goes without them.
    templates.box = BuildContainerEntry<ContainerExtensionEntry>(parent, "ContainerExtensionEntry", true);
    templates.accumulator =
        BuildContainerEntry<MultiColorPickerExtensionEntry>(parent, "MultiColorPickerExtensionEntry", false);
    templates.jar = BuildJarEntry(parent);
    templates.platform = BuildPlatformEntry(parent);
    return templates;
}

}  // namespace game::editor::samples
