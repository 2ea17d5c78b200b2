#pragma once
// Value semantics of protocol messages that the generated C++ classes lack or do differently:
// equality with floating fields compared by bit pattern, a hash consistent with it, the wire
// form with a negative zero left out like any other zero, and the diagnostic JSON text.
// All of them work on any generated message through reflection.

#include <cstddef>
#include <cstdint>
#include <string>

namespace google::protobuf {
class Message;
}

namespace platform::rpc {

// True when both are messages of the same type whose fields are equal in declaration order:
// numbers and enumerations by value, float and double by bit pattern (NaN equals the same NaN,
// 0.0 differs from -0.0), strings and bytes by content, message fields both absent or both
// present and equal, lists element by element; then the unknown fields.
bool Equals(const google::protobuf::Message& a, const google::protobuf::Message& b);

// Equal messages give equal hashes.
int32_t GetHashCode(const google::protobuf::Message& message);

// The diagnostic JSON rendering: lower camel-case names, defaults left out, enumerations by
// their schema names, 64-bit integers quoted, bytes as base64.
std::string ToString(const google::protobuf::Message& message);

// The wire form, in which a float or double holding -0.0 is not written (it is a default).
std::string Serialize(const google::protobuf::Message& message);
// The number of bytes Serialize writes.
size_t CalculateSize(const google::protobuf::Message& message);

// True when a float or double field anywhere in the message holds -0.0.
bool HasNegativeZero(const google::protobuf::Message& message);
// Turns every float or double -0.0 in the message into 0.0.
void ClearNegativeZeros(google::protobuf::Message& message);

}  // namespace platform::rpc
