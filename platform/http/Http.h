#pragma once
// Plain HTTP GET requests for the game: a request finishes on the main thread, in the frame
// loop's I/O phase, and is polled (isDone) or awaited (co_await request; Async::ToTask for races).
// Requests go through the runtime's transport: a scriptable fake unless the application installs
// another (HttpClientTransport for real sockets).
//
//     auto request = Http::Get(url);
//     co_await request;
//     if (request->result() == HttpResult::Success) Use(request->text());

#include <coroutine>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Ref.h"
#include "platform/loop/AsyncOperation.h"

namespace platform::http {

enum class HttpResult { InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3, DataProcessingError = 4 };

// The text of a result kind, for logs.
const char* HttpResultName(HttpResult result);

class HttpRequest final : public AsyncOperation {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const noexcept { return url_; }
    // InProgress until done.
    HttpResult result() const noexcept { return result_; }
    bool succeeded() const noexcept { return result_ == HttpResult::Success; }
    // The HTTP status; 0 when no answer arrived.
    int64_t responseCode() const noexcept { return code_; }
    // The body as received (bytes, not necessarily UTF-8).
    const std::string& text() const noexcept { return text_; }
    // Empty on success; otherwise what went wrong ("HTTP/1.1 404 Not Found", "Connection").
    const std::string& error() const noexcept { return error_; }

    // For transports, on the main thread: records the outcome and completes the request.
    void Finish(HttpResult result, int64_t code, std::string text, std::string error);

private:
    std::string url_;
    HttpResult result_ = HttpResult::InProgress;
    int64_t code_ = 0;
    std::string text_;
    std::string error_;
};

// How requests travel. Send is called on the main thread; the transport later calls Finish on
// the request, on the main thread, never inside Send.
class FakeHttpTransport;

class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    virtual void Send(const Ref<HttpRequest>& request) = 0;
};

struct Http {
    // Starts a GET; the answer arrives in a later frame.
    static Ref<HttpRequest> Get(std::string url);

    // The transport of this runtime; a FakeHttpTransport is put in place on first use.
    static IHttpTransport& Transport();
    static void SetTransport(Ref<IHttpTransport> transport);
    // The fake in place, put in place if there is no transport yet; MisuseError when another
    // transport is installed.
    static FakeHttpTransport& Fake();

    // The text a failed answer with this status gets ("HTTP/1.1 404 Not Found").
    static std::string StatusError(int64_t code);
};

// A loopback test server reports the requests it holds on purpose, so that waiting for settled
// I/O does not wait for them. Thread-safe.
void NoteRequestHeld();
void NoteRequestReleased();
int HeldRequestCount();

// `co_await request` in a task: resumes when the request is done (whatever its result).
struct HttpRequestAwaiter {
    Ref<HttpRequest> request;
    bool await_ready() const noexcept { return !request || request->isDone(); }
    void await_suspend(std::coroutine_handle<> h) const { request->AddAwaiter(h); }
    const Ref<HttpRequest>& await_resume() const noexcept { return request; }
};
inline HttpRequestAwaiter operator co_await(const Ref<HttpRequest>& request) { return {request}; }

}  // namespace platform::http
