/*
 * Runs the start-up content update as a chain of coroutines that poll their operations frame by
 * frame and end in one callback. Initialize fills the shared State and starts LoadContent, which
 * waits for the built-in locator, lets CheckUpdate compare the published hash with the stored one,
 * and then follows the cached or the remote path. A remote path that fails falls back to the
 * cached one. The stored preferences link the steps: CheckUpdate writes the received hash, and
 * DownloadRemoteContent promotes it once everything is in place.
 */
#include "services/content/ContentUpdater.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/base/Exception.h"
#include "platform/content/Catalogue.h"
#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/http/Http.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/tasks/Async.h"
#include "platform/tasks/Task.h"
#include "services/content/ContentPaths.h"

namespace game {

using platform::Catalogue;
using platform::Ref;
using platform::ResourceLocator;
using platform::Task;
namespace Async = platform::Async;
namespace Debug = platform::Debug;
namespace PlayerPrefs = platform::PlayerPrefs;

// Held by the updater and, through a by-value Ref, by each coroutine working on it, so the fields
// stay alive when the updater is destroyed mid-update. `started` guards Initialize and `complete`
// guards the callback; neither is ever set back.
struct ContentUpdater::State {
    StepCallback stepCallback;
    std::function<void()> callback;
    std::string cachedPath;
    Ref<ResourceLocator> defaultResourceLocator;
    UpdateAction updateAction = UpdateAction::None;
    bool started = false;
    bool complete = false;

