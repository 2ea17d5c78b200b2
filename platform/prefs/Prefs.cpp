/*
 * Keeps two key-to-value stores in memory and mirrors each of them to one JSON file. Construction
 * reads the file into a dictionary, the getters and setters touch only that dictionary, and Save
 * or Commit rewrites the whole file from it. Both stores share the two file helpers at the top,
 * which turn a platform exception into a log line and a plain result. The free functions at the
 * end forward to instances held in one StaticState object, so the matching Use must run before any
 * forwarded call.
 */
#include "platform/prefs/Prefs.h"

#include <cmath>
#include <memory>
#include <optional>
#include <span>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// The parsed file, or none when it is missing or damaged. A damaged file is logged and copied
// aside so that the next save, which replaces it, loses nothing for good.
std::optional<JsonDocument> ReadStoreFile(const std::string& path, const char* what) {
    // A missing file is an ordinary first run, so it is neither logged nor copied.
    if (!File::Exists(path)) return std::nullopt;
    try {
        JsonDocument doc = JsonDocument::Parse(File::ReadAllText(path));
        // Text such as [1, 2] parses but has no keys to look up, so it is handled as damage.
        if (!doc.Root().IsObject()) throw JsonError("the file does not hold an object");
        return doc;
    } catch (const Exception& e) {
        // The name is fixed per path, so a store never gathers more than one such copy.
        const std::string bad = path + ".bad";
        std::string kept = " (a copy is kept as \"" + bad + "\")";
        // The copy has its own try so that its failure cannot leave the handler: the store still
        // starts empty, and the log line then tells why there is no copy.
        try {
            File::Copy(path, bad, true);
        } catch (const Exception& copyError) {
            kept = " (no copy could be kept: " + copyError.Message() + ")";
        }
        Debug::LogError(std::string(what) + " in \"" + path + "\" could not be read and start empty" + kept + ": " + e.Message());
        return std::nullopt;
    }
}

// A write that fails (a full disk, a folder that cannot be made) is logged and leaves the file
// as it was; the caller keeps its entries, so the next save writes them all.
bool WriteStoreFile(const std::string& folder, const std::string& path, const std::string& text, bool ownerOnly,
                    const char* what) {
    try {
        // Done at write time, so a store that is only read creates no folder. It sits inside the
        // try so that its failure counts as a failed write.
        Directory::CreateDirectory(folder);
        // A view into the text, not a copy; the text must outlive the write call.
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        // Save passes false and Commit passes true, because only the key store holds secrets.
        if (ownerOnly) File::WriteAllBytesOwnerOnly(path, bytes);
        else File::WriteAllBytes(path, bytes);
        return true;
    } catch (const Exception& e) {
        Debug::LogError(std::string(what) + " could not be written to \"" + path +
                        "\"; they stay in memory for the next save: " + e.Message());
        return false;
    }
}

// A null pointer is how each Current tells that its Use has not run. The two stores are set
// separately, so one can be in use without the other.
struct PrefsState {
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<KeyStore> keys;
};

}  // namespace

// ---- Preferences --------------------------------------------------------------------------------

Preferences::Preferences(std::string folder) : folder_(std::move(folder)), path_(folder_ + "/" + FileName) { Load(); }

