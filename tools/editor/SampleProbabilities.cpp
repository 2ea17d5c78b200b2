/*
 * Builds the inactive template of the probabilities section from the shared scene parts.
 * BuildSampleProbabilitiesSection makes the section object with its captions, hangs one hidden
 * line template under it and puts the add button last. BuildLine fills in the handles of a
 * ProbabilityEntry, and LineInput gives its three inputs their width and character check. The
 * section ends up with handles to the line template and to the add button, which is all that these
 * functions wire.
 */
#include "tools/editor/SampleProbabilities.h"

#include <string>
#include <utility>

#include "content/ui/SampleParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/ProbabilitiesSection.h"

namespace game::editor::samples {

namespace {

using game::samples::parts::ButtonIn;
using game::samples::parts::Child;
using game::samples::parts::InputIn;
using game::samples::parts::IntegerCharacter;
using game::samples::parts::Label;
using game::samples::parts::RectOf;
using Object = platform::Handle<platform::GameObject>;

// A short input of a line; `decimal` lets a weight's point and exponent through, otherwise only
// digits and a leading minus reach the line.
platform::Handle<platform::InputField> LineInput(const Object& line, std::string name, float width, bool decimal) {
    auto input = InputIn(line, std::move(name));
    RectOf(Object(input->gameObject()))->sizeDelta = {width, 30.0f};
    // `decimal` is captured by value because the check outlives this call. A '.' typed into the
    // weight field returns at once; the same '.' in a minimum or maximum field goes on to
    // IntegerCharacter.
    input->onValidateInput = [decimal](const std::string& text, int32_t index, char16_t c) -> char16_t {
        if (decimal && (c == u'.' || c == u'e' || c == u'E')) return c;
        return IntegerCharacter(text, index, c);
    };
    return input;
}

platform::Handle<ProbabilityEntry> BuildLine(const Object& section) {
    auto object = Child(section, "ProbabilityEntry");
    object->AddComponent<platform::HorizontalLayoutGroup>();
    auto line = object->AddComponent<ProbabilityEntry>();
    auto icon = Child(object, "Icon");
    RectOf(icon)->sizeDelta = {30.0f, 30.0f};
    line->_icon = icon->AddComponent<platform::Image>();
    line->_probabilityLabel = LineInput(object, "Probability", 70.0f, true);
    line->_minLabel = LineInput(object, "Min", 50.0f, false);
    line->_maxLabel = LineInput(object, "Max", 50.0f, false);
    line->_removeButton = ButtonIn(object, "RemoveButton");
    line->_removeButton->gameObject()->AddComponent<platform::Image>();
    Label(Object(line->_removeButton->gameObject()), "Text")->SetText("X");
    // The line is a template, so it stays hidden; the section reaches it through _entryPrefab.
    object->SetActive(false);
    return line;
}

}  // namespace

platform::Handle<ProbabilitiesSection> BuildSampleProbabilitiesSection(const platform::Handle<platform::GameObject>& parent) {
    auto object = Child(parent, "ProbabilitiesSection");
    // Only the width is fixed here. The children are created as header, line template, add button,
    // so the button follows the lines in child order.
    RectOf(object)->sizeDelta = {300.0f, 0.0f};
    object->AddComponent<platform::VerticalLayoutGroup>();
    auto section = object->AddComponent<ProbabilitiesSection>();
    // The column captions over the lines.
    auto header = Child(object, "Header");
    header->AddComponent<platform::HorizontalLayoutGroup>();
    // Each caption serves both as the object's name and as its text, in the order of the line's
    // inputs: weight, minimum, maximum.
    for (const char* caption : {"Вес", "Мин", "Макс"}) Label(header, caption)->SetText(caption);
    section->_entryPrefab = BuildLine(object);
    section->AddEntryButton = ButtonIn(object, "AddEntryButton");
    section->AddEntryButton->gameObject()->AddComponent<platform::Image>();
    Label(Object(section->AddEntryButton->gameObject()), "Text")->SetText("+");
    object->SetActive(false);
    return section;
}

}  // namespace game::editor::samples
