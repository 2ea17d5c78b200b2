#pragma once
// Whole-file helpers: text, plain-record JSON of any record, and the same encrypted with the
// save cipher. Reads never fail: a missing, unreadable or unparsable file gives the default, the
// error logged. Writes let their failures through.

#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <type_traits>

#include "core/extensions/LoadStatus.h"
#include "core/log/Log.h"
#include "platform/base/Exception.h"
#include "platform/base/Ref.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"

namespace game {

// The save encryption, put in place by the save code when it starts.
class ISaveCipher {
public:
    virtual ~ISaveCipher() = default;
    virtual std::string Encrypt(std::string_view plainText) = 0;
    // False, with `plainText` the cipher text unchanged, when there is no key to decrypt with;
    // a failed decryption throws.
    virtual bool TryDecrypt(std::string_view cipherText, std::string& plainText) = 0;
};

namespace FileExtensions {

// Null takes the cipher away; encrypted reads then fail (logged) and writes are misuse.
void SetSaveCipher(platform::Ref<ISaveCipher> cipher);
ISaveCipher* GetSaveCipher();

std::string LoadString(const std::string& path, const std::string& defaultValue);
inline std::string Load(const std::string& path) { return LoadString(path, std::string()); }
// UTF-8 without a byte-order mark, replacing the file.
void Save(std::string_view data, const std::string& path);
void CreateDirIfNotExists(const std::string& path);
bool FileExists(const std::string& path);

// False when there is no file or it cannot be read or decrypted (logged); true otherwise, also
// when the cipher had no key and handed the text back as it stands.
bool TryLoadEncryptedData(const std::string& path, std::string& plainText);
void SaveEncryptedText(const std::string& path, std::string_view plainText);
// As TryLoadEncryptedData, telling a missing file from one that cannot be read or decrypted
// (Damaged, logged).
LoadStatus ReadEncryptedText(const std::string& path, std::string& plainText);
// Copies the file to `copyPath`, replacing an older copy; false (logged) when it cannot.
bool KeepDamagedCopy(const std::string& path, const std::string& copyPath);

namespace detail {
void LogParseFailure(const std::string& path, const platform::Exception& e);
void LogEmptyEncrypted(const std::string& path);
template <class T>
inline constexpr bool IsText = std::is_convertible_v<const T&, std::string_view>;
}  // namespace detail

// The record read from the JSON file, or `defaultValue` when there is none, it is empty, or it
// cannot be read or parsed.
template <class T>
    requires(!detail::IsText<T>)
T Load(const std::string& path, T defaultValue) {
    if (!FileExists(path)) return defaultValue;
    try {
        std::optional<T> record = platform::JsonUtility::FromJson<T>(platform::File::ReadAllText(path));
        if (!record) return defaultValue;
        return std::move(*record);
    } catch (const platform::Exception& e) {
        detail::LogParseFailure(path, e);
        return defaultValue;
    }
}

// As Load, but says what it found: Loaded with `value` replaced (an empty record leaves it);
// Missing; or Damaged (unreadable or not JSON of T; logged) with `value` left as it was.
template <class T>
    requires(!detail::IsText<T>)
LoadStatus TryLoad(const std::string& path, T& value) {
    if (!FileExists(path)) return LoadStatus::Missing;
    try {
        std::optional<T> record = platform::JsonUtility::FromJson<T>(platform::File::ReadAllText(path));
        if (record) value = std::move(*record);
        return LoadStatus::Loaded;
    } catch (const platform::Exception& e) {
        detail::LogParseFailure(path, e);
        return LoadStatus::Damaged;
    }
}

// The record read from the encrypted JSON file, or `defaultValue`. An empty plain text gives
// `defaultValue` too (logged), so callers always get a usable record.
template <class T>
    requires(!detail::IsText<T>)
T LoadEncrypted(const std::string& path, T defaultValue) {
    std::string text;
    if (!TryLoadEncryptedData(path, text)) return defaultValue;
    try {
        std::optional<T> record = platform::JsonUtility::FromJson<T>(text);
        if (!record) {
            detail::LogEmptyEncrypted(path);
            return defaultValue;
        }
        return std::move(*record);
    } catch (const platform::Exception& e) {
        Log::MessageException(e);
        return defaultValue;
    }
}

// As LoadEncrypted, but says what it found: Loaded with `value` replaced; Missing or Damaged
// (unreadable, undecryptable, not JSON of T, or empty; logged) with `value` left as it was.
template <class T>
    requires(!detail::IsText<T>)
LoadStatus TryLoadEncrypted(const std::string& path, T& value) {
    std::string text;
    const LoadStatus read = ReadEncryptedText(path, text);
    if (read != LoadStatus::Loaded) return read;
    try {
        std::optional<T> record = platform::JsonUtility::FromJson<T>(text);
        if (!record) {
            detail::LogEmptyEncrypted(path);
            return LoadStatus::Damaged;
        }
        value = std::move(*record);
        return LoadStatus::Loaded;
    } catch (const platform::Exception& e) {
        detail::LogParseFailure(path, e);
        return LoadStatus::Damaged;
    }
}

// Writes the record's JSON, replacing the file.
template <class T>
    requires(!detail::IsText<std::remove_cvref_t<T>>)
void Save(T&& data, const std::string& path) {
    Save(std::string_view(platform::JsonUtility::ToJson(data)), path);
}

template <class T>
    requires(!detail::IsText<std::remove_cvref_t<T>>)
void SaveEncrypted(T&& data, const std::string& path) {
    SaveEncryptedText(path, platform::JsonUtility::ToJson(data));
}

}  // namespace FileExtensions

}  // namespace game
