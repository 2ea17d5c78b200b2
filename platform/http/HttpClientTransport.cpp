#include "platform/http/HttpClientTransport.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"

namespace platform::http {

namespace {

struct Job {
    uint64_t id = 0;
    std::string url;
};

struct Answer {
    uint64_t id = 0;
    HttpResult result = HttpResult::ConnectionError;
    int64_t code = 0;
    std::string body;
    std::string error;
};

// "scheme://host[:port]" and "/path?query"; false for anything but http and https.
bool SplitUrl(const std::string& url, std::string& origin, std::string& target) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    const std::string scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return false;
    const auto pathStart = url.find_first_of("/?#", schemeEnd + 3);
    origin = url.substr(0, pathStart);
    if (origin.size() == schemeEnd + 3) return false;  // no host
    target = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (const auto hash = target.find('#'); hash != std::string::npos) target.erase(hash);
    if (target.empty() || target[0] != '/') target.insert(0, "/");
    return true;
}

}  // namespace

// Shared with the workers, so that a worker still stuck in a socket when the transport goes
// can finish on its own without touching freed state.
struct HttpClientTransport::Impl {
    HttpClientOptions options;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::vector<Answer> finished;
    std::vector<httplib::Client*> active;
    bool stopping = false;
    std::atomic<int> unfinished{0};  // sent, answer not yet in `finished`
    std::atomic<int> running{0};     // workers not yet returned

    // Main thread only.
    std::unordered_map<uint64_t, Ref<HttpRequest>> requests;
    std::vector<std::thread> workers;
    std::vector<Answer> delivering;  // kept for its capacity
    uint64_t nextId = 1;

    static void Run(const std::shared_ptr<Impl>& self) {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(self->mutex);
                self->wake.wait(lock, [&] { return self->stopping || !self->queue.empty(); });
                if (self->stopping) break;
                job = std::move(self->queue.front());
                self->queue.pop_front();
            }
            Answer answer = self->Execute(job);
            {
                std::lock_guard<std::mutex> lock(self->mutex);
                self->finished.push_back(std::move(answer));
            }
            self->unfinished.fetch_sub(1);
        }
        self->running.fetch_sub(1);
    }

    Answer Execute(const Job& job) {
        Answer answer;
        answer.id = job.id;
        std::string origin, target;
        if (!SplitUrl(job.url, origin, target)) {
            answer.error = "Unsupported URL";
            return answer;
        }
        httplib::Client client(origin);
        if (!client.is_valid()) {
            answer.error = "Unsupported URL";
            return answer;
        }
        client.set_connection_timeout(std::chrono::milliseconds(options.connectTimeoutMs));
        client.set_read_timeout(std::chrono::milliseconds(options.readTimeoutMs));
        client.set_follow_location(options.followRedirects);
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) {
                answer.error = "Request aborted";
                return answer;
            }
            active.push_back(&client);
        }
        httplib::Result result = client.Get(target);
        {
            std::lock_guard<std::mutex> lock(mutex);
            std::erase(active, &client);
        }
        if (!result) {
            const httplib::Error error = result.error();
            answer.error = error == httplib::Error::Connection ? "Cannot connect to destination host"
                                                               : "Request failed: " + httplib::to_string(error);
            return answer;
        }
        answer.code = result->status;
        answer.body = std::move(result->body);
        if (result->status >= 400) {
            answer.result = HttpResult::ProtocolError;
            answer.error = "HTTP/1.1 " + std::to_string(result->status);
            if (!result->reason.empty()) answer.error += " " + result->reason;
        } else {
            answer.result = HttpResult::Success;
        }
        return answer;
    }
};

HttpClientTransport::HttpClientTransport(HttpClientOptions options) : impl_(std::make_shared<Impl>()) {
    impl_->options = options;
    impl_->options.workers = std::max(1, options.workers);
}

HttpClientTransport::HttpClientTransport(Runtime& runtime, HttpClientOptions options)
    : HttpClientTransport(options) {
    runtime_ = &runtime;
    runtime.AddIoSource(this);
    runtime.AddShutdownListener(this);
}

void HttpClientTransport::OnShutdown() {
    runtime_->RemoveIoSource(this);
    runtime_->RemoveShutdownListener(this);
    runtime_ = nullptr;
}

HttpClientTransport::~HttpClientTransport() {
    if (runtime_) OnShutdown();
    // Requests belong to the main thread: let them go here, not on a worker.
    impl_->requests.clear();
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
        impl_->queue.clear();
    }
    impl_->wake.notify_all();
    // A worker may be between taking its job and opening its socket, where an abort does not
    // reach it yet: the abort is repeated for a bounded time, then such a worker is let go to
    // finish on its own (it shares the state, so nothing it touches is freed under it).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (impl_->running.load() > 0 && std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard<std::mutex> lock(impl_->mutex);
            for (httplib::Client* client : impl_->active) client->stop();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const bool allReturned = impl_->running.load() == 0;
    for (std::thread& worker : impl_->workers) {
        if (allReturned) worker.join();
        else worker.detach();
    }
    impl_->workers.clear();
}

void HttpClientTransport::Send(const Ref<HttpRequest>& request) {
    if (!request) throw ArgumentNullError("request");
    Impl& impl = *impl_;
    const uint64_t id = impl.nextId++;
    impl.requests.emplace(id, request);
    impl.unfinished.fetch_add(1);
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        impl.queue.push_back(Job{id, request->url()});
    }
    // Workers start as requests need them, up to the configured number.
    if (static_cast<int32_t>(impl.workers.size()) < impl.options.workers &&
        impl.workers.size() < static_cast<size_t>(impl.unfinished.load())) {
        impl.running.fetch_add(1);
        impl.workers.emplace_back([self = impl_] { Impl::Run(self); });
    }
    impl.wake.notify_one();
}

void HttpClientTransport::Poll() {
    Impl& impl = *impl_;
    std::vector<Answer> batch;
    batch.swap(impl.delivering);
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        batch.swap(impl.finished);
    }
    for (Answer& answer : batch) {
        auto it = impl.requests.find(answer.id);
        if (it == impl.requests.end()) continue;
        Ref<HttpRequest> request = std::move(it->second);
        impl.requests.erase(it);
        // Finish raises the completion event; its handlers' faults are logged there.
        request->Finish(answer.result, answer.code, std::move(answer.body), std::move(answer.error));
    }
    batch.clear();
    if (impl.delivering.capacity() < batch.capacity()) impl.delivering.swap(batch);
}

bool HttpClientTransport::HasUnsettledWork() const { return impl_->unfinished.load() > HeldRequestCount(); }

int32_t HttpClientTransport::InFlightCount() const { return static_cast<int32_t>(impl_->requests.size()); }

}  // namespace platform::http
