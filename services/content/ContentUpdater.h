#pragma once
// Chooses the content catalogue at start-up: the built-in one, the one last downloaded (kept in
// "<persistent data>/catalog.json") or a newly published one, whose content is then downloaded
// in full before it is cached. The stored hash pair moves only after a complete update, so an
// update that fails part-way is tried again on the next start.
//
//     ContentUpdater updater;
//     updater.Initialize([](const std::string&, float p) { bar = p; }, [] { ready = true; });

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/Ref.h"
#include "platform/tasks/Fwd.h"

namespace platform {
class ResourceLocator;
}

namespace game {

class ContentUpdater {
public:
    enum class UpdateAction : int32_t { None = 0, UpdateOffline = 1, UpdateOnline = 2 };
    // (title, progress 0..1); the title is empty.
    using StepCallback = std::function<void(const std::string& title, float progress)>;

    // The hash text last received from the content server.
    static constexpr const char* NextRemoteCatalogHashKey = "NextRemoteCatalogHash";
    // The hash of the catalogue in the cache file, whose content was downloaded completely.
    static constexpr const char* LastUpdatedRemoteCatalogHashKey = "LastUpdatedRemoteCatalogHash";
    static constexpr const char* InitialHash = "initial";
    static constexpr const char* CacheFileName = "catalog.json";

    ContentUpdater();
    // The work in flight owns what it needs and still ends in the completion callback.
    ~ContentUpdater();
    ContentUpdater(const ContentUpdater&) = delete;
    ContentUpdater& operator=(const ContentUpdater&) = delete;

    // Reports progress 0 and returns at once; the work goes on over later frames. `callback` runs
    // exactly once, when content is ready to use, whatever the outcome; `stepCallback` may be
    // empty. Once per updater (MisuseError otherwise).
    void Initialize(StepCallback stepCallback, std::function<void()> callback);

    // What the check decided (None until it has).
    UpdateAction updateAction() const noexcept;
    // The persistent data folder + "/catalog.json"; empty before Initialize.
    const std::string& cachedPath() const noexcept;
    // The built-in locator once the content platform has given it; null before.
    const platform::Ref<platform::ResourceLocator>& defaultResourceLocator() const noexcept;
    // The completion callback has run.
    bool isComplete() const noexcept;
    // One line for logs and status prints:
    //     "content update: UpdateOnline, complete"
    std::string Describe() const;

    // Kilobytes of 1000 bytes.
    static float BToKb(int64_t bytes);
    // The stored hash read as a 128-bit hash in hexadecimal: 1 to 32 hex digits (white space
    // around them ignored), not all zero. The "initial" placeholder and the empty text are not.
    static bool IsValidHash(std::string_view text);

private:
    struct State;
    static platform::Task<void> LoadContent(platform::Ref<State> state);
    static platform::Task<void> CheckUpdate(platform::Ref<State> state);
    static platform::Task<void> TryToLoadRemoteCatalog(platform::Ref<State> state);
    static platform::Task<bool> DownloadRemoteContent(platform::Ref<State> state, std::string catalogText);
    static platform::Task<void> TryToLoadCachedCatalog(platform::Ref<State> state);

    platform::Ref<State> state_;
};

}  // namespace game
