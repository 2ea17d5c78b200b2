// The transport over a real loopback server: generated stubs, answers on poll, typed errors,
// scripted faults, TLS and the plaintext rule.

#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/rpc/RpcCall.h"
#include "platform/tasks/Async.h"
#include "protocol/auth.grpc.pb.h"
#include "protocol/player_data.grpc.pb.h"
#include "server/LoopbackServer.h"
#include "tests/support/TlsIdentity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <dirent.h>
#include <functional>
#include <optional>
#include <thread>

// The system's DNS resolver library, which gRPC uses for host names, keeps a few bytes for the
// life of the process; the leak checker of sanitizer builds is told to pass over them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libcares.so\n"; }

namespace {

using namespace std::chrono_literals;
using platform::LogCapture;
using platform::LogType;
using platform::rpc::ChannelSecurity;
using platform::rpc::EndpointSettings;
using platform::rpc::RpcClient;
using platform::rpc::RpcResult;
using platform::rpc::RpcStatusCode;
using platform::rpc::ServiceClient;
using loopback::Fault;
using loopback::LoopbackServer;

constexpr auto kLimit = 5s;  // every wait below is bounded by this

// Drives the client from the calling thread, so callbacks run inside this loop and may write to
// the test's locals without a lock. The condition is looked at after each poll, and the result is
// false once the limit has passed without it.
bool PollUntil(RpcClient& client, const std::function<bool()>& done, std::chrono::milliseconds limit = kLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

// Waits without polling, so answers may arrive meanwhile but no callback runs. A call held by the
// server counts as settled, so this also returns true while one is still open.
bool WaitSettled(RpcClient& client, std::chrono::milliseconds limit = kLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (client.HasUnsettledWork()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// The device id is what matters here: tests compare the token in the answer with the server's
// TokenForDevice for the same id. The other fields only make the request complete.
LoginRequest DeviceLogin(const std::string& device) {
    LoginRequest request;
    request.mutable_credentionals()->set_device_id(device);
    request.set_device_model("Test Phone");
    request.set_current_app_version("1.0");
    return request;
}

// Gives each test its own running server and a client without a runtime, so call counts and
// scripted faults start empty and answers come only when the test polls.
class Transport : public ::testing::Test {
protected:
    void SetUp() override { server.Start(); }

    EndpointSettings Plaintext() const { return {server.Address(), ChannelSecurity::Plaintext, ""}; }

    // One login, run to its answer.
    RpcResult<LoginResponse> Login(ServiceClient<Auth>& auth, const std::string& device) {
        std::optional<RpcResult<LoginResponse>> out;
        auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin(device),
                  [&](RpcResult<LoginResponse>& r) { out = std::move(r); });
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. After a time-out the caller gets a default result along with
        // the recorded failure.
        EXPECT_TRUE(PollUntil(client, [&] { return out.has_value(); }));
        return out.value_or(RpcResult<LoginResponse>{});
    }

    // Declared first, so it stops after the client is gone.
    LoopbackServer server;
    RpcClient client;
};

TEST_F(Transport, EachServiceAnswersThroughItsGeneratedStub) {
    ServiceClient<Auth> auth(client, client.OpenChannel(Plaintext()));
    ServiceClient<PlayerData> playerData(client, client.OpenChannel(Plaintext()));
    // Fixes the server's clock so that the time call has one exact answer.
    server.SetServerTime(1700000000);

    const auto login = Login(auth, "device-1");
    ASSERT_TRUE(login.Ok()) << login.error->Message();
    EXPECT_EQ(login.response.code(), SUCCESS);
    EXPECT_EQ(login.response.token(), server.TokenForDevice("device-1"));
    EXPECT_FALSE(login.response.token().empty());

    std::optional<RpcResult<AuthResponse>> checked;
    morv::common::AuthData token;
    token.set_token(login.response.token());
    auth.Call(&Auth::Stub::PrepareAsyncAuth, token, [&](RpcResult<AuthResponse>& r) { checked = std::move(r); });
    std::optional<RpcResult<ServerTimeResponse>> time;
    playerData.Call(&PlayerData::Stub::PrepareAsyncGetServerTime, ServerTimeRequest(),
                    [&](RpcResult<ServerTimeResponse>& r) { time = std::move(r); });
    // Both calls are open at once and either may be answered first, so the wait is for the two
    // together.
    ASSERT_TRUE(PollUntil(client, [&] { return checked && time; }));

    ASSERT_TRUE(checked->Ok());
    EXPECT_EQ(checked->response.code(), SUCCESS);
    EXPECT_EQ(checked->response.user().id(), server.UserForToken(login.response.token()));
    ASSERT_TRUE(time->Ok());
    EXPECT_EQ(time->response.server_time(), 1700000000);
    // The server routes by the package-less paths.
    EXPECT_EQ(server.CallCount("/Auth/Login"), 1);
    EXPECT_EQ(server.CallCount("/Auth/Auth"), 1);
    EXPECT_EQ(server.CallCount("/PlayerData/GetServerTime"), 1);
    // An empty request travels as an empty body.
    EXPECT_EQ(server.LastRequest("/PlayerData/GetServerTime"), "");
}

TEST_F(Transport, AnswersAreDeliveredOnlyByPoll) {
    ServiceClient<Auth> auth(client, client.OpenChannel(Plaintext()));
    bool delivered = false;
    // The request is on its way when Call returns; nothing about its outcome is known to the test
    // until a poll runs the callback.
    auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("d"), [&](RpcResult<LoginResponse>&) { delivered = true; });
    EXPECT_EQ(client.InFlightCount(), 1);
    ASSERT_TRUE(WaitSettled(client));  // the answer has arrived...
    EXPECT_FALSE(delivered);           // ...but waits for the main thread's poll
    client.Poll();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(client.InFlightCount(), 0);
}

TEST_F(Transport, ScriptedFaults) {
    ServiceClient<Auth> auth(client, client.OpenChannel(Plaintext()));
    struct Case {
        const char* name;
        // No value means that the row adds no fault before its call.
        std::optional<Fault> fault;
        // Set when the call itself must fail. Without it the call succeeds and the response's code
        // is compared instead, so code is not read in rows that have a status.
        std::optional<RpcStatusCode> status;
        std::string detail;
        ResultCode code;
    };
    // A status fault makes the call fail, while a result fault lets it succeed and puts the code
    // into the response, as with BAD_TOKEN. The last row adds nothing, so it would fail if the
    // fault of the row before were still in force.
    const std::vector<Case> cases = {
        {"status", Fault::Status(14, "down"), RpcStatusCode::Unavailable, "down", SUCCESS},
        {"permission", Fault::Status(7, "no"), RpcStatusCode::PermissionDenied, "no", SUCCESS},
        {"result code", Fault::Result(BAD_TOKEN), std::nullopt, "", BAD_TOKEN},
        {"a fault applies once", std::nullopt, std::nullopt, "", SUCCESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) server.AddFault("/Auth/Login", *c.fault);
        const auto result = Login(auth, "d");
        // An assertion, because the branches below read error or response depending on this
        // outcome.
        ASSERT_EQ(result.Ok(), !c.status.has_value());
        if (c.status) {
            EXPECT_EQ(result.error->StatusCode(), *c.status);
            EXPECT_EQ(result.error->Detail(), c.detail);
            // For the first row the text is Status(StatusCode="Unavailable", Detail="down").
            EXPECT_EQ(result.error->Message(),
                      "Status(StatusCode=\"" + platform::rpc::RpcStatusCodeName(*c.status) + "\", Detail=\"" +
                          c.detail + "\")");
            EXPECT_STREQ(result.error->TypeName(), "RpcException");
        } else {
            EXPECT_EQ(result.response.code(), c.code);
        }
    }
    // Calls answered by a fault are counted as well: four rows, four calls.
    EXPECT_EQ(server.CallCount("/Auth/Login"), 4);
}

TEST_F(Transport, FaultsRepeatAndCombine) {
    ServiceClient<Auth> auth(client, client.OpenChannel(Plaintext()));
    // The fault applies to two calls, and these are both kept back first and failed with status
    // 13, Internal, once released. The next call no longer meets it.
    server.AddFault("/Auth/Login", Fault::Status(13, "later").Times(2).Held());
    // Filled in the order of delivery, not of sending: the call that passes the fault comes first,
    // and the two held ones can follow only after the release.
    std::vector<RpcResult<LoginResponse>> results;
    for (int i = 0; i < 3; ++i)
        auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("d"),
                  [&](RpcResult<LoginResponse>& r) { results.push_back(std::move(r)); });
    // Makes sure that the fault is used up by two calls before the results are looked at.
    ASSERT_TRUE(server.WaitForHeld("/Auth/Login", 2, kLimit));
    ASSERT_TRUE(PollUntil(client, [&] { return results.size() == 1; }));
    EXPECT_TRUE(results[0].Ok());  // the third call, past the fault
    // Release returns how many calls it let go.
    EXPECT_EQ(server.Release("/Auth/Login"), 2);
    ASSERT_TRUE(PollUntil(client, [&] { return results.size() == 3; }));
    for (size_t i = 1; i < 3; ++i) {
        ASSERT_FALSE(results[i].Ok());
        EXPECT_EQ(results[i].error->StatusCode(), RpcStatusCode::Internal);
        EXPECT_EQ(results[i].error->Detail(), "later");
    }
}

TEST_F(Transport, MethodWithoutHandlerIsUnimplemented) {
    ServiceClient<PlayerData> playerData(client, client.OpenChannel(Plaintext()));
    std::optional<RpcResult<morv::common::EmptyResponse>> saved;
    playerData.Call(&PlayerData::Stub::PrepareAsyncAddResourcesAdmin, AddResourceAdminRequest(),
                    [&](RpcResult<morv::common::EmptyResponse>& r) { saved = std::move(r); });
    ASSERT_TRUE(PollUntil(client, [&] { return saved.has_value(); }));
    ASSERT_FALSE(saved->Ok());
    // The missing handler shows up as an ordinary typed error on the client, and the server still
    // counts the call.
    EXPECT_EQ(saved->error->StatusCode(), RpcStatusCode::Unimplemented);
    EXPECT_EQ(server.CallCount("/PlayerData/AddResourcesAdmin"), 1);
}

TEST_F(Transport, HeldCallIsSettledUntilReleased) {
    ServiceClient<Auth> auth(client, client.OpenChannel(Plaintext()));
    server.AddFault("/Auth/Login", Fault::Hold());
    std::optional<RpcResult<LoginResponse>> out;
    auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("d"), [&](RpcResult<LoginResponse>& r) { out = std::move(r); });
    // Call returns before the request reaches the server, so the test waits here until it is
    // really being held.
    ASSERT_TRUE(server.WaitForHeld("/Auth/Login", 1, kLimit));
    // Held on purpose: nothing to wait for, and nothing delivered.
    EXPECT_TRUE(WaitSettled(client));
    client.Poll();
    EXPECT_FALSE(out.has_value());
    // Settled and finished are different things: the held call needs no waiting for, yet it stays
    // in flight until its answer is delivered.
    EXPECT_EQ(client.InFlightCount(), 1);

