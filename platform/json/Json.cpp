/*
 * Writes JSON text by hand and reads it through nlohmann's ordered parser, which stays hidden
 * behind untyped node pointers. On the way out, a value first passes BeforeValue, which uses the
 * stack of open containers to place commas and line breaks and to refuse misuse, and then appends
 * its text to one growing string. On the way in, Parse builds a tree owned by the document, and
 * JsonValue views walk it, answering a missing key or wrong kind with an empty view or false
 * rather than an exception. The vector overloads at the end use both halves.
 */
#include "platform/json/Json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/base/Exception.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"

namespace platform {

using Json = nlohmann::ordered_json;

namespace {

// The pointer must be non-null and come from a parsed tree, so callers test node_ first.
const Json& NodeOf(const void* p) { return *static_cast<const Json*>(p); }

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    // Bytes are compared as unsigned, since a plain char may be negative from 0x80 up and would
    // break the masks and shifts.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n;
    uint32_t min;
    if (c < 0x80) return 1;
    // min is the smallest code point that needs n bytes. It exposes overlong forms: C0 80 decodes
    // to 0, below 0x80, and is refused.
    if ((c & 0xE0) == 0xC0) n = 2, min = 0x80;
    else if ((c & 0xF0) == 0xE0) n = 3, min = 0x800;
    else if ((c & 0xF8) == 0xF0) n = 4, min = 0x10000;
    else return 0;
    // Must come before the loop, which would otherwise read past the end of a sequence cut short.
    if (i + n > s.size()) return 0;
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    uint32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Surrogates D800 to DFFF and values past 10FFFF have no valid UTF-8 form, even when the bit
    // pattern fits.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Bytes written as they are: printable ASCII other than the quote and the backslash.
constexpr auto PlainAscii = [] {
    // Bytes from 0x80 up stay false, so they reach the UTF-8 check. 0x7F counts as plain, as JSON
    // demands escapes only below 0x20, for the quote and for the backslash.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();
bool IsPlainAscii(unsigned char c) { return PlainAscii[c]; }

// Appends s as a quoted JSON string. Each pass of the loop consumes at least one byte, and the
// output is valid UTF-8 whatever s holds.
void AppendEscaped(std::string& out, std::string_view s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        // Text that needs no escape goes in one run, not a character at a time.
        size_t plain = i;
        while (plain < s.size() && IsPlainAscii(static_cast<unsigned char>(s[plain]))) ++plain;
        if (plain > i) {
            out.append(s.data() + i, plain - i);
            i = plain;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
            // Inside the switch, continue goes on with the for loop, so a handled byte skips the
            // code below.
            case '"': out += "\\\""; ++i; continue;
            case '\\': out += "\\\\"; ++i; continue;
            case '\b': out += "\\b"; ++i; continue;
            case '\f': out += "\\f"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            default: break;
        }
        if (c < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
            ++i;
            continue;
        }
        const size_t n = Utf8SequenceLength(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD: a stray byte would make the whole file unreadable
            // Only one byte is skipped, so valid text right after a bad byte survives. A
            // three-byte sequence cut to two bytes yields two replacement characters.
            ++i;
        } else {
            out.append(s.data() + i, n);
            i += n;
        }
    }
    out += '"';
}

// F must stay the caller's own type: 0.1f is written as 0.1, but widened to double first it would
// come out as 0.10000000149011612. Whole values carry no fraction, so 1.0 is written as 1.
template <class F>
void AppendShortest(std::string& out, F value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
    // "-0" would read back as the integer 0 and lose its sign.
    if (value == 0 && std::signbit(value)) out += ".0";
}

}  // namespace

// ---- JsonWriter ---------------------------------------------------------------------------------

JsonWriter::JsonWriter(bool pretty) : pretty_(pretty) {}

// Indents by the current depth, so the stack must already be in its new state when this is called.
void JsonWriter::NewLine() {
    out_ += '\n';
    out_.append(open_.size() * 4, ' ');
}

// Runs before any text of a value is added, as it judges by out_ and the stack. For [1,2] the
// array's state goes from 2 to 3 at the 1 without a comma, and the 2 then finds state 3 and gets
// one.
void JsonWriter::BeforeValue() {
    // Key has already written the separator and indentation for this member, so the value follows
    // directly.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (open_.empty()) {
        if (!out_.empty()) throw MisuseError("JsonWriter: a second top-level value");
        return;
    }
    uint8_t& state = open_.back();
    if (state < 2) throw MisuseError("JsonWriter: a value inside an object needs a key first");
    if (state == 3) out_ += ',';
    state = 3;
    if (pretty_) NewLine();
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    // Pushed after BeforeValue, so that the object counts as a value of its parent and not of
    // itself.
    open_.push_back(0);
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    open_.push_back(2);
}

