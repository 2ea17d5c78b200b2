// The scripted transport tests run on: answers, failures, holds deciding races, counts.

#include "platform/base/Exception.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "platform/loop/Runtime.h"
#include "platform/tasks/Async.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::http {
namespace {

constexpr const char* kHash = "https://cdn.example/prod/Android/1.0/hash.hash";
constexpr const char* kCatalog = "https://cdn.example/prod/Android/1.0/catalog.json";

class FakeHttp : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the runtime exists before the reference
    // to the fake is taken.
    Runtime runtime;
    FakeHttpTransport& fake = Http::Fake();
};

TEST_F(FakeHttp, ScriptedAnswersAndFailuresArriveInALaterFrame) {
    struct Case {
        const char* name;
        // No value means that the address has no scripted answer, which the fake turns into a 404.
        std::optional<FakeHttpAnswer> script;
        bool offline;
        HttpResult result;
        int64_t code;
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"answer", FakeHttpAnswer::Ok("abc"), false, HttpResult::Success, 200, "abc", ""},
        {"status", FakeHttpAnswer::Status(503, "busy"), false, HttpResult::ProtocolError, 503, "busy",
         "HTTP/1.1 503 Service Unavailable"},
        {"no connection", FakeHttpAnswer::ConnectionFailure(), false, HttpResult::ConnectionError, 0, "",
         "Cannot connect to destination host"},
        {"unscripted", std::nullopt, false, HttpResult::ProtocolError, 404, "", "HTTP/1.1 404 Not Found"},
        {"offline wins over a script", FakeHttpAnswer::Ok("abc"), true, HttpResult::ConnectionError, 0, "",
         "Cannot connect to destination host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fake and one address, so the unscripted case has to take away
        // whatever an earlier case left.
        if (c.script) fake.Script(kHash, *c.script);
        else fake.Unscript(kHash);
        // Set in both directions for each case, so that being offline cannot carry over into
        // another one.
        fake.set_offline(c.offline);
        auto request = Http::Get(kHash);
        // A request is never finished inside Get, not even when its answer is already known. The
        // caller therefore has time to attach a callback or to await it.
        EXPECT_FALSE(request->isDone());
        EXPECT_EQ(request->result(), HttpResult::InProgress);
        runtime.Step();
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->succeeded(), c.result == HttpResult::Success);
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->text(), c.text);
        EXPECT_EQ(request->error(), c.error);
    }
    // Requests that failed, were unscripted or were made offline count as well: five cases, five
    // calls.
    EXPECT_EQ(fake.CallCount(kHash), 5);
    EXPECT_EQ(fake.CallCount(kCatalog), 0);
    EXPECT_EQ(fake.TotalCallCount(), 5);
}

TEST_F(FakeHttp, AnswerFramesAndCompletionOrder) {
    fake.Answer(kHash, "h");
    fake.Answer(kCatalog, "{}");
    fake.set_answerFrames(3);
    std::vector<std::string> order;
    // The catalog is requested first although its answer was scripted second, so the order checked
    // below can only come from the requests.
    auto first = Http::Get(kCatalog);
    auto second = Http::Get(kHash);
    for (auto& r : {first, second})
        r->OnCompleted([&order, url = r->url()](AsyncOperation&) { order.push_back(url); });
    // With three answer frames, nothing is done after two steps and both requests are done after
    // the third.
    runtime.StepFrames(2);
    EXPECT_FALSE(first->isDone());
    runtime.Step();
    EXPECT_TRUE(first->isDone() && second->isDone());
    EXPECT_EQ(order, (std::vector<std::string>{kCatalog, kHash}));
    EXPECT_EQ(fake.Calls(), (std::vector<std::string>{kCatalog, kHash}));
    // At least one frame is required, which keeps an answer from arriving in the frame of its
    // request.
    EXPECT_THROW(fake.set_answerFrames(0), ArgumentOutOfRangeError);
}