    EXPECT_EQ(server.Release("/Auth/Login"), 1);
    ASSERT_TRUE(PollUntil(client, [&] { return out.has_value(); }));
    ASSERT_TRUE(out->Ok());
    EXPECT_EQ(out->response.code(), SUCCESS);
    // A released call leaves the held count as well as the client's in-flight count.
    EXPECT_EQ(server.HeldCount("/Auth/Login"), 0);
}

TEST_F(Transport, DelayedAnswerIsUnsettledWhileItWaits) {
    ServiceClient<Auth> auth(client, client.OpenChannel(Plaintext()));
    server.AddFault("/Auth/Login", Fault::Delay(150ms));
    std::optional<RpcResult<LoginResponse>> out;
    // Taken before the call is sent, so the measured time includes the whole delay.
    const auto start = std::chrono::steady_clock::now();
    auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("d"), [&](RpcResult<LoginResponse>& r) { out = std::move(r); });
    // Unlike a held call, a delayed one is sure to be answered without the test's help, so it
    // counts as work to wait for.
    EXPECT_TRUE(client.HasUnsettledWork());
    ASSERT_TRUE(WaitSettled(client));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
    client.Poll();
    ASSERT_TRUE(out.has_value());
    EXPECT_TRUE(out->Ok());
}

TEST_F(Transport, ThrowingCallbackIsLoggedAndOthersStillRun) {
    ServiceClient<Auth> auth(client, client.OpenChannel(Plaintext()));
    LogCapture log;
    int delivered = 0;
    // The exception is thrown inside the poll. It must neither leave the poll nor keep the other
    // login's callback from running.
    auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("a"),
              [&](RpcResult<LoginResponse>&) { throw platform::InvalidOperationError("boom"); });
    auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("b"), [&](RpcResult<LoginResponse>&) { ++delivered; });
    // Reaching zero shows that the call whose callback threw was taken off the books too.
    ASSERT_TRUE(PollUntil(client, [&] { return client.InFlightCount() == 0; }));
    EXPECT_EQ(delivered, 1);
    // The log names the exception InvalidOperationException, although the C++ type is
    // InvalidOperationError.
    EXPECT_TRUE(log.Contains(LogType::Exception, "InvalidOperationException: boom")) << log.Dump();
}

