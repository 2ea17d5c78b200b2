/*
 * Turns typed values into prefixed text and back, with Text as the only source the getters use.
 * Each getter first tests the two-character prefix: a text of another kind yields a default, while
 * a matching prefix commits to parsing and throws FormatError on bad text. The setters replace
 * Text whole, so a parameter holds one kind at a time.
 */
#include "board/data/LevelParameter.h"

#include <functional>
#include <utility>

#include "platform/base/Exception.h"
#include "platform/math/Numerics.h"
#include "platform/text/Number.h"

namespace game {
namespace {

bool HasPrefix(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The text after the first ":" up to a second ":" or the end.
std::string_view ValuePart(const std::string& text) {
    // The result is a view into the caller's string and must not outlive it. The callers' prefix
    // tests do not include the colon, so a bare "$f" gets this far and throws; "$f:1.5:x" gives
    // "1.5".
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        throw platform::FormatError("Parameter text \"" + text + "\" has no value after its kind prefix.");
    std::string_view rest = std::string_view(text).substr(colon + 1);
    const size_t second = rest.find(':');
    return second == std::string_view::npos ? rest : rest.substr(0, second);
}

[[noreturn]] void ThrowUnreadable(const std::string& text, const char* kind) {
    throw platform::FormatError("Parameter text \"" + text + "\" is not a valid " + kind + ".");
}

int32_t ParseInt(std::string_view piece, const std::string& text, const char* kind) {
    int32_t v = 0;
    if (!platform::TryParseInt32(piece, v)) ThrowUnreadable(text, kind);
    return v;
}

}  // namespace

LevelParameter::LevelParameter(std::string parameterName) : name(std::move(parameterName)) {
    if (name == CanBeMovedKey) set_FloatVal(1.0f);
}

float LevelParameter::FloatVal() const {
    if (!HasPrefix(Text, "$f")) return 0.0f;
    float v = 0.0f;
    if (!platform::TryParseSingle(ValuePart(Text), v)) ThrowUnreadable(Text, "number");
    return v;
}

void LevelParameter::set_FloatVal(float value) {
    Text = "$f:" + platform::ToString(value, "R");
    Float = value;
}

int32_t LevelParameter::Int() const {
    // Halves go to the even neighbour: "$f:2.5" reads as 2 and "$f:3.5" as 4.
    return platform::TruncToInt32(platform::RoundHalfEven(static_cast<double>(FloatVal())));
}

// Whole numbers share the float's text form, so magnitudes above 16777216 may come back as a
// nearby value.
void LevelParameter::set_Int(int32_t value) { set_FloatVal(static_cast<float>(value)); }

bool LevelParameter::Bool() const {
    if (!HasPrefix(Text, "$b")) return false;
    // Only 1 counts as true: "$b:2" reads as false, while "$b:yes" throws.
    return ParseInt(ValuePart(Text), Text, "truth value") == 1;
}

void LevelParameter::set_Bool(bool value) { Text = value ? "$b:1" : "$b:0"; }

game::ItemColor LevelParameter::Color() const {
    if (!HasPrefix(Text, "$c")) return game::ItemColor::Unknown;
    // Any integer passes: values outside the enumeration are kept as they are.
    return static_cast<game::ItemColor>(ParseInt(ValuePart(Text), Text, "colour"));
}

void LevelParameter::set_Color(game::ItemColor value) {
    Text = "$c:" + std::to_string(static_cast<int32_t>(value));
    ItemColor = value;
}

platform::Vector2Int LevelParameter::Coord() const {
    if (!HasPrefix(Text, "$p")) return {};
    const std::string_view piece = ValuePart(Text);
    const size_t comma = piece.find(',');
    if (comma == std::string_view::npos) ThrowUnreadable(Text, "coordinate");
    std::string_view ys = piece.substr(comma + 1);
    // Anything after a second comma is ignored, so "$p:3,4,5" reads as (3, 4).
    if (const size_t next = ys.find(','); next != std::string_view::npos) ys = ys.substr(0, next);
    return {ParseInt(piece.substr(0, comma), Text, "coordinate"), ParseInt(ys, Text, "coordinate")};
}

void LevelParameter::set_Coord(platform::Vector2Int value) {
    Text = "$p:" + std::to_string(value.x) + "," + std::to_string(value.y);
    Coordinate = value;
}

// The prefixes exclude each other, so at most one of the four reads parses anything; plain text
// passes because each read returns its default.
bool LevelParameter::IsReadable() const {
    try {
        (void)FloatVal();
        (void)Bool();
        (void)Color();
        (void)Coord();
        return true;
    } catch (const platform::FormatError&) {
        return false;
    }
}

int32_t LevelParameter::GetHashCode() const { return static_cast<int32_t>(std::hash<std::string>{}(name)); }

}  // namespace game