// The result is the index of the winner: 0 for the request, 1 for the delay. The request is taken
// by value, so the coroutine keeps its own reference while it is suspended.
Task<int32_t> RaceAgainst(Ref<HttpRequest> request, int32_t ms) {
    co_return co_await Async::WhenAny(Async::ToTask(request), Async::Delay(ms));
}

TEST_F(FakeHttp, HeldAnswerDecidesAVirtualTimeRaceBothWays) {
    fake.Answer(kHash, "h1");
    fake.Hold(kHash);

    // Held past the time-out: the delay wins, and the late answer still lands.
    auto late = Http::Get(kHash);
    auto lost = RaceAgainst(late, 6000);
    // The limit makes a race that is never decided fail here instead of running on without end.
    ASSERT_TRUE(runtime.RunUntil([&] { return lost.IsCompleted(); }, 400));
    EXPECT_EQ(lost.Result(), 1);
    // The delay runs on the runtime's time: 6000 milliseconds are 6,000,000 microseconds there,
    // however short the real wait is.
    EXPECT_GE(runtime.UnscaledTimeUs(), 6000000);
    EXPECT_FALSE(late->isDone());
    EXPECT_EQ(fake.HeldCount(kHash), 1);

    // Released before the time-out: the answer wins.
    auto early = Http::Get(kHash);
    auto won = RaceAgainst(early, 6000);
    // One of the six seconds passes, so the delay is still pending when the answer is released.
    runtime.StepSeconds(1);
    fake.Answer(kHash, "h2");  // what a held request gets is decided at its release
    // Losing its race did not cancel the first request. It is still held, so the release finds
    // two, and both get "h2" although "h1" was scripted when they were sent.
    EXPECT_EQ(fake.Release(kHash), 2);
    ASSERT_TRUE(runtime.RunUntil([&] { return won.IsCompleted(); }, 400));
    EXPECT_EQ(won.Result(), 0);
    EXPECT_EQ(early->text(), "h2");
    EXPECT_TRUE(late->isDone());
    EXPECT_EQ(late->text(), "h2");

    // No longer held.
    auto after = Http::Get(kHash);
    runtime.Step();
    EXPECT_TRUE(after->isDone());
    EXPECT_EQ(fake.PendingCount(), 0);
}

// out is a reference, so the string must outlive the task. Awaiting a request gives the request
// back also when it failed, which is why success is checked before going on to the catalog.
Task<void> FetchBoth(std::string& out) {
    auto hash = co_await Http::Get(kHash);
    out = hash->text();
    if (!hash->succeeded()) co_return;
    auto catalog = co_await Http::Get(kCatalog);
    out += "|" + catalog->error();
}

TEST_F(FakeHttp, AwaitedRequestsResumeWithTheirAnswer) {
    // The catalog is left without a script, so the second half of the result is the error text of
    // a 404.
    fake.Answer(kHash, "abc");
    std::string out;
    auto flow = FetchBoth(out);
    ASSERT_TRUE(runtime.RunUntil([&] { return flow.IsCompleted(); }, 10));
    EXPECT_EQ(out, "abc|HTTP/1.1 404 Not Found");
}

TEST(FakeHttpInstall, TheFakeIsTheDefaultAndAnotherTransportReplacesIt) {
    Runtime runtime;
    // Only notes the address and never completes the request, so whatever is recorded came through
    // the installed transport.
    struct Recording final : IHttpTransport {
        std::vector<std::string> sent;
        void Send(const Ref<HttpRequest>& r) override { sent.push_back(r->url()); }
    };
    // The cast is made on a pointer because it gives null for another type, where a cast on a
    // reference would throw.
    EXPECT_NE(dynamic_cast<FakeHttpTransport*>(&Http::Transport()), nullptr);
    auto recording = MakeRef<Recording>();
    Http::SetTransport(recording);
    Http::Get(kHash);
    EXPECT_EQ(recording->sent, std::vector<std::string>{kHash});
    // Once the fake is replaced, asking for it throws, so a test cannot script a transport that
    // gets no requests.
    EXPECT_THROW(Http::Fake(), MisuseError);
}

}  // namespace
}  // namespace platform::http
