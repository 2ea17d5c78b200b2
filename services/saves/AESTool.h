#pragma once
// The save encryption: AES-256-CBC with PKCS#7 padding over UTF-8 text, stored as Base64, with
// one random key and IV per installation kept in the protected key store as Base64 text.
//
// The key and IV are one pair: they are made together and stored in one commit. An incomplete
// pair (one entry lost, or an entry that does not decode to a key or IV) is never silently
// replaced: the entries found are kept under their names + UnpairedSuffix, and the resource save
// written with them as its path + UnpairedSuffix, so they can still be recovered; only then is a
// new pair made.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class AESTool {
public:
    static constexpr const char* AES_Key = "aes_key";
    static constexpr const char* AES_IV = "aes_IV";
    static constexpr const char* UnpairedSuffix = ".unpaired";

    struct Keys {
        std::vector<uint8_t> key;
        std::vector<uint8_t> iv;
    };

    // The Base64 text of the cipher; an empty text is an ArgumentError ("plainText").
    static std::string Encrypt(std::string_view plainText);
    // False, with `plainText` the cipher text unchanged, when no key is stored. A stored key
    // that cannot decrypt the text (damaged text, another key, a lost IV) throws, `plainText`
    // left as it was. An empty text is an ArgumentError ("cipherText").
    static bool TryDecrypt(std::string_view cipherText, std::string& plainText);
    // Fills `aes` with the stored pair, making and storing one first when there is none.
    static void SetOrGenerateAesKeys(Keys& aes);

    // Makes this the cipher of the encrypted save files (FileExtensions); the save code calls it
    // when it starts, before the first encrypted read.
    static void InstallSaveCipher();
};

}  // namespace game
