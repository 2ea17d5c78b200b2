#pragma once
// Base64 (RFC 4648, standard alphabet with padding), AES-256-CBC with PKCS#7 padding, and
// cryptographic random bytes. Malformed Base64 throws FormatError; a wrong key or IV size, bad
// padding or a cut ciphertext throws CryptoError.
//
// CBC carries no integrity check: a changed ciphertext usually fails on its padding, but can
// decrypt to garbage with valid padding. Callers that parse the result must treat it as untrusted.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace Base64 {
std::string Encode(std::span<const uint8_t> bytes);
inline std::string Encode(std::string_view bytes) {
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}
// Spaces, tabs and line breaks are skipped, as .NET does; anything else outside the alphabet,
// a length that is not a multiple of four or misplaced padding is a FormatError.
std::vector<uint8_t> Decode(std::string_view text);
}  // namespace Base64

namespace Aes256Cbc {
constexpr size_t KeySize = 32;
constexpr size_t IvSize = 16;
std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain, std::span<const uint8_t> key, std::span<const uint8_t> iv);
std::vector<uint8_t> Decrypt(std::span<const uint8_t> cipher, std::span<const uint8_t> key, std::span<const uint8_t> iv);
}  // namespace Aes256Cbc

namespace SecureRandom {
// Bytes from the operating system's cryptographic generator; CryptoError when it fails.
std::vector<uint8_t> Bytes(size_t count);
inline std::vector<uint8_t> NewAesKey() { return Bytes(Aes256Cbc::KeySize); }
inline std::vector<uint8_t> NewAesIv() { return Bytes(Aes256Cbc::IvSize); }
}  // namespace SecureRandom

}  // namespace platform
