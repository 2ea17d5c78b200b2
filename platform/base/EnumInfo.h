#pragma once
// Enum tables with .NET's Enum semantics: names and values in declaration order, ToString,
// Parse/TryParse, GetValues by unsigned value, IsDefined. Register an enum once, after it:
//
//     enum class WindowType { None = 0, Shop = 3 };
//     PLATFORM_ENUM(WindowType, None, Shop)                    // at namespace scope
//     PLATFORM_FLAGS_ENUM(Side, None, Left, Right, All)        // also adds | & ^ ~ and HasFlag
//     PLATFORM_NESTED_ENUM(Mode, A, B)                         // inside the enclosing class
//
// The macro must list every declared name, in declaration order.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// The type-erased table behind EnumInfo<E>; values are held as the unsigned bits of the
// underlying type.
class EnumTable {
public:
    EnumTable(std::string_view names, std::vector<uint64_t> bits, int byteWidth, bool isSigned, bool isFlags);

    int Count() const noexcept { return static_cast<int>(names_.size()); }
    const std::string& NameAt(int declared) const { return names_[static_cast<size_t>(declared)]; }
    uint64_t BitsAt(int declared) const { return bits_[static_cast<size_t>(declared)]; }
    bool IsFlags() const noexcept { return isFlags_; }
    // Declaration indices ordered by unsigned value; equal values keep declaration order.
    const std::vector<int>& Sorted() const noexcept { return sorted_; }

    std::string ToString(uint64_t bits) const;
    std::optional<std::string> GetName(uint64_t bits) const;
    bool IsDefined(uint64_t bits) const;
    // Throws ArgumentError (empty or unknown names) or OverflowError (numeric text out of range).
    uint64_t Parse(std::string_view text, bool ignoreCase) const;
    bool TryParse(std::string_view text, bool ignoreCase, uint64_t& bits) const;

private:
    enum class ParseStatus { Ok, Empty, NotFound, Overflow };
    ParseStatus ParseInto(std::string_view text, bool ignoreCase, uint64_t& bits) const;
    std::string NumberText(uint64_t bits) const;

    std::vector<std::string> names_;
    std::vector<uint64_t> bits_;
    std::vector<int> sorted_;
    int byteWidth_;
    bool isSigned_;
    bool isFlags_;
};

template <class E>
concept RegisteredEnum = std::is_enum_v<E> && requires(E* e) { PlatformEnumTable(e); };

template <RegisteredEnum E>
class EnumInfo {
    using U = std::underlying_type_t<E>;

public:
    static const EnumTable& Table() { return PlatformEnumTable(static_cast<E*>(nullptr)); }

    static uint64_t ToBits(E value) noexcept {
        return static_cast<uint64_t>(static_cast<std::make_unsigned_t<U>>(static_cast<U>(value)));
    }
    static E FromBits(uint64_t bits) noexcept {
        return static_cast<E>(static_cast<U>(static_cast<std::make_unsigned_t<U>>(bits)));
    }

    static bool IsFlags() { return Table().IsFlags(); }
    // The name; for flags the names of the set bits joined by ", "; otherwise the number.
    static std::string ToString(E value) { return Table().ToString(ToBits(value)); }
    // The declared name of exactly this value, if any.
    static std::optional<std::string> GetName(E value) { return Table().GetName(ToBits(value)); }
    static bool IsDefined(E value) { return Table().IsDefined(ToBits(value)); }

    // Trims white space; accepts a name, a comma-separated list of names (or'ed together) or
    // numeric text. ArgumentError for empty or unknown text, OverflowError for a number out of range.
    static E Parse(std::string_view text, bool ignoreCase = false) { return FromBits(Table().Parse(text, ignoreCase)); }
    static bool TryParse(std::string_view text, E& out, bool ignoreCase = false) {
        uint64_t bits = 0;
        const bool ok = Table().TryParse(text, ignoreCase, bits);
        out = ok ? FromBits(bits) : E{};
        return ok;
    }
    static bool TryParse(std::string_view text, bool ignoreCase, E& out) { return TryParse(text, out, ignoreCase); }