// Runs once, from the constructor, after path_ has been built from folder_; folder_ must therefore
// stay declared before path_. Entries are judged one by one, so a damaged one does not cost the
// others.
void Preferences::Load() {
    const std::optional<JsonDocument> doc = ReadStoreFile(path_, "Stored preferences");
    if (!doc) return;
    // Only this member is read back; the "version" that Save writes has no effect on loading.
    const JsonValue values = doc->Root().Find("values");
    for (size_t i = 0; i < values.Size(); ++i) {
        const std::string key(values.KeyAt(i));
        const JsonValue v = values.At(i);
        Entry e;
        bool ok = false;
        // The member's name tells the kind, as in {"int": 5}. An entry with none of the three
        // names leaves ok false and is dropped with the warning below.
        if (JsonValue n = v.Find("int")) {
            int64_t wide = 0;
            e.kind = Kind::Int;
            // Read as 64 bits first so that a number out of range is noticed instead of cut:
            // 3000000000 is above INT32_MAX, so the entry is dropped.
            ok = n.TryGetInt64(wide) && wide >= INT32_MIN && wide <= INT32_MAX;
            e.i = static_cast<int32_t>(wide);
        } else if (JsonValue f = v.Find("float")) {
            e.kind = Kind::Float;
            // A number beyond the float range reads as infinity, which Save cannot write back.
            ok = f.TryGetFloat(e.f) && std::isfinite(e.f);
        } else if (JsonValue s = v.Find("string")) {
            e.kind = Kind::String;
            ok = s.TryGetString(e.s);
        }
        if (ok) entries_.Set(key, std::move(e));
        else Debug::LogWarning("Stored preference \"" + key + "\" in \"" + path_ + "\" is damaged and was dropped");
    }
}

// True for an entry of any kind, so it does not promise that a given getter will return the stored
// value.
bool Preferences::HasKey(const std::string& key) const { return entries_.ContainsKey(key); }

// Kinds are not converted: after SetFloat("a", 2), GetInt("a", 7) gives 7.
int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) const {
    const Entry* e = entries_.Find(key);
    return e && e->kind == Kind::Int ? e->i : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    const Entry* e = entries_.Find(key);
    return e && e->kind == Kind::Float ? e->f : defaultValue;
}

// Returns a copy, which stays valid when the key is later changed or deleted.
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    const Entry* e = entries_.Find(key);
    return e && e->kind == Kind::String ? e->s : defaultValue;
}

// Each setter stores a whole new Entry, so a key that held another kind changes its kind and loses
// the old value.
void Preferences::SetInt(const std::string& key, int32_t value) { entries_.Set(key, Entry{Kind::Int, value, 0, {}}); }
void Preferences::SetFloat(const std::string& key, float value) { entries_.Set(key, Entry{Kind::Float, 0, value, {}}); }
void Preferences::SetString(const std::string& key, const std::string& value) { entries_.Set(key, Entry{Kind::String, 0, 0, value}); }
void Preferences::DeleteKey(const std::string& key) { entries_.Remove(key); }
// The file keeps its entries until the next Save, which then writes an empty "values" object.
void Preferences::DeleteAll() { entries_.Clear(); }

