#pragma once
// Plain-record JSON: records that list their fields with PLAT_RECORD (Record.h) are written as
// one object per record, keys in declaration order, and read back by name.
//
// Writing: compact (or a 4-space pretty form); integers exact at every width; a float as the
// shortest text that reads back as the same float, a double likewise; enums as their numbers;
// a null text or list as "" or []; a null nested record as its default; NaN and infinities as
// null. Dictionaries, date-times, time spans, lists of them and other types marked with
// JsonSkip are neither written nor read.
// Reading: a missing key keeps the field's initial value, unknown keys and values of the wrong
// kind are ignored, an empty text gives no object, malformed text throws JsonError.
// Hooks: a record's OnBeforeSerialize() runs before it is written, OnAfterDeserialize() after it
// is read.
// Other types join by ADL overloads in their own namespace:
//     void PlatJsonWrite(platform::JsonWriter&, const T&);
//     void PlatJsonRead(const platform::JsonValue&, T&);   // leaves the value alone on a wrong kind

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json/Record.h"

namespace platform {

template <class K, class V, class Hash, class Eq>
class Dictionary;
class DateTime;
class TimeSpan;
struct Vector2;
struct Vector3;
struct Vector2Int;
struct Vector3Int;

// Streams JSON text. Keys and values must alternate as in an object; misuse throws MisuseError.
class JsonWriter {
public:
    explicit JsonWriter(bool pretty = false);

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);

    const std::string& Text() const noexcept { return out_; }
    std::string TakeText() { return std::move(out_); }

private:
    void BeforeValue();
    void NewLine();

    std::string out_;
    std::vector<uint8_t> open_;  // per open container: 0 empty object, 1 object, 2 empty array, 3 array
    bool pretty_;
    bool afterKey_ = false;
};

// A read-only view of one value of a parsed document; empty when a key or index is missing.
// Valid while its JsonDocument lives.
class JsonValue {
public:
    enum class Kind { Missing, Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    Kind GetKind() const;
    explicit operator bool() const noexcept { return node_ != nullptr; }
    bool IsObject() const { return GetKind() == Kind::Object; }
    bool IsArray() const { return GetKind() == Kind::Array; }

    // Member of an object (missing for another kind); of duplicated keys the last one wins.
    JsonValue Find(std::string_view key) const;
    // As Find, searching from member `hint` on (wrapping round) and leaving `hint` after the
    // member found: keys read in the order they were written are found at once.
    JsonValue Find(std::string_view key, size_t& hint) const;
    // Count of elements of an array or members of an object, 0 for other kinds.
    size_t Size() const;
    JsonValue At(size_t index) const;
    // Name of the index-th member of an object.
    std::string_view KeyAt(size_t index) const;

