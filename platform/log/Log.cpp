/*
 * Passes each log entry first to a process-wide sink, which may echo it to stderr and copies it
 * into the live captures, then to the handlers of the console event. The logging functions all go
 * through Write, and a queue in the feed keeps events in order when a handler logs in turn.
 * Captures add themselves to the sink's list when built and leave it when destroyed.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"

namespace platform {

namespace {
struct Sinks {
    std::vector<LogCapture*> captures;
    bool echo = false;
    bool echoProblemsOnly = false;
};
Sinks& State() {
    static Sinks sinks;  // process-wide: captures outlive runtimes within one test
    return sinks;
}

// The console's feed resets with the runtime, like every class-wide event.
struct Feed {
    Debug::MessageReceivedEvent received;
    std::deque<LogEntry> pending;  // written by a handler while an entry is being raised
    bool raising = false;
};
const char* KindName(LogType t) {
    switch (t) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}
}  // namespace

// Declared outside the unnamed namespace so that it is the struct LogCapture names as its friend,
// which lets it append to the private entries.
struct LogSink {
    static void Record(const LogEntry& entry) {
        Sinks& s = State();
        if (s.echo && !(s.echoProblemsOnly && entry.type == LogType::Log))
            std::fprintf(stderr, "[%s] %s\n", KindName(entry.type), entry.text.c_str());
        for (LogCapture* c : s.captures) c->entries_.push_back(entry);
    }
};

namespace Debug {

void Write(LogType type, std::string_view text, const void* context) {
    LogEntry entry{type, std::string(text), {}, context};
    LogSink::Record(entry);
    // Asking Exists first keeps plain logging from creating the feed; with no handlers the entry
    // is not queued either, so later subscribers do not receive old entries.
    if (!StaticState<Feed>::Exists() || StaticState<Feed>::Get().received.Empty()) return;
    Feed& feed = StaticState<Feed>::Get();
    feed.pending.push_back(std::move(entry));
    // A nested call stops here and the outer loop raises its entry. If a handler of A writes B,
    // captures hold B at once, but handlers see it after A's round is over.
    if (feed.raising) return;
    // Lowers the flag even when something other than a standard exception escapes the loop; left
    // raised, it would make later entries queue up without being raised.
    struct Raising {
        bool& flag;
        explicit Raising(bool& f) : flag(f) { flag = true; }
        ~Raising() { flag = false; }
    } guard(feed.raising);
    while (!feed.pending.empty()) {
        // Taken off the queue before the handlers run, as they may append to it.
        const LogEntry next = std::move(feed.pending.front());
        feed.pending.pop_front();
        try {
            feed.received.Invoke(next.text, next.stackTrace, next.type);
        } catch (const platform::Exception& e) {
            // Goes straight to the sink instead of through Write, otherwise a handler that throws
            // on every entry would keep the loop running forever.
            LogSink::Record(LogEntry{LogType::Exception, e.ToString(), {}, nullptr});
        } catch (const std::exception& e) {
            LogSink::Record(LogEntry{LogType::Exception, e.what(), {}, nullptr});
        }
    }
}

void LogFormatList(LogType type, const void* context, std::string_view format,
                   std::span<const FormatArg> args) {
    // Formatting finishes before Write starts, so a malformed format throws with nothing recorded.
    Write(type, FormatList(format, args), context);
}

MessageReceivedEvent& logMessageReceived() {
    return StaticState<Feed>::Get().received;
}

void Log(std::string_view text, const void* context) {
    Write(LogType::Log, text, context);
}
void LogWarning(std::string_view text, const void* context) {
    Write(LogType::Warning, text, context);
}
void LogError(std::string_view text, const void* context) {
    Write(LogType::Error, text, context);
}

void LogException(const std::exception& e, const void* context) {
    // Checks the dynamic type, so a platform exception caught as a standard one still logs its
    // type name.
    if (const auto* pe = dynamic_cast<const platform::Exception*>(&e)) {
        Write(LogType::Exception, pe->ToString(), context);
    } else {
        Write(LogType::Exception, e.what(), context);
    }
}

// The second flag matters only while echo is on.
void SetEcho(bool echo, bool problemsOnly) {
    State().echo = echo;
    State().echoProblemsOnly = problemsOnly;
}

}  // namespace Debug

LogCapture::LogCapture() {
    State().captures.push_back(this);
}

// Removes this capture by address, so captures may end in any order. A pointer left behind would
// have Record append to a destroyed object.
LogCapture::~LogCapture() {
    auto& v = State().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

int LogCapture::Count(LogType type) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [type](const LogEntry& e) { return e.type == type; }));
}

// Matching is case-sensitive, and an empty substring matches every entry of the kind.
bool LogCapture::Contains(LogType type, std::string_view substring) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.type == type && e.text.find(substring) != std::string::npos;
    });
}

int LogCapture::CountContaining(LogType type, std::string_view substring) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.type == type && e.text.find(substring) != std::string::npos;
    }));
}

std::vector<std::string> LogCapture::Texts(LogType type) const {
    std::vector<std::string> out;
    for (const LogEntry& e : entries_)
        if (e.type == type) out.push_back(e.text);
    return out;
}

// Lists entries of all kinds in the order written, one line each, such as "Warning: low memory".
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