TEST_F(Transport, NegativeZeroIsNotSent) {
    ServiceClient<PlayerData> playerData(client, client.OpenChannel(Plaintext()));
    // An empty handler lets the call succeed with an empty response; the test is about the
    // request's bytes.
    server.Handle<DeltaResourceData, morv::common::EmptyResponse>(
        "/PlayerData/RefreshResource", [](const DeltaResourceData&, morv::common::EmptyResponse&) {});
    DeltaResourceData delta;
    delta.mutable_auth_data()->set_token("t");
    delta.set_added_count(-0.0);
    bool done = false;
    // done becomes true only for a successful answer, so a failed call would run into the time
    // limit.
    playerData.Call(&PlayerData::Stub::PrepareAsyncRefreshResource, delta,
                    [&](RpcResult<morv::common::EmptyResponse>& r) { done = r.Ok(); });
    ASSERT_TRUE(PollUntil(client, [&] { return done; }));
    // The body holds the auth data alone, with no trace of added_count. The length is spelled out
    // as 5 to match the raw bytes exactly.
    EXPECT_EQ(server.LastRequest("/PlayerData/RefreshResource"), std::string("\x0A\x03\x0A\x01t", 5));
}

TEST_F(Transport, ClientGoneWithACallInFlightRunsNoCallback) {
    server.AddFault("/Auth/Login", Fault::Hold());
    bool delivered = false;
    {
        // Lives in an inner scope so that it is destroyed with its call still open, while the
        // server goes on running.
        RpcClient shortLived;
        ServiceClient<Auth> auth(shortLived, shortLived.OpenChannel(Plaintext()));
        auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("d"), [&](RpcResult<LoginResponse>&) { delivered = true; });
        // Without this wait the client could be gone before the request arrived, and the server
        // would have no held call to cancel.
        ASSERT_TRUE(server.WaitForHeld("/Auth/Login", 1, kLimit));
    }
    EXPECT_FALSE(delivered);
    // The server sees the cancellation and lets the call go.
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    // The server learns of the cancellation on its own time, so the count is watched instead of
    // being read once.
    while (server.HeldCount("/Auth/Login") > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(server.HeldCount("/Auth/Login"), 0);
    // This count is asked of the library and not of one server, so it also shows that nothing is
    // left behind there.
    EXPECT_EQ(platform::rpc::HeldCallCount(), 0);
}

