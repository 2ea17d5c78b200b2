#pragma once
// C#'s composite formatting: Format("{0}/{1}", a, b), "{i,align}", "{i:fmt}", "{{" and "}}".
// A bad item or an index past the arguments throws FormatError. Arguments print by their
// invariant ToString: numbers with .NET's rules, bools "True"/"False", registered enums by
// name, null text as "", and any type with a ToString() member (or a free ToString(const T&)
// found by lookup), given the item's format when it takes one.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/EnumInfo.h"
#include "platform/text/Number.h"

namespace platform {

template <class T>
concept FormattableWithFormat = requires(const T& v, std::string_view f) {
    { v.ToString(f) } -> std::convertible_to<std::string>;
};
template <class T>
concept FormattableMember = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept FormattableFree = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
template <class T>
concept FormattableObject = !std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_pointer_v<T> &&
                            !std::is_convertible_v<const T&, std::string_view> &&
                            (FormattableWithFormat<T> || FormattableMember<T> || FormattableFree<T>);

// One argument of a composite format. It refers to the caller's value, so it lives only for
// the call it is passed to.
class FormatArg {
public:
    FormatArg(bool v) noexcept : kind_(Kind::Bool), b_(v) {}
    template <IntegerNumber T>
    FormatArg(T v) noexcept : bits_(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            i_ = static_cast<int64_t>(v);
        } else {
            kind_ = Kind::Unsigned;
            u_ = static_cast<uint64_t>(v);
        }
    }
    // C#'s char prints as the character itself.
    FormatArg(const char& c) noexcept : kind_(Kind::Text), text_(&c, 1) {}
    FormatArg(float v) noexcept : kind_(Kind::Single), f_(v) {}
    FormatArg(double v) noexcept : kind_(Kind::Double), d_(v) {}
    FormatArg(const char* s) noexcept
        : kind_(Kind::Text), text_(s ? std::string_view(s) : std::string_view()) {}
    FormatArg(std::string_view s) noexcept : kind_(Kind::Text), text_(s) {}
    FormatArg(const std::string& s) noexcept : kind_(Kind::Text), text_(s) {}
    FormatArg(const std::optional<std::string>& s) noexcept
        : kind_(Kind::Text), text_(s ? std::string_view(*s) : std::string_view()) {}
    FormatArg(std::nullptr_t) noexcept : kind_(Kind::Text) {}

    // Enums are held by value.
    template <class E>
    requires std::is_enum_v<E> FormatArg(E e)
    noexcept
        : kind_(Kind::Enum),
          i_(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(e))),
          enum_(&RenderEnum<E>) {}

    template <FormattableObject T>
    FormatArg(const T& v) noexcept : kind_(Kind::Object), object_(&v), render_(&RenderObject<T>) {}

    // A null reference prints as "".
    template <FormattableObject T>
    FormatArg(const std::shared_ptr<T>& p) noexcept
        : kind_(Kind::Object), object_(p.get()), render_(p ? &RenderObject<T> : nullptr) {}

    std::string ToText(std::string_view format = {}) const;

private:
    enum class Kind : uint8_t { Signed, Unsigned, Single, Double, Bool, Text, Enum, Object };

    template <class E>
    static std::string RenderEnum(int64_t bits, std::string_view format) {
        const E e = static_cast<E>(static_cast<std::underlying_type_t<E>>(bits));
        if constexpr (RegisteredEnum<E>) {
            if (format.empty() || format == "G" || format == "g") return EnumInfo<E>::ToString(e);
        }
        return platform::ToString(static_cast<std::underlying_type_t<E>>(e),
                                  format == "G" || format == "g" ? std::string_view() : format);
    }

    template <class T>
    static std::string RenderObject(const void* p, std::string_view format) {
        const T& v = *static_cast<const T*>(p);
        if constexpr (FormattableWithFormat<T>) {
            return std::string(v.ToString(format));
        } else if constexpr (FormattableMember<T>) {
            (void)format;
            return std::string(v.ToString());
        } else {
            (void)format;
            return std::string(ToString(v));
        }
    }

    Kind kind_ = Kind::Text;
    int bits_ = 64;
    union {
        int64_t i_ = 0;
        uint64_t u_;
        float f_;
        double d_;
        bool b_;
    };
    std::string_view text_;
    const void* object_ = nullptr;
    std::string (*render_)(const void*, std::string_view) = nullptr;
    std::string (*enum_)(int64_t, std::string_view) = nullptr;
};

// Composite formatting over an argument list (C#'s params object[]).
std::string FormatList(std::string_view format, std::span<const FormatArg> args);
inline std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args) {
    return FormatList(format, std::span<const FormatArg>(args.begin(), args.size()));
}

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatList(format, std::span<const FormatArg>());
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, std::span<const FormatArg>(list, sizeof...(A)));
    }
}

// The invariant text of one value, as a format item with no format writes it.
template <class T>
std::string ToText(const T& value) {
    return FormatArg(value).ToText();
}

// The engine's vector text: components formatted alike, "(1.50, -2.00, 0.00)" for "F2".
std::string VectorText(std::initializer_list<float> components, std::string_view format = "F2");

}  // namespace platform
