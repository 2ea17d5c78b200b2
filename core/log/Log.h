#pragma once
// The game's logging facade: each call writes one entry to the engine's debug log at the level
// its name says, adding nothing of its own. Values other than text are written as their
// invariant text (see LogText.h).

#include <exception>
#include <string>
#include <string_view>

#include "core/log/LogText.h"
#include "platform/text/Format.h"

namespace game {

namespace Log {

// An engine object an entry is tied to; the log shows it as the entry's source.
using LogContext = const void*;

bool IsRemote();
// Kept for the audio manager, which calls it once at start; does nothing.
void Init();

void MessageImportant(std::string_view message);
void WriteMessage(std::string_view message, LogContext context = nullptr);
void WriteError(std::string_view message, LogContext context = nullptr);
void WriteWarning(std::string_view message, LogContext context = nullptr);

template <class T>
void MessageDeep(const T& message) {
    WriteMessage(LogText(message));
}
template <class T>
void Message(const T& message) {
    WriteMessage(LogText(message));
}
template <class T>
void Message(const T& message, LogContext context) {
    WriteMessage(LogText(message), context);
}
// `isCritical` changes nothing; the entry is the same error either way.
template <class T>
void MessageError(const T& message, bool isCritical = false) {
    (void)isCritical;
    WriteError(LogText(message));
}
template <class T>
void MessageError(const T& message, LogContext context) {
    WriteError(LogText(message), context);
}
template <class T>
void MessageWarning(const T& message) {
    WriteWarning(LogText(message));
}
template <class T>
void MessageWarning(const T& message, LogContext context) {
    WriteWarning(LogText(message), context);
}

// Composite format ("{0}", "{1,5}", "{0:F2}") over the arguments.
template <class... A>
void MessageFormat(std::string_view format, const A&... args) {
    WriteMessage(platform::Format(format, args...));
}
template <class... A>
void MessageErrorFormat(std::string_view format, const A&... args) {
    WriteError(platform::Format(format, args...));
}
template <class... A>
void MessageWarningFormat(std::string_view format, const A&... args) {
    WriteWarning(platform::Format(format, args...));
}

void MessageException(const std::exception& ex, LogContext context = nullptr);

}  // namespace Log

// The hook for a remote debugger. Remote debugging is off: every message operation returns
// without effect, and Log never calls it.
class RemoteDebuggerManager {
public:
    static RemoteDebuggerManager& GetInstance();

    bool IsRemoteDebug() const { return false; }

    void MessageImportant(std::string_view) {}
    template <class T>
    void Message(const T&) {}
    template <class T>
    void Message(const T&, Log::LogContext) {}
    template <class... A>
    void MessageFormat(std::string_view, const A&...) {}
    template <class T>
    void MessageError(const T&, bool = false) {}
    template <class T>
    void MessageError(const T&, Log::LogContext) {}
    template <class... A>
    void MessageErrorFormat(std::string_view, const A&...) {}
    template <class T>
    void MessageWarning(const T&) {}
    template <class T>
    void MessageWarning(const T&, Log::LogContext) {}
    template <class... A>
    void MessageWarningFormat(std::string_view, const A&...) {}
    void MessageException(const std::exception&, Log::LogContext = nullptr) {}

    void InternalLog(std::string_view) {}
    void InternalLogError(std::string_view, bool) {}
    void InternalLogWarning(std::string_view) {}
    void InternalLogException(std::string_view) {}

    // The value's text: numbers without a format in the invariant culture, anything else by its
    // ordinary text.
    template <class T>
    std::string GetMessage(const T& message) const {
        return LogText(message);
    }
};

}  // namespace game
