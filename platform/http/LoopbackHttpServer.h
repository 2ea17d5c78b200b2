#pragma once
// An HTTP server on 127.0.0.1 and an ephemeral port, for tests and local runs: routes answer
// text or bytes, and per-route faults answer a status, delay the answer or hold it until the
// test releases it. Held requests are reported (NoteRequestHeld), so the frame loop does not
// wait for them. Stop() releases what is held and returns within a bounded time.
//
//     LoopbackHttpServer server;
//     server.Start();
//     server.Route("/catalog.json", catalogueText);
//     server.AddFault("/catalog.json", HttpFault::Hold());
//     Http::Get(server.Url("/catalog.json"));

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::http {

struct HttpFault {
    enum class Kind { Status, Delay, Hold };
    Kind kind = Kind::Status;
    int status = 500;
    std::chrono::milliseconds delay{0};
    int times = 1;  // how many requests it applies to; -1 = all from now on

    static HttpFault Status(int status);
    static HttpFault Delay(std::chrono::milliseconds delay);
    static HttpFault Hold();
    HttpFault Times(int count) const;
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    // Stops the server.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Binds and starts serving; false (logged) when no port could be bound.
    bool Start();
    // Releases held requests, stops accepting and joins the server's threads.
    void Stop();
    bool IsRunning() const;
    int Port() const;
    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;

    // Answers GET requests for the exact path (the query is ignored); other paths get 404.
    void Route(const std::string& path, std::string body, std::string contentType = "text/plain");
    void RouteBytes(const std::string& path, std::vector<uint8_t> bytes);
    void RemoveRoute(const std::string& path);
    // Faults apply in the order added, each to its count of requests.
    void AddFault(const std::string& path, HttpFault fault);
    void ClearFaults(const std::string& path);

    // Requests received for the path, routed or not.
    int CallCount(const std::string& path) const;
    int HeldCount(const std::string& path) const;
    bool WaitForHeld(const std::string& path, int count, std::chrono::milliseconds timeout) const;
    // Answers the path's held requests; returns how many there were.
    int Release(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::http
