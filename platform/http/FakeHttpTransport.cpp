/*
 * Plays the network for tests: Send records the URL and queues the request, and Poll counts down
 * its frames and finishes it with a prepared answer. The answer is fixed when the request is sent,
 * or at Release for one that was held, so later changes to scripts or the offline flag do not
 * touch it. Construction needs a current runtime, whose shutdown ends the registration.
 */
#include "platform/http/FakeHttpTransport.h"

#include <algorithm>
#include <utility>

#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"

namespace platform::http {

FakeHttpAnswer FakeHttpAnswer::Ok(std::string text) {
    FakeHttpAnswer a;
    a.text = std::move(text);
    return a;
}

FakeHttpAnswer FakeHttpAnswer::Status(int64_t code, std::string text) {
    FakeHttpAnswer a;
    a.code = code;
    a.text = std::move(text);
    // Codes below 400, redirects included, keep the default Success result and an empty error.
    if (code >= 400) {
        a.result = HttpResult::ProtocolError;
        a.error = Http::StatusError(code);
    }
    return a;
}

FakeHttpAnswer FakeHttpAnswer::ConnectionFailure(std::string error) {
    FakeHttpAnswer a;
    a.result = HttpResult::ConnectionError;
    a.code = 0;
    a.error = std::move(error);
    return a;
}

FakeHttpTransport::FakeHttpTransport() : runtime_(&Runtime::Current()) {
    pending_.reserve(16);
    answering_.reserve(16);
    runtime_->AddIoSource(this);
    runtime_->AddShutdownListener(this);
}

FakeHttpTransport::~FakeHttpTransport() {
    if (runtime_) OnShutdown();
}

// Clearing the pointer tells the destructor that the runtime is gone, so it neither unregisters
// twice nor touches a destroyed runtime.
void FakeHttpTransport::OnShutdown() {
    runtime_->RemoveIoSource(this);
    runtime_->RemoveShutdownListener(this);
    runtime_ = nullptr;
}

void FakeHttpTransport::Script(const std::string& url, FakeHttpAnswer answer) { scripts_[url] = std::move(answer); }
void FakeHttpTransport::Unscript(const std::string& url) { scripts_.Remove(url); }

void FakeHttpTransport::set_answerFrames(int32_t frames) {
    if (frames < 1) throw ArgumentOutOfRangeError("frames", "An answer takes at least one frame.");
    answerFrames_ = frames;
}

void FakeHttpTransport::Hold(const std::string& url) { holding_.Add(url); }

int32_t FakeHttpTransport::Release(const std::string& url) {
    holding_.Remove(url);
    int32_t released = 0;
    for (Pending& p : pending_) {
        if (!p.held || p.request->url() != url) continue;
        p.held = false;
        // The next Poll lowers this to 0 and delivers the answer, whatever answerFrames_ is.
        p.framesLeft = 1;
        p.answer = AnswerFor(url);
        p.answerFixed = true;
        ++released;
    }
    return released;
}

int32_t FakeHttpTransport::HeldCount(const std::string& url) const {
    return static_cast<int32_t>(
        std::count_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.held && p.request->url() == url; }));
}

int32_t FakeHttpTransport::CallCount(const std::string& url) const {
    return static_cast<int32_t>(std::count(calls_.begin(), calls_.end(), url));
}

// Offline wins over a script, and a script wins over the unscripted answer.
FakeHttpAnswer FakeHttpTransport::AnswerFor(const std::string& url) const {
    if (offline_) return FakeHttpAnswer::ConnectionFailure();
    if (const FakeHttpAnswer* a = scripts_.Find(url)) return *a;
    return unscripted_;
}

void FakeHttpTransport::Send(const Ref<HttpRequest>& request) {
    if (!request) throw ArgumentNullError("request");
    // Recorded before anything else is decided, so held and offline requests count as calls too.
    calls_.push_back(request->url());
    Pending p;
    p.request = request;
    p.framesLeft = answerFrames_;
    p.held = holding_.Contains(request->url());
    // Going offline later does not reach a request already on its way, as with a real socket.
    if (!p.held) {
        p.answer = AnswerFor(request->url());
        p.answerFixed = true;
    }
    pending_.push_back(std::move(p));
}

void FakeHttpTransport::Poll() {
    if (pending_.empty()) return;
    // Due answers are taken out first, so a completion handler may send or poll again.
    std::vector<Pending> due;
    due.swap(answering_);
    for (Pending& p : pending_) {
        // A held request stops the test early, so its count does not move. With answerFrames_ at
        // 3, two polls leave 2 and then 1, and the third reaches 0 and answers.
        if (p.held || --p.framesLeft > 0) continue;
        if (!p.answerFixed) p.answer = AnswerFor(p.request->url());
        due.push_back(std::move(p));
        // The empty reference marks the entry for the erase below, which keeps the remaining
        // requests in order.
        p.request = nullptr;
    }
    std::erase_if(pending_, [](const Pending& p) { return !p.request; });
    // pending_ is no longer being walked here, so a handler that calls Send may grow it without
    // upsetting this loop.
    for (Pending& p : due) {
        FakeHttpAnswer& a = p.answer;
        p.request->Finish(a.result, a.code, std::move(a.text), std::move(a.error));
    }
    due.clear();
    // Hands the buffer back for the next poll, unless a nested Poll has already left one at least
    // as large.
    if (answering_.capacity() < due.capacity()) answering_.swap(due);
}

}  // namespace platform::http