TEST(TransportTls, CallSucceedsWithTheServersRootsAndFailsWithOthers) {
    const auto identity = test_support::MakeSelfSignedIdentity();
    // A self-signed certificate is its own root, so trusting the server means giving the client
    // this very certificate. Channels take roots as a file path, hence the temporary file.
    const test_support::TempFile roots(identity.certificatePem);
    // Comes from a second, separately made identity, so it is a readable root file that does not
    // vouch for the server.
    const test_support::TempFile strangerRoots(test_support::MakeSelfSignedIdentity().certificatePem);
    LoopbackServer server;
    server.StartTls(identity);
    RpcClient client;

    struct Case {
        const char* name;
        std::string address;
        const test_support::TempFile* roots;
        bool ok;
    };
    // The certificate has to be valid for the numeric address and for localhost, since the client
    // checks the name it connects to. The third row uses a good address, so only the roots can
    // make it fail.
    const std::vector<Case> cases = {
        {"by address", server.Address(), &roots, true},
        {"by name", "localhost:" + std::to_string(server.Port()), &roots, true},
        {"unknown roots", server.Address(), &strangerRoots, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceClient<Auth> auth(client, client.OpenChannel({c.address, ChannelSecurity::Tls, c.roots->Path()}));
        // Even the wrong roots give a usable channel, because the file can be read. The mismatch
        // appears only when a call tries to connect, and is then reported as Unavailable.
        ASSERT_FALSE(auth.Channel()->IsRefused());
        std::optional<RpcResult<LoginResponse>> out;
        auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("tls"),
                  [&](RpcResult<LoginResponse>& r) { out = std::move(r); });
        ASSERT_TRUE(PollUntil(client, [&] { return out.has_value(); }));
        EXPECT_EQ(out->Ok(), c.ok);
        if (c.ok) EXPECT_EQ(out->response.token(), server.TokenForDevice("tls"));
        else EXPECT_EQ(out->error->StatusCode(), RpcStatusCode::Unavailable);
    }
    // The plaintext channel to a TLS server gets no answer either.
    EXPECT_EQ(server.CallCount("/Auth/Login"), 2);
}