void JsonWriter::EndObject() {
    // A pending afterKey_ means the last key has no value, which would leave broken text.
    if (open_.empty() || open_.back() > 1 || afterKey_) throw MisuseError("JsonWriter: EndObject without an open object");
    const bool filled = open_.back() == 1;
    // Popped before NewLine, so the closing brace lines up with the line that opened the object.
    // An empty object stays {} in the pretty form too.
    open_.pop_back();
    if (pretty_ && filled) NewLine();
    out_ += '}';
}

void JsonWriter::EndArray() {
    // No test of afterKey_ is needed: a key can only be pending while an object is on top, and
    // BeginArray clears it.
    if (open_.empty() || open_.back() < 2) throw MisuseError("JsonWriter: EndArray without an open array");
    const bool filled = open_.back() == 3;
    open_.pop_back();
    if (pretty_ && filled) NewLine();
    out_ += ']';
}

// Two keys in a row are refused as well, through afterKey_. Repeated names are not detected.
void JsonWriter::Key(std::string_view name) {
    if (open_.empty() || open_.back() > 1 || afterKey_) throw MisuseError("JsonWriter: a key outside an object");
    if (open_.back() == 1) out_ += ',';
    open_.back() = 1;
    if (pretty_) NewLine();
    AppendEscaped(out_, name);
    out_ += pretty_ ? ": " : ":";
    afterKey_ = true;
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    // The longest value, -9223372036854775808, takes 20 characters. No terminator is written, so
    // the length comes from the returned pointer.
    char buf[24];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void JsonWriter::UInt(uint64_t value) {
    BeforeValue();
    char buf[24];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    AppendShortest(out_, value);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    AppendShortest(out_, value);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendEscaped(out_, value);
}

// ---- JsonDocument and JsonValue -----------------------------------------------------------------

struct JsonDocument::Impl {
    Json root;
};

// Impl lives on the heap, so views taken from Root stay valid when the document is moved.
JsonDocument::JsonDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
JsonDocument::~JsonDocument() = default;

// Blank text is malformed to the parser, so callers that accept it test IsBlank first. Parser
// exceptions are turned into JsonError, which keeps the library's types from callers.
JsonDocument JsonDocument::Parse(std::string_view text) {
    auto impl = std::make_unique<Impl>();
    try {
        impl->root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw JsonError(e.what());
    }
    return JsonDocument(std::move(impl));
}

// Needs a document that still owns its tree; one that was moved from has a null impl_.
JsonValue JsonDocument::Root() const { return JsonValue(&impl_->root); }

JsonValue::Kind JsonValue::GetKind() const {
    if (!node_) return Kind::Missing;
    switch (NodeOf(node_).type()) {
        case Json::value_t::null: return Kind::Null;
        case Json::value_t::boolean: return Kind::Bool;
        // The parser stores non-negative integers as unsigned, negative ones as integer, and
        // fractions, exponents and oversized integers as float. Callers see one kind, and the
        // TryGet methods sort out the rest.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return Kind::Number;
        case Json::value_t::string: return Kind::String;
        case Json::value_t::array: return Kind::Array;
        case Json::value_t::object: return Kind::Object;
        default: return Kind::Null;
    }
}

// A linear search that takes the first match. A repeated key still gives its last value, because
// the parser overwrites the existing member instead of adding another.
JsonValue JsonValue::Find(std::string_view key) const {
    if (!node_ || !NodeOf(node_).is_object()) return JsonValue();
    const auto& obj = NodeOf(node_).get_ref<const Json::object_t&>();
    for (const auto& member : obj)
        if (member.first == key) return JsonValue(&member.second);
    return JsonValue();
}

JsonValue JsonValue::Find(std::string_view key, size_t& hint) const {
    if (!node_ || !NodeOf(node_).is_object()) return JsonValue();
    const auto& obj = NodeOf(node_).get_ref<const Json::object_t&>();
    const size_t n = obj.size();
    // Looks at each member at most once, starting at hint. With members a, b, c and hint 1, b is
    // found at once and hint becomes 2. An empty object never enters the loop, so the modulo never
    // divides by zero.
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (hint + k) % n;
        const auto& member = *(obj.begin() + static_cast<std::ptrdiff_t>(i));
        if (member.first == key) {
            // May equal n after the last member; the modulo wraps it to 0 next time. A failed
            // search leaves hint alone, so an absent key does not disturb the order.
            hint = i + 1;
            return JsonValue(&member.second);
        }
    }
    return JsonValue();
}

