// The protected key store's file, loaded through the runtime's path. A damaged file starts
// empty and is kept aside; whatever loads must read back the same after a commit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/prefs/Prefs.h"

namespace {

std::vector<std::string> StoredNames(const std::string& path) {
    std::vector<std::string> names;
    try {
        const platform::JsonDocument doc = platform::JsonDocument::Parse(platform::File::ReadAllText(path));
        for (size_t i = 0; i < doc.Root().Size(); ++i) names.emplace_back(doc.Root().KeyAt(i));
    } catch (const platform::Exception&) {
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearScratchFolder();
    const std::string& folder = fuzz::ScratchFolder();
    const std::string path = folder + "/" + platform::KeyStore::FileName;
    fuzz::WriteFile(path, data, size);
    const std::vector<std::string> names = StoredNames(path);

    platform::ProtectedKeyStore::Use(folder);
    platform::KeyStore& loaded = platform::ProtectedKeyStore::Current();
    fuzz::Check(loaded.Commit(), "the loaded key store could not be committed");
    const std::string written = platform::File::ReadAllText(path);
    platform::KeyStore reloaded(folder);
    for (const std::string& name : names) {
        fuzz::Check(loaded.Has(name) == reloaded.Has(name), "an entry comes and goes with a commit: " + name);
        fuzz::Check(loaded.Get(name) == reloaded.Get(name), "an entry changes with a commit: " + name);
    }
    reloaded.Commit();
    // Not shown on failure: the entries are secrets.
    fuzz::Check(platform::File::ReadAllText(path) == written, "the committed file read back commits otherwise");
    platform::StaticRegistry::ResetAll();
    return 0;
}
