/*
 * Builds a self-signed certificate and its key in memory, returns both as PEM text, and can put
 * such text in a temporary file. The certificate is filled in field by field, signed last, then
 * written through memory BIOs. Most OpenSSL steps go through Check, which throws on failure; the
 * smart pointers free what was made up to then.
 */
#include "tests/support/TlsIdentity.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <unistd.h>

namespace test_support {

namespace {

// The free function is a template argument, so the deleter carries no state.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using ExtPtr = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("making the test certificate failed at ") + what);
}

// The data pointer refers to the BIO's own buffer, so the text is copied out while the BIO still
// lives.
std::string Drain(BIO* bio) {
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(n));
}

void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject because it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    ExtPtr ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    Check(ext != nullptr, "extension");
    // X509_add_ext stores a duplicate, so `ext` still owns and frees its own object.
    Check(X509_add_ext(cert, ext.get(), -1) == 1, "add extension");
}

}  // namespace

TlsIdentity MakeSelfSignedIdentity() {
    KeyPtr key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key");
    CertPtr cert(X509_new());
    Check(cert != nullptr, "certificate");
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    Check(X509_set_version(cert.get(), 2) == 1, "version");
    static std::atomic<long> serial{1};
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    // Starting a minute in the past tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    Check(X509_set_pubkey(cert.get(), key.get()) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(cert.get());
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0) == 1,
          "name");
    Check(X509_set_issuer_name(cert.get(), name) == 1, "issuer");
    AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    // The signature covers the fields above, so a change made after it would invalidate the
    // certificate.
    Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signature");

    TlsIdentity identity;
    BioPtr certBio(BIO_new(BIO_s_mem()));
    Check(PEM_write_bio_X509(certBio.get(), cert.get()) == 1, "certificate text");
    identity.certificatePem = Drain(certBio.get());
    BioPtr keyBio(BIO_new(BIO_s_mem()));
    Check(PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1, "key text");
    identity.privateKeyPem = Drain(keyBio.get());
    return identity;
}

TempFile::TempFile(const std::string& text) {
    static std::atomic<int> counter{0};
    const auto dir = std::filesystem::temp_directory_path();
    // Process id and counter keep names apart: process 4321 makes morv-test-4321-0.pem, then
    // morv-test-4321-1.pem.
    path_ = (dir / ("morv-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".pem")).string();
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path_);
}

TempFile::~TempFile() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

}  // namespace test_support
