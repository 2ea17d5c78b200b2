// Cache files of the remote tables: the input is what a table's file under "/Configs" holds,
// read by LoadCache through a save cipher of the game's kind. The first byte picks how the file
// comes about:
//   0  the rest is the file as it stands (cipher text, or anything);
//   1  the rest is the plain text (what should be Base64 of a Configuration), encrypted here;
//   2  the rest is the serialised Configuration, made Base64 and encrypted here, so the JSON
//      reader of the table is reached too.
// Whatever happens, nothing escapes LoadCache; a file it refuses is gone afterwards and the table
// keeps its record and hash; a file it takes leaves the record marked cached, and the table reads
// back the same after its cache is written again.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Paths.h"
#include "core/extensions/FileExtensions.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "protocol/common.pb.h"
#include "services/config/ARemoteConfig.h"
#include "services/config/PlayerLevelsConfigData.h"

namespace {

std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

class FixedKeyCipher final : public game::ISaveCipher {
public:
    std::string Encrypt(std::string_view plainText) override {
        return platform::Base64::Encode(platform::Aes256Cbc::Encrypt(Bytes(plainText), key_, iv_));
    }
    bool TryDecrypt(std::string_view cipherText, std::string& plainText) override {
        const std::vector<uint8_t> plain =
            platform::Aes256Cbc::Decrypt(platform::Base64::Decode(cipherText), key_, iv_);
        plainText.assign(plain.begin(), plain.end());
        return true;
    }

private:
    std::vector<uint8_t> key_ = std::vector<uint8_t>(platform::Aes256Cbc::KeySize, 0x5C);
    std::vector<uint8_t> iv_ = std::vector<uint8_t>(platform::Aes256Cbc::IvSize, 0x36);
};

std::string LevelsJson(const game::PlayerLevelsConfig& table) {
    return platform::JsonUtility::ToJson(*table.config);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0] % 3;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzz::ClearScratchFolder();
    platform::FileRoots::SetPersistentDataPath(fuzz::ScratchFolder());

    auto cipher = platform::MakeRef<FixedKeyCipher>();
    game::FileExtensions::SetSaveCipher(cipher);
    const std::string file = game::Paths::GetPathForConfig(game::ConfigType::PlayerLevelConfig);
    std::string content(rest);
    if (mode >= 1) {
        if (mode == 2) content = platform::Base64::Encode(content);
        content = cipher->Encrypt(content.empty() ? std::string(" ") : content);
    }
    fuzz::WriteFile(file, reinterpret_cast<const uint8_t*>(content.data()), content.size());

    game::PlayerLevelsConfig table;
    table.hash = "built-in";
    const std::string before = LevelsJson(table);
    const bool taken = table.LoadCache();
    if (!taken) {
        fuzz::Check(!platform::File::Exists(file), "a refused cache file is still there");
        fuzz::Check(table.hash == "built-in" && LevelsJson(table) == before, "a refused cache file changed the table");
        fuzz::Check(!table.config->IsCached, "a refused cache file marked the table cached");
    } else {
        fuzz::Check(table.config->IsCached, "a taken cache file did not mark the table cached");
        morv::common::Configuration again;
        again.set_type(morv::common::PLAYER_LEVEL_CONFIG);
        again.set_data(LevelsJson(table));
        again.set_hash(table.hash);
        table.SaveCache(again);
        game::PlayerLevelsConfig reread;
        fuzz::Check(reread.LoadCache(), "a rewritten cache file is refused");
        fuzz::Check(reread.hash == table.hash, "a rewritten cache file reads another hash");
        const std::string was = LevelsJson(table);
        // Non-finite numbers are written as null, which reads as the initial value.
        if (was.find("null") == std::string::npos)
            fuzz::Check(LevelsJson(reread) == was, "a rewritten cache file reads another table:\n" + was);
    }

    platform::StaticRegistry::ResetAll();
    return 0;
}
