/*
 * Checks the log from two sides: LogCapture, which records entries while it exists, and the
 * logMessageReceived event, which passes them to handlers. It also covers the echo to stderr and
 * how values and format strings become text. The echo setting and the handler list outlive a
 * single test, so the tests that change them have to put them back.
 */
#include <gtest/gtest.h>

#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"

using platform::LogCapture;
using platform::LogType;
namespace Debug = platform::Debug;

TEST(Log, CaptureRecordsKindsAndExceptionText) {
    LogCapture capture;
    Debug::Log("hello");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    // The entry's text is the kind of the exception, a colon and its message, which the check
    // below spells out.
    Debug::LogException(platform::FormatError("Input string was not in a correct format."));
    ASSERT_EQ(capture.Entries().size(), 4u);
    EXPECT_EQ(capture.Count(LogType::Warning), 1);
    EXPECT_TRUE(
        capture.Contains(LogType::Exception, "FormatException: Input string was not in a correct format."));
    // Contains matches kind and text together: "hello" was recorded, but as a plain entry.
    EXPECT_FALSE(capture.Contains(LogType::Error, "hello"));
}

TEST(Log, EchoOfProblemsOnlyLeavesPlainEntriesOffStderr) {
    struct Case {
        bool problemsOnly;
        const char* expected;
    };
    const Case cases[] = {
        {false, "[Log] hello\n[Warning] careful\n[Error] broken\n"},
        {true, "[Warning] careful\n[Error] broken\n"},
    };
    for (const Case& c : cases) {
        // Capturing must begin before the first entry, or its echo would go to the real stderr and
        // be missing from the comparison.
        testing::internal::CaptureStderr();
        Debug::SetEcho(true, c.problemsOnly);
        Debug::Log("hello");
        Debug::LogWarning("careful");
        Debug::LogError("broken");
        // Switches the echo off again, both for later tests and to show that even an error is then
        // not echoed.
        Debug::SetEcho(false);
        Debug::LogError("not echoed");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << c.problemsOnly;
    }
}

TEST(Log, CapturesNestAndStopWhenDestroyed) {
    LogCapture outer;
    {
        LogCapture inner;
        Debug::Log("both");
        EXPECT_EQ(inner.Entries().size(), 1u);
    }
    Debug::Log("outer only");
    // Captures do not take entries from each other: the outer one holds "both" as well as "outer
    // only".
    EXPECT_EQ(outer.Entries().size(), 2u);
}

namespace log_test {
enum class Mode { Idle = 0, Busy = 2 };
// Lists the names, which lets a logged Mode print as Busy and not as 2.
PLATFORM_ENUM(Mode, Idle, Busy)
}  // namespace log_test

namespace {

// Resets the static state on both sides of each test. The handlers are bound to objects local to a
// test body, so a subscription left behind would call an object that no longer exists.
class LogFeedTest : public ::testing::Test {
protected:
    void SetUp() override { platform::StaticRegistry::ResetAll(); }
    void TearDown() override { platform::StaticRegistry::ResetAll(); }
};

TEST_F(LogFeedTest, ValuesPrintByInvariantText) {
    LogCapture capture;
    Debug::Log(1.5);
    Debug::Log(true);
    Debug::LogWarning(log_test::Mode::Busy);
    Debug::LogError(-7);
    // The second argument is a context pointer stored with the entry. The capture's own address
    // serves as one that is easy to recognise.
    Debug::Log(std::string("text"), &capture);
    EXPECT_EQ(capture.Texts(LogType::Log), (std::vector<std::string>{"1.5", "True", "text"}));
    EXPECT_EQ(capture.Texts(LogType::Warning), (std::vector<std::string>{"Busy"}));
    EXPECT_EQ(capture.Texts(LogType::Error), (std::vector<std::string>{"-7"}));
    EXPECT_EQ(capture.Entries().back().context, &capture);
}

TEST_F(LogFeedTest, FormatWriters) {
    LogCapture capture;
    Debug::LogFormat("{0}/{1}", 3, "a");
    // D2 pads the digits to two without counting the sign, so -5 gives -05.
    Debug::LogWarningFormat("{0:D2}", -5);
    Debug::LogErrorFormat("Failed to parse {0}\nException:{1}", "/data", "bad");
    const platform::FormatArg args[] = {2.5, "x", log_test::Mode::Idle};
    // F0 rounds a half away from zero: 2.5 becomes 3, where rounding to even would give 2.
    Debug::LogFormatList(LogType::Warning, &capture, "{0:F0}{1}{2}", args);
    EXPECT_EQ(capture.Texts(LogType::Log), (std::vector<std::string>{"3/a"}));
    EXPECT_EQ(capture.Texts(LogType::Warning), (std::vector<std::string>{"-05", "3xIdle"}));
    EXPECT_TRUE(capture.Contains(LogType::Error, "Failed to parse /data\nException:bad"));
    EXPECT_EQ(capture.CountContaining(LogType::Warning, "x"), 1);
    // The format asks for a second argument that is not there. It throws before anything is
    // recorded, so the count below stays at four.
    EXPECT_THROW(Debug::LogFormat("{1}", 1), platform::FormatError);
    EXPECT_EQ(capture.Entries().size(), 4u);
}

TEST_F(LogFeedTest, MessageReceivedFeedsTheConsoleInOrder) {
    struct Console {
        std::vector<std::string> seen;
        void OnMessage(const std::string& text, const std::string& stack, LogType type) {
            // Stores the kind as its number, so the expected list reads 3 for a plain entry and 0
            // for an error.
            seen.push_back(std::to_string(static_cast<int>(type)) + ":" + text +
                           (stack.empty() ? "" : "+stack"));
            // Logs from inside the handler. The equality check keeps this from repeating, as the
            // new text no longer matches.
            if (text == "first") Debug::Log("written by the console");
        }
    } console;
    Debug::logMessageReceived() += platform::Bind(&console, &Console::OnMessage);
    LogCapture capture;
    Debug::Log("first");
    Debug::LogError("second");
    // The console's own entry comes after the one being raised, not inside it.
    EXPECT_EQ(console.seen, (std::vector<std::string>{"3:first", "3:written by the console", "0:second"}));
    EXPECT_EQ(capture.Entries().size(), 3u);

    // A second Bind of the same object and method counts as equal to the first, so the handler can
    // be removed without keeping the original.
    Debug::logMessageReceived() -= platform::Bind(&console, &Console::OnMessage);
    Debug::Log("unseen");
    EXPECT_EQ(console.seen.size(), 3u);
}

TEST_F(LogFeedTest, ThrowingHandlerIsRecordedAndTheFeedResets) {
    struct Faulty {
        int calls = 0;
        void OnMessage(const std::string&, const std::string&, LogType) {
            ++calls;
            throw platform::InvalidOperationError("console broke");
        }
    } faulty;
    Debug::logMessageReceived() += platform::Bind(&faulty, &Faulty::OnMessage);
    LogCapture capture;
    // The handler's exception does not reach this caller. It becomes an entry of its own, and
    // raising that entry would call the faulty handler again without end.
    Debug::Log("one");
    Debug::Log("two");
    EXPECT_EQ(faulty.calls, 2);  // the exception entries are not raised again
    EXPECT_EQ(capture.CountContaining(LogType::Exception, "InvalidOperationException: console broke"), 2);

    // The reset drops the subscription, so the handler is not called for "three" and its count
    // stays at 2.
    platform::StaticRegistry::ResetAll();
    EXPECT_EQ(Debug::logMessageReceived().Count(), 0);
    Debug::Log("three");
    EXPECT_EQ(faulty.calls, 2);
}

}  // namespace
