// What a progress download brings and the sync record it leaves. The first byte picks the input:
//   even  the rest is a serialised UserData from the server, written by SaveToLocalStorage over a
//         local save set; the write either takes every part or leaves every local file as it
//         was, never leaves a temporary file, and never writes outside the save folder;
//   odd   the rest is the file "/PlayerDataMeta"; reading it never throws, and a record read,
//         written and read again is the same record.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Paths.h"
#include "core/extensions/FileExtensions.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "protocol/player_data.pb.h"
#include "services/network/PlayerDataExtensions.h"
#include "services/sync/PlayerSyncMetaData.h"

namespace {

// Reversible, and refuses empty text as the game's cipher does.
class MarkingCipher final : public game::ISaveCipher {
public:
    std::string Encrypt(std::string_view plainText) override {
        if (plainText.empty()) throw platform::ArgumentError("plainText");
        return "enc:" + std::string(plainText);
    }
    bool TryDecrypt(std::string_view cipherText, std::string& plainText) override {
        plainText = std::string(cipherText.substr(cipherText.starts_with("enc:") ? 4 : 0));
        return true;
    }
};

// Every file of the folder tree above the save folder, by path.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& path : platform::Directory::GetFiles(folder)) files[path] = platform::File::ReadAllText(path);
    return files;
}

void Download(std::string_view bytes) {
    const std::string saves = fuzz::ScratchFolder() + "/saves";
    platform::Directory::CreateDirectory(saves);
    platform::FileRoots::SetPersistentDataPath(saves);
    game::FileExtensions::SaveEncryptedText(game::Paths::ResourceFilePath(), "{\"local\":1}");
    platform::File::WriteAllText(game::Paths::MergeFilePath(), "local merge");
    platform::File::WriteAllText(game::Paths::GetPathForLocation("World_Mansion"), "local mansion");
    const auto before = Snapshot(saves);
    const auto outside = Snapshot(fuzz::ScratchFolder());

    ::UserData data;
    if (!data.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return;
    const bool taken = game::PlayerDataExtensions::SaveToLocalStorage(data);
    const auto after = Snapshot(saves);
    fuzz::Check(Snapshot(fuzz::ScratchFolder()) == outside, "the download wrote outside the save folder");
    for (const auto& [path, text] : after) fuzz::Check(!path.ends_with(".download"), "a temporary file was left");
    if (!taken) {
        fuzz::Check(after == before, "a refused download changed the local save");
        return;
    }
    std::string plain;
    fuzz::Check(game::FileExtensions::TryLoadEncryptedData(game::Paths::ResourceFilePath(), plain) &&
                    plain == data.resource_data(),
                "a taken download's resource save reads back otherwise");
    if (!data.merge_data().empty())
        fuzz::Check(after.at(game::Paths::MergeFilePath()) == data.merge_data(), "a taken download's merge save differs");
}

void ReadRecord(const uint8_t* data, size_t size) {
    platform::FileRoots::SetPersistentDataPath(fuzz::ScratchFolder());
    fuzz::WriteFile(game::Paths::PlayerDataMetaPath(), data, size);
    const game::PlayerSyncMetaData record = game::FileExtensions::Load(game::Paths::PlayerDataMetaPath(), game::PlayerSyncMetaData());
    (void)record.UpdateDate();
    (void)record.RemoteUpdateDate();
    (void)record.IsSyncData();
    const std::string written = platform::JsonUtility::ToJson(record);
    game::FileExtensions::Save(written, game::Paths::PlayerDataMetaPath());
    const game::PlayerSyncMetaData again = game::FileExtensions::Load(game::Paths::PlayerDataMetaPath(), game::PlayerSyncMetaData());
    fuzz::Check(platform::JsonUtility::ToJson(again) == written, "a written sync record reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    platform::LogCapture quiet;
    fuzz::ClearScratchFolder();
    game::FileExtensions::SetSaveCipher(platform::MakeRef<MarkingCipher>());
    if (data[0] % 2 == 0) Download(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    else ReadRecord(data + 1, size - 1);
    platform::StaticRegistry::ResetAll();
    return 0;
}
