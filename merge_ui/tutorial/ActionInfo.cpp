/*
 * Turns tutorial actions into XML and back. Parse looks the element name up in a table of
 * factories, makes the action and has it read its own attributes; an exception on the way is
 * logged and becomes a null result. The action_xml helpers fix the text form of each value type.
 * When reading, a missing attribute leaves the field as it was, so the defaults set at creation
 * stand.
 */
#include "merge_ui/tutorial/ActionInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "board/engine/Utils.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/tutorial/Actions.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Number.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {

template <class T>
platform::Ref<ActionInfo> Make() {
    return platform::MakeRef<T>();
}

// Pairs an action's XML element name with the function that makes it.
struct Kind {
    std::string_view name;
    ActionInfo::Factory create;
};

platform::Dictionary<std::string, ActionInfo::Factory> BuildTypes() {
    // A new action class must be listed here, or Parse returns null for its element.
    std::vector<Kind> kinds{
        {ActionDialog::ClassName, &Make<ActionDialog>},
        {ActionHelper::ClassName, &Make<ActionHelper>},
        {ActionHighlightSlots::ClassName, &Make<ActionHighlightSlots>},
        {ActionLimitInteraction::ClassName, &Make<ActionLimitInteraction>},
        {ActionWaitNextMove::ClassName, &Make<ActionWaitNextMove>},
        {ActionFalling::ClassName, &Make<ActionFalling>},
        {ActionAddBomb::ClassName, &Make<ActionAddBomb>},
        {ActionDelay::ClassName, &Make<ActionDelay>},
    };
    // Sorted by name, so the table is filled in the same order however the list above is arranged.
    std::stable_sort(kinds.begin(), kinds.end(), [](const Kind& a, const Kind& b) { return a.name < b.name; });
    platform::Dictionary<std::string, ActionInfo::Factory> types;
    for (const Kind& kind : kinds) types.Add(std::string(kind.name), kind.create);
    return types;
}

float ReadFiniteSingle(std::string_view text) {
    const float value = platform::ParseSingle(text);
    // Refuses NaN and the infinities, which would otherwise spread through every position computed
    // from them.
    if (!std::isfinite(value))
        throw platform::FormatError("\"" + std::string(text) + "\" is not a finite number.");
    return value;
}

// Empty pieces are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty piece.
// The pieces are views, so the text must outlive them.
std::vector<std::string_view> SplitPieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return pieces;
}

}  // namespace

const platform::Dictionary<std::string, ActionInfo::Factory>& ActionInfo::types() {
    // Built once and never changed, so it needs no reset between runs.
    static const platform::Dictionary<std::string, Factory> table = BuildTypes();
    return table;
}

// The base action has nothing to play and ends at once.
platform::Routine ActionInfo::Logic() {
    co_return;
}

platform::Ref<ActionInfo> ActionInfo::Parse(const platform::XElement& xml) {
    Factory create = nullptr;
    // An unknown element gives null without a log entry, unlike a known one that fails to read.
    if (!types().TryGetValue(xml.Name(), create)) return nullptr;
    platform::Ref<ActionInfo> action;
    try {
        action = create();
        action->Deserialize(xml);
    } catch (const platform::Exception& e) {
        // The action is still null if the factory itself threw, so its kind cannot be asked for
        // then.
        const std::string kind = action ? std::string(action->KindName()) : std::string("ActionInfo");
        platform::Debug::LogError(kind + " deserialization failed!\n" + e.Message());
        return nullptr;
    }
    return action;
}

// Goes through the whole subtree, inactive children included, since children do not take over a
// parent's layer.
void ActionInfo::UpdateLayer(platform::GameObject* go, int32_t layer) {
    if (!go) return;
    go->set_layer(layer);
    platform::Transform* transform = go->transform();
    for (int i = 0; i < transform->childCount(); ++i) UpdateLayer(transform->GetChild(i)->gameObject(), layer);
}

void ActionInfo::SetDialogueFader(bool enabled) {
    if (Dialogue* running = dialogue.Get(); running && running->Fader) running->Fader->set_enabled(enabled);
}

// Drops a leading "Action" and puts a space before each later capital: "ActionHighlightSlots"
// becomes "Highlight Slots". Runs of capitals are split too, so "XMLNode" becomes "X M L Node".
std::string ActionInfo::DisplayName(std::string_view className) {
    constexpr std::string_view prefix = "Action";
    if (className.substr(0, prefix.size()) == prefix) className.remove_prefix(prefix.size());
    std::string out;
    for (size_t i = 0; i < className.size(); ++i) {
        const char c = className[i];
        if (i > 0 && c >= 'A' && c <= 'Z') out.push_back(' ');
        out.push_back(c);
    }
    return out;
}

