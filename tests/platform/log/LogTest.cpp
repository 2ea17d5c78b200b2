#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/log/Log.h"

using platform::LogCapture;
using platform::LogType;
namespace Debug = platform::Debug;

TEST(Log, CaptureRecordsKindsAndExceptionText) {
    LogCapture capture;
    Debug::Log("hello");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    Debug::LogException(platform::FormatError("Input string was not in a correct format."));
    ASSERT_EQ(capture.Entries().size(), 4u);
    EXPECT_EQ(capture.Count(LogType::Warning), 1);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "FormatException: Input string was not in a correct format."));
    EXPECT_FALSE(capture.Contains(LogType::Error, "hello"));
}

TEST(Log, CapturesNestAndStopWhenDestroyed) {
    LogCapture outer;
    {
        LogCapture inner;
        Debug::Log("both");
        EXPECT_EQ(inner.Entries().size(), 1u);
    }
    Debug::Log("outer only");
    EXPECT_EQ(outer.Entries().size(), 2u);
}
