/*
 * Opens channels and carries unary calls from the wire to their callbacks. Track stores a started
 * call under its own address, which is also its tag on the completion queue; Drain moves the
 * answered call to the finished list, and Poll runs its callback from there. Calls on a refused
 * channel join the finished list directly, so both kinds are delivered alike.
 */
#include "platform/rpc/RpcClient.h"

#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/rpc/RpcCall.h"

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace platform::rpc {

namespace {

// One counter for the whole process, created on first use.
std::atomic<int>& HeldCalls() {
    static std::atomic<int> held{0};
    return held;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    // An empty file counts as unreadable: empty root text would make gRPC use its default roots
    // instead of the ones the settings name.
    return !text.empty();
}

}  // namespace

void NoteCallHeld() { HeldCalls().fetch_add(1); }
void NoteCallReleased() { HeldCalls().fetch_sub(1); }
int HeldCallCount() { return HeldCalls().load(); }

bool IsLoopbackAddress(std::string_view address) {
    if (StartsWith(address, "unix:") || StartsWith(address, "unix-abstract:")) return true;
    // Target schemes: "dns:///host:port", "dns://authority/host:port", "dns:host:port", "ipv4:", "ipv6:".
    if (StartsWith(address, "dns://")) {
        address.remove_prefix(6);
        const auto slash = address.find('/');
        if (slash == std::string_view::npos) return false;
        address.remove_prefix(slash + 1);
    } else {
        for (std::string_view scheme : {"dns:", "ipv4:", "ipv6:"})
            if (StartsWith(address, scheme)) address.remove_prefix(scheme.size());
    }
    std::string_view host = address;
    if (StartsWith(host, "[")) {
        const auto close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(1, close - 1);
    } else if (std::count(host.begin(), host.end(), ':') == 1) {
        // A single colon means host:port. A bare IPv6 address such as ::1 has more, so it is kept
        // whole.
        host = host.substr(0, host.find(':'));
    }
    std::string text(host);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

struct RpcClient::Impl {
    // Declared first, so it is destroyed last, after the calls that used it.
    grpc::CompletionQueue queue;
    std::unordered_map<PendingCall*, std::unique_ptr<PendingCall>> inFlight;
    // Finished, waiting for the next poll: answers taken off the queue and calls that never
    // reached the wire, in the order they finished.
    std::vector<std::unique_ptr<PendingCall>> finished;
    std::vector<std::unique_ptr<PendingCall>> delivering;  // kept for its capacity

    // Moves every answer that has arrived from in flight to finished, without blocking.
    void Drain() {
        void* tag = nullptr;
        bool ok = false;
        // The zero deadline has already passed, so this returns at once when nothing waits. The ok
        // flag is not read: a unary call reports its outcome in its status.
        while (queue.AsyncNext(&tag, &ok, gpr_time_0(GPR_CLOCK_MONOTONIC)) == grpc::CompletionQueue::GOT_EVENT) {
            auto it = inFlight.find(static_cast<PendingCall*>(tag));
            if (it == inFlight.end()) continue;
            finished.push_back(std::move(it->second));
            inFlight.erase(it);
        }
    }
};

RpcClient::RpcClient() : impl_(std::make_unique<Impl>()) {}

RpcClient::RpcClient(Runtime& runtime) : impl_(std::make_unique<Impl>()), runtime_(&runtime) {
    runtime.AddIoSource(this);
    runtime.AddShutdownListener(this);
}

void RpcClient::OnShutdown() {
    runtime_->RemoveIoSource(this);
    runtime_->RemoveShutdownListener(this);
    // Null tells the destructor that the client is already unregistered.
    runtime_ = nullptr;
}

RpcClient::~RpcClient() {
    if (runtime_) OnShutdown();
    for (auto& [tag, call] : impl_->inFlight) call->context.TryCancel();
    // The queue must be shut down and emptied before it is destroyed. Each call is freed only when
    // its tag returns, because gRPC may write its response and status until then.
    impl_->queue.Shutdown();
    void* tag = nullptr;
    bool ok = false;
    // Every started call returns its tag once cancelled, so this ends.
    while (impl_->queue.Next(&tag, &ok)) impl_->inFlight.erase(static_cast<PendingCall*>(tag));
}

Ref<RpcChannel> RpcClient::OpenChannel(const EndpointSettings& settings) {
    auto refuse = [&](std::string why) {
        Debug::LogError("rpc: refusing the channel to '" + settings.address + "': " + why);
        return std::make_shared<RpcChannel>(settings, nullptr, std::move(why));
    };
    std::shared_ptr<grpc::ChannelCredentials> credentials;
    if (settings.security == ChannelSecurity::Plaintext) {
        if (!IsLoopbackAddress(settings.address))
            return refuse("plaintext is allowed to loopback addresses only, because the login token and the "
                          "player's progress cross this channel; use TLS");
        credentials = grpc::InsecureChannelCredentials();
    } else {
        grpc::SslCredentialsOptions options;  // empty roots: gRPC loads the system's roots
        if (!settings.rootCertificatesFile.empty() && !ReadFile(settings.rootCertificatesFile, options.pem_root_certs))
            return refuse("cannot read the root certificates file '" + settings.rootCertificatesFile + "'");
        credentials = grpc::SslCredentials(options);
    }
    // gRPC connects lazily, so an unreachable server shows up as a failed call, not here.
    return std::make_shared<RpcChannel>(settings, grpc::CreateChannel(settings.address, credentials), std::string());
}

grpc::CompletionQueue* RpcClient::Queue() { return &impl_->queue; }

void RpcClient::Track(std::unique_ptr<PendingCall> call) {
    // Taken before the move empties the pointer.
    PendingCall* tag = call.get();
    impl_->inFlight.emplace(tag, std::move(call));
}

void RpcClient::CompleteSoon(std::unique_ptr<PendingCall> call) { impl_->finished.push_back(std::move(call)); }

void RpcClient::Poll() {
    impl_->Drain();
    // Swapped out so that a callback may start calls or poll again; swapped back for capacity.
    std::vector<std::unique_ptr<PendingCall>> batch;
    batch.swap(impl_->delivering);
    // finished now holds the empty spare buffer, so calls that finish during the callbacks collect
    // there without disturbing this batch.
    batch.swap(impl_->finished);
    // A callback that throws is logged and the others still run.
    for (auto& call : batch) {
        try {
            call->Complete();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    batch.clear();
    // A nested Poll may have put a buffer back already; the larger one is kept.
    if (impl_->delivering.capacity() < batch.capacity()) impl_->delivering.swap(batch);
}

bool RpcClient::HasUnsettledWork() const {
    // Draining first stops answers already on the queue from counting. Three in flight with two
    // held gives true, two with two gives false.
    impl_->Drain();
    return static_cast<int>(impl_->inFlight.size()) > HeldCallCount();
}

int RpcClient::InFlightCount() const {
    // Includes finished calls still waiting for Poll, but not the batch being delivered.
    return static_cast<int>(impl_->inFlight.size() + impl_->finished.size());
}

}  // namespace platform::rpc
