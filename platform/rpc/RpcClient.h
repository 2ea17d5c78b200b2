#pragma once
// The client side of the game's server transport: channels to endpoints and unary calls whose
// answers are delivered on the main thread when the client is polled (the frame loop's I/O
// phase). Typed calls through the generated stubs are in RpcCall.h, which alone pulls in gRPC.

#include "platform/base/Ref.h"
#include "platform/loop/FrameService.h"
#include "platform/loop/IoSource.h"

#include <memory>
#include <string>
#include <string_view>

namespace grpc {
class CompletionQueue;
}

namespace platform {
class Runtime;
}

namespace platform::rpc {

enum class ChannelSecurity { Tls, Plaintext };

// One server endpoint and how its channel is secured. The login token and the player's whole
// progress cross these channels, so plaintext is allowed to loopback addresses only.
struct EndpointSettings {
    std::string address;  // "host:port"
    ChannelSecurity security = ChannelSecurity::Tls;
    // PEM file of the roots that verify the server; empty means the system's roots.
    std::string rootCertificatesFile;
};

// localhost, 127.0.0.0/8, ::1 and local sockets.
bool IsLoopbackAddress(std::string_view address);

class RpcChannel;

class RpcClient final : public IIoSource, private IShutdownListener {
public:
    // Polled by hand.
    RpcClient();
    // Polled in the I/O phase of every frame of the runtime, until it shuts down.
    explicit RpcClient(Runtime& runtime);
    // Cancels the calls still in flight; their callbacks are not run and their tasks stay
    // pending, so a client should go only once its calls have settled or no longer matter.
    ~RpcClient() override;
    RpcClient(const RpcClient&) = delete;
    RpcClient& operator=(const RpcClient&) = delete;

    // A new channel to the endpoint. A channel that cannot be opened safely (plaintext off
    // loopback, unreadable root certificates) is logged and refused: every call on it fails
    // with Unavailable.
    Ref<RpcChannel> OpenChannel(const EndpointSettings& settings);

    // Delivers every answer that has arrived, without blocking.
    void Poll() override;
    // True while a call is in flight that no test server holds on purpose.
    bool HasUnsettledWork() const override;
    int InFlightCount() const;

    // For RpcCall.h.
    class PendingCall;
    grpc::CompletionQueue* Queue();
    // Registers a started call; its tag on the queue is the call itself.
    void Track(std::unique_ptr<PendingCall> call);
    // Completes a call that never reached the wire at the next poll.
    void CompleteSoon(std::unique_ptr<PendingCall> call);

private:
    void OnShutdown() override;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    Runtime* runtime_ = nullptr;
};

// A test server reports the calls it holds on purpose, so that waiting for settled I/O does
// not wait for them. Thread-safe.
void NoteCallHeld();
void NoteCallReleased();
int HeldCallCount();

}  // namespace platform::rpc