TEST(TransportChannels, UnsafeChannelsAreRefusedAndTheirCallsFail) {
    struct Case {
        const char* name;
        EndpointSettings settings;
        // A part of the error text that opening the channel must log.
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"plaintext off loopback", {"203.0.113.7:443", ChannelSecurity::Plaintext, ""}, "plaintext is allowed to loopback"},
        {"plaintext to a host name", {"game.example:443", ChannelSecurity::Plaintext, ""}, "plaintext"},
        {"unreadable roots", {"203.0.113.7:443", ChannelSecurity::Tls, "/nonexistent/roots.pem"}, "cannot read"},
    };
    RpcClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row, so a message from an earlier row cannot satisfy this one's
        // check.
        LogCapture log;
        // A refused channel is still returned as an object, so callers can build a client on it
        // and learn of the refusal through the normal error path.
        auto channel = client.OpenChannel(c.settings);
        EXPECT_TRUE(channel->IsRefused());
        EXPECT_TRUE(log.Contains(LogType::Error, c.logged)) << log.Dump();
        ServiceClient<Auth> auth(client, channel);
        std::optional<RpcResult<LoginResponse>> out;
        auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("d"),
                  [&](RpcResult<LoginResponse>& r) { out = std::move(r); });
        EXPECT_FALSE(out.has_value());  // failures too arrive by poll
        // The call never goes out, so there is nothing to wait for, even though its failure is
        // still queued for the next poll.
        EXPECT_FALSE(client.HasUnsettledWork());
        client.Poll();
        ASSERT_TRUE(out.has_value());
        ASSERT_FALSE(out->Ok());
        EXPECT_EQ(out->error->StatusCode(), RpcStatusCode::Unavailable);
    }
}

