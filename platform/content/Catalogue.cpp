/*
 * Keeps an ordered list of locators, each mapping content keys to the bundles they need, and
 * downloads those bundles into a cache folder. Public calls create an operation, start a coroutine
 * that shares it and return at once; the coroutine later marks the operation succeeded or failed.
 * Parsing turns a JSON catalogue into a locator whose bundle links are indexes, and a key's
 * bundles are then found by walking those links. The size query and the download share one search
 * for uncached bundles, so they agree on what is left to fetch. Locators, the built-in locator and
 * the cache folder setting live in one resettable state.
 */
#include "platform/content/Catalogue.h"

#include <algorithm>
#include <utility>

#include "platform/base/Dictionary.h"
#include "platform/base/Exception.h"
#include "platform/base/HashSet.h"
#include "platform/base/StaticState.h"
#include "platform/content/Content.h"
#include "platform/files/Files.h"
#include "platform/http/Http.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/tasks/Async.h"

namespace platform {

namespace {

constexpr size_t kMaxNameLength = 128;

// Names become cache file names, so nothing in them may leave the cache folder.
bool IsSafeName(std::string_view name) {
    // The ban on a leading '.' rules out "." and "..", and the character list below has no slash
    // or backslash, so a name stays a single path component.
    if (name.empty() || name.size() > kMaxNameLength || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

// Only these two lower-case schemes go through HTTP; other sources are read as files.
bool IsUrl(std::string_view s) { return s.starts_with("http://") || s.starts_with("https://"); }

// The folder part of a URL or path, with its trailing '/', or empty.
std::string BaseOf(const std::string& source) {
    const auto slash = source.find_last_of('/');
    if (slash == std::string::npos) return {};
    // Here the last slash belongs to "://", so the source is a bare host and needs a slash added.
    // For "https" the slash is at 7, below 5 + 3 = 8; cutting there would leave only the scheme.
    if (IsUrl(source) && slash < source.find("://") + 3) return source + "/";
    return source.substr(0, slash + 1);
}

// Base must be empty or end in '/': "data/" and "a.bin" give "data/a.bin". Addresses with a scheme
// or a leading '/' are kept, and so is an empty one, which IsCached reads as nothing to download.
std::string Resolve(const std::string& address, const std::string& base) {
    if (address.empty() || address.find("://") != std::string::npos || address[0] == '/') return address;
    return base + address;
}

// `where` is the path of the bad field, giving messages such as "bundles[2].name: must be a text".
[[noreturn]] void Malformed(const std::string& where, const std::string& what) {
    throw JsonError(where + ": " + what);
}

std::string ReadName(const JsonValue& v, const std::string& where) {
    std::string s;
    if (!v.TryGetString(s)) Malformed(where, "must be a text");
    // Bundle names and hashes both pass through here, as CachedBundlePath joins the two into a
    // file name.
    if (!IsSafeName(s))
        Malformed(where, "'" + s.substr(0, kMaxNameLength) +
                             "' must be 1 to 128 letters, digits, '.', '_' or '-', not starting with '.'");
    return s;
}

std::vector<std::string> ReadNames(const JsonValue& v, const std::string& where) {
    std::vector<std::string> out;
    // An absent list means no names; a value of another type is an error.
    if (!v) return out;
    if (!v.IsArray()) Malformed(where, "must be a list of bundle names");
    for (size_t i = 0; i < v.Size(); ++i) out.push_back(ReadName(v.At(i), where + "[" + std::to_string(i) + "]"));
    return out;
}

// An empty cacheFolder selects the default folder. builtIn is held apart from the list, so a
// repeated initialization returns the same locator.
struct CatalogueState {
    std::vector<Ref<ResourceLocator>> locators;
    Ref<ResourceLocator> builtIn;
    std::string cacheFolder;
};

// Created on first use and destroyed by StaticRegistry::ResetAll(), so a reference to it should
// not be held across a co_await.
CatalogueState& State() { return StaticState<CatalogueState>::Get(); }

// The registry's load delay, so catalogue work finishes in a later frame as loads do.
Task<void> LoadFrames() {
    // A delay of 0 or less still waits one frame. The count is read once, so changing the setting
    // affects later waits only.
    for (int32_t i = 0, n = std::max(1, Content::loadFrames()); i < n; ++i) co_await Async::NextFrame();
}

template <class T>
void FailLogged(const Ref<CatalogueOperation<T>>& op, std::string message) {
    // Logged first, because the next line moves the message away.
    Debug::LogError(message);
    op->Fail(std::move(message));
}

// The operation is taken by value so that the coroutine shares ownership of it while suspended,
// even if the caller drops its own reference.
Task<void> RunInitialize(Ref<LocatorOperation> op) {
    co_await LoadFrames();
    // Fetched after the wait, since a reset during those frames would destroy an earlier state.
    CatalogueState& state = State();
    if (!state.builtIn) {
        // The key list is taken once, at the first initialization; keys added to the registry
        // later do not appear in this locator.
        state.builtIn = ResourceLocator::FromKeys("BuiltIn", Content::Keys());
        Catalogue::AddResourceLocator(state.builtIn);
    }
    op->Succeed(state.builtIn);
}

// Each successful load makes a new locator, so loading one source twice registers two and the
// earlier one answers first in Locate.
Task<void> RunLoadCatalogue(Ref<LocatorOperation> op, std::string source) {
    std::string text;
    if (IsUrl(source)) {
        auto request = co_await http::Http::Get(source);
        if (!request->succeeded()) {
            FailLogged(op, "Catalogue: cannot load the catalogue from '" + source + "': " + request->error());
            co_return;
        }
        text = request->text();
    } else {
        co_await LoadFrames();
        try {
            // Thrown inside the try so that a missing file is reported in the same way as a failed
            // read.
            if (!File::Exists(source)) throw IoError("no such file");
            text = File::ReadAllText(source);
        } catch (const Exception& e) {
            FailLogged(op, "Catalogue: cannot load the catalogue from '" + source + "': " + e.Message());
            co_return;
        }
    }
    Ref<ResourceLocator> locator;
    try {
        locator = ResourceLocator::Parse(text, source);
    } catch (const Exception& e) {
        FailLogged(op, "Catalogue: the catalogue from '" + source + "' is malformed: " + e.Message());
        co_return;
    }
    // Registered before the operation succeeds, so code that continues on success can already
    // locate the new keys.
    Catalogue::AddResourceLocator(locator);
    op->Succeed(locator);
}

// The bundles still to download for the keys, each once, in first-use order; false (with the
// key in `missing`) when no locator holds a key.
bool Uncached(const std::vector<std::string>& keys, std::vector<CatalogueBundle>& out, std::string& missing) {
    out.clear();
    for (const std::string& key : keys) {
        Ref<ResourceLocator> locator = Catalogue::Locate(key);
        if (!locator) {
            missing = key;
            return false;
        }
        for (const CatalogueBundle* b : locator->BundlesFor(key)) {
            if (Catalogue::IsCached(*b)) continue;
            // Name and hash together decide the cache file, so the same pair from two keys or two
            // locators counts once. The same name with another hash is a separate download.
            const bool listed = std::any_of(out.begin(), out.end(), [&](const CatalogueBundle& o) {
                return o.name == b->name && o.hash == b->hash;
            });
            if (!listed) out.push_back(*b);
        }
    }
    return true;
}

// Fetches nothing: the answer is the sum of the sizes that the catalogues state, and 0 when all
// the bundles are cached. One unknown key fails the whole query.
Task<void> RunDownloadSize(Ref<SizeOperation> op, std::vector<std::string> keys) {
    co_await LoadFrames();
    std::vector<CatalogueBundle> bundles;
    std::string missing;
    if (!Uncached(keys, bundles, missing)) {
        FailLogged(op, "Catalogue: no catalogue holds the key '" + missing + "'");
        co_return;
    }
    int64_t total = 0;
    for (const CatalogueBundle& b : bundles) total += b.size;
    op->Succeed(total);
}

// Bundles are fetched one after another and each is written before the next starts. After a
// failure the earlier ones stay cached, so a new call fetches only the rest.
Task<void> RunDownload(Ref<SizeOperation> op, std::string key) {
    co_await LoadFrames();
    std::vector<CatalogueBundle> bundles;
    std::string missing;
    if (!Uncached({key}, bundles, missing)) {
        FailLogged(op, "Catalogue: no catalogue holds the key '" + missing + "'");
        co_return;
    }
    int64_t total = 0;
    for (const CatalogueBundle& b : bundles) total += b.size;
    int64_t done = 0;
    size_t finished = 0;
    for (const CatalogueBundle& bundle : bundles) {
        // Built before the request, so each way this bundle can fail reports the same bundle, key
        // and address.
        const std::string failure =
            "Catalogue: the download of bundle '" + bundle.name + "' for key '" + key + "' from '" + bundle.address + "' failed: ";
        std::string data;
        if (IsUrl(bundle.address)) {
            auto request = co_await http::Http::Get(bundle.address);
            if (!request->succeeded()) {
                FailLogged(op, failure + request->error());
                co_return;
            }
            data = request->text();
        } else {
            co_await Async::NextFrame();
            try {
                const std::string path = bundle.address.starts_with("file://") ? bundle.address.substr(7) : bundle.address;
                if (!File::Exists(path)) throw IoError("no such file");
                const std::vector<uint8_t> bytes = File::ReadAllBytes(path);
                data.assign(bytes.begin(), bytes.end());
            } catch (const Exception& e) {
                FailLogged(op, failure + e.Message());
                co_return;
            }
        }
        try {
            // Done for each bundle, as CacheFolder() is read anew each time and may have changed
            // during a wait.
            Directory::CreateDirectory(Catalogue::CacheFolder());
            File::WriteAllBytes(Catalogue::CachedBundlePath(bundle),
                                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
        } catch (const Exception& e) {
            FailLogged(op, failure + "cannot write the cache: " + e.Message());
            co_return;
        }
        // A differing size only warns; the bundle is kept and the download goes on.
        if (static_cast<int64_t>(data.size()) != bundle.size)
            Debug::LogWarning("Catalogue: bundle '" + bundle.name + "' has " + std::to_string(data.size()) +
                              " bytes; its catalogue says " + std::to_string(bundle.size));
        // Adds the stated size, not the received one, so progress ends at exactly the total.
        done += bundle.size;
        ++finished;
        // With sizes 100 and 300, progress is 0.25 and then 1. If the stated sizes are all 0,
        // bundles are counted instead, so two of them give 0.5 and then 1.
        op->SetPercent(total > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total))
                                 : static_cast<float>(finished) / static_cast<float>(bundles.size()));
    }
    // The result is the stated size of what was fetched, or 0 when nothing was left to download.
    op->Succeed(done);
}

}  // namespace

// ---- ResourceLocator ----

Ref<ResourceLocator> ResourceLocator::FromKeys(std::string id, std::vector<std::string> keys) {
    auto locator = MakeRef<ResourceLocator>();
    locator->id_ = std::move(id);
    // Sized before the next line moves keys away. keyBundles_ runs parallel to keys_, and its
    // empty entries mean that these keys need no bundles.
    locator->keyBundles_.resize(keys.size());
    locator->keys_ = std::move(keys);
    return locator;
}

// Reads the bundles first, then links dependencies, then reads keys. An error leaves by exception,
// so a half-built locator is never returned.
Ref<ResourceLocator> ResourceLocator::Parse(std::string_view json, const std::string& source) {
    const JsonDocument doc = JsonDocument::Parse(json);
    const JsonValue root = doc.Root();
    if (!root.IsObject()) Malformed("the catalogue", "must be an object");
    auto locator = MakeRef<ResourceLocator>();
    // The source serves as the id unless the catalogue gives its own.
    locator->id_ = source;
    if (JsonValue id = root.Find("catalogId"); id && !id.TryGetString(locator->id_))
        Malformed("catalogId", "must be a text");

    std::string base = BaseOf(source);
    // A given base replaces the source's folder, and "data" becomes "data/". An empty one stays
    // empty, which leaves relative addresses as written.
    if (JsonValue b = root.Find("baseAddress"); b) {
        if (!b.TryGetString(base)) Malformed("baseAddress", "must be a text");
        if (!base.empty() && base.back() != '/') base += '/';
    }
    Dictionary<std::string, int32_t> bundleIndex;
    const JsonValue bundles = root.Find("bundles");
    if (bundles && !bundles.IsArray()) Malformed("bundles", "must be a list");
    // Names are kept aside until all the bundles are indexed, so a bundle may depend on one listed
    // after it.
    std::vector<std::vector<std::string>> dependencyNames;
    for (size_t i = 0; bundles && i < bundles.Size(); ++i) {
        const std::string where = "bundles[" + std::to_string(i) + "]";
        const JsonValue b = bundles.At(i);
        if (!b.IsObject()) Malformed(where, "must be an object");
        CatalogueBundle bundle;
        bundle.name = ReadName(b.Find("name"), where + ".name");
        // The index is the position this bundle takes when it is pushed at the end of the loop
        // body.
        if (!bundleIndex.TryAdd(bundle.name, static_cast<int32_t>(locator->bundles_.size())))
            Malformed(where + ".name", "'" + bundle.name + "' is listed twice");
        // Refusing negative sizes keeps the download totals and the progress from running
        // backwards.
        if (JsonValue size = b.Find("size"); size && (!size.TryGetInt64(bundle.size) || bundle.size < 0))
            Malformed(where + ".size", "must be a whole number of bytes, 0 or more");
        if (JsonValue address = b.Find("address"); address) {
            if (!address.TryGetString(bundle.address)) Malformed(where + ".address", "must be a text");
            bundle.address = Resolve(bundle.address, base);
        }
        if (JsonValue hash = b.Find("hash"); hash) bundle.hash = ReadName(hash, where + ".hash");
        dependencyNames.push_back(ReadNames(b.Find("dependencies"), where + ".dependencies"));
        locator->bundles_.push_back(std::move(bundle));
    }
    for (size_t i = 0; i < locator->bundles_.size(); ++i) {
        std::vector<int32_t> deps;
        for (const std::string& name : dependencyNames[i]) {
            // The bundle keeps its dependency names for readers, while bundleDependencies_ holds
            // the same links as indexes, at the same position as the bundle.
            int32_t index = -1;
            if (!bundleIndex.TryGetValue(name, index))
                Malformed("bundles[" + std::to_string(i) + "].dependencies", "names no bundle '" + name + "'");
            deps.push_back(index);
        }
        locator->bundles_[i].dependencies = std::move(dependencyNames[i]);
        locator->bundleDependencies_.push_back(std::move(deps));
    }

    const JsonValue keys = root.Find("keys");
    if (!keys || !keys.IsArray()) Malformed("keys", "must be a list");
    HashSet<std::string> seen;
    for (size_t i = 0; i < keys.Size(); ++i) {
        const std::string where = "keys[" + std::to_string(i) + "]";
        const JsonValue k = keys.At(i);
        if (!k.IsObject()) Malformed(where, "must be an object");
        std::string key;
        if (!k.Find("key").TryGetString(key) || key.empty()) Malformed(where + ".key", "must be a text that is not empty");
        // Repeated keys are refused because lookups stop at the first match, which would hide the
        // second entry.
        if (!seen.Add(key)) Malformed(where + ".key", "'" + key + "' is listed twice");
        std::vector<int32_t> own;
        for (const std::string& name : ReadNames(k.Find("bundles"), where + ".bundles")) {
            int32_t index = -1;
            if (!bundleIndex.TryGetValue(name, index)) Malformed(where + ".bundles", "names no bundle '" + name + "'");
            own.push_back(index);
        }
        locator->keys_.push_back(std::move(key));
        locator->keyBundles_.push_back(std::move(own));
    }
    return locator;
}

bool ResourceLocator::Contains(std::string_view key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

// Gives the key's own bundles first, then their dependencies, each once; an unknown key gives an
// empty list. The pointers lead into bundles_, so the locator must outlive them.
std::vector<const CatalogueBundle*> ResourceLocator::BundlesFor(std::string_view key) const {
    std::vector<const CatalogueBundle*> out;
    const auto it = std::find(keys_.begin(), keys_.end(), key);
    if (it == keys_.end()) return out;
    // Breadth first over the dependencies; a cycle ends at bundles already taken.
    std::vector<bool> taken(bundles_.size(), false);
    std::vector<int32_t> order;
    for (int32_t index : keyBundles_[static_cast<size_t>(it - keys_.begin())]) {
        if (taken[static_cast<size_t>(index)]) continue;
        taken[static_cast<size_t>(index)] = true;
        order.push_back(index);
    }
    // `order` grows during the loop, so it is walked by index. If bundle 0 needs 1, and 1 needs 0
    // and 2, a key with bundle 0 gives 0, 1, 2.
    for (size_t i = 0; i < order.size(); ++i) {
        for (int32_t dep : bundleDependencies_[static_cast<size_t>(order[i])]) {
            if (taken[static_cast<size_t>(dep)]) continue;
            taken[static_cast<size_t>(dep)] = true;
            order.push_back(dep);
        }
    }
    for (int32_t index : order) out.push_back(&bundles_[static_cast<size_t>(index)]);
    return out;
}

// ---- Catalogue ----

Ref<LocatorOperation> Catalogue::InitializeAsync() {
    auto op = MakeRef<LocatorOperation>();
    RunInitialize(op).Forget();
    return op;
}

Ref<LocatorOperation> Catalogue::LoadContentCatalogAsync(std::string pathOrUrl) {
    auto op = MakeRef<LocatorOperation>();
    RunLoadCatalogue(op, std::move(pathOrUrl)).Forget();
    return op;
}

void Catalogue::AddResourceLocator(const Ref<ResourceLocator>& locator) {
    if (!locator) throw ArgumentNullError("locator");
    auto& list = State().locators;
    // Compares pointers, not contents. Adding a listed locator again changes nothing, and it keeps
    // its place in the search order.
    if (std::find(list.begin(), list.end(), locator) == list.end()) list.push_back(locator);
}

// A locator that is not listed is ignored. The built-in one stays in the state after removal, so a
// later InitializeAsync returns it without listing it again.
void Catalogue::RemoveResourceLocator(const Ref<ResourceLocator>& locator) { std::erase(State().locators, locator); }

// This is the live list: adding or removing locators changes it and can invalidate iterators into
// it.
const std::vector<Ref<ResourceLocator>>& Catalogue::ResourceLocators() { return State().locators; }

// When several locators hold the key, the one added first wins. The returned reference keeps it
// alive even if it is removed from the list.
Ref<ResourceLocator> Catalogue::Locate(std::string_view key) {
    for (const Ref<ResourceLocator>& locator : State().locators)
        if (locator->Contains(key)) return locator;
    return nullptr;
}

Ref<SizeOperation> Catalogue::GetDownloadSizeAsync(std::string key) {
    return GetDownloadSizeAsync(std::vector<std::string>{std::move(key)});
}

Ref<SizeOperation> Catalogue::GetDownloadSizeAsync(std::vector<std::string> keys) {
    auto op = MakeRef<SizeOperation>();
    RunDownloadSize(op, std::move(keys)).Forget();
    return op;
}

Ref<SizeOperation> Catalogue::DownloadDependenciesAsync(std::string key) {
    auto op = MakeRef<SizeOperation>();
    RunDownload(op, std::move(key)).Forget();
    return op;
}

// Worked out at each call, so a new setting applies at once. An empty setting falls back to a
// folder under the temporary cache path.
std::string Catalogue::CacheFolder() {
    CatalogueState& state = State();
    if (!state.cacheFolder.empty()) return state.cacheFolder;
    return FileRoots::TemporaryCachePath() + "/ContentCache";
}

// Moves no files; bundles that are only in the previous folder count as uncached from then on.
void Catalogue::set_cacheFolder(std::string folder) { State().cacheFolder = std::move(folder); }

// Name "ui" with hash "9f" gives "ui_9f" in the cache folder. A new hash means a new path, so an
// updated bundle is downloaded again and the old file is not mistaken for it.
std::string Catalogue::CachedBundlePath(const CatalogueBundle& bundle) {
    return CacheFolder() + "/" + bundle.name + (bundle.hash.empty() ? "" : "_" + bundle.hash);
}

// A bundle without an address has nothing to fetch, so it counts as cached although no file exists
// for it.
bool Catalogue::IsCached(const CatalogueBundle& bundle) {
    return bundle.address.empty() || File::Exists(CachedBundlePath(bundle));
}

// All or nothing: one uncached bundle clears the paths and gives false, as does an unknown key.
// True with no paths means that the key needs no downloaded files.
bool Catalogue::TryGetCachedBundlePaths(std::string_view key, std::vector<std::string>& paths) {
    paths.clear();
    Ref<ResourceLocator> locator = Locate(key);
    if (!locator) return false;
    for (const CatalogueBundle* b : locator->BundlesFor(key)) {
        // Skipped before the cache test, because IsCached would say true and a path without a file
        // behind it would be listed.
        if (b->address.empty()) continue;
        if (!IsCached(*b)) {
            paths.clear();
            return false;
        }
        paths.push_back(CachedBundlePath(*b));
    }
    return true;
}

// One line of text, such as "catalogue: BuiltIn (3 keys), extra (2 keys, 4 bundles)"; the bundle
// count is left out when there are none.
std::string Catalogue::Describe() {
    std::string text = "catalogue:";
    const auto& locators = State().locators;
    if (locators.empty()) return text + " no locators";
    for (size_t i = 0; i < locators.size(); ++i) {
        const ResourceLocator& l = *locators[i];
        text += (i == 0 ? " " : ", ") + l.LocatorId() + " (" + std::to_string(l.Keys().size()) + " keys";
        if (!l.Bundles().empty()) text += ", " + std::to_string(l.Bundles().size()) + " bundles";
        text += ")";
    }
    return text;
}

}  // namespace platform