size_t JsonValue::Size() const {
    if (!node_) return 0;
    const Json& n = NodeOf(node_);
    return n.is_array() || n.is_object() ? n.size() : 0;
}

// Objects are indexed in document order, matching KeyAt for the same index.
JsonValue JsonValue::At(size_t index) const {
    if (!node_) return JsonValue();
    const Json& n = NodeOf(node_);
    if (n.is_array()) return index < n.size() ? JsonValue(&n[index]) : JsonValue();
    if (n.is_object()) {
        const auto& obj = n.get_ref<const Json::object_t&>();
        return index < obj.size() ? JsonValue(&(obj.begin() + static_cast<std::ptrdiff_t>(index))->second) : JsonValue();
    }
    return JsonValue();
}

// The view points into the document's own key and lives only as long as it. An empty result can
// also be a member whose name is empty.
std::string_view JsonValue::KeyAt(size_t index) const {
    if (!node_ || !NodeOf(node_).is_object()) return {};
    const auto& obj = NodeOf(node_).get_ref<const Json::object_t&>();
    return index < obj.size() ? std::string_view((obj.begin() + static_cast<std::ptrdiff_t>(index))->first) : std::string_view();
}

bool JsonValue::TryGetInt64(int64_t& out) const {
    if (!node_) return false;
    const Json& n = NodeOf(node_);
    switch (n.type()) {
        case Json::value_t::number_integer: out = n.get<int64_t>(); return true;
        case Json::value_t::number_unsigned: {
            const uint64_t u = n.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
            out = static_cast<int64_t>(u);
            return true;
        }
        // Text such as 5.0 or 1e3 arrives here and is accepted as 5 or 1000, while 5.5 fails the
        // trunc test.
        case Json::value_t::number_float: {
            const double d = n.get<double>();
            // 2^63 itself is out of range; every double below it converts exactly.
            if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d)) return false;
            out = static_cast<int64_t>(d);
            return true;
        }
        default: return false;
    }
}

bool JsonValue::TryGetUInt64(uint64_t& out) const {
    if (!node_) return false;
    const Json& n = NodeOf(node_);
    switch (n.type()) {
        case Json::value_t::number_unsigned: out = n.get<uint64_t>(); return true;
        case Json::value_t::number_integer: {
            const int64_t i = n.get<int64_t>();
            if (i < 0) return false;
            out = static_cast<uint64_t>(i);
            return true;
        }
        case Json::value_t::number_float: {
            const double d = n.get<double>();
            // The upper bound is 2^64, the first double that does not fit. The range test is
            // negated as a whole so that NaN would fail it too.
            if (!(d >= 0.0 && d < 18446744073709551616.0) || d != std::trunc(d)) return false;
            out = static_cast<uint64_t>(d);
            return true;
        }
        default: return false;
    }
}

// Takes integers as well; those beyond 2^53 may be rounded.
bool JsonValue::TryGetDouble(double& out) const {
    if (!node_) return false;
    const Json& n = NodeOf(node_);
    if (!n.is_number()) return false;
    out = n.get<double>();
    return true;
}

bool JsonValue::TryGetFloat(float& out) const {
    double d;
    if (!TryGetDouble(d)) return false;
    float f = static_cast<float>(d);
    // Past the float range: infinity would be written as null and read back as nothing.
    if (!std::isfinite(f)) return false;
    // Values such as 0.5 are exact in both types and skip the text round trip.
    if (static_cast<double>(f) == d) {
        out = f;
        return true;
    }
    // The text was parsed to double first, and rounding that double to float can miss the
    // float whose shortest text it was (7.038531e-26 is one of two such finite floats). Of the
    // nearest float and its neighbours, take the one whose shortest text reads as this double;
    // checked over every finite float.
    const auto readsBackAs = [d](float g) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, g);
        double e = 0;
        std::from_chars(buf, r.ptr, e);
        return e == d;
    };
    // For 0.1 the nearest float already prints as 0.1 and is kept. If neither neighbour reads back
    // either, as with text of more digits than a float needs, the nearest float stands.
    if (!readsBackAs(f)) {
        const float lo = std::nextafter(f, -INFINITY);
        const float hi = std::nextafter(f, INFINITY);
        if (readsBackAs(lo)) f = lo;
        else if (readsBackAs(hi)) f = hi;
    }
    out = f;
    return true;
}

