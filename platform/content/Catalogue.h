#pragma once
// Content catalogues: which keys the game can load and which downloadable bundles each needs.
// The built-in locator holds the registry's keys; further catalogues load from a file or a URL
// (over platform/http) in the catalogue JSON form below. Locators are asked in registration
// order: the first that holds a key answers for it. A key's bundles (and their dependencies)
// download into the cache folder, where later runs find them without asking the network.
//
// The catalogue JSON form:
//     {
//       "catalogId": "remote 1.2",                                // optional; the source otherwise
//       "baseAddress": "https://cdn.example/prod/Android/1.2/",   // optional; the source's folder otherwise
//       "keys": [ { "key": "Scenes/Farm", "bundles": ["farm"] } ],
//       "bundles": [ { "name": "farm", "size": 120000,            // bytes
//                      "address": "bundles/farm.bundle",          // URL or path; relative to the catalogue
//                      "hash": "9c1f",                            // optional; a new hash is a new cache file
//                      "dependencies": ["shared"] } ]
//     }
// A catalogue that is kept and read again from a file (the cache of the last remote catalogue)
// should give absolute addresses or a base address, or its relative addresses point at the file's
// folder. Names and hashes are file names in the cache: letters, digits, '.', '_' and '-', not starting
// with '.'. A bundle without an address ships with the build and never downloads.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/content/AsyncOperationStatus.h"
#include "platform/loop/AsyncOperation.h"

namespace platform {

struct CatalogueBundle {
    std::string name;
    int64_t size = 0;
    std::string address;  // resolved: absolute URL or path; empty = shipped with the build
    std::string hash;
    std::vector<std::string> dependencies;
};

class ResourceLocator {
public:
    // Reads a catalogue; relative addresses resolve against the base address, else `source`'s
    // folder. Malformed text
    // throws JsonError saying what is wrong and where.
    static Ref<ResourceLocator> Parse(std::string_view json, const std::string& source);
    // A locator of keys that need no download.
    static Ref<ResourceLocator> FromKeys(std::string id, std::vector<std::string> keys);

    const std::string& LocatorId() const noexcept { return id_; }
    // In catalogue order.
    const std::vector<std::string>& Keys() const noexcept { return keys_; }
    bool Contains(std::string_view key) const;
    const std::vector<CatalogueBundle>& Bundles() const noexcept { return bundles_; }
    // The bundles a key needs: its own, then their dependencies, each once; empty for a key this
    // locator does not hold or that needs none.
    std::vector<const CatalogueBundle*> BundlesFor(std::string_view key) const;

private:
    std::string id_;
    std::vector<std::string> keys_;
    std::vector<std::vector<int32_t>> keyBundles_;  // per key, indices into bundles_
    std::vector<CatalogueBundle> bundles_;
    std::vector<std::vector<int32_t>> bundleDependencies_;
};

// An operation of the catalogue: done flag, status, percent complete and a result.
template <class T>
class CatalogueOperation final : public AsyncOperation {
public:
    AsyncOperationStatus Status() const noexcept { return status_; }
    bool Failed() const noexcept { return failed_; }
    // The value on success, T{} otherwise.
    const T& Result() const noexcept { return result_; }
    // The failure's message, empty on success.
    const std::string& ErrorMessage() const noexcept { return error_; }
    // 0..1; stays where it was when the operation fails.
    float PercentComplete() const noexcept { return percent_; }

    // For the catalogue.
    void SetPercent(float p) noexcept {
        percent_ = p;
        SetProgress(p);
    }
    void Succeed(T value) {
        result_ = std::move(value);
        status_ = AsyncOperationStatus::Succeeded;
        percent_ = 1.0f;
        Complete();
    }
    void Fail(std::string message) {
        error_ = std::move(message);
        failed_ = true;
        status_ = AsyncOperationStatus::Failed;
        Complete();
    }

private:
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    bool failed_ = false;
    T result_{};
    std::string error_;
    float percent_ = 0;
};

using LocatorOperation = CatalogueOperation<Ref<ResourceLocator>>;
// The result is a count of bytes: still to download, or downloaded.
using SizeOperation = CatalogueOperation<int64_t>;

struct Catalogue {
    // The built-in locator, holding the registry's keys, registered on the first call; later
    // calls give the same locator. Done after the registry's load frames.
    static Ref<LocatorOperation> InitializeAsync();
    // Reads a catalogue from a file path or an http(s) URL and registers its locator. A missing
    // source or a malformed catalogue is logged and fails the operation; nothing is registered.
    static Ref<LocatorOperation> LoadContentCatalogAsync(std::string pathOrUrl);

    // Appends the locator (once); it answers for keys no earlier locator holds.
    static void AddResourceLocator(const Ref<ResourceLocator>& locator);
    static void RemoveResourceLocator(const Ref<ResourceLocator>& locator);
    static const std::vector<Ref<ResourceLocator>>& ResourceLocators();
    // The first registered locator holding the key, or null.
    static Ref<ResourceLocator> Locate(std::string_view key);

    // Bytes still to download for the keys' bundles (each bundle counted once). A key no locator
    // holds fails the operation.
    static Ref<SizeOperation> GetDownloadSizeAsync(std::string key);
    static Ref<SizeOperation> GetDownloadSizeAsync(std::vector<std::string> keys);
    // Downloads the key's bundles that are not cached yet, one after another, into the cache
    // folder; the percentage moves with the bytes of finished bundles. A failed bundle fails the
    // operation (logged); those finished before it stay cached.
    static Ref<SizeOperation> DownloadDependenciesAsync(std::string key);

    // The runtime's cache folder + "/ContentCache" unless set.
    static std::string CacheFolder();
    static void set_cacheFolder(std::string folder);
    static std::string CachedBundlePath(const CatalogueBundle& bundle);
    // A bundle without an address is always there.
    static bool IsCached(const CatalogueBundle& bundle);
    // The cache files of every bundle the key needs, when all are cached (bundles shipped with
    // the build have none); false when the key is unknown or a bundle is missing.
    static bool TryGetCachedBundlePaths(std::string_view key, std::vector<std::string>& paths);

    // One line for logs and the app's status print: the locators in order with their key counts.
    //     "catalogue: remote 1.0 (3 keys, 3 bundles), BuiltIn (2 keys)"
    static std::string Describe();
};

}  // namespace platform
