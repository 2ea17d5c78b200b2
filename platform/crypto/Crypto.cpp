/*
 * Converts bytes to and from Base64, and uses OpenSSL for AES-256-CBC and random bytes. Encrypt
 * and Decrypt share Run, which checks sizes before taking the data through OpenSSL's init, update
 * and final steps in that order. Bad Base64 text raises FormatError, while cipher and random
 * failures raise CryptoError. The IV is not added to the encrypted output, so the caller must keep
 * it for decryption.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

#include "platform/base/Exception.h"

namespace platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives a character's index in kAlphabet, or -1 for one outside it. Padding '=' also gives -1, so
// Decode must not pass valid padding here.
int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

[[noreturn]] void ThrowBadBase64() {
    throw FormatError(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
        "characters, or an illegal character among the padding characters.");
}

// Reports the oldest queued OpenSSL error, then empties the queue so that a later failure doesn't
// report a leftover.
std::string OpenSslError(const char* what) {
    std::string text = what;
    if (const unsigned long code = ERR_get_error()) {
        char buf[256];
        ERR_error_string_n(code, buf, sizeof buf);
        text += ": ";
        text += buf;
    }
    ERR_clear_error();
    return text;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::vector<uint8_t> Run(bool encrypt, std::span<const uint8_t> in, std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    // OpenSSL gets bare pointers for key and IV and reads 32 and 16 bytes from them, so both
    // lengths must be checked before the init call.
    if (key.size() != Aes256Cbc::KeySize) throw CryptoError("Specified key is not a valid size for this algorithm.");
    if (iv.size() != Aes256Cbc::IvSize) throw CryptoError("Specified initialization vector (IV) does not match the block size for this algorithm.");
    // OpenSSL takes and returns lengths as int; the margin leaves room for the extra padding
    // block.
    if (in.size() > static_cast<size_t>(INT_MAX) - 32) throw CryptoError("The input is too long.");
    if (!encrypt && in.size() % 16 != 0) throw CryptoError("The input data is not a complete block.");
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoError(OpenSslError("Could not create a cipher"));
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw CryptoError(OpenSslError("Could not start the cipher"));
    // Encryption adds 1 to 16 bytes of padding, even to whole blocks: 20 bytes become 32, and 32
    // become 48. One spare block therefore always suffices.
    std::vector<uint8_t> out(in.size() + 16);
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, in.data(), static_cast<int>(in.size())) != 1)
        throw CryptoError(OpenSslError("The cipher failed"));
    // The final step writes after the n1 bytes already produced. When encrypting it emits the
    // padded last block; when decrypting it checks and strips the padding, so a wrong key usually
    // shows up here.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1) {
        ERR_clear_error();
        throw CryptoError(encrypt ? "The cipher failed." : "Padding is invalid and cannot be removed.");
    }
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

}  // namespace

namespace Base64 {

std::string Encode(std::span<const uint8_t> b) {
    std::string out;
    out.reserve((b.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= b.size(); i += 3) {
        // Three bytes make a 24-bit value, split into four 6-bit indices; the top one needs no
        // mask because nothing lies above bit 23.
        const uint32_t v = (uint32_t(b[i]) << 16) | (uint32_t(b[i + 1]) << 8) | b[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two leftover bytes are padded with zero bits to a full group. The single byte 0x4D
    // gives indices 19 and 16, hence "TQ==".
    if (const size_t rest = b.size() - i) {
        const uint32_t v = (uint32_t(b[i]) << 16) | (rest == 2 ? uint32_t(b[i + 1]) << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<uint8_t> Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    if (clean.size() % 4 != 0) ThrowBadBase64();
    // Counts at most two trailing '='. Any further or misplaced one reaches DecodeChar and is
    // rejected, as in "A===". Empty input leaves this at 0 and decodes to no bytes.
    size_t pad = 0;
    while (pad < 2 && pad < clean.size() && clean[clean.size() - 1 - pad] == '=') ++pad;
    std::vector<uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        const size_t padHere = last ? pad : 0;
        uint32_t v = 0;
        // Padding places add six zero bits so the shifts below stay the same for a short group.
        // "TQ==" rebuilds 0x4D0000, of which only the top byte is output.
        for (size_t k = 0; k < 4; ++k) {
            int d = 0;
            if (k < 4 - padHere) {
                d = DecodeChar(clean[i + k]);
                if (d < 0) ThrowBadBase64();
            }
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        out.push_back(static_cast<uint8_t>(v >> 16));
        if (padHere < 2) out.push_back(static_cast<uint8_t>(v >> 8));
        if (padHere < 1) out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

}  // namespace Base64

namespace Aes256Cbc {

std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain, std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    return Run(true, plain, key, iv);
}

std::vector<uint8_t> Decrypt(std::span<const uint8_t> cipher, std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    return Run(false, cipher, key, iv);
}

}  // namespace Aes256Cbc

namespace SecureRandom {

// RAND_bytes takes its length as an int, hence the limit. A count of zero returns an empty vector
// without calling the generator.
std::vector<uint8_t> Bytes(size_t count) {
    std::vector<uint8_t> out(count);
    if (count > static_cast<size_t>(INT_MAX)) throw CryptoError("Too many random bytes asked for.");
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) throw CryptoError(OpenSslError("The random generator failed"));
    return out;
}

}  // namespace SecureRandom

}  // namespace platform