TEST(TransportChannels, LoopbackAddresses) {
    struct Case {
        const char* address;
        bool loopback;
    };
    const std::vector<Case> cases = {
        {"127.0.0.1:5000", true},         {"127.8.9.10:1", true},         {"localhost:80", true},
        {"LOCALHOST:80", true},           {"[::1]:5000", true},           {"::1", true},
        {"dns:///localhost:5000", true},  {"ipv4:127.0.0.1:9", true},     {"unix:/tmp/socket", true},
        {"[::ffff:127.0.0.1]:1", true},   {"128.0.0.1:5000", false},      {"10.0.0.1:5000", false},
        {"game.example:443", false},      {"localhost.example:1", false}, {"dns:///game.example:443", false},
        {"[2001:db8::1]:443", false},     {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::rpc::IsLoopbackAddress(c.address), c.loopback) << c.address;
}

TEST(TransportRuntime, AnswersArriveInTheIoPhaseAndHeldCallsDoNotStallFrames) {
    LoopbackServer server;
    server.Start();
    // Held in an optional so that the test can destroy the runtime before the client, which is
    // declared after it.
    std::optional<platform::Runtime> runtime;
    runtime.emplace();
    // Given a runtime, the client is polled by its frames, so the steps below deliver answers
    // without a call to Poll.
    RpcClient client(*runtime);
    ServiceClient<Auth> auth(client, client.OpenChannel({server.Address(), ChannelSecurity::Plaintext, ""}));

    // A delayed answer is settled before the frame goes on, so one step delivers it.
    server.AddFault("/Auth/Login", Fault::Delay(100ms));
    std::optional<RpcResult<LoginResponse>> first;
    auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("a"), [&](RpcResult<LoginResponse>& r) { first = std::move(r); });
    runtime->Step();
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->Ok());

    // A held one lets frames run on, virtual time passing, until the test releases it.
    server.AddFault("/Auth/Login", Fault::Hold());
    std::optional<RpcResult<LoginResponse>> second;
    auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("b"), [&](RpcResult<LoginResponse>& r) { second = std::move(r); });
    const auto start = std::chrono::steady_clock::now();
    // 50 frames are 1 s of virtual time. If a frame waited for the held call, this would never
    // come back in time.
    runtime->StepFrames(50);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(second.has_value());
    EXPECT_EQ(server.HeldCount("/Auth/Login"), 1);
    server.Release("/Auth/Login");
    // Once released, the answer is ordinary unsettled work again, so a single step is enough to
    // deliver it.
    runtime->Step();
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->Ok());

    // The client outlives the runtime and is polled by hand from then on.
    runtime.reset();
    bool third = false;
    auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("c"), [&](RpcResult<LoginResponse>&) { third = true; });
    EXPECT_TRUE(PollUntil(client, [&] { return third; }));
}

// Logs in, then checks the token, as one coroutine. An awaited call gives its response directly
// and throws RpcError when it fails. Only the second call is inside the try, so a failed login
// would fault the task itself. The arguments are references used after suspension, so the caller
// must keep them alive until the task has completed.
platform::Task<void> LoginThenCheck(ServiceClient<Auth>& auth, std::string& token, std::string& failure) {
    const LoginResponse login = co_await auth.CallAsync(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("a"));
    token = login.token();
    try {
        morv::common::AuthData data;
        data.set_token(token);
        co_await auth.CallAsync(&Auth::Stub::PrepareAsyncAuth, data);
    } catch (const platform::RpcError& e) {
        failure = e.Message();
    }
}

// Yields the index of whichever finishes first: 0 for the login's answer, 1 for the delay. The
// delay runs on the runtime's virtual time.
platform::Task<int32_t> LoginRacedAgainst(ServiceClient<Auth>& auth, int32_t timeoutMs) {
    co_return co_await platform::Async::WhenAny(auth.CallAsync(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("r")),
                                                platform::Async::Delay(timeoutMs));
}

TEST(TransportRuntime, AwaitedCallsResumeInTheIoPhaseAndFaultTyped) {
    LoopbackServer server;
    server.Start();
    // Status 16 is Unauthenticated. It is set for the second call only, so the login still yields
    // a token.
    server.AddFault("/Auth/Auth", Fault::Status(16, "who"));
    platform::Runtime runtime;
    RpcClient client(runtime);
    ServiceClient<Auth> auth(client, client.OpenChannel({server.Address(), ChannelSecurity::Plaintext, ""}));

    std::string token, failure;
    auto flow = LoginThenCheck(auth, token, failure);
    // The coroutine has run up to its first await and stopped there, since an answer can be
    // delivered only by a later frame.
    EXPECT_FALSE(flow.IsCompleted());
    ASSERT_TRUE(runtime.RunUntil([&] { return flow.IsCompleted(); }, 10));
    // The error was caught inside the coroutine, so the task ends normally and the failure shows
    // only in the text.
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(token, server.TokenForDevice("a"));
    EXPECT_EQ(failure, "Status(StatusCode=\"Unauthenticated\", Detail=\"who\")");
}

