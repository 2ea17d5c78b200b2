#pragma once
// The engine's debug log. Entries go to the in-memory sink (queried by tests through LogCapture),
// to the "message received" event of the log console and, when echo is on, to stderr. Values
// other than text print by their invariant text: Debug::Log(1.5) writes "1.5". Main thread only.

#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/Event.h"
#include "platform/text/Format.h"

namespace platform {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogEntry {
    LogType type = LogType::Log;
    std::string text;
    std::string stackTrace;  // always empty headless; kept for the log console's record
    const void* context = nullptr;
};

namespace Debug {
void Log(std::string_view text, const void* context = nullptr);
void LogWarning(std::string_view text, const void* context = nullptr);
void LogError(std::string_view text, const void* context = nullptr);
// Logs "TypeName: Message" for platform exceptions, else the what() text.
void LogException(const std::exception& e, const void* context = nullptr);
void Write(LogType type, std::string_view text, const void* context = nullptr);
// Copies entries to stderr as they are written (manual runs); off by default. With
// `problemsOnly`, plain log entries stay quiet and warnings, errors, asserts and exceptions echo.
void SetEcho(bool echo, bool problemsOnly = false);

template <class T>
concept NotText = !std::is_convertible_v<const T&, std::string_view>;

template <NotText T>
void Log(const T& value, const void* context = nullptr) {
    Write(LogType::Log, ToText(value), context);
}
template <NotText T>
void LogWarning(const T& value, const void* context = nullptr) {
    Write(LogType::Warning, ToText(value), context);
}
template <NotText T>
void LogError(const T& value, const void* context = nullptr) {
    Write(LogType::Error, ToText(value), context);
}

// Composite-format writers ("{0}", "{1,5}", "{0:F2}"); a malformed format throws FormatError.
template <class... A>
void LogFormat(std::string_view format, const A&... args) {
    Write(LogType::Log, Format(format, args...));
}
template <class... A>
void LogWarningFormat(std::string_view format, const A&... args) {
    Write(LogType::Warning, Format(format, args...));
}
template <class... A>
void LogErrorFormat(std::string_view format, const A&... args) {
    Write(LogType::Error, Format(format, args...));
}
// The argument-array form, with the kind and context given.
void LogFormatList(LogType type, const void* context, std::string_view format,
                   std::span<const FormatArg> args);

// Raised for every entry after the captures have it, with (text, stack trace, kind); the stack
// trace is empty headless. An entry written by a handler is raised after the current one; a
// handler's exception is recorded as an exception entry and not raised again. Subscriptions
// reset with the runtime.
using MessageReceivedEvent = Event<const std::string&, const std::string&, LogType>;
MessageReceivedEvent& logMessageReceived();
}  // namespace Debug

// Records every entry written while it is alive (captures nest; each sees all entries).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    int Count(LogType type) const;
    bool Contains(LogType type, std::string_view substring) const;
    int CountContaining(LogType type, std::string_view substring) const;
    // The texts of one kind, in order.
    std::vector<std::string> Texts(LogType type) const;
    // Entries of one kind joined by line breaks, for assertion messages.
    std::string Dump() const;
    void Clear() { entries_.clear(); }

private:
    friend struct LogSink;
    std::vector<LogEntry> entries_;
};

}  // namespace platform
