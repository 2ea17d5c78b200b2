/*
 * Backs Application, Screen, SystemInfo and Clipboard with one shared DeviceState record, so a
 * value written by a setter is what the next getter returns. Two groups of values live elsewhere:
 * the target frame rate in the current runtime's configuration and the storage paths in FileRoots.
 * Quit and OpenURL only add to the record, where QuitRequests and OpenedURLs read it back. The
 * Simulate methods push a change outwards, to the scene's behaviours first and then to event
 * subscribers.
 */
#include "platform/device/Application.h"

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/World.h"

namespace platform {

namespace {
// The initialisers are what the game reads until a setter runs.
struct DeviceState {
    std::string version = "1.0.0";
    std::string productName = "vexa";
    std::string identifier = "com.example.vexa";
    RuntimePlatform platform = RuntimePlatform::Android;
    bool isEditor = false;
    bool focused = true;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int32_t quits = 0;
    std::vector<std::string> urls;
    Event<> lowMemory;
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    int32_t screenWidth = 1080;
    int32_t screenHeight = 1920;
    float screenDpi = 440.0f;
    SystemInfo::Values system;
    std::string clipboard;
};
// Getters that return references hand out parts of this record, so a reference kept by a caller
// shows the new value after the matching setter runs.
DeviceState& S() { return StaticState<DeviceState>::Get(); }
}  // namespace

const std::string& Application::version() { return S().version; }
void Application::set_version(std::string v) { S().version = std::move(v); }
const std::string& Application::productName() { return S().productName; }
void Application::set_productName(std::string v) { S().productName = std::move(v); }
const std::string& Application::identifier() { return S().identifier; }
void Application::set_identifier(std::string v) { S().identifier = std::move(v); }
RuntimePlatform Application::platform() { return S().platform; }
void Application::set_platform(RuntimePlatform v) { S().platform = v; }
bool Application::isEditor() { return S().isEditor; }
void Application::set_isEditor(bool v) { S().isEditor = v; }
// Derived from whether a runtime exists rather than stored, so it has no setter.
bool Application::isPlaying() { return Runtime::TryCurrent() != nullptr; }
// Looks at the platform value alone: with Android set, this stays true even when isEditor is also
// true.
bool Application::isMobilePlatform() {
    const RuntimePlatform p = S().platform;
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
bool Application::isFocused() { return S().focused; }
NetworkReachability Application::internetReachability() { return S().reachability; }
void Application::set_internetReachability(NetworkReachability v) { S().reachability = v; }
int32_t Application::targetFrameRate() { return Runtime::Current().Config().targetFrameRate; }
void Application::set_targetFrameRate(int32_t v) { Runtime::Current().Config().targetFrameRate = v; }
// The storage roots have one home, the file system's; these are the engine's names for them.
const std::string& Application::persistentDataPath() { return FileRoots::PersistentDataPath(); }
void Application::set_persistentDataPath(std::string v) { FileRoots::SetPersistentDataPath(std::move(v)); }
const std::string& Application::temporaryCachePath() { return FileRoots::TemporaryCachePath(); }
void Application::set_temporaryCachePath(std::string v) { FileRoots::SetTemporaryCachePath(std::move(v)); }

// A count, not a flag: two calls make QuitRequests return 2, and the caller carries on running
// after each.
void Application::Quit() { ++S().quits; }
int32_t Application::QuitRequests() { return S().quits; }
void Application::OpenURL(const std::string& url) { S().urls.push_back(url); }
const std::vector<std::string>& Application::OpenedURLs() { return S().urls; }

Event<>& Application::lowMemory() { return S().lowMemory; }
Event<bool>& Application::focusChanged() { return S().focusChanged; }
Event<bool>& Application::pauseChanged() { return S().pauseChanged; }

void Application::SimulateLowMemory() { S().lowMemory.Invoke(); }

void Application::SimulateFocus(bool hasFocus) {
    // Stored before anyone is told, so a behaviour or subscriber that reads isFocused during the
    // notification gets the new value. Nothing compares it with the old one: passing true twice
    // notifies twice.
    S().focused = hasFocus;
    SceneWorld::Get().SendApplicationFocus(hasFocus);
    S().focusChanged.Invoke(hasFocus);
}

// The pause state is passed on but not kept, so there is no value to query afterwards.
void Application::SimulatePause(bool paused) {
    SceneWorld::Get().SendApplicationPause(paused);
    S().pauseChanged.Invoke(paused);
}

int32_t Screen::width() { return S().screenWidth; }
int32_t Screen::height() { return S().screenHeight; }
float Screen::dpi() { return S().screenDpi; }
void Screen::Set(int32_t width, int32_t height, float dpi) {
    // Checked before the first write, so a rejected size leaves the earlier screen whole. Width is
    // reported first: 0 by -5 names "width", 1080 by 0 names "height".
    if (width <= 0 || height <= 0) throw ArgumentOutOfRangeError(width <= 0 ? "width" : "height");
    S().screenWidth = width;
    S().screenHeight = height;
    S().screenDpi = dpi;
}

const std::string& SystemInfo::deviceUniqueIdentifier() { return S().system.deviceUniqueIdentifier; }
const std::string& SystemInfo::deviceModel() { return S().system.deviceModel; }
const std::string& SystemInfo::deviceName() { return S().system.deviceName; }
const std::string& SystemInfo::operatingSystem() { return S().system.operatingSystem; }
const std::string& SystemInfo::graphicsDeviceName() { return S().system.graphicsDeviceName; }
const std::string& SystemInfo::processorType() { return S().system.processorType; }
int32_t SystemInfo::systemMemorySize() { return S().system.systemMemorySize; }
int32_t SystemInfo::processorFrequency() { return S().system.processorFrequency; }
int32_t SystemInfo::processorCount() { return S().system.processorCount; }
int32_t SystemInfo::graphicsMemorySize() { return S().system.graphicsMemorySize; }
// Replaces the whole set: a Values with only processorCount filled in puts the other fields back
// to their defaults.
void SystemInfo::Set(Values values) { S().system = std::move(values); }

const std::string& Clipboard::text() { return S().clipboard; }
void Clipboard::set_text(std::string v) { S().clipboard = std::move(v); }

}  // namespace platform
