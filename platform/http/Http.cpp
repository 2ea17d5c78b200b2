/*
 * Starts requests through a replaceable transport and stores their outcome. Get creates the
 * request, passes it to the transport in place and returns it; the transport later calls Finish on
 * it. If no transport has been set, the first use installs the fake, so code under test does not
 * reach the network by default.
 */
#include "platform/http/Http.h"

#include <atomic>
#include <utility>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/http/FakeHttpTransport.h"

namespace platform::http {

namespace {

struct HttpState {
    Ref<IHttpTransport> transport;
};

// One count for the whole process, held outside the StaticState record and atomic so that several
// threads may change it.
std::atomic<int>& HeldRequests() {
    static std::atomic<int> held{0};
    return held;
}

const char* ReasonPhrase(int64_t code) {
    switch (code) {
        case 200: return "OK";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "";
    }
}

}  // namespace

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress: return "InProgress";
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

// The first call wins; later ones are ignored. InProgress cannot describe a finished request, so
// it is stored as ConnectionError. Complete comes last so that code it wakes sees the final
// result, code, text and error.
void HttpRequest::Finish(HttpResult result, int64_t code, std::string text, std::string error) {
    if (isDone()) return;
    result_ = result == HttpResult::InProgress ? HttpResult::ConnectionError : result;
    code_ = code;
    text_ = std::move(text);
    error_ = std::move(error);
    Complete();
}

Ref<HttpRequest> Http::Get(std::string url) {
    auto request = MakeRef<HttpRequest>(std::move(url));
    Transport().Send(request);
    return request;
}

IHttpTransport& Http::Transport() {
    HttpState& state = StaticState<HttpState>::Get();
    if (!state.transport) state.transport = MakeRef<FakeHttpTransport>();
    return *state.transport;
}

// Requests already sent stay with the transport that took them; only later ones use the new one.
void Http::SetTransport(Ref<IHttpTransport> transport) {
    if (!transport) throw ArgumentNullError("transport");
    StaticState<HttpState>::Get().transport = std::move(transport);
}

// Goes through Transport, so asking for the fake also creates it when nothing is in place yet.
FakeHttpTransport& Http::Fake() {
    auto* fake = dynamic_cast<FakeHttpTransport*>(&Transport());
    if (!fake) throw MisuseError("The HTTP transport in place is not the fake.", "Leave the fake in place in tests that script answers.");
    return *fake;
}

std::string Http::StatusError(int64_t code) {
    std::string text = "HTTP/1.1 " + std::to_string(code);
    if (const char* reason = ReasonPhrase(code); *reason) text += std::string(" ") + reason;
    return text;
}

// Each call needs one matching NoteRequestReleased, or the count stays off for the rest of the
// process.
void NoteRequestHeld() { HeldRequests().fetch_add(1); }
void NoteRequestReleased() { HeldRequests().fetch_sub(1); }
int HeldRequestCount() { return HeldRequests().load(); }

}  // namespace platform::http
