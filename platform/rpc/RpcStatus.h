#pragma once
// A failed server call as the game sees it: the gRPC status code and its detail text.

#include "platform/base/Exception.h"

#include <string>

namespace platform::rpc {

// The gRPC status codes, numbered as on the wire.
enum class RpcStatusCode : int {
    OK = 0,
    Cancelled = 1,
    Unknown = 2,
    InvalidArgument = 3,
    DeadlineExceeded = 4,
    NotFound = 5,
    AlreadyExists = 6,
    PermissionDenied = 7,
    ResourceExhausted = 8,
    FailedPrecondition = 9,
    Aborted = 10,
    OutOfRange = 11,
    Unimplemented = 12,
    Internal = 13,
    Unavailable = 14,
    DataLoss = 15,
    Unauthenticated = 16,
};

// "Unavailable" for 14; the number as text for a code without a name.
std::string RpcStatusCodeName(RpcStatusCode code);

// Raised for every call that ends with a status other than OK. Its message reads
// Status(StatusCode="Unavailable", Detail="...").
class RpcStatusError : public RpcError {
public:
    RpcStatusError(RpcStatusCode code, std::string detail);
    RpcStatusCode StatusCode() const noexcept { return code_; }
    const std::string& Detail() const noexcept { return detail_; }

private:
    RpcStatusCode code_;
    std::string detail_;
};

}  // namespace platform::rpc