bool JsonValue::TryGetBool(bool& out) const {
    if (!node_ || !NodeOf(node_).is_boolean()) return false;
    out = NodeOf(node_).get<bool>();
    return true;
}

bool JsonValue::TryGetString(std::string& out) const {
    if (!node_ || !NodeOf(node_).is_string()) return false;
    out = NodeOf(node_).get_ref<const std::string&>();
    return true;
}

// ---- helpers and vectors ------------------------------------------------------------------------

namespace json_detail {

// The switch has no default, so a compiler can warn when a new kind is left out; the last return
// covers values outside the enum.
const char* KindText(JsonValue::Kind kind) {
    switch (kind) {
        case JsonValue::Kind::Missing: return "nothing";
        case JsonValue::Kind::Null: return "null";
        case JsonValue::Kind::Bool: return "a truth value";
        case JsonValue::Kind::Number: return "a number";
        case JsonValue::Kind::String: return "a text";
        case JsonValue::Kind::Array: return "an array";
        case JsonValue::Kind::Object: return "an object";
    }
    return "nothing";
}

void ThrowNotObject() { throw JsonError("JSON must represent an object type."); }

// True for empty text too. The four characters are the whitespace JSON itself allows.
bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

}  // namespace json_detail

// A NaN or infinite component is written as null, which reading then skips, keeping the target's
// old component.
void PlatJsonWrite(JsonWriter& w, const Vector2& v) {
    w.BeginObject();
    w.Key("x"), w.Float(v.x);
    w.Key("y"), w.Float(v.y);
    w.EndObject();
}

void PlatJsonWrite(JsonWriter& w, const Vector3& v) {
    w.BeginObject();
    w.Key("x"), w.Float(v.x);
    w.Key("y"), w.Float(v.y);
    w.Key("z"), w.Float(v.z);
    w.EndObject();
}

void PlatJsonWrite(JsonWriter& w, const Vector2Int& v) {
    w.BeginObject();
    w.Key("x"), w.Int(v.x);
    w.Key("y"), w.Int(v.y);
    w.EndObject();
}

void PlatJsonWrite(JsonWriter& w, const Vector3Int& v) {
    w.BeginObject();
    w.Key("x"), w.Int(v.x);
    w.Key("y"), w.Int(v.y);
    w.Key("z"), w.Int(v.z);
    w.EndObject();
}

// Components are read independently: {"y":2} read into (1, 1) gives (1, 2). A missing key gives an
// empty view, whose TryGetFloat returns false and leaves the component alone.
void PlatJsonRead(const JsonValue& j, Vector2& v) {
    if (!j.IsObject()) return;
    j.Find("x").TryGetFloat(v.x);
    j.Find("y").TryGetFloat(v.y);
}

void PlatJsonRead(const JsonValue& j, Vector3& v) {
    if (!j.IsObject()) return;
    j.Find("x").TryGetFloat(v.x);
    j.Find("y").TryGetFloat(v.y);
    j.Find("z").TryGetFloat(v.z);
}

// Integer components accept 3.0 but not 3.5, and a number outside the component's range leaves it
// unchanged instead of wrapping.
void PlatJsonRead(const JsonValue& j, Vector2Int& v) {
    if (!j.IsObject()) return;
    json_detail::TryGetInteger(j.Find("x"), v.x);
    json_detail::TryGetInteger(j.Find("y"), v.y);
}

void PlatJsonRead(const JsonValue& j, Vector3Int& v) {
    if (!j.IsObject()) return;
    json_detail::TryGetInteger(j.Find("x"), v.x);
    json_detail::TryGetInteger(j.Find("y"), v.y);
    json_detail::TryGetInteger(j.Find("z"), v.z);
}

}  // namespace platform