    // Each gives false and leaves `out` alone when the value is not of that kind or out of range.
    // A number with a fraction is not an integer; an integral number written as 5.0 is. A number
    // past the float range (infinity, which would be written back as null) is not a float.
    bool TryGetInt64(int64_t& out) const;
    bool TryGetUInt64(uint64_t& out) const;
    bool TryGetDouble(double& out) const;
    // The float written as shortest float text reads back bit for bit; see Json.cpp.
    bool TryGetFloat(float& out) const;
    bool TryGetBool(bool& out) const;
    bool TryGetString(std::string& out) const;

private:
    friend class JsonDocument;
    explicit JsonValue(const void* node) : node_(node) {}
    const void* node_ = nullptr;
};

// A parsed JSON text.
class JsonDocument {
public:
    // Throws JsonError with the parser's message for malformed text.
    static JsonDocument Parse(std::string_view text);
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    JsonValue Root() const;

private:
    struct Impl;
    explicit JsonDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Types never written nor read (the engine's serialiser skips them), nor are lists of them;
// specialise for more.
template <class T>
struct JsonSkip : std::false_type {};
template <class K, class V, class H, class E>
struct JsonSkip<Dictionary<K, V, H, E>> : std::true_type {};
template <>
struct JsonSkip<DateTime> : std::true_type {};
template <>
struct JsonSkip<TimeSpan> : std::true_type {};

// Vectors are {"x","y"[,"z"]} objects.
void PlatJsonWrite(JsonWriter& w, const Vector2& v);
void PlatJsonWrite(JsonWriter& w, const Vector3& v);
void PlatJsonWrite(JsonWriter& w, const Vector2Int& v);
void PlatJsonWrite(JsonWriter& w, const Vector3Int& v);
void PlatJsonRead(const JsonValue& j, Vector2& v);
void PlatJsonRead(const JsonValue& j, Vector3& v);
void PlatJsonRead(const JsonValue& j, Vector2Int& v);
void PlatJsonRead(const JsonValue& j, Vector3Int& v);

namespace json_detail {

[[noreturn]] void ThrowNotObject();
bool IsBlank(std::string_view text);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept Record = requires { typename T::PlatRecordSelf; } &&
                 std::is_same_v<typename T::PlatRecordSelf, std::remove_const_t<T>>;
template <class T>
concept CustomWrite = requires(JsonWriter& w, const T& v) { PlatJsonWrite(w, v); };
template <class T>
concept CustomRead = requires(const JsonValue& j, T& v) { PlatJsonRead(j, v); };
template <class T>
concept BeforeHook = requires(T& t) { t.OnBeforeSerialize(); };
template <class T>
concept AfterHook = requires(T& t) { t.OnAfterDeserialize(); };

template <class T>
struct SkipDeep : JsonSkip<T> {};
template <class T, class A>
struct SkipDeep<std::vector<T, A>> : SkipDeep<T> {};
template <class T, size_t N>
struct SkipDeep<std::array<T, N>> : SkipDeep<T> {};
template <class T>
struct SkipDeep<std::optional<T>> : SkipDeep<T> {};
template <class T>
struct SkipDeep<std::shared_ptr<T>> : SkipDeep<T> {};
template <class T>
inline constexpr bool Skipped = SkipDeep<std::remove_const_t<T>>::value;

template <class T>
void WriteValue(JsonWriter& w, T& v);
template <class T>
void ReadValue(const JsonValue& j, T& v);

struct WriteVisitor {
    JsonWriter& w;
    template <class T>
    void Field(const char* key, T& v, const char* /*olderKey*/ = nullptr) {
        if constexpr (!Skipped<T>) {
            w.Key(key);
            WriteValue(w, v);
        }
    }
};

struct ReadVisitor {
    const JsonValue& j;
    size_t hint = 0;
    template <class T>
    void Field(const char* key, T& v, const char* olderKey = nullptr) {
        if constexpr (!Skipped<T>) {
            JsonValue m = j.Find(key, hint);
            if (!m && olderKey) m = j.Find(olderKey, hint);
            if (m) ReadValue(m, v);
        }
    }
};

template <class T>
void WriteRecord(JsonWriter& w, T& v) {
    using U = std::remove_const_t<T>;
    if constexpr (BeforeHook<U>) {
        static_assert(BeforeHook<T>, "a record with a non-const OnBeforeSerialize must be written from a non-const object");
        v.OnBeforeSerialize();
    }
    w.BeginObject();
    WriteVisitor visitor{w};
    U::PlatRecordVisit(visitor, v);
    w.EndObject();
}

template <class T>
void WriteValue(JsonWriter& w, T& v) {
    using U = std::remove_const_t<T>;
    if constexpr (CustomWrite<U>) {
        PlatJsonWrite(w, static_cast<const U&>(v));
    } else if constexpr (Record<U>) {
        WriteRecord(w, v);
    } else if constexpr (std::is_same_v<U, bool>) {
        w.Bool(v);
    } else if constexpr (std::is_enum_v<U>) {
        using N = std::underlying_type_t<U>;
        if constexpr (std::is_signed_v<N>) w.Int(static_cast<int64_t>(v));
        else w.UInt(static_cast<uint64_t>(v));
    } else if constexpr (std::is_integral_v<U>) {
        if constexpr (std::is_signed_v<U>) w.Int(static_cast<int64_t>(v));
        else w.UInt(static_cast<uint64_t>(v));
    } else if constexpr (std::is_same_v<U, float>) {
        w.Float(v);
    } else if constexpr (std::is_same_v<U, double>) {
        w.Double(v);
    } else if constexpr (std::is_same_v<U, std::string>) {
        w.String(v);
    } else if constexpr (IsOptional<U>::value || IsShared<U>::value) {
        // A null text, list or record is written as its default.
        using E = std::remove_cvref_t<decltype(*v)>;
        if (v) {
            WriteValue(w, *v);
        } else {
            E fallback{};
            WriteValue(w, fallback);
        }
    } else if constexpr (IsVector<U>::value || IsStdArray<U>::value) {
        using E = typename U::value_type;
        w.BeginArray();
        if constexpr (std::is_same_v<E, bool>) {
            for (bool b : v) w.Bool(b);
        } else {
            for (auto& e : v) WriteValue(w, e);
        }
        w.EndArray();
    } else {
        static_assert(sizeof(U) == 0, "no JSON form for this type: list it with PLAT_RECORD or add PlatJsonWrite/PlatJsonRead");
    }
}

// An integer of T's width; values out of its range are of the wrong kind.
template <class N>
bool TryGetInteger(const JsonValue& j, N& out) {
    if constexpr (std::is_signed_v<N>) {
        int64_t n;
        if (!j.TryGetInt64(n) || n < static_cast<int64_t>(std::numeric_limits<N>::min()) ||
            n > static_cast<int64_t>(std::numeric_limits<N>::max()))
            return false;
        out = static_cast<N>(n);
    } else {
        uint64_t n;
        if (!j.TryGetUInt64(n) || n > static_cast<uint64_t>(std::numeric_limits<N>::max())) return false;
        out = static_cast<N>(n);
    }
    return true;
}

template <class T>
void ReadRecord(const JsonValue& j, T& v) {
    if (!j.IsObject()) return;
    ReadVisitor visitor{j, 0};
    T::PlatRecordVisit(visitor, v);
    if constexpr (AfterHook<T>) v.OnAfterDeserialize();
}

template <class T>
void ReadValue(const JsonValue& j, T& v) {
    if constexpr (CustomRead<T>) {
        PlatJsonRead(j, v);
    } else if constexpr (Record<T>) {
        ReadRecord(j, v);
    } else if constexpr (std::is_same_v<T, bool>) {
        j.TryGetBool(v);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> n{};
        if (TryGetInteger(j, n)) v = static_cast<T>(n);
    } else if constexpr (std::is_integral_v<T>) {
        TryGetInteger(j, v);
    } else if constexpr (std::is_same_v<T, float>) {
        j.TryGetFloat(v);
    } else if constexpr (std::is_same_v<T, double>) {
        j.TryGetDouble(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        j.TryGetString(v);
    } else if constexpr (IsOptional<T>::value) {
        if (!v) v.emplace();
        ReadValue(j, *v);
    } else if constexpr (IsShared<T>::value) {
        using E = typename T::element_type;
        if (!v) v = std::make_shared<E>();
        ReadValue(j, *v);
    } else if constexpr (IsVector<T>::value) {
        if (!j.IsArray()) return;
        using E = typename T::value_type;
        T items;
        const size_t n = j.Size();
        items.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            E e{};
            ReadValue(j.At(i), e);
            items.push_back(std::move(e));
        }
        v = std::move(items);
    } else if constexpr (IsStdArray<T>::value) {
        if (!j.IsArray()) return;
        for (size_t i = 0; i < v.size() && i < j.Size(); ++i) ReadValue(j.At(i), v[i]);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type: list it with PLAT_RECORD or add PlatJsonWrite/PlatJsonRead");
    }
}

// "a number", "an array", ... for messages.
const char* KindText(JsonValue::Kind kind);

template <class T>
void CheckKinds(const JsonValue& j, const std::string& path, std::vector<std::string>& out, size_t max);

struct KindVisitor {
    const JsonValue& j;
    const std::string& path;
    std::vector<std::string>& out;
    size_t max;
    size_t hint = 0;
    template <class T>
    void Field(const char* key, T& /*v*/, const char* olderKey = nullptr) {
        if constexpr (!Skipped<T>) {
            JsonValue m = j.Find(key, hint);
            if (!m && olderKey) {
                m = j.Find(olderKey, hint);
                key = olderKey;
            }
            if (m) CheckKinds<T>(m, path.empty() ? std::string(key) : path + "." + key, out, max);
        }
    }
};

template <class T>
inline constexpr bool IsVectorType = std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                                     std::is_same_v<T, Vector2Int> || std::is_same_v<T, Vector3Int>;

// Mirrors ReadValue, reporting each value that reading would pass over for its kind. Types
// with their own reader are not looked into (vectors are known to be objects); null is taken
// for an absent value.
template <class T>
void CheckKinds(const JsonValue& j, const std::string& path, std::vector<std::string>& out, size_t max) {
    using K = JsonValue::Kind;
    const K kind = j.GetKind();
    if (out.size() >= max || kind == K::Null) return;
    const auto expect = [&](K wanted) {
        if (kind == wanted) return true;
        out.push_back(path + ": expected " + KindText(wanted) + ", found " + KindText(kind));
        return false;
    };
    if constexpr (IsVectorType<T>) {
        expect(K::Object);
    } else if constexpr (CustomRead<T>) {
        return;
    } else if constexpr (Record<T>) {
        if (!expect(K::Object)) return;
        T probe{};
        KindVisitor visitor{j, path, out, max};
        T::PlatRecordVisit(visitor, probe);
    } else if constexpr (std::is_same_v<T, bool>) {
        expect(K::Bool);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        if (!expect(K::Number)) return;
        T probe{};
        bool fits = true;
        if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> n{};
            fits = TryGetInteger(j, n);
        } else if constexpr (std::is_integral_v<T>) {
            fits = TryGetInteger(j, probe);
        } else if constexpr (std::is_same_v<T, float>) {
            fits = j.TryGetFloat(probe);
        } else {
            fits = j.TryGetDouble(probe);
        }
        if (!fits) out.push_back(path + ": the number does not fit its field");
    } else if constexpr (std::is_same_v<T, std::string>) {
        expect(K::String);
    } else if constexpr (IsOptional<T>::value) {
        CheckKinds<typename T::value_type>(j, path, out, max);
    } else if constexpr (IsShared<T>::value) {
        CheckKinds<typename T::element_type>(j, path, out, max);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        if (!expect(K::Array)) return;
        for (size_t i = 0; i < j.Size() && out.size() < max; ++i)
            CheckKinds<typename T::value_type>(j.At(i), path + "[" + std::to_string(i) + "]", out, max);
    }
}

}  // namespace json_detail

namespace JsonUtility {

// As FromJson, from one parse also listing in `wrongKinds` the values reading passed over
// (see WrongKinds below).
template <class T>
std::optional<T> FromJson(std::string_view json, std::vector<std::string>& wrongKinds, size_t max = 20) {
    if (json_detail::IsBlank(json)) return std::nullopt;
    JsonDocument doc = JsonDocument::Parse(json);
    if (!doc.Root().IsObject()) json_detail::ThrowNotObject();
    std::optional<T> result(std::in_place);
    json_detail::ReadValue(doc.Root(), *result);
    json_detail::CheckKinds<T>(doc.Root(), "", wrongKinds, max);
    return result;
}

// The values of the text that reading a T would pass over because they are of the wrong kind,
// as "slots[2].Position: expected an object, found a number", at most `max` of them. Reading
// keeps the field's value for those, so a caller that must not go on silently asks here.
// Malformed text throws JsonError, as reading does.
template <class T>
std::vector<std::string> WrongKinds(std::string_view json, size_t max = 20) {
    std::vector<std::string> out;
    if (json_detail::IsBlank(json)) return out;
    JsonDocument doc = JsonDocument::Parse(json);
    json_detail::CheckKinds<T>(doc.Root(), "", out, max);
    return out;
}

// The record as JSON text: compact, or indented by four spaces.
template <class T>
std::string ToJson(T&& obj, bool prettyPrint = false) {
    JsonWriter w(prettyPrint);
    auto& ref = obj;
    json_detail::WriteValue(w, ref);
    return w.TakeText();
}

// Reads `obj`'s fields from the text; fields whose keys are missing keep their values.
// An empty text changes nothing; malformed text or a non-object throws JsonError.
template <class T>
void FromJsonOverwrite(std::string_view json, T& obj) {
    if (json_detail::IsBlank(json)) return;
    JsonDocument doc = JsonDocument::Parse(json);
    if (!doc.Root().IsObject()) json_detail::ThrowNotObject();
    json_detail::ReadValue(doc.Root(), obj);
}

// A new record read from the text, or none for an empty text.
template <class T>
std::optional<T> FromJson(std::string_view json) {
    if (json_detail::IsBlank(json)) return std::nullopt;
    std::optional<T> result(std::in_place);
    FromJsonOverwrite(json, *result);
    return result;
}

}  // namespace JsonUtility

}  // namespace platform
