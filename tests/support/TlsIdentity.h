#pragma once
// A throwaway certificate and key for TLS tests, made at test time.

#include <string>

#include "server/TlsIdentity.h"

namespace test_support {

using TlsIdentity = loopback::TlsIdentity;

// A fresh self-signed certificate (P-256, valid for a day) for localhost and 127.0.0.1. Two
// calls give two unrelated identities.
TlsIdentity MakeSelfSignedIdentity();

// A file holding `text` under the system's temporary folder, removed when this goes away.
class TempFile {
public:
    explicit TempFile(const std::string& text);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace test_support
