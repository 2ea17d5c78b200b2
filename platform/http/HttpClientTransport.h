#pragma once
// The real transport: each request runs on one of the transport's worker threads over
// cpp-httplib (http and https), and its answer is delivered on the main thread when the frame
// loop's I/O phase polls the transport. While a request is in flight that no loopback test
// server holds, the frame loop waits for it (bounded), so virtual time does not race the host.
//
//     Http::SetTransport(MakeRef<HttpClientTransport>(runtime));

#include <cstdint>
#include <memory>

#include "platform/http/Http.h"
#include "platform/loop/FrameService.h"
#include "platform/loop/IoSource.h"

namespace platform {
class Runtime;
}

namespace platform::http {

struct HttpClientOptions {
    int32_t workers = 4;
    int32_t connectTimeoutMs = 5000;
    int32_t readTimeoutMs = 30000;
    bool followRedirects = true;
};

class HttpClientTransport final : public IHttpTransport, public IIoSource, private IShutdownListener {
public:
    // Polled in the I/O phase of every frame of the runtime, until it shuts down.
    explicit HttpClientTransport(Runtime& runtime, HttpClientOptions options = {});
    // Polled by hand.
    explicit HttpClientTransport(HttpClientOptions options = {});
    // Aborts the requests in flight and joins the workers; those requests stay not done.
    ~HttpClientTransport() override;
    HttpClientTransport(const HttpClientTransport&) = delete;
    HttpClientTransport& operator=(const HttpClientTransport&) = delete;

    void Send(const Ref<HttpRequest>& request) override;
    void Poll() override;
    bool HasUnsettledWork() const override;
    // Sent and not yet delivered.
    int32_t InFlightCount() const;

private:
    void OnShutdown() override;

    struct Impl;
    std::shared_ptr<Impl> impl_;  // shared with the workers
    Runtime* runtime_ = nullptr;
};

}  // namespace platform::http