namespace action_xml {

void WriteFlag(platform::XElement& xml, std::string_view attribute, bool value) {
    xml.SetAttributeValue(attribute, value ? "1" : "0");
}

void ReadFlag(const platform::XElement& xml, std::string_view attribute, bool& value) {
    // Just "1" counts as true; any other text, "true" included, reads as false.
    if (const std::string* text = xml.Attribute(attribute)) value = *text == "1";
}

void WriteInt(platform::XElement& xml, std::string_view attribute, int32_t value) {
    xml.SetAttributeValue(attribute, platform::ToString(value));
}

void ReadInt(const platform::XElement& xml, std::string_view attribute, int32_t& value) {
    if (const std::string* text = xml.Attribute(attribute)) value = platform::ParseInt32(*text);
}

void WriteDecimal(platform::XElement& xml, std::string_view attribute, float value) {
    char buffer[32];
    // Writes the shortest text that reads back as the same float, whatever the locale: 0.7f
    // becomes "0.7". Such text fits well within 32 characters. It is not null-terminated, hence
    // the use of result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    xml.SetAttributeValue(attribute, std::string(buffer, result.ptr));
}

void ReadDecimal(const platform::XElement& xml, std::string_view attribute, float& value) {
    if (const std::string* text = xml.Attribute(attribute)) value = ReadFiniteSingle(*text);
}

void WriteText(platform::XElement& xml, std::string_view attribute, const std::string& value) {
    // Empty text writes no attribute, and ReadText then leaves the field at its default.
    if (!value.empty()) xml.SetAttributeValue(attribute, value);
}

void ReadText(const platform::XElement& xml, std::string_view attribute, std::string& value) {
    if (const std::string* text = xml.Attribute(attribute)) value = *text;
}

// Cells (1, 2) and (3, 4) become "(1, 2);(3, 4)"; an empty list writes no attribute.
void WriteCells(platform::XElement& xml, std::string_view attribute, const std::vector<platform::Vector2Int>& cells) {
    if (cells.empty()) return;
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += ";";
        text += "(" + platform::ToString(cells[i].x) + ", " + platform::ToString(cells[i].y) + ")";
    }
    xml.SetAttributeValue(attribute, std::move(text));
}

void ReadCells(const platform::XElement& xml, std::string_view attribute, std::vector<platform::Vector2Int>& cells) {
    const std::string* text = xml.Attribute(attribute);
    if (!text) return;
    // Collected apart and moved in at the end, so a piece that throws leaves `cells` untouched.
    std::vector<platform::Vector2Int> read;
    for (std::string_view piece : SplitPieces(*text, ';')) read.push_back(Utils::ParseVector2Int(piece));
    cells = std::move(read);
}

// Keeps two decimals, so 1.234 is stored as "1.23" and finer detail is lost on a round trip.
void WritePoints(platform::XElement& xml, std::string_view attribute, const std::vector<platform::Vector3>& points) {
    if (points.empty()) return;
    std::string text;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) text += ";";
        const platform::Vector3& p = points[i];
        text += "(" + platform::ToString(p.x, "F2") + ", " + platform::ToString(p.y, "F2") + ", " +
                platform::ToString(p.z, "F2") + ")";
    }
    xml.SetAttributeValue(attribute, std::move(text));
}

void ReadPoints(const platform::XElement& xml, std::string_view attribute, std::vector<platform::Vector3>& points) {
    const std::string* text = xml.Attribute(attribute);
    if (!text) return;
    std::vector<platform::Vector3> read;
    for (std::string_view piece : SplitPieces(*text, ';')) {
        std::string plain;
        // Brackets are dropped wherever they stand, so "(1.50, 2.25)" and "1.50, 2.25" read alike.
        for (char c : piece)
            if (c != '(' && c != ')') plain.push_back(c);
        const std::vector<std::string_view> numbers = SplitPieces(plain, ',');
        // Two numbers are enough; a piece with fewer, an empty one included, throws, and Parse
        // then rejects the whole action.
        if (numbers.size() < 2)
            throw platform::FormatError("Can't parse \"" + std::string(piece) + "\" as a point.");
        // A third number is neither parsed nor kept: "(1.50, 2.25, 3.00)" gives x 1.5, y 2.25 and
        // z 0.
        read.push_back({ReadFiniteSingle(numbers[0]), ReadFiniteSingle(numbers[1]), 0.0f});
    }
    points = std::move(read);
}

}  // namespace action_xml

}  // namespace game
