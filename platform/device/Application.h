#pragma once
// Application, device and clipboard information. Tests set what the game reads; what the game
// asks for (quit, opening a link) is recorded, never done.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Event.h"

namespace platform {

enum class RuntimePlatform { OSXEditor = 0, OSXPlayer = 1, WindowsPlayer = 2, WindowsEditor = 7, IPhonePlayer = 8, Android = 11, LinuxPlayer = 13, LinuxEditor = 16 };

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

struct Application {
    static const std::string& version();
    static void set_version(std::string value);
    static const std::string& productName();
    static void set_productName(std::string value);
    static const std::string& identifier();
    static void set_identifier(std::string value);
    static RuntimePlatform platform();
    static void set_platform(RuntimePlatform value);
    static bool isEditor();
    static void set_isEditor(bool value);
    static bool isPlaying();
    static bool isMobilePlatform();
    static bool isFocused();
    static NetworkReachability internetReachability();
    static void set_internetReachability(NetworkReachability value);
    // Forwards to the runtime's target frame rate (-1 until the game sets one).
    static int32_t targetFrameRate();
    static void set_targetFrameRate(int32_t value);
    static const std::string& persistentDataPath();
    static void set_persistentDataPath(std::string value);
    static const std::string& temporaryCachePath();
    static void set_temporaryCachePath(std::string value);

    static void Quit();
    static int32_t QuitRequests();
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs();
    // No-ops headless.
    static void UnloadUnusedAssets() {}
    static void CollectGarbage() {}

    static Event<>& lowMemory();
    static Event<bool>& focusChanged();
    static Event<bool>& pauseChanged();
    // Test hooks: raise the memory warning; change focus or pause (the behaviours get
    // OnApplicationFocus / OnApplicationPause, then focusChanged / pauseChanged is raised).
    static void SimulateLowMemory();
    static void SimulateFocus(bool hasFocus);
    static void SimulatePause(bool paused);
};

struct SystemInfo {
    static const std::string& deviceUniqueIdentifier();
    static const std::string& deviceModel();
    static const std::string& deviceName();
    static const std::string& operatingSystem();
    static const std::string& graphicsDeviceName();
    static const std::string& processorType();
    static int32_t systemMemorySize();  // MB
    static int32_t processorFrequency();  // MHz
    static int32_t processorCount();
    static int32_t graphicsMemorySize();  // MB

    struct Values {
        std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
        std::string deviceModel = "Headless";
        std::string deviceName = "headless";
        std::string operatingSystem = "Headless OS";
        std::string graphicsDeviceName = "Null Device";
        std::string processorType = "Virtual CPU";
        int32_t systemMemorySize = 4096;
        int32_t processorFrequency = 2000;
        int32_t processorCount = 4;
        int32_t graphicsMemorySize = 1024;
    };
    static void Set(Values values);
};

// The screen the game lays out for (pixels); set by tests.
struct Screen {
    static int32_t width();
    static int32_t height();
    static float dpi();
    static void Set(int32_t width, int32_t height, float dpi = 440.0f);
};

struct Clipboard {
    static const std::string& text();
    static void set_text(std::string value);
};

}  // namespace platform
