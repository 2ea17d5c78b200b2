#pragma once
// The engine's debug log. Entries go to the in-memory sink (queried by tests through LogCapture)
// and, when echo is on, to stderr.

#include <exception>
#include <string>
#include <string_view>
#include <vector>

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
// Copies entries to stderr as they are written (manual runs); off by default.
void SetEcho(bool echo);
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
    // Entries of one kind joined by line breaks, for assertion messages.
    std::string Dump() const;
    void Clear() { entries_.clear(); }

private:
    friend void Debug::Write(LogType, std::string_view, const void*);
    std::vector<LogEntry> entries_;
};

}  // namespace platform
