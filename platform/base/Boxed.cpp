/*
 * Answers questions about a boxed value by the kind it holds: its .NET type name, its value as a
 * double, and a hash that agrees with equality.
 */
#include "platform/base/Boxed.h"

namespace platform {

const char* Boxed::TypeName() const noexcept {
    switch (kind()) {
        case Kind::Null: return "";
        case Kind::Bool: return "System.Boolean";
        case Kind::Int32: return "System.Int32";
        case Kind::Int64: return "System.Int64";
        case Kind::UInt32: return "System.UInt32";
        case Kind::UInt64: return "System.UInt64";
        case Kind::Float: return "System.Single";
        case Kind::Double: return "System.Double";
        case Kind::String: return "System.String";
        case Kind::Char: return "System.Char";
        case Kind::Byte: return "System.Byte";
    }
    return "";
}

bool Boxed::TryGetNumber(double& out) const noexcept {
    return std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // C++ counts bool and char16_t as arithmetic, so both are excluded by hand. Integers
            // beyond 2^53 may lose low digits in the conversion.
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>) {
                out = static_cast<double>(v);
                return true;
            } else {
                out = 0;
                return false;
            }
        },
        value_);
}

size_t Boxed::Hash() const noexcept {
    return std::visit(
        [this](const auto& v) -> size_t {
            using T = std::decay_t<decltype(v)>;
            // Mixing in the kind's index separates values that are unequal only by kind, such as
            // int 1 and long 1.
            if constexpr (std::is_same_v<T, std::monostate>) return 0;
            else return std::hash<T>{}(v) ^ (value_.index() * 0x9E3779B97F4A7C15ull);
        },
        value_);
}

}  // namespace platform
