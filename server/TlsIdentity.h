#pragma once
// A certificate and its private key in PEM text, what the server presents on a TLS channel.

#include <string>

namespace loopback {

struct TlsIdentity {
    std::string certificatePem;
    std::string privateKeyPem;
};

}  // namespace loopback