// Writes the layout that Load reads, for example {"version": 1, "values": {"lives": {"int": 3}}}.
bool Preferences::Save() {
    JsonWriter w(true);
    w.BeginObject();
    w.Key("version"), w.Int(1);
    w.Key("values");
    w.BeginObject();
    for (const auto& [key, e] : entries_) {
        w.Key(key);
        w.BeginObject();
        // These names must match the ones Load looks for. A new Kind needs a case here and a
        // branch there; without the case it would be written as an empty object and dropped on the
        // next load.
        switch (e.kind) {
            case Kind::Int: w.Key("int"), w.Int(e.i); break;
            case Kind::Float: w.Key("float"), w.Float(e.f); break;
            case Kind::String: w.Key("string"), w.String(e.s); break;
        }
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    return WriteStoreFile(folder_, path_, w.Text(), false, "Stored preferences");
}

// ---- KeyStore -----------------------------------------------------------------------------------

KeyStore::KeyStore(std::string folder) : folder_(std::move(folder)), path_(folder_ + "/" + FileName) { Load(); }

// Here the root object itself maps names to text, with no "values" level and no kind, so an entry
// that is not text is dropped.
void KeyStore::Load() {
    const std::optional<JsonDocument> doc = ReadStoreFile(path_, "The key store");
    if (!doc) return;
    const JsonValue root = doc->Root();
    for (size_t i = 0; i < root.Size(); ++i) {
        std::string value;
        // Values are never logged: they are secrets.
        if (root.At(i).TryGetString(value)) entries_.Set(std::string(root.KeyAt(i)), std::move(value));
        else Debug::LogWarning("Key store entry \"" + std::string(root.KeyAt(i)) + "\" is damaged and was dropped");
    }
}

bool KeyStore::Has(const std::string& name) const { return entries_.ContainsKey(name); }

// Unlike Get, this tells a missing name from a stored empty text. A miss clears the output so that
// the caller does not go on with an earlier value.
bool KeyStore::TryGet(const std::string& name, std::string& value) const {
    if (const std::string* v = entries_.Find(name)) {
        value = *v;
        return true;
    }
    value.clear();
    return false;
}

std::string KeyStore::Get(const std::string& name) const { return entries_.GetValueOrDefault(name); }
void KeyStore::Set(const std::string& name, const std::string& value) { entries_.Set(name, value); }
void KeyStore::Delete(const std::string& name) { entries_.Remove(name); }

// The whole object is rewritten, so a deleted name disappears from the file here and not before.
bool KeyStore::Commit() {
    JsonWriter w(true);
    w.BeginObject();
    for (const auto& [name, value] : entries_) {
        w.Key(name);
        w.String(value);
    }
    w.EndObject();
    return WriteStoreFile(folder_, path_, w.Text(), true, "The key store's entries");
}

// ---- facades ------------------------------------------------------------------------------------

namespace PlayerPrefs {
// The new instance is built, and has read its file, before the old one is destroyed. Changes not
// saved in the old one are lost, and references taken from Current before this call dangle.
void Use(const std::string& folder) { StaticState<PrefsState>::Get().prefs = std::make_unique<Preferences>(folder); }
bool InUse() { return static_cast<bool>(StaticState<PrefsState>::Get().prefs); }
// The reference holds until the next Use or a reset of the state, so fetch it again instead of
// keeping it.
Preferences& Current() {
    auto& p = StaticState<PrefsState>::Get().prefs;
    if (!p) throw MisuseError("PlayerPrefs used before the runtime gave it a data folder", "Call PlayerPrefs::Use(folder) when the runtime starts.");
    return *p;
}
bool HasKey(const std::string& key) { return Current().HasKey(key); }
int32_t GetInt(const std::string& key, int32_t defaultValue) { return Current().GetInt(key, defaultValue); }
float GetFloat(const std::string& key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
std::string GetString(const std::string& key, const std::string& defaultValue) { return Current().GetString(key, defaultValue); }
void SetInt(const std::string& key, int32_t value) { Current().SetInt(key, value); }
void SetFloat(const std::string& key, float value) { Current().SetFloat(key, value); }
void SetString(const std::string& key, const std::string& value) { Current().SetString(key, value); }
void DeleteKey(const std::string& key) { Current().DeleteKey(key); }
void DeleteAll() { Current().DeleteAll(); }
bool Save() { return Current().Save(); }
}  // namespace PlayerPrefs

namespace ProtectedKeyStore {
// Replaces the instance as PlayerPrefs::Use does: entries that were set but not committed are
// lost.
void Use(const std::string& folder) { StaticState<PrefsState>::Get().keys = std::make_unique<KeyStore>(folder); }
KeyStore& Current() {
    auto& k = StaticState<PrefsState>::Get().keys;
    if (!k) throw MisuseError("The key store used before the runtime gave it a data folder", "Call ProtectedKeyStore::Use(folder) when the runtime starts.");
    return *k;
}
bool Has(const std::string& name) { return Current().Has(name); }
bool TryGet(const std::string& name, std::string& value) { return Current().TryGet(name, value); }
std::string Get(const std::string& name) { return Current().Get(name); }
void Set(const std::string& name, const std::string& value) { Current().Set(name, value); }
void Delete(const std::string& name) { Current().Delete(name); }
bool Commit() { return Current().Commit(); }
}  // namespace ProtectedKeyStore

}  // namespace platform
