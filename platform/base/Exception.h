/*
 * Carries errors as C++ exceptions whose base class owns the text while the derived classes supply
 * a .NET-style name through a virtual call. ToString joins that name and the text, so a handler
 * holding only a reference to the base still prints the name of the thrown type. Catching by value
 * would slice the object and lose both the name and any parameter name. Since the root derives
 * from std::exception, a general handler can read the text through what().
 */
#pragma once
// The layer's exception kinds. A programmer's misuse throws; bad data and outside failures are
// caught where they enter, logged, and answered with a safe default.

#include <exception>
#include <string>
#include <utility>

namespace platform {

// The message is fixed at construction. Derived classes change what is logged by overriding
// TypeName, not by editing the text.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    // The .NET-like short type name that log entries print before the message.
    virtual const char* TypeName() const noexcept { return "Exception"; }
    const std::string& Message() const noexcept { return message_; }
    // The pointer belongs to message_, so it is valid only while this exception object lives; copy
    // the text to keep it past the handler.
    const char* what() const noexcept override { return message_.c_str(); }
    // "TypeName: Message", the form exceptions are logged in.
    std::string ToString() const { return std::string(TypeName()) + ": " + message_; }

private:
    std::string message_;
};

// Using Base::Base inherits the base's constructors, so a generated class is built from a message
// just as its base is. Only the name is overridden, and Base decides which handlers also catch the
// new kind.
#define PLATFORM_EXCEPTION_KIND(Name, Base, DotNetName)                              \
    class Name : public Base {                                                       \
    public:                                                                          \
        using Base::Base;                                                            \
        const char* TypeName() const noexcept override { return DotNetName; }        \
    };

// The entity framework's and other loud misuse checks: message and hint on two lines.
class MisuseError : public Exception {
public:
    explicit MisuseError(std::string message) : Exception(std::move(message)) {}
    // The hint becomes part of the message: "Bad id" with hint "Register it first" gives what()
    // the text "Bad id", a newline, then "Register it first".
    MisuseError(const std::string& message, const std::string& hint) : Exception(message + "\n" + hint) {}
    const char* TypeName() const noexcept override { return "MisuseException"; }
};

// Names the offending parameter, as .NET's ArgumentException does.
class ArgumentError : public Exception {
public:
    // The first argument is the parameter's name, not the message, so ArgumentError("count") keeps
    // the default text and ParamName() returns "count". The name is not merged into the message,
    // so what() and ToString() leave it out, and a handler that needs it must read ParamName().
    explicit ArgumentError(std::string paramName, std::string message = "Value does not fall within the expected range.")
        : Exception(std::move(message)), paramName_(std::move(paramName)) {}
    const char* TypeName() const noexcept override { return "ArgumentException"; }
    const std::string& ParamName() const noexcept { return paramName_; }

private:
    std::string paramName_;
};

// A handler for ArgumentError catches this kind too, so a more specific handler has to come first.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    explicit ArgumentOutOfRangeError(std::string paramName,
                                     std::string message = "Specified argument was out of the range of valid values.")
        : ArgumentError(std::move(paramName), std::move(message)) {}
    const char* TypeName() const noexcept override { return "ArgumentOutOfRangeException"; }
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName, std::string message = "Value cannot be null.")
        : ArgumentError(std::move(paramName), std::move(message)) {}
    const char* TypeName() const noexcept override { return "ArgumentNullException"; }
};

// Order matters where one kind is the base of another: NullReferenceError must be defined before
// MissingReferenceError, which a handler for NullReferenceError therefore also catches.
PLATFORM_EXCEPTION_KIND(FormatError, Exception, "FormatException")
PLATFORM_EXCEPTION_KIND(InvalidOperationError, Exception, "InvalidOperationException")
PLATFORM_EXCEPTION_KIND(InvalidCastError, Exception, "InvalidCastException")
PLATFORM_EXCEPTION_KIND(NullReferenceError, Exception, "NullReferenceException")
PLATFORM_EXCEPTION_KIND(MissingReferenceError, NullReferenceError, "MissingReferenceException")
PLATFORM_EXCEPTION_KIND(KeyNotFoundError, Exception, "KeyNotFoundException")
PLATFORM_EXCEPTION_KIND(IndexOutOfRangeError, Exception, "IndexOutOfRangeException")
PLATFORM_EXCEPTION_KIND(OperationCanceledError, Exception, "OperationCanceledException")
PLATFORM_EXCEPTION_KIND(NotSupportedError, Exception, "NotSupportedException")
PLATFORM_EXCEPTION_KIND(NotImplementedError, Exception, "NotImplementedException")
PLATFORM_EXCEPTION_KIND(OverflowError, Exception, "OverflowException")
PLATFORM_EXCEPTION_KIND(DivideByZeroError, Exception, "DivideByZeroException")
PLATFORM_EXCEPTION_KIND(IoError, Exception, "IOException")
PLATFORM_EXCEPTION_KIND(CryptoError, Exception, "CryptographicException")
PLATFORM_EXCEPTION_KIND(JsonError, Exception, "JsonException")
PLATFORM_EXCEPTION_KIND(XmlError, Exception, "XmlException")
PLATFORM_EXCEPTION_KIND(LuaError, Exception, "LuaException")
PLATFORM_EXCEPTION_KIND(RpcError, Exception, "RpcException")

#undef PLATFORM_EXCEPTION_KIND

}  // namespace platform
