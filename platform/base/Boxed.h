#pragma once
// A boxed value, as C# passes `object` for analytics parameters and format arguments: null or
// one of the primitive kinds below. Equality is .NET's Equals: same kind and same value, so a
// boxed int 1 differs from a boxed long 1.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/base/Exception.h"

namespace platform {

class Boxed {
public:
    enum class Kind { Null, Bool, Int32, Int64, UInt32, UInt64, Float, Double, String, Char, Byte };

    Boxed() = default;
    Boxed(std::nullptr_t) {}
    Boxed(bool v) : value_(v) {}
    Boxed(int32_t v) : value_(v) {}
    Boxed(int64_t v) : value_(v) {}
    Boxed(uint32_t v) : value_(v) {}
    Boxed(uint64_t v) : value_(v) {}
    Boxed(float v) : value_(v) {}
    Boxed(double v) : value_(v) {}
    Boxed(char16_t v) : value_(v) {}
    Boxed(uint8_t v) : value_(v) {}
    Boxed(std::string v) : value_(std::move(v)) {}
    Boxed(std::string_view v) : value_(std::string(v)) {}
    Boxed(const char* v) : value_(std::string(v)) {}
    // Enums box as their underlying number, as analytics and formatting read them.
    template <class E>
        requires std::is_enum_v<E>
    Boxed(E e) : Boxed(static_cast<std::underlying_type_t<E>>(e)) {}

    Kind kind() const noexcept { return static_cast<Kind>(value_.index()); }
    bool IsNull() const noexcept { return value_.index() == 0; }

    template <class T>
    bool Is() const noexcept {
        return std::holds_alternative<T>(value_);
    }
    // The value as exactly T; InvalidCastError for another kind, as an unboxing cast.
    template <class T>
    const T& Get() const {
        if (const T* p = std::get_if<T>(&value_)) return *p;
        throw InvalidCastError(IsNull() ? "Object reference not set to an instance of an object."
                                        : std::string("Unable to cast object of type '") + TypeName() +
                                              "' to the requested type.");
    }
    template <class T>
    const T* TryGet() const noexcept {
        return std::get_if<T>(&value_);
    }

    // The .NET type name of the boxed value ("System.Int32"); empty for null.
    const char* TypeName() const noexcept;

    // Any numeric kind widened to double (bool and text give nothing).
    bool TryGetNumber(double& out) const noexcept;

    friend bool operator==(const Boxed& a, const Boxed& b) { return a.value_ == b.value_; }

    template <class F>
    decltype(auto) Visit(F&& f) const {
        return std::visit(std::forward<F>(f), value_);
    }

    size_t Hash() const noexcept;

private:
    // Order matches Kind.
    std::variant<std::monostate, bool, int32_t, int64_t, uint32_t, uint64_t, float, double, std::string, char16_t,
                 uint8_t>
        value_;
};

}  // namespace platform

template <>
struct std::hash<platform::Boxed> {
    size_t operator()(const platform::Boxed& b) const noexcept { return b.Hash(); }
};
