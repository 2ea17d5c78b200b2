// The logging facade writes one entry per call at its level, and the remote debugger is inert.

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"

using namespace game;
using platform::LogType;

namespace {

// Runs the log calls through a capture and checks the number, level and text of the entries they
// leave. Calls sit in a table as function pointers, so one loop can clear the capture, make the
// call and inspect the result. The second test covers the remote debugger, a single shared object
// that turns values into text but writes nothing to the log.
TEST(LogTest, EachOperationWritesOneEntryOfItsLevel) {
    platform::LogCapture log;
    int source = 0;
    struct Case {
        // Lambdas without captures convert to this pointer type, so the source object has to come
        // in as an argument.
        void (*write)(const void*);
        LogType type;
        const char* text;
    };
    // Values are turned into text on the way: true gives "True", null text gives "", and 2.5 under
    // F2 gives "2.50". The flag passed to MessageError changes nothing in the entry's level, which
    // is Error for both true and false.
    const Case cases[] = {
        {[](const void*) { Log::MessageImportant("important"); }, LogType::Log, "important"},
        {[](const void*) { Log::MessageDeep(1.5); }, LogType::Log, "1.5"},
        {[](const void*) { Log::Message(true); }, LogType::Log, "True"},
        {[](const void* c) { Log::Message("tied", c); }, LogType::Log, "tied"},
        {[](const void*) { Log::MessageError("critical", true); }, LogType::Error, "critical"},
        {[](const void*) { Log::MessageError("not critical", false); }, LogType::Error, "not critical"},
        {[](const void* c) { Log::MessageError(42, c); }, LogType::Error, "42"},
        {[](const void*) { Log::MessageWarning("careful"); }, LogType::Warning, "careful"},
        {[](const void*) { Log::MessageWarning(static_cast<const char*>(nullptr)); }, LogType::Warning, ""},
        {[](const void*) { Log::MessageFormat("{0}/{1}", 3, "x"); }, LogType::Log, "3/x"},
        {[](const void*) { Log::MessageErrorFormat("bad {0:F2}", 2.5); }, LogType::Error, "bad 2.50"},
        {[](const void*) { Log::MessageWarningFormat("{0}", -7); }, LogType::Warning, "-7"},
        {[](const void*) { Log::MessageException(platform::FormatError("oops")); }, LogType::Exception,
         "FormatException: oops"},
    };
    for (const Case& c : cases) {
        log.Clear();
        c.write(&source);
        // An assert, since the next lines read entry 0 and must not run on an empty list.
        ASSERT_EQ(log.Entries().size(), 1u) << c.text;
        EXPECT_EQ(log.Entries()[0].type, c.type) << c.text;
        EXPECT_EQ(log.Entries()[0].text, c.text);
    }
    log.Clear();
    Log::Message("with source", &source);
    // The entry keeps the pointer itself, so it is compared by address.
    EXPECT_EQ(log.Entries()[0].context, &source);
}

TEST(LogTest, RemoteDebuggingIsOffAndWritesNothing) {
    platform::LogCapture log;
    EXPECT_FALSE(Log::IsRemote());
    RemoteDebuggerManager& remote = RemoteDebuggerManager::GetInstance();
    // Both calls must give the same object.
    EXPECT_EQ(&remote, &RemoteDebuggerManager::GetInstance());
    EXPECT_FALSE(remote.IsRemoteDebug());
    remote.Message("x");
    remote.MessageError("x", true);
    remote.MessageWarningFormat("{0}", 1);
    remote.MessageException(platform::IoError("disk"));
    remote.InternalLogError("x", false);
    EXPECT_TRUE(log.Entries().empty());
    // Formatting still works while output is off. 1.5 is exact in float and double, so both print
    // alike.
    EXPECT_EQ(remote.GetMessage(1.5), "1.5");
    EXPECT_EQ(remote.GetMessage(1.5f), "1.5");
}

}  // namespace