TEST(TransportRuntime, HeldAnswerLosesTheRaceToVirtualTime) {
    LoopbackServer server;
    server.Start();
    // With -1 the fault is not used up, so the login of the second race is held as well.
    server.AddFault("/Auth/Login", Fault::Hold().Times(-1));
    platform::Runtime runtime;
    RpcClient client(runtime);
    ServiceClient<Auth> auth(client, client.OpenChannel({server.Address(), ChannelSecurity::Plaintext, ""}));

    // 6000 ms of frames pass at test speed while the server holds the answer.
    auto timedOut = LoginRacedAgainst(auth, 6000);
    // 6000 ms are 300 frames of 0.02 s, and they pass without real waiting because a held call
    // does not stall the loop.
    ASSERT_TRUE(runtime.RunUntil([&] { return timedOut.IsCompleted(); }, 400));
    EXPECT_EQ(timedOut.Result(), 1);
    // The time is in microseconds, so 6000 ms are 6000000.
    EXPECT_GE(runtime.UnscaledTimeUs(), 6000000);

    // Released before the time-out, the answer wins.
    auto answered = LoginRacedAgainst(auth, 6000);
    // Two, because losing the race did not cancel the first login: it is still held and is let go
    // together with the second.
    ASSERT_TRUE(server.WaitForHeld("/Auth/Login", 2, kLimit));
    server.Release("/Auth/Login");
    ASSERT_TRUE(runtime.RunUntil([&] { return answered.IsCompleted(); }, 400));
    EXPECT_EQ(answered.Result(), 0);
}

// Linux lists one entry for each thread of the process in this directory; the names that begin
// with a dot are the directory links. The result is 0 if the directory cannot be opened.
int ThreadCount() {
    int n = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* e = readdir(dir))
            if (e->d_name[0] != '.') ++n;
        closedir(dir);
    }
    return n;
}

TEST(TransportServer, StopsWithoutLeavingThreads) {
    RpcClient client;  // keeps the library's own threads alive across the measurement
    {
        // Running one server first brings up whatever threads the library starts on first use, so
        // they are part of the count taken next and are not mistaken for leftovers.
        LoopbackServer warmUp;
        warmUp.Start();
    }
    const int before = ThreadCount();
    {
        LoopbackServer server;
        server.Start();
        // Stopping with a held call open is the hard case, because the thread or call behind it
        // must be let go first.
        server.AddFault("/Auth/Login", Fault::Hold());
        ServiceClient<Auth> auth(client, client.OpenChannel({server.Address(), ChannelSecurity::Plaintext, ""}));
        std::optional<RpcResult<LoginResponse>> out;
        auth.Call(&Auth::Stub::PrepareAsyncLogin, DeviceLogin("d"),
                  [&](RpcResult<LoginResponse>& r) { out = std::move(r); });
        ASSERT_TRUE(server.WaitForHeld("/Auth/Login", 1, kLimit));
        server.Stop();  // answers the held call, then shuts down
        EXPECT_FALSE(server.IsRunning());
        // The client is not tied to the server's life: the answer given during the stop is still
        // delivered by a poll afterwards, and it is a success.
        ASSERT_TRUE(PollUntil(client, [&] { return out.has_value(); }));
        EXPECT_TRUE(out->Ok());
    }
    // A thread may take a moment to disappear from the process after its work is over, so the
    // count gets time to fall.
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (ThreadCount() > before && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    // Fewer threads than before is fine too, since the library may end some of its own in the
    // meantime.
    EXPECT_LE(ThreadCount(), before);
    EXPECT_EQ(platform::rpc::HeldCallCount(), 0);
}

}  // namespace
