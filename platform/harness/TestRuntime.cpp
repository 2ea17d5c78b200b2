/*
 * Builds a runtime over temporary folders made for one test and can replace it with a new one over
 * the same folders. The constructor and Restart both go through Start, which sets up everything a
 * runtime needs, while the folders and the restart count belong to the TestRuntime and outlive
 * each runtime.
 */
#include "platform/harness/TestRuntime.h"

#include <atomic>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/EngineRandom.h"
#include "platform/time/WallClock.h"

namespace platform::harness {

namespace {
std::filesystem::path MakeRoot() {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto p = base / ("morv-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // A false result without an error means the name already exists, perhaps left by an
        // earlier process with the same id; the loop then tries the next number.
        if (std::filesystem::create_directory(p, ec)) return p;
        if (ec) throw std::filesystem::filesystem_error("cannot create a test folder", p, ec);
    }
}
}  // namespace

TestRuntime::TestRuntime(HarnessConfig config) : config_(std::move(config)) {
    root_ = MakeRoot();
    data_ = root_ / "data";
    cache_ = root_ / "cache";
    std::filesystem::create_directories(data_);
    std::filesystem::create_directories(cache_);
    Start(config_.clockStart);
}

TestRuntime::~TestRuntime() {
    // The runtime goes before the log capture, so the capture still exists while the runtime shuts
    // down.
    runtime_.reset();
    log_.reset();
    if (config_.echoLog) Debug::SetEcho(false);
    if (!config_.keepFolders) {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
}

void TestRuntime::Start(std::optional<DateTime> clock) {
    log_ = std::make_unique<LogCapture>();
    runtime_ = std::make_unique<Runtime>(config_.runtime);
    Debug::SetEcho(config_.echoLog);
    Application::set_persistentDataPath(data_.string());
    Application::set_temporaryCachePath(cache_.string());
    FileRoots::SetDataPath(data_.string());
    FileRoots::SetStreamingAssetsPath(data_.string());
    PlayerPrefs::Use(data_.string());
    ProtectedKeyStore::Use(data_.string());
    Screen::Set(config_.screenWidth, config_.screenHeight);
    EngineRandom::InitState(config_.seed);
    if (config_.zone) WallClock::SetZone(*config_.zone);
    if (clock) WallClock::Set(*clock);
    // Runs last, so the hook finds the paths, seed, zone and clock already in place.
    if (config_.onStart) config_.onStart();
}

void TestRuntime::Restart() {
    // Must be read before the runtime is reset, which forgets the clock's state.
    const DateTime now = WallClock::UtcNow();
    PlayerPrefs::Save();  // as the engine does when the application quits
    runtime_.reset();
    log_.reset();
    ++restarts_;
    Start(now);
}

}  // namespace platform::harness
