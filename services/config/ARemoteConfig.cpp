/*
 * Puts a configuration message in force for one table and keeps an encrypted copy on disk. A
 * server answer goes through OverrideFromServerData, which applies and then saves it; LoadCache
 * reads that copy back through decryption, Base64, message parsing and a kind check before
 * applying it. Both paths meet in OverrideConfiguration, which keeps hash in step with the record.
 */
#include "services/config/ARemoteConfig.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Paths.h"
#include "core/extensions/FileExtensions.h"
#include "platform/base/Exception.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "protocol/common.pb.h"

namespace game {

namespace {

// The cache file is dropped: it is only a copy of what the server sends again for the kept hash.
void DropCacheFile(const std::string& path, const std::string& why) {
    platform::Debug::LogError("The cached remote table " + path + " is dropped: " + why);
    // A failed deletion ends here as a log entry, so LoadCache still returns false instead of
    // throwing.
    try {
        platform::File::Delete(path);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("The cached remote table " + path + " cannot be deleted: " + e.what());
    }
}

}  // namespace

void ARemoteConfig::OverrideFromServerData(const morv::common::Configuration& configuration) {
    OverrideConfiguration(configuration);
    // Config() may give no record, hence the test; the mark goes on the record in force after the
    // override.
    if (const platform::Ref<RemoteConfigData> record = Config()) record->IsRemote = true;
    SaveCache(configuration);
}

void ARemoteConfig::OverrideConfiguration(const morv::common::Configuration& configuration) {
    hash = OverrideData(configuration.data()) ? configuration.hash() : std::string();
}

void ARemoteConfig::SaveCache(const morv::common::Configuration& configuration) {
    // The whole message is stored, not just its data, because LoadCache needs the kind to check
    // and the hash to restore. Base64 turns the binary bytes into text for the encrypted text
    // file.
    const std::string bytes = configuration.SerializeAsString();
    FileExtensions::SaveEncryptedText(Paths::GetPathForConfig(Type()), platform::Base64::Encode(bytes));
}

bool ARemoteConfig::LoadCache() {
    const std::string path = Paths::GetPathForConfig(Type());
    std::string plainText;
    const LoadStatus read = FileExtensions::ReadEncryptedText(path, plainText);
    // Having no cache file is a normal state, not a failure: the record and hash stay as they are.
    if (read == LoadStatus::Missing) return true;
    if (read == LoadStatus::Damaged) {
        DropCacheFile(path, "it cannot be read or decrypted");
        return false;
    }
    morv::common::Configuration configuration;
    try {
        const std::vector<uint8_t> bytes = platform::Base64::Decode(plainText);
        if (!configuration.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
            DropCacheFile(path, "it holds no configuration message");
            return false;
        }
    } catch (const platform::Exception& e) {
        DropCacheFile(path, std::string("it is not Base64: ") + e.what());
        return false;
    }
    // A file holding another kind's table would put foreign data into this one.
    if (static_cast<int32_t>(configuration.type()) != static_cast<int32_t>(Type())) {
        DropCacheFile(path, "it holds a table of kind " + std::to_string(configuration.type()));
        return false;
    }
    OverrideConfiguration(configuration);
    if (const platform::Ref<RemoteConfigData> record = Config()) record->IsCached = true;
    return true;
}

}  // namespace game
