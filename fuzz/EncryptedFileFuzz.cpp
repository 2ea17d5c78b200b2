// Encrypted save files: the input is the file, read with TryLoadEncryptedData and LoadEncrypted
// through a save cipher of the game's kind (Base64 text of AES-256-CBC). The first byte picks
// how the file comes about:
//   0  the rest is the file, and the cipher has a key;
//   1  the rest is the file, and the cipher has none (a file from before any key reads as it is);
//   2  the rest is the plain text, encrypted here first, so the record reader is reached too.
// Whatever record loads must load the same after it is saved encrypted again (with a key). The
// reader that tells missing from damaged must agree with LoadEncrypted: an existing file is never
// missing, a damaged one leaves the record untouched, and a loaded one is the same record.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Resource.h"
#include "core/extensions/FileExtensions.h"
#include "core/extensions/SerializableDictionary.h"
#include "core/meta/MetaDataTypes.h"
#include "core/resources/CardSaveData.h"
#include "core/resources/DecorationData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"
#include "platform/crypto/Crypto.h"
#include "platform/json/Json.h"

namespace {

std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

class FixedKeyCipher final : public game::ISaveCipher {
public:
    explicit FixedKeyCipher(bool hasKey) : hasKey_(hasKey) {}
    std::string Encrypt(std::string_view plainText) override {
        return platform::Base64::Encode(platform::Aes256Cbc::Encrypt(Bytes(plainText), key_, iv_));
    }
    bool TryDecrypt(std::string_view cipherText, std::string& plainText) override {
        if (!hasKey_) {
            plainText = std::string(cipherText);
            return false;
        }
        const std::vector<uint8_t> plain =
            platform::Aes256Cbc::Decrypt(platform::Base64::Decode(cipherText), key_, iv_);
        plainText.assign(plain.begin(), plain.end());
        return true;
    }

private:
    std::vector<uint8_t> key_ = std::vector<uint8_t>(platform::Aes256Cbc::KeySize, 0x5C);
    std::vector<uint8_t> iv_ = std::vector<uint8_t>(platform::Aes256Cbc::IvSize, 0x36);
    bool hasKey_;
};

// Parts of the save the game keeps encrypted, in their stored shapes.
struct SaveRecord {
    int32_t level = 1;
    game::ResourceList wallet;
    game::SerializableDictionary<std::string, int32_t> counters;
    game::InventoryData inventory;
    game::QuestConditions quest;
    game::CardSaveData cards;
    std::vector<game::DecorationData> decorations;
    PLAT_RECORD(SaveRecord, F(level), F(wallet), F(counters), F(inventory), F(quest), F(cards),
                F(decorations))
};

SaveRecord Marked() {
    SaveRecord r;
    r.level = -12345;  // no file holds this by chance; tells a default from a read
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0] % 3;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzz::ClearScratchFolder();
    const std::string file = fuzz::ScratchFolder() + "/save.dat";
    const std::string again = fuzz::ScratchFolder() + "/again.dat";

    auto cipher = platform::MakeRef<FixedKeyCipher>(mode != 1);
    game::FileExtensions::SetSaveCipher(cipher);
    if (mode == 2) {
        const std::string encrypted = cipher->Encrypt(rest);
        fuzz::WriteFile(file, reinterpret_cast<const uint8_t*>(encrypted.data()), encrypted.size());
    } else {
        fuzz::WriteFile(file, reinterpret_cast<const uint8_t*>(rest.data()), rest.size());
    }

    std::string text;
    (void)game::FileExtensions::TryLoadEncryptedData(file, text);
    SaveRecord loaded = game::FileExtensions::LoadEncrypted(file, Marked());
    SaveRecord told = Marked();
    const game::LoadStatus status = game::FileExtensions::TryLoadEncrypted(file, told);
    fuzz::Check(status != game::LoadStatus::Missing, "an existing file read as missing");
    SaveRecord expected = status == game::LoadStatus::Loaded ? loaded : Marked();
    fuzz::Check(platform::JsonUtility::ToJson(told) == platform::JsonUtility::ToJson(expected),
                "the damaged-or-missing reader disagrees with LoadEncrypted");
    game::FileExtensions::SetSaveCipher(platform::MakeRef<FixedKeyCipher>(true));
    game::FileExtensions::SaveEncrypted(loaded, again);
    SaveRecord back = game::FileExtensions::LoadEncrypted(again, Marked());
    const std::string was = platform::JsonUtility::ToJson(loaded);
    const std::string is = platform::JsonUtility::ToJson(back);
    // Non-finite numbers are written as null, which reads as the initial value.
    if (was.find("null") == std::string::npos)
        fuzz::Check(was == is,
                    "a loaded record loads differently after an encrypted save:\n" + was + "\n" + is);

    platform::StaticRegistry::ResetAll();
    return 0;
}
