#pragma once
// One step of a board dialogue's script. Each kind writes and reads its own XML element (named
// after the kind's class) and runs its step as a per-frame routine the dialogue drives to its
// end. Scripts come from level designs and from the merge save, so reading is defensive: a bad
// element is logged and left out, never half-read.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/engine/IDialogueAction.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "platform/xml/XElement.h"

namespace platform {
class GameObject;
}

namespace game {

class AObject;
class Dialogue;

class ActionInfo : public IDialogueAction, public std::enable_shared_from_this<ActionInfo> {
public:
    using Factory = platform::Ref<ActionInfo> (*)();

    ActionInfo() = default;
    virtual ~ActionInfo() = default;

    // Every concrete kind by class name, added in ascending name order (the editor lists it).
    static const platform::Dictionary<std::string, Factory>& types();

    // Set when the dialogue starts showing.
    platform::Handle<game::Dialogue> dialogue;
    // The board object through which the action reaches the board; set by the dialogue.
    platform::Handle<AObject> root;
    // The step index the dialogue gives the action when it starts; -1 before.
    int32_t ActionIndex = -1;
    // The class name without the leading "Action", a space before each later capital.
    std::string name;

    // The kind's class name, which names the action's XML element.
    virtual std::string_view KindName() const { return "ActionInfo"; }
    virtual std::string ToString() const { return name; }

    // Writes the action's own settings into its element.
    virtual void Serialize(platform::XElement& xml) const { (void)xml; }
    // Reads them back; a malformed value throws platform::FormatError.
    virtual void Deserialize(const platform::XElement& xml) { (void)xml; }
    // The action's step; the dialogue runs it to its end.
    virtual platform::Routine Logic();
    virtual void OnDialogueStart() {}
    virtual void OnActionStart(ActionInfo* info) { (void)info; }
    virtual void OnActionComplete(ActionInfo* info) { (void)info; }
    // Gives back the board objects the action borrowed.
    virtual void ReturnUsedObjects() {}
    // When the dialogue ends or is killed.
    virtual void OnDialogueComplete() { ReturnUsedObjects(); }
    // After the dialogue has parsed its script.
    virtual void OnDialogueCreated() {}
    virtual std::vector<std::pair<std::string, std::string>> GetState() const { return {}; }
    // The editor's one-line summary.
    virtual std::string GetDetails() const { return {}; }

    // The kind named by the element, read from it; none for an element that is no kind or a
    // reading that failed (logged).
    static platform::Ref<ActionInfo> Parse(const platform::XElement& xml);
    static platform::XElement ToXML(const ActionInfo& info);
    // Gives the object and all its descendants the layer.
    static void UpdateLayer(platform::GameObject* go, int32_t layer);

    // "ActionWaitNextMove" gives "Wait Next Move".
    static std::string DisplayName(std::string_view className);

protected:
    explicit ActionInfo(std::string_view className) : name(DisplayName(className)) {}
    // Switches the running dialogue's own dimming image; nothing without a dialogue.
    void SetDialogueFader(bool enabled);
};

// The value forms shared by the kinds' elements.
namespace action_xml {

void WriteFlag(platform::XElement& xml, std::string_view attribute, bool value);
// True only for "1"; a missing attribute leaves the value as it is.
void ReadFlag(const platform::XElement& xml, std::string_view attribute, bool& value);
void WriteInt(platform::XElement& xml, std::string_view attribute, int32_t value);
void ReadInt(const platform::XElement& xml, std::string_view attribute, int32_t& value);
// Enumerations by number.
template <class E>
void WriteEnum(platform::XElement& xml, std::string_view attribute, E value) {
    WriteInt(xml, attribute, static_cast<int32_t>(value));
}
template <class E>
void ReadEnum(const platform::XElement& xml, std::string_view attribute, E& value) {
    int32_t number = static_cast<int32_t>(value);
    ReadInt(xml, attribute, number);
    value = static_cast<E>(number);
}
// Shortest text that reads back the same value; read culture-free and refused when not finite.
void WriteDecimal(platform::XElement& xml, std::string_view attribute, float value);
void ReadDecimal(const platform::XElement& xml, std::string_view attribute, float& value);
// Only when not empty.
void WriteText(platform::XElement& xml, std::string_view attribute, const std::string& value);
void ReadText(const platform::XElement& xml, std::string_view attribute, std::string& value);
// "(3, 4);(-1, 2)", only when not empty.
void WriteCells(platform::XElement& xml, std::string_view attribute, const std::vector<platform::Vector2Int>& cells);
void ReadCells(const platform::XElement& xml, std::string_view attribute, std::vector<platform::Vector2Int>& cells);
// "(1.50, -2.00, 0.00)" pieces, only when not empty; read back as x and y with z 0.
void WritePoints(platform::XElement& xml, std::string_view attribute, const std::vector<platform::Vector3>& points);
void ReadPoints(const platform::XElement& xml, std::string_view attribute, std::vector<platform::Vector3>& points);

}  // namespace action_xml

}  // namespace game
