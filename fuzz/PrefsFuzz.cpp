// The stored preferences file, loaded through the runtime's path. A damaged file starts
// empty and is kept aside; whatever loads must read back the same after a save.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/prefs/Prefs.h"

namespace {

// The keys the file names, found by reading it as the loader does.
std::vector<std::string> StoredKeys(const std::string& path) {
    // Declared outside the try, so a file that does not parse gives an empty list instead of an
    // exception; the key loop below then does nothing and only the whole-file comparison tests the
    // input.
    std::vector<std::string> keys;
    try {
        const platform::JsonDocument doc = platform::JsonDocument::Parse(platform::File::ReadAllText(path));
        const platform::JsonValue values = doc.Root().Find("values");
        for (size_t i = 0; i < values.Size(); ++i) keys.emplace_back(values.KeyAt(i));
    } catch (const platform::Exception&) {
    }
    return keys;
}

bool SameBits(float a, float b) {
    // Comparing bytes lets a NaN match the same NaN and tells 0.0f from -0.0f, both of which ==
    // would get the other way round.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearScratchFolder();
    const std::string& folder = fuzz::ScratchFolder();
    const std::string path = folder + "/" + platform::Preferences::FileName;
    fuzz::WriteFile(path, data, size);
    // Taken before the first Save, which rewrites this same path: a key dropped by the save would
    // otherwise be missing from the list and go unchecked.
    const std::vector<std::string> keys = StoredKeys(path);

    platform::PlayerPrefs::Use(folder);
    platform::Preferences& loaded = platform::PlayerPrefs::Current();
    fuzz::Check(loaded.Save(), "the loaded preferences could not be saved");
    const std::string written = platform::File::ReadAllText(path);
    // A second object on the same folder, so its answers come from the saved file and not from the
    // memory of the first.
    platform::Preferences reloaded(folder);
    for (const std::string& key : keys) {
        fuzz::Check(loaded.HasKey(key) == reloaded.HasKey(key), "a key comes and goes with a save: " + key);
        // The fallback exposes a one-sided loss: a stored 5 that vanished would compare 5 with -7.
        fuzz::Check(loaded.GetInt(key, -7) == reloaded.GetInt(key, -7), "an int changes with a save: " + key);
        fuzz::Check(SameBits(loaded.GetFloat(key, -7.0f), reloaded.GetFloat(key, -7.0f)),
                    "a float changes with a save: " + key);
        fuzz::Check(loaded.GetString(key, "?") == reloaded.GetString(key, "?"),
                    "a text changes with a save: " + key);
    }
    reloaded.Save();
    fuzz::Check(platform::File::ReadAllText(path) == written, "the saved file read back saves otherwise:\n" + written);
    platform::StaticRegistry::ResetAll();
    return 0;
}