    // One entry per declared name, ordered by the values read as unsigned numbers.
    static std::vector<E> GetValues() {
        std::vector<E> r;
        for (int i : Table().Sorted()) r.push_back(FromBits(Table().BitsAt(i)));
        return r;
    }
    static std::vector<std::string> GetNames() {
        std::vector<std::string> r;
        for (int i : Table().Sorted()) r.push_back(Table().NameAt(i));
        return r;
    }
    // Declaration order, as written.
    static std::vector<std::pair<E, std::string>> Declared() {
        std::vector<std::pair<E, std::string>> r;
        for (int i = 0; i < Table().Count(); ++i) r.emplace_back(FromBits(Table().BitsAt(i)), Table().NameAt(i));
        return r;
    }
};

template <RegisteredEnum E>
std::string ToString(E value) {
    return EnumInfo<E>::ToString(value);
}

// Enum.HasFlag: every bit of `flag` is set in `value` (true for a zero flag).
template <class E>
    requires std::is_enum_v<E>
constexpr bool HasFlag(E value, E flag) noexcept {
    using U = std::underlying_type_t<E>;
    return (static_cast<U>(value) & static_cast<U>(flag)) == static_cast<U>(flag);
}

}  // namespace platform

// Local names carry a prefix: `using enum` brings the enumerators into the same scope.
#define PLATFORM_ENUM_TABLE_(kw, E, isFlags, ...)                                                         \
    kw const ::platform::EnumTable& PlatformEnumTable(E*) {                                               \
        using enum E;                                                                                     \
        using PlatformEnumU_ = std::underlying_type_t<E>;                                                 \
        static const ::platform::EnumTable platformEnumTable_(                                            \
            #__VA_ARGS__,                                                                                 \
            [] {                                                                                          \
                std::vector<uint64_t> platformEnumBits_;                                                  \
                for (E platformEnumValue_ : {__VA_ARGS__})                                                \
                    platformEnumBits_.push_back(static_cast<uint64_t>(                                    \
                        static_cast<std::make_unsigned_t<PlatformEnumU_>>(static_cast<PlatformEnumU_>(platformEnumValue_)))); \
                return platformEnumBits_;                                                                 \
            }(),                                                                                          \
            sizeof(PlatformEnumU_), std::is_signed_v<PlatformEnumU_>, isFlags);                           \
        return platformEnumTable_;                                                                        \
    }

#define PLATFORM_ENUM_BIT_OPERATORS_(kw, E)                                                              \
    kw constexpr E operator|(E a, E b) noexcept {                                                        \
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(a) | static_cast<std::underlying_type_t<E>>(b)); \
    }                                                                                                    \
    kw constexpr E operator&(E a, E b) noexcept {                                                        \
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(a) & static_cast<std::underlying_type_t<E>>(b)); \
    }                                                                                                    \
    kw constexpr E operator^(E a, E b) noexcept {                                                        \
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(a) ^ static_cast<std::underlying_type_t<E>>(b)); \
    }                                                                                                    \
    kw constexpr E operator~(E a) noexcept { return static_cast<E>(~static_cast<std::underlying_type_t<E>>(a)); } \
    kw constexpr E& operator|=(E& a, E b) noexcept { return a = a | b; }                                 \
    kw constexpr E& operator&=(E& a, E b) noexcept { return a = a & b; }                                 \
    kw constexpr E& operator^=(E& a, E b) noexcept { return a = a ^ b; }

#define PLATFORM_ENUM(E, ...) PLATFORM_ENUM_TABLE_(inline, E, false, __VA_ARGS__)
#define PLATFORM_FLAGS_ENUM(E, ...)                      \
    PLATFORM_ENUM_TABLE_(inline, E, true, __VA_ARGS__) \
    PLATFORM_ENUM_BIT_OPERATORS_(inline, E)
#define PLATFORM_NESTED_ENUM(E, ...) PLATFORM_ENUM_TABLE_(friend, E, false, __VA_ARGS__)
#define PLATFORM_NESTED_FLAGS_ENUM(E, ...)               \
    PLATFORM_ENUM_TABLE_(friend, E, true, __VA_ARGS__) \
    PLATFORM_ENUM_BIT_OPERATORS_(friend, E)
