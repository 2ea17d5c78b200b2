#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/Exception.h"

namespace platform {

namespace {
struct Sinks {
    std::vector<LogCapture*> captures;
    bool echo = false;
};
Sinks& State() {
    static Sinks sinks;  // process-wide: captures outlive runtimes within one test
    return sinks;
}
const char* KindName(LogType t) {
    switch (t) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}
}  // namespace

namespace Debug {

void Write(LogType type, std::string_view text, const void* context) {
    Sinks& s = State();
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", KindName(type), static_cast<int>(text.size()), text.data());
    for (LogCapture* c : s.captures) c->entries_.push_back(LogEntry{type, std::string(text), {}, context});
}

void Log(std::string_view text, const void* context) { Write(LogType::Log, text, context); }
void LogWarning(std::string_view text, const void* context) { Write(LogType::Warning, text, context); }
void LogError(std::string_view text, const void* context) { Write(LogType::Error, text, context); }

void LogException(const std::exception& e, const void* context) {
    if (const auto* pe = dynamic_cast<const platform::Exception*>(&e)) {
        Write(LogType::Exception, pe->ToString(), context);
    } else {
        Write(LogType::Exception, e.what(), context);
    }
}

void SetEcho(bool echo) { State().echo = echo; }

}  // namespace Debug

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& v = State().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

int LogCapture::Count(LogType type) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [type](const LogEntry& e) { return e.type == type; }));
}

bool LogCapture::Contains(LogType type, std::string_view substring) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.type == type && e.text.find(substring) != std::string::npos;
    });
}

std::string LogCapture::Dump() const {
    std::string out;
    for (const LogEntry& e : entries_) {
        out += KindName(e.type);
        out += ": ";
        out += e.text;
        out += '\n';
    }
    return out;
}

}  // namespace platform
