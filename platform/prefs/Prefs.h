#pragma once
// Stored preferences (key to int, float or text) and the protected key store for secrets (the
// save-encryption key and IV, the login token). Each keeps one file in a data folder that the
// runtime gives it; a new instance on the same folder reads back what was saved.
//
// A damaged file is logged as an error, copied aside with ".bad" appended and read as empty; it
// is replaced only by the next explicit Save or Commit.

#include <cstdint>
#include <string>

#include "platform/base/Dictionary.h"

namespace platform {

class Preferences {
public:
    static constexpr const char* FileName = "PlayerPrefs.json";

    // Reads folder + "/" + FileName when it exists.
    explicit Preferences(std::string folder);

    bool HasKey(const std::string& key) const;
    // A missing key, or one holding another kind, gives the default.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes every entry to the file (atomically); changes not saved are lost with the instance.
    // A failed write (a full disk) is logged and gives false: the file stays as it was and the
    // entries stay here for the next Save.
    bool Save();

    const std::string& FilePath() const noexcept { return path_; }

private:
    enum class Kind : uint8_t { Int, Float, String };
    struct Entry {
        Kind kind = Kind::Int;
        int32_t i = 0;
        float f = 0;
        std::string s;
    };
    void Load();

    std::string folder_;
    std::string path_;
    Dictionary<std::string, Entry> entries_;
};

class KeyStore {
public:
    static constexpr const char* FileName = "KeyStore.json";

    // Reads folder + "/" + FileName when it exists. The file is readable by its owner only.
    explicit KeyStore(std::string folder);

    bool Has(const std::string& name) const;
    bool TryGet(const std::string& name, std::string& value) const;
    // The empty text when missing.
    std::string Get(const std::string& name) const;
    void Set(const std::string& name, const std::string& value);
    void Delete(const std::string& name);
    // Changes reach the file only here; a failed write is logged and gives false, as Save does.
    bool Commit();

    const std::string& FilePath() const noexcept { return path_; }

private:
    void Load();

    std::string folder_;
    std::string path_;
    Dictionary<std::string, std::string> entries_;
};

// The game's way to the runtime's preferences: the runtime calls Use(folder) when it starts (and
// Save() when the application quits); calls before that are a MisuseError.
namespace PlayerPrefs {
void Use(const std::string& folder);
// True once Use has given the preferences a folder.
bool InUse();
Preferences& Current();
bool HasKey(const std::string& key);
int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0.0f);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetInt(const std::string& key, int32_t value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
void DeleteKey(const std::string& key);
void DeleteAll();
bool Save();
}  // namespace PlayerPrefs

// The game's way to the runtime's key store, set up like PlayerPrefs.
namespace ProtectedKeyStore {
void Use(const std::string& folder);
KeyStore& Current();
bool Has(const std::string& name);
bool TryGet(const std::string& name, std::string& value);
std::string Get(const std::string& name);
void Set(const std::string& name, const std::string& value);
void Delete(const std::string& name);
bool Commit();
}  // namespace ProtectedKeyStore

}  // namespace platform
