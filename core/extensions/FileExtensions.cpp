/*
 * Loads and saves whole files, either as they stand or through a save cipher held in one shared
 * slot. The encrypted read sorts its outcome into missing, loaded or damaged, and the bool form is
 * a thin layer over it. The cipher has to be set first: until then an existing encrypted file
 * reads as damaged and an encrypted write throws. The log functions in detail serve the header's
 * templates.
 */
#include "core/extensions/FileExtensions.h"

#include <utility>

#include "platform/base/StaticState.h"
#include "platform/text/Format.h"

namespace game::FileExtensions {

namespace {
struct CipherSlot {
    platform::Ref<ISaveCipher> cipher;
};
CipherSlot& Slot() { return platform::StaticState<CipherSlot>::Get(); }
}  // namespace

void SetSaveCipher(platform::Ref<ISaveCipher> cipher) { Slot().cipher = std::move(cipher); }
// The pointer is borrowed from the slot's reference, so don't keep it across a call to
// SetSaveCipher.
ISaveCipher* GetSaveCipher() { return Slot().cipher.get(); }

std::string LoadString(const std::string& path, const std::string& defaultValue) {
    if (!platform::File::Exists(path)) return defaultValue;
    try {
        return platform::File::ReadAllText(path);
    } catch (const platform::Exception& e) {
        Log::MessageException(e);
        return defaultValue;
    }
}

void Save(std::string_view data, const std::string& path) { platform::File::WriteAllText(path, data); }

void CreateDirIfNotExists(const std::string& path) {
    if (!platform::Directory::Exists(path)) platform::Directory::CreateDirectory(path);
}

bool FileExists(const std::string& path) { return platform::File::Exists(path); }

bool TryLoadEncryptedData(const std::string& path, std::string& plainText) {
    return ReadEncryptedText(path, plainText) == LoadStatus::Loaded;
}

LoadStatus ReadEncryptedText(const std::string& path, std::string& plainText) {
    // Cleared first, so that a missing file leaves no text from an earlier call in the caller's
    // string.
    plainText.clear();
    if (!platform::File::Exists(path)) return LoadStatus::Missing;
    try {
        // From here the output holds the raw file text, which stays there if decryption throws;
        // use it only when the status is Loaded.
        plainText = platform::File::ReadAllText(path);
        ISaveCipher* cipher = GetSaveCipher();
        // Thrown inside the try, so the lack of a cipher is logged and becomes Damaged instead of
        // reaching the caller.
        if (!cipher) throw platform::InvalidOperationError("No save cipher is in place.");
        std::string decrypted;
        // Without a key the cipher hands the text back: a file written before any key existed
        // reads as it stands.
        if (cipher->TryDecrypt(plainText, decrypted)) plainText = std::move(decrypted);
        return LoadStatus::Loaded;
    } catch (const platform::Exception& e) {
        Log::MessageError(platform::Format("Failed to load encrypted data from {0}: {1}", path, e.ToString()));
        return LoadStatus::Damaged;
    }
}

bool KeepDamagedCopy(const std::string& path, const std::string& copyPath) {
    try {
        platform::File::Copy(path, copyPath, true);
        return true;
    } catch (const platform::Exception& e) {
        Log::MessageError(platform::Format("Could not keep a copy of {0} at {1}: {2}", path, copyPath, e.ToString()));
        return false;
    }
}

void SaveEncryptedText(const std::string& path, std::string_view plainText) {
    ISaveCipher* cipher = GetSaveCipher();
    if (!cipher)
        throw platform::MisuseError("No save cipher is in place.",
                                    "The save code sets one with FileExtensions::SetSaveCipher when it starts.");
    // Encryption finishes before the file is touched, so a cipher that throws leaves the old save
    // in place.
    const std::string encrypted = cipher->Encrypt(plainText);
    Log::Message("Save to path:" + path + " json: " + encrypted);
    platform::File::WriteAllText(path, encrypted);
}

namespace detail {

void LogParseFailure(const std::string& path, const platform::Exception& e) {
    Log::MessageError(platform::Format("Failed to parse {0}\nException:{1}", path, e.ToString()), false);
}

void LogEmptyEncrypted(const std::string& path) {
    // No exception exists on this path, so a fixed phrase fills the place where LogParseFailure
    // puts the exception's text.
    Log::MessageError(platform::Format("Failed to parse {0}\nException:{1}", path, "the decrypted text is empty"),
                      false);
}

}  // namespace detail

}  // namespace game::FileExtensions
