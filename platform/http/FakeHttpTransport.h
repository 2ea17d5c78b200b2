#pragma once
// The scriptable transport tests run on: answers per URL, failures, answers held until the test
// releases them, and call counts. Answers arrive in the I/O phase of a later frame (the next one
// by default), so a request is never done inside Get.
//
//     auto& fake = Http::Fake();
//     fake.Answer("https://cdn.example/hash.hash", "abc");
//     fake.Script("https://cdn.example/catalog.json", FakeHttpAnswer::ConnectionFailure());

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/HashSet.h"
#include "platform/http/Http.h"
#include "platform/loop/FrameService.h"
#include "platform/loop/IoSource.h"

namespace platform {
class Runtime;
}

namespace platform::http {

struct FakeHttpAnswer {
    HttpResult result = HttpResult::Success;
    int64_t code = 200;
    std::string text;
    std::string error;

    static FakeHttpAnswer Ok(std::string text);
    // A status answer: ProtocolError from 400 on, with the status text as the error.
    static FakeHttpAnswer Status(int64_t code, std::string text = {});
    // No answer at all, as when the host cannot be reached.
    static FakeHttpAnswer ConnectionFailure(std::string error = "Cannot connect to destination host");
};

class FakeHttpTransport final : public IHttpTransport, public IIoSource, private IShutdownListener {
public:
    // Registers with the current runtime's I/O phase until it shuts down.
    FakeHttpTransport();
    ~FakeHttpTransport() override;
    FakeHttpTransport(const FakeHttpTransport&) = delete;
    FakeHttpTransport& operator=(const FakeHttpTransport&) = delete;

    // Every later request to the URL gets this answer (replacing an earlier script).
    void Script(const std::string& url, FakeHttpAnswer answer);
    void Answer(const std::string& url, std::string text) { Script(url, FakeHttpAnswer::Ok(std::move(text))); }
    // Forgets the URL's script: it gets the unscripted answer again.
    void Unscript(const std::string& url);
    // URLs without a script get this (404 by default).
    void set_unscriptedAnswer(FakeHttpAnswer answer) { unscripted_ = std::move(answer); }
    // While offline every request fails to connect, scripted or not.
    bool offline() const noexcept { return offline_; }
    void set_offline(bool value) noexcept { offline_ = value; }
    // Frames from the request to its answer, at least 1.
    int32_t answerFrames() const noexcept { return answerFrames_; }
    void set_answerFrames(int32_t frames);

    // Later requests to the URL wait, unanswered, until Release.
    void Hold(const std::string& url);
    // Stops holding the URL and answers its held requests (with the URL's answer at this
    // moment) in the next I/O phase; returns how many there were.
    int32_t Release(const std::string& url);
    int32_t HeldCount(const std::string& url) const;

    int32_t CallCount(const std::string& url) const;
    int32_t TotalCallCount() const { return static_cast<int32_t>(calls_.size()); }
    // Every requested URL, in request order.
    const std::vector<std::string>& Calls() const noexcept { return calls_; }
    // Requests sent and not yet answered (held ones included).
    int32_t PendingCount() const { return static_cast<int32_t>(pending_.size()); }

    void Send(const Ref<HttpRequest>& request) override;
    void Poll() override;
    // The fake has no real I/O: nothing to wait for.
    bool HasUnsettledWork() const override { return false; }

private:
    struct Pending {
        Ref<HttpRequest> request;
        int32_t framesLeft = 1;
        bool held = false;
        bool answerFixed = false;
        FakeHttpAnswer answer;
    };
    void OnShutdown() override;
    FakeHttpAnswer AnswerFor(const std::string& url) const;

    Runtime* runtime_ = nullptr;
    Dictionary<std::string, FakeHttpAnswer> scripts_;
    HashSet<std::string> holding_;
    std::vector<Pending> pending_;
    std::vector<Pending> answering_;  // kept for its capacity
    std::vector<std::string> calls_;
    FakeHttpAnswer unscripted_ = FakeHttpAnswer::Status(404);
    int32_t answerFrames_ = 1;
    bool offline_ = false;
};

}  // namespace platform::http
