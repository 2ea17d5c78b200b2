#pragma once
// What the designer sets for each window: its name, type, template, priority and flags, the
// list of all windows (and zoom zones, which are windows too), and the factory's per-window
// record that holds the live object while there is one.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/UIServices.h"
#include "platform/base/Ref.h"
#include "platform/content/Content.h"
#include "platform/math/Color.h"
#include "platform/scene/Handle.h"

namespace game {

class BaseWindow;

struct WindowProperties {
    // Show and Hide by name match it; the window's ID must equal it.
    std::string name;
    WindowType type = WindowType::Custom;
    // The key of the window's object template.
    platform::AssetReference assetReference;
    // Larger values take precedence.
    int32_t priority = 0;
    bool IsShowInMetaAction = false;
    bool IsHideOtherWindows = false;
    bool IsHideHUD = true;
    bool IsHasShadow = true;
    bool IsOverrideShadowColor = false;
    platform::Color ShadowColor = platform::Color::black();
    // False draws the shadow below the HUD.
    bool IsShadowUpperHUD = true;
    // The object is kept after closing and reused.
    bool IsCached = false;
};

struct WindowsConfig {
    std::vector<WindowProperties> windows;
    std::vector<WindowProperties> zooms;
};

// One per configured window, made by the factory and kept for the run.
class WindowInstance {
public:
    explicit WindowInstance(WindowProperties properties) : properties_(std::move(properties)) {}
    WindowInstance(const WindowInstance&) = delete;
    WindowInstance& operator=(const WindowInstance&) = delete;

    // The live object, or none.
    const platform::Handle<BaseWindow>& Instance() const noexcept { return instance_; }
    const WindowProperties& Properties() const noexcept { return properties_; }

    // Releases the live object and its load, and forgets it.
    void Destroy();
    // By priority, ascending; equal priorities compare equal.
    int CompareTo(const WindowInstance& other) const noexcept {
        return properties_.priority < other.properties_.priority ? -1
               : properties_.priority > other.properties_.priority ? 1
                                                                    : 0;
    }

private:
    friend class WindowsFactory;
    platform::Handle<BaseWindow> instance_;
    platform::Ref<platform::ContentHandle<platform::GameObject>> load_;
    WindowProperties properties_;
};

}  // namespace game
