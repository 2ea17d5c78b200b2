/*
 * Checks Base64 and AES-256-CBC against known answers, round trips and malformed input, and the
 * sizes of random keys and IVs. Two small helpers build the byte vectors, with fixed contents, so
 * the cipher tests give the same result on each run. Bad text is expected to raise `FormatError`,
 * bad cipher input `CryptoError`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/crypto/Crypto.h"

using platform::CryptoError;
using platform::FormatError;
namespace Base64 = platform::Base64;
namespace Aes = platform::Aes256Cbc;

namespace {
std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }
// Counts up from `start` and wraps after 255: with start 7, index 248 holds 255 and index 249
// holds 0.
std::vector<uint8_t> Sequence(size_t n, uint8_t start) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(start + i);
    return v;
}
}  // namespace

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain));
    }
    // These 24 bits split into the six-bit values 62, 63, 62, 63, which covers the two symbols
    // that are neither letters nor digits.
    const std::vector<uint8_t> high = {0xFB, 0xFF, 0xBF};
    EXPECT_EQ(Base64::Encode(high), "+/+/");
    EXPECT_EQ(Base64::Decode("+/+/"), high);
    EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy\t"), Bytes("foobar"));
}

TEST(Base64, MalformedTextIsAFormatError) {
    // Covers wrong lengths, padding in the wrong place or amount, the URL-safe symbols, a
    // non-ASCII character, and data after the padding.
    const char* bad[] = {"Zm9", "Zm9vY", "Zm=v", "Z===", "====", "Zm9v-_==", "Zm9v\xc3\xa9", "{\"a\":1}", "Zg==Zg=="};
    for (const char* text : bad) EXPECT_THROW(Base64::Decode(text), FormatError) << text;
}

TEST(Aes, RoundTripsWithPkcs7Padding) {
    const auto key = Sequence(32, 1);
    const auto iv = Sequence(16, 100);
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        const auto plain = Sequence(n, 7);
        const auto cipher = Aes::Encrypt(plain, key, iv);
        // PKCS#7 adds at least one byte, so a full block gains another: 15 bytes give 16, 16 give
        // 32, and 1000 give 1008.
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(Aes::Decrypt(cipher, key, iv), plain) << n;
    }
    // A known answer, so another implementation reads our saves: AES-256-CBC of "hello" under
    // this key and IV, as printed by `openssl enc -aes-256-cbc`.
    EXPECT_EQ(Base64::Encode(Aes::Encrypt(Bytes("hello"), key, iv)), "7XKXf9B1uKYvkbdus6BHOA==");
}

TEST(Aes, TamperedOrForeignCiphertextFails) {
    const auto key = Sequence(32, 1);
    const auto iv = Sequence(16, 100);
    const auto plain = Sequence(32, 0);  // two full blocks: the last block is all padding (16)
    auto cipher = Aes::Encrypt(plain, key, iv);

    auto tampered = cipher;
    // The ciphertext has 48 bytes, so this is index 31, the end of the second block. In CBC a
    // flipped bit there flips the same bit of the third block's plaintext, and 17 exceeds the
    // block size.
    tampered[tampered.size() - 17] ^= 0x01;  // turns the padding byte 16 into 17
    EXPECT_THROW(Aes::Decrypt(tampered, key, iv), CryptoError);

    auto cut = cipher;
    cut.pop_back();
    EXPECT_THROW(Aes::Decrypt(cut, key, iv), CryptoError);
    EXPECT_THROW(Aes::Decrypt({}, key, iv), CryptoError);

    EXPECT_THROW(Aes::Decrypt(cipher, Sequence(32, 2), iv), CryptoError);
    // The last two checks use a key and an IV of the wrong length, which must raise the same error
    // type.
    EXPECT_THROW(Aes::Decrypt(cipher, Sequence(16, 1), iv), CryptoError);
    EXPECT_THROW(Aes::Encrypt(plain, key, Sequence(8, 0)), CryptoError);
}

TEST(SecureRandom, GivesKeysAndIvsOfTheirSizes) {
    const auto a = platform::SecureRandom::NewAesKey();
    const auto b = platform::SecureRandom::NewAesKey();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(platform::SecureRandom::NewAesIv().size(), 16u);
    EXPECT_NE(a, b);
}
