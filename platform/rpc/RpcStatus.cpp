/*
 * Names status codes and builds the error text from code and detail.
 */
#include "platform/rpc/RpcStatus.h"

#include <utility>

namespace platform::rpc {

std::string RpcStatusCodeName(RpcStatusCode code) {
    // Indexed by the numeric code, so the entries must keep the enum's order from 0 to 16.
    static const char* const names[] = {
        "OK",         "Cancelled",         "Unknown", "InvalidArgument", "DeadlineExceeded", "NotFound",
        "AlreadyExists", "PermissionDenied", "ResourceExhausted", "FailedPrecondition", "Aborted",
        "OutOfRange", "Unimplemented",     "Internal", "Unavailable",    "DataLoss",         "Unauthenticated",
    };
    const int n = static_cast<int>(code);
    if (n >= 0 && n < static_cast<int>(std::size(names))) return names[n];
    return std::to_string(n);
}

// The base is initialised first, so the message reads detail before it is moved into the member.
RpcStatusError::RpcStatusError(RpcStatusCode code, std::string detail)
    : RpcError("Status(StatusCode=\"" + RpcStatusCodeName(code) + "\", Detail=\"" + detail + "\")"),
      code_(code),
      detail_(std::move(detail)) {}

}  // namespace platform::rpc
