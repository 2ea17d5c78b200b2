#include "services/saves/AESTool.h"

#include <optional>
#include <span>
#include <utility>

#include "core/data/Paths.h"
#include "core/extensions/FileExtensions.h"
#include "core/log/Log.h"
#include "platform/base/Exception.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/Files.h"
#include "platform/prefs/Prefs.h"

namespace game {

namespace {

namespace Store = platform::ProtectedKeyStore;

std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The stored entry as bytes of the right size; none when it is missing or malformed.
std::optional<std::vector<uint8_t>> Decoded(const char* name, size_t size) {
    std::string text;
    if (!Store::TryGet(name, text)) return std::nullopt;
    try {
        std::vector<uint8_t> bytes = platform::Base64::Decode(text);
        if (bytes.size() == size) return bytes;
    } catch (const platform::FormatError&) {
    }
    return std::nullopt;
}

// The resource save was written with the pair about to be replaced; once the new pair is in place
// nothing reads it, and the next save would write over it. Like the keys, the first copy stays.
void KeepResourceSaveOfTheOldPair() {
    const std::string& path = Paths::ResourceFilePath();
    const std::string copy = path + AESTool::UnpairedSuffix;
    if (platform::File::Exists(path) && !platform::File::Exists(copy))
        platform::File::Copy(path, copy, true);  // a failure stops the new pair too
}

class SaveCipher final : public ISaveCipher {
public:
    std::string Encrypt(std::string_view plainText) override { return AESTool::Encrypt(plainText); }
    bool TryDecrypt(std::string_view cipherText, std::string& plainText) override {
        return AESTool::TryDecrypt(cipherText, plainText);
    }
};

}  // namespace

void AESTool::SetOrGenerateAesKeys(Keys& aes) {
    std::optional<std::vector<uint8_t>> key = Decoded(AES_Key, platform::Aes256Cbc::KeySize);
    std::optional<std::vector<uint8_t>> iv = Decoded(AES_IV, platform::Aes256Cbc::IvSize);
    if (key && iv) {
        aes.key = std::move(*key);
        aes.iv = std::move(*iv);
        return;
    }

    const bool incomplete = Store::Has(AES_Key) || Store::Has(AES_IV);
    if (incomplete) KeepResourceSaveOfTheOldPair();
    Keys fresh{platform::SecureRandom::NewAesKey(), platform::SecureRandom::NewAesIv()};
    // What the store held before, to put back when the commit fails: a pair that never reached
    // the disk must not encrypt anything.
    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    const auto remember = [&before](const std::string& name) {
        std::string value;
        before.emplace_back(name, Store::TryGet(name, value) ? std::optional<std::string>(value) : std::nullopt);
    };
    for (const char* name : {AES_Key, AES_IV}) {
        const std::string aside = std::string(name) + UnpairedSuffix;
        remember(name);
        remember(aside);
        std::string value;
        // The first incomplete pair is the one the oldest files need; a later one never replaces it.
        if (Store::TryGet(name, value) && !Store::Has(aside)) Store::Set(aside, value);
    }
    Store::Set(AES_Key, platform::Base64::Encode(fresh.key));
    Store::Set(AES_IV, platform::Base64::Encode(fresh.iv));
    const auto putBack = [&before] {
        for (const auto& [name, value] : before) {
            if (value) Store::Set(name, *value);
            else Store::Delete(name);
        }
    };
    bool committed = false;
    try {
        committed = Store::Commit();  // a failed write is logged there and gives false
    } catch (...) {
        putBack();
        throw;
    }
    if (!committed) {
        putBack();
        throw platform::IoError("The new save key pair did not reach the disk; nothing is encrypted with it.");
    }
    if (incomplete)
        Log::MessageError(std::string("The save key store held an incomplete key pair; its entries are kept as \"") +
                          AES_Key + UnpairedSuffix + "\" and \"" + AES_IV + UnpairedSuffix +
                          "\" and a new pair encrypts from now on.");
    aes = std::move(fresh);
}

std::string AESTool::Encrypt(std::string_view plainText) {
    if (plainText.empty()) throw platform::ArgumentError("plainText");
    Keys aes;
    SetOrGenerateAesKeys(aes);
    return platform::Base64::Encode(platform::Aes256Cbc::Encrypt(Bytes(plainText), aes.key, aes.iv));
}

bool AESTool::TryDecrypt(std::string_view cipherText, std::string& plainText) {
    if (!Store::Has(AES_Key)) {
        plainText = std::string(cipherText);
        return false;
    }
    if (cipherText.empty()) throw platform::ArgumentError("cipherText");
    const std::vector<uint8_t> key = platform::Base64::Decode(Store::Get(AES_Key));
    const std::vector<uint8_t> iv = platform::Base64::Decode(Store::Get(AES_IV));
    const std::vector<uint8_t> plain = platform::Aes256Cbc::Decrypt(platform::Base64::Decode(cipherText), key, iv);
    plainText.assign(plain.begin(), plain.end());
    return true;
}

void AESTool::InstallSaveCipher() { FileExtensions::SetSaveCipher(platform::MakeRef<SaveCipher>()); }

}  // namespace game
