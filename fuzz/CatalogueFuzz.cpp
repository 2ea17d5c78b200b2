// Content catalogues as a content server or the cache file gives them. The first byte picks
// the path: even, the reader alone; odd, also a load through the catalogue over the fake HTTP
// transport, stepped to its end.
//
// Whatever the text, only JsonError leaves the reader. A catalogue it takes has unique, non-empty
// keys; names and hashes that keep cache files inside the cache folder; and for every key a
// bundle list without repeats that holds the dependencies of each of its bundles. A load ends
// within a few frames: registered when the reader takes the text, else failed with a logged error
// and nothing registered.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/base/HashSet.h"
#include "platform/content/Catalogue.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"

namespace {

constexpr const char* kUrl = "https://cdn.example/prod/Android/1.0/catalog.json";

bool StaysInFolder(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

void CheckLocator(const platform::ResourceLocator& locator) {
    platform::HashSet<std::string> keys;
    for (const std::string& key : locator.Keys()) {
        fuzz::Check(!key.empty(), "an empty key was taken");
        fuzz::Check(keys.Add(key), "a key was taken twice");
    }
    for (const platform::CatalogueBundle& b : locator.Bundles()) {
        fuzz::Check(StaysInFolder(b.name), "a bundle name leaves the cache folder");
        fuzz::Check(b.hash.empty() || StaysInFolder(b.hash), "a bundle hash leaves the cache folder");
        fuzz::Check(b.size >= 0, "a negative size was taken");
    }
    for (const std::string& key : locator.Keys()) {
        const auto bundles = locator.BundlesFor(key);
        for (size_t i = 0; i < bundles.size(); ++i) {
            fuzz::Check(std::count(bundles.begin(), bundles.end(), bundles[i]) == 1, "a key lists a bundle twice");
            for (const std::string& dep : bundles[i]->dependencies)
                fuzz::Check(std::any_of(bundles.begin(), bundles.end(), [&](const auto* b) { return b->name == dep; }),
                            "a key's bundles miss a dependency");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool load = (data[0] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    bool taken = false;
    try {
        CheckLocator(*platform::ResourceLocator::Parse(text, kUrl));
        taken = true;
    } catch (const platform::JsonError&) {
    }
    if (!load) return 0;

    platform::Runtime runtime;
    platform::LogCapture log;
    platform::http::Http::Fake().Answer(kUrl, text);
    auto op = platform::Catalogue::LoadContentCatalogAsync(kUrl);
    fuzz::Check(runtime.RunUntil([&] { return op->isDone(); }, 10), "a catalogue load did not end");
    if (taken) {
        fuzz::Check(op->Status() == platform::AsyncOperationStatus::Succeeded, "a readable catalogue failed to load");
        fuzz::Check(platform::Catalogue::ResourceLocators().size() == 1, "a loaded catalogue was not registered");
    } else {
        fuzz::Check(op->Failed() && !op->Result(), "an unreadable catalogue loaded");
        fuzz::Check(log.Contains(platform::LogType::Error, "is malformed"), "an unreadable catalogue was not logged");
        fuzz::Check(platform::Catalogue::ResourceLocators().empty(), "an unreadable catalogue was registered");
    }
    return 0;
}