    void Report(float progress) const {
        if (stepCallback) stepCallback(std::string(), progress);
    }
    // The callback's one run, whichever way the work ends.
    void Complete() {
        if (complete) return;
        // Set before the callback runs, so that isComplete() already answers true inside it and a
        // nested call returns above.
        complete = true;
        if (callback) callback();
    }
    // Every way out leaves the built-in catalogue registered; adding it again keeps its place.
    void RestoreDefaultLocator() const {
        // Null when the catalogue's initialization failed or gave no locator; there is nothing to
        // restore then.
        if (defaultResourceLocator) Catalogue::AddResourceLocator(defaultResourceLocator);
    }
};

namespace {

const char* ActionName(ContentUpdater::UpdateAction action) {
    switch (action) {
        case ContentUpdater::UpdateAction::None:
            return "None";
        case ContentUpdater::UpdateAction::UpdateOffline:
            return "UpdateOffline";
        case ContentUpdater::UpdateAction::UpdateOnline:
            return "UpdateOnline";
    }
    return "None";
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// A fixed list instead of std::isspace, which depends on the locale and is undefined for negative
// char values.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// The State exists from construction on, so the getters and Describe work before Initialize.
ContentUpdater::ContentUpdater() : state_(platform::MakeRef<State>()) {}
ContentUpdater::~ContentUpdater() = default;

ContentUpdater::UpdateAction ContentUpdater::updateAction() const noexcept {
    return state_->updateAction;
}
const std::string& ContentUpdater::cachedPath() const noexcept {
    return state_->cachedPath;
}
const Ref<ResourceLocator>& ContentUpdater::defaultResourceLocator() const noexcept {
    return state_->defaultResourceLocator;
}
bool ContentUpdater::isComplete() const noexcept {
    return state_->complete;
}

std::string ContentUpdater::Describe() const {
    std::string text = "content update: ";
    text += ActionName(state_->updateAction);
    // `complete` is tested first because `started` stays true after the work has ended.
    text += state_->complete ? ", complete" : state_->started ? ", running" : ", not started";
    return text;
}

float ContentUpdater::BToKb(int64_t bytes) {
    // Converts before dividing, so fractions survive: 1500 bytes give 1.5, and even a single byte
    // stays above 0 and is not taken for "nothing to download".
    return static_cast<float>(bytes) / 1000.0f;
}

// Trims by moving two indexes inward, then checks what is left. " 0aF\n" passes as "0aF"; "000"
// fails for lack of a non-zero digit, "initial" fails at its first letter, and 33 digits fail on
// length, since 32 digits of 4 bits make the 128.
bool ContentUpdater::IsValidHash(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    const std::string_view digits = text.substr(begin, end - begin);
    if (digits.empty() || digits.size() > 32) return false;
    bool nonZero = false;
    for (char c : digits) {
        if (!IsHexDigit(c)) return false;
        nonZero = nonZero || c != '0';
    }
    return nonZero;
}

void ContentUpdater::Initialize(StepCallback stepCallback, std::function<void()> callback) {
    if (state_->started)
        throw platform::MisuseError("ContentUpdater.Initialize called twice",
                                    "Make one updater per start-up.");
    // Everything LoadContent reads is stored before it starts, since the coroutine works on State
    // alone.
    state_->started = true;
    state_->stepCallback = std::move(stepCallback);
    state_->callback = std::move(callback);
    state_->cachedPath = platform::Application::persistentDataPath() + "/" + CacheFileName;
    state_->Report(0.0f);
    // Nobody awaits this task, so LoadContent has to handle its failures itself and announce its
    // end through Complete.
    LoadContent(state_).Forget();
}

Task<void> ContentUpdater::LoadContent(Ref<State> state) {
    try {
        auto init = Catalogue::InitializeAsync();
        while (!init->isDone()) co_await Async::NextFrame();
        state->defaultResourceLocator = init->Result();
        // Without a built-in locator neither path can run: the action stays None, the switch does
        // nothing and the callback still fires.
        if (!state->defaultResourceLocator) {
            Debug::LogError("Content initialization: resourceLocator not found");
            state->updateAction = UpdateAction::None;
        } else if (platform::Application::internetReachability() !=
                   platform::NetworkReachability::NotReachable) {
            // CheckUpdate hands its decision back through updateAction, which the switch below
            // reads.
            co_await CheckUpdate(state);
        } else {
            Debug::LogWarning("Content initialization: Internet connection problem - 1");
            state->updateAction = UpdateAction::UpdateOffline;
        }
        switch (state->updateAction) {
            case UpdateAction::UpdateOffline:
                co_await TryToLoadCachedCatalog(state);
                break;
            case UpdateAction::UpdateOnline:
                co_await TryToLoadRemoteCatalog(state);
                break;
            case UpdateAction::None:
                break;
        }
    } catch (const std::exception& e) {
        // Nothing may keep the start-up waiting: whatever broke, the game goes on.
        Debug::LogError(std::string("Content update stopped: ") + e.what());
        // The exception may have come while the built-in locator was taken out, so it is put back
        // here.
        state->RestoreDefaultLocator();
    }
    // Placed after the try block so that the normal and the failed ending both reach it.
    state->Complete();
}

Task<void> ContentUpdater::CheckUpdate(Ref<State> state) {
    auto request = platform::http::Http::Get(ContentPaths::GetUpdateHash());
    while (!request->isDone()) co_await Async::NextFrame();
    // The default for both early returns below: an unreadable hash and an unchanged one lead to
    // the cached catalogue.
    state->updateAction = UpdateAction::UpdateOffline;
    if (!request->succeeded()) {
        Debug::LogWarning("Content update: the catalogue hash could not be read: " + request->error());
        co_return;
    }
    const std::string& hash = request->text();
    // Stored under the "next" key only. The "last updated" key keeps the old hash until
    // DownloadRemoteContent has finished, so an interrupted update still shows a difference on the
    // next start.
    PlayerPrefs::SetString(NextRemoteCatalogHashKey, hash);
    // Compares the raw texts, white space included; that works because the stored value is an
    // unmodified copy of an earlier response. With nothing stored, "initial" stands in, which
    // differs from a real hash and so leads to an update.
    if (hash == PlayerPrefs::GetString(LastUpdatedRemoteCatalogHashKey, InitialHash)) co_return;
    // Such a hash would be installed and then never accepted for the cached catalogue.
    if (!IsValidHash(hash))
        Debug::LogWarning("Content update: the published catalogue hash is not a 128-bit hexadecimal hash");
    state->updateAction = UpdateAction::UpdateOnline;
}

Task<void> ContentUpdater::TryToLoadRemoteCatalog(Ref<State> state) {
    // This text is what gets written to the cache file. It is fetched before any locator is
    // touched, so a failure here leaves the registered catalogues as they were.
    auto request = platform::http::Http::Get(ContentPaths::GetUpdateCatalog());
    while (!request->isDone()) co_await Async::NextFrame();
    if (!request->succeeded()) {
        Debug::LogWarning("Content update: the catalogue could not be downloaded: " + request->error());
        co_await TryToLoadCachedCatalog(state);
        co_return;
    }
    // Taken out before the remote catalogue loads and added back after its content is complete, so
    // the built-in one is registered after the remote one.
    Catalogue::RemoveResourceLocator(state->defaultResourceLocator);
    const bool updated = co_await DownloadRemoteContent(state, request->text());
    // C++ does not allow co_await inside a catch handler, so the failure comes back as a bool and
    // the fallback is awaited here.
    if (!updated) co_await TryToLoadCachedCatalog(state);
}

// The guarded part of the remote update: false after a failure, with the remote catalogue withdrawn.
Task<bool> ContentUpdater::DownloadRemoteContent(Ref<State> state, std::string catalogText) {
    // Declared outside the try block so that the cleanup after the catch can still reach it.
    Ref<ResourceLocator> remote;
    try {
        auto load = Catalogue::LoadContentCatalogAsync(ContentPaths::GetUpdateCatalog());
        while (!load->isDone()) co_await Async::NextFrame();
        remote = load->Result();
        if (!remote) throw std::runtime_error("the remote catalogue did not load: " + load->ErrorMessage());

        auto totalSize = Catalogue::GetDownloadSizeAsync(remote->Keys());
        while (!totalSize->isDone()) co_await Async::NextFrame();
        if (totalSize->Failed()) throw std::runtime_error("no download size: " + totalSize->ErrorMessage());
        // The denominator of the progress. With keys of 1000 and 3000 kB the total is 4000;
        // halfway through the second key the share is (1000 + 0.5 * 3000) / 4000 = 0.625.
        const float total = BToKb(totalSize->Result());
        float downloaded = 0;

        for (const std::string& key : remote->Keys()) {
            auto keySize = Catalogue::GetDownloadSizeAsync(key);
            while (!keySize->isDone()) co_await Async::NextFrame();
            if (keySize->Failed())
                throw std::runtime_error("no download size for " + key + ": " + keySize->ErrorMessage());
            const float size = BToKb(keySize->Result());
            // Nothing left to fetch for this key, so it starts no download and adds nothing to the
            // progress.
            if (size <= 0) continue;

            auto download = Catalogue::DownloadDependenciesAsync(key);
            co_await Async::NextFrame();
            while (!download->isDone()) {
                const float progress =
                    total > 0 ? (downloaded + download->PercentComplete() * size) / total : 0.0f;
                // The total was asked for once and each key's size separately just before its
                // download, so the sums need not agree; the clamp keeps the reported share within
                // 0..1.
                state->Report(std::clamp(progress, 0.0f, 1.0f));
                co_await Async::Delay(1);
            }
            if (download->Failed())
                throw std::runtime_error("the content of " + key +
                                         " failed to download: " + download->ErrorMessage());
            // Counted only after the key has finished; until then PercentComplete supplies its
            // part.
            downloaded += size;
        }
        // Also gives a full bar when every key was skipped and the loop reported nothing.
        state->Report(1.0f);

        // The file comes first and the hash after it: if writing throws, the old hash stays and
        // the next start tries the update again.
        platform::File::WriteAllText(state->cachedPath, catalogText);
        PlayerPrefs::SetString(LastUpdatedRemoteCatalogHashKey,
                               PlayerPrefs::GetString(NextRemoteCatalogHashKey));
        // The finished update must survive a crash before the next regular save.
        PlayerPrefs::Save();
        Catalogue::AddResourceLocator(state->defaultResourceLocator);
        co_return true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Content update failed: ") + e.what());
    }
    // Still null if the catalogue itself did not load. The built-in locator is put back by the
    // caller's fallback, TryToLoadCachedCatalog, on both of its paths.
    if (remote) Catalogue::RemoveResourceLocator(remote);
    co_return false;
}

Task<void> ContentUpdater::TryToLoadCachedCatalog(Ref<State> state) {
    // Only a finished update stores a hash under this key, so without a valid one the cache file
    // is not read at all.
    if (!IsValidHash(PlayerPrefs::GetString(LastUpdatedRemoteCatalogHashKey))) {
        Debug::Log("TryToLoadLastSavedUpdate: invalid hash");
        state->RestoreDefaultLocator();
        co_return;
    }
    Catalogue::RemoveResourceLocator(state->defaultResourceLocator);
    // A missing or damaged cache file is logged by the catalogue; the built-in content remains.
    auto load = Catalogue::LoadContentCatalogAsync(state->cachedPath);
    while (!load->isDone()) co_await Async::NextFrame();
    state->RestoreDefaultLocator();
}

}  // namespace game
