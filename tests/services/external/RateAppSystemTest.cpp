// The store review prompt: a request runs the review flow once; a failed request or launch runs
// the requester's fallback, puts RateApp back to false and logs the error name; a shown review
// sends "rate_us" and keeps the request set.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/generated/InputContext.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "services/external/RateAppSystem.h"
#include "tests/services/analytics/AnalyticsRecorder.h"

namespace {

using platform::services::FakeReview;
using platform::services::ReviewErrorCode;

class RateAppSystemTest : public ::testing::Test {
protected:
    // The system is built on the shared contexts and initialised here, so a test only has to set
    // RateApp and step. The fake review is already in place by then, because it is installed by a
    // member initialiser before SetUp runs.
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        system = platform::MakeRef<game::RateAppSystem>(contexts);
        system->Initialize();
    }
    // Sets RateApp as a requester does and lets the system and the review answers run.
    void Request(bool value, platform::Delegate<void()> fallback) {
        contexts->input()->ReplaceRateApp(value, std::move(fallback));
        system->Execute();
        // Execute only starts the flow. The request and the launch are answered over later frames,
        // so the outcome can be checked only after these steps.
        runtime.StepFrames(5);
    }

    platform::harness::TestRuntime runtime;
    analytics_test::AnalyticsRecorder recorder;
    FakeReview& review = platform::services::InstallFake<FakeReview>();
    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::RateAppSystem> system;
};

// Each row fixes the results of the two review steps and lists what must follow. A failed request
// stops the flow before the launch, so its calls hold only "Request", while a failed launch has
// both.
TEST_F(RateAppSystemTest, TheFlowsOutcomeDecidesTheFallbackTheRequestAndTheRecord) {
    struct Case {
        const char* name;
        ReviewErrorCode request;
        ReviewErrorCode launch;
        bool fromSettings;  // the settings button's fallback opens the store page
        std::vector<std::string> calls;
        int fallbacks;
        bool stillRequested;
        const char* log;
        size_t rateUs;
    };
    const Case cases[] = {
        {"shown", ReviewErrorCode::NoError, ReviewErrorCode::NoError, true, {"Request", "Launch"}, 0, true, nullptr, 1},
        {"request fails, settings", ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError, true, {"Request"}, 1,
         false, "RateApp flow request error - PlayStoreNotFound", 0},
        {"request fails, level-up", ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError, false, {"Request"},
         0, false, "RateApp flow request error - ErrorRequestingFlow", 0},
        {"launch fails", ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow, true, {"Request", "Launch"}, 1,
         false, "RateApp flow error - ErrorLaunchingFlow", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake and system for each row start with an empty call list, so the exact
        // comparison of calls covers this row alone.
        FakeReview& fake = platform::services::InstallFake<FakeReview>();
        system = platform::MakeRef<game::RateAppSystem>(contexts);
        system->Initialize();
        fake.requestResult = c.request;
        fake.launchResult = c.launch;
        // The recorder is shared by the rows, so the event count is taken as a difference: the
        // first row adds one "rate_us" and the failing rows must add none.
        const size_t rateUsBefore = recorder.Named("rate_us").size();
        int fallbacks = 0;
        platform::LogCapture logs;
        // The level-up row passes an empty fallback, which checks that a failure with nothing to
        // run still resets the request.
        Request(true, c.fromSettings ? platform::Delegate<void()>([&] { ++fallbacks; }) : nullptr);
        EXPECT_EQ(fake.calls, c.calls);
        EXPECT_EQ(fallbacks, c.fallbacks);
        // This is an ASSERT because the next lines read through rateApp().
        ASSERT_TRUE(contexts->input()->hasRateApp());
        EXPECT_EQ(contexts->input()->rateApp()->value, c.stillRequested);
        if (!c.stillRequested) {
            // The reset must drop the requester's fallback along with the value, or a later
            // failure could run it again.
            EXPECT_FALSE(contexts->input()->rateApp()->OnFailedAction);
        }
        EXPECT_EQ(recorder.Named("rate_us").size() - rateUsBefore, c.rateUs);
        if (c.log) {
            EXPECT_TRUE(logs.Contains(platform::LogType::Log, c.log)) << logs.Dump();
        }
        // The reset to false asks for nothing more.
        system->Execute();
        runtime.StepFrames(3);
        EXPECT_EQ(fake.calls, c.calls);
        // The shown row leaves the request set, so it is put back to false before the next row.
        contexts->input()->ReplaceRateApp(false, nullptr);
        system->Execute();
    }
}

// Both requests go to the same fake, so the order matters: the list must still be empty after
// false, and then hold exactly one flow after true.
TEST_F(RateAppSystemTest, OnlyARequestSetToTrueStartsTheFlow) {
    Request(false, nullptr);
    EXPECT_TRUE(review.calls.empty());
    Request(true, nullptr);
    EXPECT_EQ(review.calls, (std::vector<std::string>{"Request", "Launch"}));
    EXPECT_EQ(review.launched, 1);
}

}  // namespace
