#pragma once
// Typed unary calls through the generated service stubs. Include only from source files: it
// pulls in gRPC.

#include "platform/rpc/MessageSemantics.h"
#include "platform/rpc/RpcClient.h"
#include "platform/rpc/RpcStatus.h"
#include "platform/tasks/Task.h"

#include <grpcpp/channel.h>
#include <grpcpp/client_context.h>
#include <grpcpp/completion_queue.h>
#include <grpcpp/support/async_unary_call.h>
#include <grpcpp/support/status.h>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform::rpc {

class RpcChannel {
public:
    RpcChannel(EndpointSettings settings, std::shared_ptr<grpc::Channel> channel, std::string refusal)
        : settings_(std::move(settings)), channel_(std::move(channel)), refusal_(std::move(refusal)) {}

    const EndpointSettings& Settings() const { return settings_; }
    bool IsRefused() const { return channel_ == nullptr; }
    // Why the channel was refused; empty when it is open.
    const std::string& Refusal() const { return refusal_; }
    // Null when refused.
    const std::shared_ptr<grpc::Channel>& Grpc() const { return channel_; }

private:
    EndpointSettings settings_;
    std::shared_ptr<grpc::Channel> channel_;
    std::string refusal_;
};

// The outcome of one call: the answer, or the status it failed with.
template <class Response>
struct RpcResult {
    Response response;
    std::optional<RpcStatusError> error;
    bool Ok() const { return !error.has_value(); }
};

class RpcClient::PendingCall {
public:
    virtual ~PendingCall() = default;
    // Runs on the main thread when the call has finished.
    virtual void Complete() = 0;

    grpc::ClientContext context;
    grpc::Status status;
};

namespace detail {

template <class Response>
class TypedCall final : public RpcClient::PendingCall {
public:
    using Callback = std::function<void(RpcResult<Response>&)>;
    explicit TypedCall(Callback onDone) : onDone_(std::move(onDone)) {}

    void Complete() override {
        RpcResult<Response> result;
        if (status.ok()) result.response = std::move(response);
        else result.error.emplace(static_cast<RpcStatusCode>(status.error_code()), status.error_message());
        if (onDone_) onDone_(result);
    }

    std::unique_ptr<grpc::ClientAsyncResponseReader<Response>> reader;
    Response response;

private:
    Callback onDone_;
};

}  // namespace detail

// The generated stub's call preparer, as &Auth::Stub::PrepareAsyncLogin.
template <class Stub, class Request, class Response>
using PrepareCall = std::unique_ptr<grpc::ClientAsyncResponseReader<Response>> (Stub::*)(
    grpc::ClientContext*, const Request&, grpc::CompletionQueue*);

// The client side of one generated service (::Auth, ::PlayerData) on one channel. Calls carry
// no headers, no deadline and no cancellation; the answer arrives through RpcClient::Poll.
template <class Service>
class ServiceClient {
public:
    using Stub = typename Service::Stub;

    ServiceClient(RpcClient& client, Ref<RpcChannel> channel) : client_(&client), channel_(std::move(channel)) {
        if (!channel_) throw ArgumentNullError("channel");
        if (!channel_->IsRefused()) stub_ = std::make_unique<Stub>(channel_->Grpc());
    }

    const Ref<RpcChannel>& Channel() const { return channel_; }

    template <class Request, class Response>
    void Call(PrepareCall<Stub, Request, Response> prepare, const std::type_identity_t<Request>& request,
              std::type_identity_t<std::function<void(RpcResult<Response>&)>> onDone) {
        auto call = std::make_unique<detail::TypedCall<Response>>(std::move(onDone));
        if (!stub_) {
            call->status = grpc::Status(grpc::StatusCode::UNAVAILABLE, channel_->Refusal());
            client_->CompleteSoon(std::move(call));
            return;
        }
        auto* raw = call.get();
        // The request is serialised while the call is prepared; a negative zero goes as 0.
        if (HasNegativeZero(request)) {
            Request normalised(request);
            ClearNegativeZeros(normalised);
            raw->reader = ((*stub_).*prepare)(&raw->context, normalised, client_->Queue());
        } else {
            raw->reader = ((*stub_).*prepare)(&raw->context, request, client_->Queue());
        }
        client_->Track(std::move(call));
        raw->reader->StartCall();
        raw->reader->Finish(&raw->response, &raw->status, static_cast<RpcClient::PendingCall*>(raw));
    }

    // The awaitable form: the task completes with the answer, or faults with RpcStatusError.
    template <class Request, class Response>
    Task<Response> CallAsync(PrepareCall<Stub, Request, Response> prepare,
                             const std::type_identity_t<Request>& request) {
        TaskCompletionSource<Response> source;
        Call(prepare, request, [source](RpcResult<Response>& result) mutable {
            if (result.Ok()) source.TrySetResult(std::move(result.response));
            else source.TrySetException(std::make_exception_ptr(*result.error));
        });
        return source.GetTask();
    }

private:
    RpcClient* client_;
    Ref<RpcChannel> channel_;
    std::unique_ptr<Stub> stub_;
};

}  // namespace platform::rpc
