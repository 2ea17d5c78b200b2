#include "platform/http/LoopbackHttpServer.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/http/Http.h"
#include "platform/log/Log.h"

namespace platform::http {

HttpFault HttpFault::Status(int status) {
    HttpFault f;
    f.kind = Kind::Status;
    f.status = status;
    return f;
}

HttpFault HttpFault::Delay(std::chrono::milliseconds delay) {
    HttpFault f;
    f.kind = Kind::Delay;
    f.delay = delay;
    return f;
}

HttpFault HttpFault::Hold() {
    HttpFault f;
    f.kind = Kind::Hold;
    return f;
}

// Changes a copy, so it chains on the factories: HttpFault::Hold().Times(3) holds three requests.
HttpFault HttpFault::Times(int count) const {
    HttpFault f = *this;
    f.times = count;
    return f;
}

namespace {

struct RouteAnswer {
    std::string body;
    std::string contentType;
};

// Created when a route, a fault or a request first names the path, and not erased afterwards.
// Serve relies on that: it keeps a reference across waits that drop the lock, and a rehash of the
// map leaves references valid.
struct PathState {
    std::optional<RouteAnswer> route;
    std::deque<HttpFault> faults;
    int calls = 0;
    int held = 0;
    uint64_t releases = 0;  // bumped by each Release, waking the path's held requests
};

}  // namespace

struct LoopbackHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = -1;
    bool started = false;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::unordered_map<std::string, PathState> paths;
    bool stopping = false;

    // Needs the lock. The count goes down in the queue, not in the returned copy: with times 2 the
    // first request leaves 1, the second reaches 0 and removes the fault. A negative count is not
    // decremented, so that fault stays in front and hides later ones until ClearFaults.
    std::optional<HttpFault> TakeFault(PathState& state) {
        if (state.faults.empty()) return std::nullopt;
        HttpFault fault = state.faults.front();
        if (fault.times > 0 && --state.faults.front().times == 0) state.faults.pop_front();
        return fault;
    }

    // Called with the lock held.
    int ReleaseHeld(PathState& state) {
        // The waiting requests do not lower the count themselves; it is settled here, with one
        // NoteRequestReleased for each earlier NoteRequestHeld.
        const int n = state.held;
        for (int i = 0; i < n; ++i) NoteRequestReleased();
        state.held = 0;
        ++state.releases;
        changed.notify_all();
        return n;
    }

    void Serve(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock<std::mutex> lock(mutex);
        PathState& state = paths[request.path];
        ++state.calls;
        changed.notify_all();
        if (std::optional<HttpFault> fault = TakeFault(state)) {
            switch (fault->kind) {
                case HttpFault::Kind::Status:
                    response.status = fault->status;
                    response.set_content("fault " + std::to_string(fault->status), "text/plain");
                    return;
                case HttpFault::Kind::Delay:
                    // Other notifications do not shorten the delay, because the predicate looks
                    // only at stopping; Stop ends it early.
                    changed.wait_for(lock, fault->delay, [&] { return stopping; });
                    break;
                case HttpFault::Kind::Hold: {
                    if (stopping) break;
                    // Comparing with the number seen on arrival frees just the requests held
                    // before a Release. One that arrives after it sees the new number and waits
                    // for the next Release.
                    const uint64_t seen = state.releases;
                    ++state.held;
                    NoteRequestHeld();
                    changed.notify_all();
                    // Release and Stop take the request off the held count before waking it, so
                    // the client's wait for settled I/O resumes at once.
                    changed.wait(lock, [&] { return stopping || state.releases != seen; });
                    break;
                }
            }
        }
        // Read after any wait, so a held or delayed request gets the route as it is now, not as it
        // was on arrival.
        if (!state.route) {
            response.status = 404;
            response.set_content("Not Found", "text/plain");
            return;
        }
        response.status = 200;
        response.set_content(state.route->body, state.route->contentType.c_str());
    }
};

LoopbackHttpServer::LoopbackHttpServer() : impl_(std::make_unique<Impl>()) {}

// The serving thread uses Impl by reference, so it must be joined before impl_ is destroyed.
LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

bool LoopbackHttpServer::Start() {
    Impl& impl = *impl_;
    // A repeated call binds nothing and reports on the first one; a failed bind is not retried.
    if (impl.started) return impl.port > 0 && !impl.stopping;
    impl.started = true;
    // Enough threads that a few held requests do not starve the others.
    impl.server.new_task_queue = [] { return new httplib::ThreadPool(8); };
    // Short idle limits keep Stop() bounded when a client leaves a connection open.
    impl.server.set_keep_alive_timeout(1);
    impl.server.set_read_timeout(1, 0);
    impl.server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        impl_->Serve(request, response);
    });
    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    if (impl.port <= 0) {
        Debug::LogError("http: the loopback server could not bind a port on 127.0.0.1");
        return false;
    }
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    // The listen loop comes up on its own thread, so wait up to two seconds for it before
    // reporting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!impl.server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return impl.server.is_running();
}

void LoopbackHttpServer::Stop() {
    Impl& impl = *impl_;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        if (impl.stopping) return;
        // Set under the lock, before the release, so that a request taking a Hold fault from here
        // on is not counted as held.
        impl.stopping = true;
        for (auto& [path, state] : impl.paths) impl.ReleaseHeld(state);
        impl.changed.notify_all();
    }
    if (!impl.thread.joinable()) return;
    // Held handlers are already awake and the lock is free again; otherwise the join would wait
    // for handlers that cannot finish.
    impl.server.stop();
    impl.thread.join();
}

bool LoopbackHttpServer::IsRunning() const { return impl_->server.is_running(); }
int LoopbackHttpServer::Port() const { return impl_->port; }
std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

void LoopbackHttpServer::Route(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->paths[path].route = RouteAnswer{std::move(body), std::move(contentType)};
}

void LoopbackHttpServer::RouteBytes(const std::string& path, std::vector<uint8_t> bytes) {
    Route(path, std::string(bytes.begin(), bytes.end()), "application/octet-stream");
}

void LoopbackHttpServer::RemoveRoute(const std::string& path) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->paths[path].route.reset();
}

void LoopbackHttpServer::AddFault(const std::string& path, HttpFault fault) {
    // A zero must not be queued: TakeFault counts down only positive values, so it would apply
    // without end.
    if (fault.times == 0) return;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->paths[path].faults.push_back(fault);
}

void LoopbackHttpServer::ClearFaults(const std::string& path) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Requests already held or delayed took their own copy of the fault and keep waiting.
    impl_->paths[path].faults.clear();
}

int LoopbackHttpServer::CallCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->paths.find(path);
    return it == impl_->paths.end() ? 0 : it->second.calls;
}

int LoopbackHttpServer::HeldCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->paths.find(path);
    return it == impl_->paths.end() ? 0 : it->second.held;
}

bool LoopbackHttpServer::WaitForHeld(const std::string& path, int count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    // The path is looked up again at each wake, since its entry may first appear during the wait.
    return impl_->changed.wait_for(lock, timeout, [&] {
        auto it = impl_->paths.find(path);
        return it != impl_->paths.end() && it->second.held >= count;
    });
}

int LoopbackHttpServer::Release(const std::string& path) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Queued Hold faults stay, so later requests can be held again.
    auto it = impl_->paths.find(path);
    return it == impl_->paths.end() ? 0 : impl_->ReleaseHeld(it->second);
}

}  // namespace platform::http
