// The real transport against the loopback server: round trips, failures, settled I/O, holds
// deciding virtual-time races, and bounded shutdown.

#include "platform/http/Http.h"
#include "platform/http/HttpClientTransport.h"
#include "platform/http/LoopbackHttpServer.h"
#include "platform/loop/Runtime.h"
#include "platform/tasks/Async.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::http {
namespace {

using namespace std::chrono_literals;
// Real time, unlike the delays in the races: it bounds waits for other threads, so that a lost
// answer fails a test instead of hanging it.
constexpr auto kLimit = 5s;

class RealHttp : public ::testing::Test {
protected:
    // The server must be running before a test asks it for an address. The transport is installed
    // in place of the fake one, and both Http and the fixture then hold a reference to it.
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        transport = MakeRef<HttpClientTransport>(runtime);
        Http::SetTransport(transport);
    }

    // Declared first, so it stops after the transport is gone.
    LoopbackHttpServer server;
    // Held in an optional so that a test can end the runtime before the fixture goes. The
    // reference below must not be used after that.
    std::optional<Runtime> runtimeHolder{std::in_place};
    Runtime& runtime = *runtimeHolder;
    Ref<HttpClientTransport> transport;
};

TEST_F(RealHttp, RoundTripsTextAndBytesInOneFrame) {
    server.Route("/Android/1.0/hash.hash", "5f3a");
    const std::vector<uint8_t> bytes = {0x00, 0xFF, 0x10, 0x00, 0x7F};
    server.RouteBytes("/bundles/farm.bundle", bytes);

    // The route was added without a query, yet this request finds it and is counted under the
    // plain path: the query plays no part in the matching.
    auto hash = Http::Get(server.Url("/Android/1.0/hash.hash?v=2"));
    auto bundle = Http::Get(server.Url("/bundles/farm.bundle"));
    EXPECT_FALSE(hash->isDone());  // never inside Get
    runtime.Step();                // settles the requests, then delivers them
    ASSERT_TRUE(hash->isDone());
    ASSERT_TRUE(bundle->isDone());
    EXPECT_EQ(hash->result(), HttpResult::Success);
    EXPECT_EQ(hash->responseCode(), 200);
    EXPECT_EQ(hash->text(), "5f3a");
    EXPECT_EQ(hash->error(), "");
    // The data starts with a zero byte, so it is compared by length as a std::string; a C string
    // would end before its first byte.
    EXPECT_EQ(bundle->text(), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(server.CallCount("/Android/1.0/hash.hash"), 1);
    EXPECT_EQ(transport->InFlightCount(), 0);
}

TEST_F(RealHttp, FailuresAreReportedAsTheirKind) {
    LoopbackHttpServer gone;
    ASSERT_TRUE(gone.Start());
    // The address is taken while the server runs and used after it has stopped. That gives a port
    // with no listener without having to pick a fixed number.
    const std::string refused = gone.Url("/hash.hash");
    gone.Stop();
    server.Route("/busy", "x");
    // A fault comes before the route: the first request gets the 503 although the path is known,
    // and the next one gets the route's answer.
    server.AddFault("/busy", HttpFault::Status(503));

    struct Case {
        const char* name;
        std::string url;
        HttpResult result;
        int64_t code;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"unknown route", server.Url("/missing.json"), HttpResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        {"status fault", server.Url("/busy"), HttpResult::ProtocolError, 503, "HTTP/1.1 503 Service Unavailable"},
        {"refused port", refused, HttpResult::ConnectionError, 0, "Cannot connect to destination host"},
        {"not http", "ftp://127.0.0.1/x", HttpResult::ConnectionError, 0, "Unsupported URL"},
        {"no host", "http:///x", HttpResult::ConnectionError, 0, "Unsupported URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = Http::Get(c.url);
        // Refused, unsupported and answered requests need not settle in the same frame, so a few
        // are allowed.
        ASSERT_TRUE(runtime.RunUntil([&] { return request->isDone(); }, 5));
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->error(), c.error);
    }
    // The fault applied once.
    auto again = Http::Get(server.Url("/busy"));
    runtime.Step();
    ASSERT_TRUE(again->isDone());
    EXPECT_TRUE(again->succeeded());
}

TEST_F(RealHttp, ADelayedAnswerIsWaitedForAndAHeldOneLetsFramesRun) {
    server.Route("/slow", "s");
    // This delay is real time on the server, not time of the runtime.
    server.AddFault("/slow", HttpFault::Delay(150ms));
    const auto start = std::chrono::steady_clock::now();
    auto slow = Http::Get(server.Url("/slow"));
    runtime.Step();
    ASSERT_TRUE(slow->isDone());
    EXPECT_TRUE(slow->succeeded());
    // A single step took at least the 150 milliseconds, so the frame waited for the open request.
    // Tests thus do not depend on how fast the network answers.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);

    server.Route("/held", "h");
    server.AddFault("/held", HttpFault::Hold());
    auto held = Http::Get(server.Url("/held"));
    const auto before = std::chrono::steady_clock::now();
    // A held request is not waited for. If each frame waited on it, fifty of them could not pass
    // within a second, and no delay could win a race against it.
    runtime.StepFrames(50);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    EXPECT_FALSE(held->isDone());
    EXPECT_EQ(server.HeldCount("/held"), 1);
    EXPECT_EQ(server.Release("/held"), 1);
    runtime.Step();  // the released answer is settled within the frame
    ASSERT_TRUE(held->isDone());
    EXPECT_EQ(held->text(), "h");
    EXPECT_EQ(HeldRequestCount(), 0);
}

// The address is taken by value so that the coroutine owns it. The result is 0 when the request
// wins and 1 when the delay does.
Task<int32_t> RaceAgainst(std::string url, int32_t ms) {
    co_return co_await Async::WhenAny(Async::ToTask(Http::Get(std::move(url))), Async::Delay(ms));
}

TEST_F(RealHttp, HeldAnswerDecidesAVirtualTimeRaceBothWays) {
    server.Route("/catalog.json", "{}");
    // A fault applies once unless told otherwise; -1 keeps it in force, so the request of the
    // second race is held as well.
    server.AddFault("/catalog.json", HttpFault::Hold().Times(-1));

    auto timedOut = RaceAgainst(server.Url("/catalog.json"), 6000);
    ASSERT_TRUE(runtime.RunUntil([&] { return timedOut.IsCompleted(); }, 400));
    EXPECT_EQ(timedOut.Result(), 1);
    EXPECT_GE(runtime.UnscaledTimeUs(), 6000000);

    auto answered = RaceAgainst(server.Url("/catalog.json"), 6000);
    // The request that lost the first race is still held, so two are expected. Waiting for both
    // makes sure that the new one has reached the server before the release.
    ASSERT_TRUE(server.WaitForHeld("/catalog.json", 2, kLimit));
    runtime.StepSeconds(1);
    EXPECT_EQ(server.Release("/catalog.json"), 2);
    ASSERT_TRUE(runtime.RunUntil([&] { return answered.IsCompleted(); }, 400));
    EXPECT_EQ(answered.Result(), 0);
    EXPECT_LT(runtime.UnscaledTimeUs(), 13000000);
}

TEST_F(RealHttp, TransportAndServerGoWithinBoundsWhileARequestIsHeld) {
    server.Route("/held", "h");
    server.AddFault("/held", HttpFault::Hold());
    auto held = Http::Get(server.Url("/held"));
    // Without this wait the shutdown could begin before the request arrived, and the test would
    // not cover a held one.
    ASSERT_TRUE(server.WaitForHeld("/held", 1, kLimit));
    const auto start = std::chrono::steady_clock::now();
    // Installing another transport makes Http let go of the old one. The reset on the next line
    // then drops the last reference and ends it.
    Http::SetTransport(MakeRef<HttpClientTransport>(runtime));
    transport.reset();  // the last owner: aborts the held request
    runtimeHolder.reset();
    server.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    // An aborted request is not completed: nobody is told of a result during shutdown.
    EXPECT_FALSE(held->isDone());
    EXPECT_FALSE(server.IsRunning());
    EXPECT_EQ(HeldRequestCount(), 0);
}

TEST(RealHttpByHand, AnswersAreDeliveredOnlyByPoll) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    server.Route("/a", "a");
    // Built without a runtime, so no frame delivers its answers and the test has to call Poll
    // itself.
    HttpClientTransport transport;
    auto request = MakeRef<HttpRequest>(server.Url("/a"));
    transport.Send(request);
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    // The deadline ends the loop too, and the check after Poll then fails if no answer came.
    while (transport.HasUnsettledWork() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(request->isDone());  // arrived, waiting for the main thread
    transport.Poll();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->text(), "a");
}

}  // namespace
}  // namespace platform::http
